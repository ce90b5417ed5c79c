#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <array>

namespace tovo {

// An inclusive range of a numeric option, with the clamping its edit applies.
struct IntRange {
    int min;
    int max;
    constexpr int clamp(int value) const { return std::clamp(value, min, max); }
};

// Items of the report-output check group.
enum class ResultItem : int {
    WithScrambles = 0,
    WithGrades,
    WithStability,
    AutoGenerate,
    TwoPerLine,
    ShowMinute,
    WithStartTime,
    WithTimeSpan,
};

// Items of the miscellaneous check group.
enum class OtherItem : int {
    RestrictMouse = 0,
    AutoSave,
    AutoSaveHistory,
    StayOnTop,
    NoExitWhenTiming,
};

// Items of the key check group.
enum class KeyItem : int {
    CtrlStart = 0,
    SpaceStart,
    CtrlStop,
    SpaceStop,
};

enum class Mode : int { Practice = 0, Competition = 1 };

QStringList defaultCubeKinds();

// Every option the timer, the reports and the window read. The options page
// edits this one object and nothing keeps a copy; the ranges are the rules of
// the page's edits.
struct Options {
    static constexpr IntRange RoundRange{4, 800};
    static constexpr IntRange ScrambleLengthRange{15, 90};
    static constexpr IntRange WatchRange{10, 20};
    static constexpr IntRange FontSizeRange{20, 500};
    static constexpr IntRange MaxPopRange{0, 90};
    static constexpr IntRange DnfTimeRange{5, 900};

    QStringList cubeKinds = defaultCubeKinds();
    int cubeIndex = 0;  // -1 when no kind is selected
    bool blind = false;
    int round = 12;
    int scrambleLength = 25;
    int watchTime = 15;
    QString fontName;
    int fontSize = 20;
    bool bold = true;
    quint32 fontColor = 0x00800000;   // navy
    quint32 startColor = 0x00FFFFFF;  // white
    quint32 stopColor = 0xFF000018;   // tooltip background
    Mode mode = Mode::Practice;
    int maxPop = 1;    // taken unclamped from the settings file
    bool autoPop = true;
    bool autoDnf = true;
    bool randomState = false;        // 3x3x3 and 2x2x2 scrambled from a random state
    bool showScrambleImage = true;   // the picture of the scrambled cube
    int dnfTime = 60;  // taken unclamped from the settings file
    bool wcaInspection = false;  // inspection overrun judged as the WCA Regulations do
    std::array<bool, 8> result{false, false, false, true, true, false, true, true};
    std::array<bool, 5> other{true, true, true, true, true};
    std::array<bool, 4> keys{true, false, true, true};

    bool has(ResultItem item) const { return result[static_cast<std::size_t>(item)]; }
    bool has(OtherItem item) const { return other[static_cast<std::size_t>(item)]; }
    bool has(KeyItem item) const { return keys[static_cast<std::size_t>(item)]; }
    void set(ResultItem item, bool on) { result[static_cast<std::size_t>(item)] = on; }
    void set(OtherItem item, bool on) { other[static_cast<std::size_t>(item)] = on; }
    void set(KeyItem item, bool on) { keys[static_cast<std::size_t>(item)] = on; }

    // Text of the selected cube kind; empty when none is selected.
    QString selectedCubeKind() const;
    // Caption of the selected mode item.
    QString modeText() const;
};

}  // namespace tovo
