/*
 * Moves every stored setting between the text of an INI file and the fields of Options and Layout,
 * driven by one table. Each table entry gives the section and key, how its text reads and writes
 * (Kind), its default text, its place in the writing order, and two functions that move a Value
 * into or out of the fields. A load walks the table in its declared order: it takes each key's
 * text, or the default, turns it into a Value with readValue, and hands it to the entry's load
 * function. A save walks the same entries in writing-rank order, turns each field back into text
 * with writeValue, and sets it into the parsed file. The file functions wrap both with reading
 * bytes, decoding, GB2312 encoding and replacing the file.
 */
#include "settings/settings.h"

#include "base/inifile.h"
#include "base/numbertext.h"
#include "base/textfile.h"
#include "settings/colourname.h"

#include <QDir>

#include <array>

namespace tovo {

namespace {

// Chooses how readValue and writeValue turn a setting's text into a Value and back.
enum class Kind {
    Bool,     // "1" or "0"; any non-zero number reads as true
    Integer,  // decimal; reads "$" and "0x" hexadecimal too
    Colour,   // a colour name or "$" and eight hexadecimal digits
    Text,
};

// A setting's value between its text and its field.
struct Value {
    // Used by Bool, Integer and Colour settings; it stays 0 for Text.
    qint64 number = 0;
    // Used only by Text settings; it stays empty for the others.
    QString text;
};

using LoadField = void (*)(Options &, Layout &, const Value &);
using SaveField = Value (*)(const Options &, const Layout &);

// One row of the table. The load and save pointers hold captureless lambdas, built by option, spin
// and layoutField or written inline.
struct Setting {
    const char16_t *section;
    const char16_t *key;
    Kind kind;
    const char16_t *fallback;  // the default, as the file would hold it
    int writeRank;             // position in the writing order
    LoadField load;
    SaveField save;
};

// The assign overload is chosen by the field's C++ type, not by the setting's Kind. Any non-zero
// number makes a bool true.
void assign(bool &field, const Value &v) { field = v.number != 0; }
// Keeps the low 32 bits of the stored number; spin clamps only after this cast.
void assign(int &field, const Value &v) { field = static_cast<int>(v.number); }
void assign(quint32 &field, const Value &v) { field = static_cast<quint32>(v.number); }
void assign(QString &field, const Value &v) { field = v.text; }
// Any non-zero number selects Competition and 0 selects Practice, so MatchMode's default of "0"
// means Practice.
void assign(Mode &field, const Value &v) { field = v.number != 0 ? Mode::Competition : Mode::Practice; }

// The valueOf overloads undo assign and feed every save function.
Value valueOf(bool field) { return {field ? 1 : 0, {}}; }
Value valueOf(int field) { return {field, {}}; }
Value valueOf(quint32 field) { return {field, {}}; }
Value valueOf(const QString &field) { return {0, field}; }
Value valueOf(Mode field) { return {field == Mode::Competition ? 1 : 0, {}}; }

// An options field read and written as it is. `Field` gives the field of a
// (const or not) Options.
template <auto Field>
constexpr Setting option(const char16_t *section, const char16_t *key, Kind kind,
                         const char16_t *fallback, int writeRank)
{
    // Field is a generic lambda that returns a reference. The same lambda therefore serves the
    // mutable Options in load and the const Options in save.
    return {section, key, kind, fallback, writeRank,
            [](Options &o, Layout &, const Value &v) { assign(Field(o), v); },
            [](const Options &o, const Layout &) { return valueOf(Field(o)); }};
}

// An options field whose edit holds it within `Range`.
template <auto Field, IntRange Range>
constexpr Setting spin(const char16_t *section, const char16_t *key, const char16_t *fallback,
                       int writeRank)
{
    // Clamping happens only on load, and the save writes the field unchanged. A stored Round above
    // RoundRange therefore loads as the range's upper bound.
    return {section, key, Kind::Integer, fallback, writeRank,
            [](Options &o, Layout &, const Value &v) { Field(o) = Range.clamp(static_cast<int>(v.number)); },
            [](const Options &o, const Layout &) { return valueOf(Field(o)); }};
}

// A 16-bit layout field read from the file; a save writes `Current`, what
// the window has at that moment.
template <auto Saved, auto Current>
constexpr Setting layoutField(const char16_t *key, const char16_t *fallback, int writeRank)
{
    // The section is always Layout. The load stores into a quint16, so a stored -1 becomes 65535.
    // The save reads Current, which can be a different field from the one the load wrote.
    return {u"Layout", key, Kind::Integer, fallback, writeRank,
            [](Options &, Layout &l, const Value &v) { Saved(l) = static_cast<quint16>(v.number); },
            [](const Options &, const Layout &l) { return valueOf(Current(l)); }};
}

// Every setting in the order a load reads them.
const std::array<Setting, 42> Settings{{
    option<[](auto &o) -> auto & { return o.keys[0]; }>(u"Key", u"CtrlStart", Kind::Bool, u"1", 0),
    option<[](auto &o) -> auto & { return o.keys[1]; }>(u"Key", u"SpaceStart", Kind::Bool, u"0", 1),
    option<[](auto &o) -> auto & { return o.keys[2]; }>(u"Key", u"CtrlStop", Kind::Bool, u"1", 2),
    option<[](auto &o) -> auto & { return o.keys[3]; }>(u"Key", u"SpaceStop", Kind::Bool, u"1", 3),

    option<[](auto &o) -> auto & { return o.result[0]; }>(u"Result", u"ResultWithRandoms", Kind::Bool, u"0", 4),
    option<[](auto &o) -> auto & { return o.result[1]; }>(u"Result", u"ResultWithGrades", Kind::Bool, u"0", 5),
    option<[](auto &o) -> auto & { return o.result[2]; }>(u"Result", u"ResultWithStability", Kind::Bool, u"1", 6),
    option<[](auto &o) -> auto & { return o.result[3]; }>(u"Result", u"AutoGenerateResult", Kind::Bool, u"1", 7),
    option<[](auto &o) -> auto & { return o.result[4]; }>(u"Result", u"TwoResultPerLine", Kind::Bool, u"1", 8),
    option<[](auto &o) -> auto & { return o.result[5]; }>(u"Result", u"ShowMinute", Kind::Bool, u"1", 9),
    option<[](auto &o) -> auto & { return o.result[6]; }>(u"Result", u"ResultWithTime", Kind::Bool, u"1", 10),
    option<[](auto &o) -> auto & { return o.result[7]; }>(u"Result", u"ResultWithTimeSpan", Kind::Bool, u"1", 11),

    option<[](auto &o) -> auto & { return o.other[0]; }>(u"Other", u"RestrictMouse", Kind::Bool, u"1", 12),
    option<[](auto &o) -> auto & { return o.other[1]; }>(u"Other", u"AutoSave", Kind::Bool, u"1", 13),
    option<[](auto &o) -> auto & { return o.other[4]; }>(u"Other", u"NoExitWhenCubing", Kind::Bool, u"1", 16),
    option<[](auto &o) -> auto & { return o.other[2]; }>(u"Other", u"AutoSaveHistory", Kind::Bool, u"1", 17),
    option<[](auto &o) -> auto & { return o.wcaInspection; }>(u"Other", u"WcaInspection", Kind::Bool, u"0", 18),
    spin<[](auto &o) -> auto & { return o.round; }, Options::RoundRange>(u"Other", u"Round", u"12", 14),
    spin<[](auto &o) -> auto & { return o.watchTime; }, Options::WatchRange>(u"Other", u"WatchTime", u"15", 15),

    option<[](auto &o) -> auto & { return o.fontName; }>(u"Font", u"FontName", Kind::Text, u"Tahoma", 19),
    option<[](auto &o) -> auto & { return o.fontColor; }>(u"Font", u"FontColor", Kind::Colour, u"clNavy", 20),
    option<[](auto &o) -> auto & { return o.startColor; }>(u"Font", u"StartColor", Kind::Colour, u"clWhite", 21),
    option<[](auto &o) -> auto & { return o.stopColor; }>(u"Font", u"StopColor", Kind::Colour, u"clInfobk", 22),
    spin<[](auto &o) -> auto & { return o.fontSize; }, Options::FontSizeRange>(u"Font", u"FontSize", u"150", 23),
    option<[](auto &o) -> auto & { return o.bold; }>(u"Font", u"Bold", Kind::Bool, u"1", 24),

    option<[](auto &o) -> auto & { return o.autoPop; }>(u"Rubik", u"AutoPOP", Kind::Bool, u"1", 25),
    option<[](auto &o) -> auto & { return o.autoDnf; }>(u"Rubik", u"AutoDNF", Kind::Bool, u"1", 26),
    // Both keys feed the one allowance; the later read stays. Its numeric
    // edit takes the value as it is.
    option<[](auto &o) -> auto & { return o.maxPop; }>(u"Rubik", u"MaxPOP", Kind::Integer, u"1", 27),
    option<[](auto &o) -> auto & { return o.maxPop; }>(u"Rubik", u"MaxDNF", Kind::Integer, u"1", 28),
    // Taken as it is; the clock brings a limit below the range into it.
    option<[](auto &o) -> auto & { return o.dnfTime; }>(u"Rubik", u"DNFTime", Kind::Integer, u"60", 29),
    option<[](auto &o) -> auto & { return o.mode; }>(u"Rubik", u"MatchMode", Kind::Bool, u"0", 31),
    {u"Rubik", u"RubikKind", Kind::Text,
     u"三阶,二阶,四阶,五阶,六阶,七阶,五魔方,SQ1,其它魔方,8片魔板,12片魔板,飞叠杯", 30,
     [](Options &o, Layout &, const Value &v) {
         // splitCubeKinds drops one trailing empty item. Text written by joinCubeKinds, which ends
         // every item with a comma, therefore reads back as the same list.
         o.cubeKinds = splitCubeKinds(v.text);
         // The selection is cleared on every read of the list, which gives loadSettings its
         // promise that no cube kind is selected afterwards.
         o.cubeIndex = -1;
     },
     [](const Options &o, const Layout &) { return valueOf(joinCubeKinds(o.cubeKinds)); }},
    option<[](auto &o) -> auto & { return o.randomState; }>(u"Rubik", u"RandomState", Kind::Bool, u"0", 32),

    {u"Layout", u"Maximized", Kind::Bool, u"1", 35,
     [](Options &, Layout &l, const Value &v) { assign(l.startMaximized, v); },
     [](const Options &, const Layout &l) { return valueOf(l.current.maximized); }},
    option<[](auto &o) -> auto & { return o.other[3]; }>(u"Layout", u"StayOnTop", Kind::Bool, u"0", 36),
    layoutField<[](Layout &l) -> auto & { return l.savedTop; }, [](const Layout &l) { return l.current.top; }>(
        u"Top", u"0", 37),
    layoutField<[](Layout &l) -> auto & { return l.savedLeft; }, [](const Layout &l) { return l.current.left; }>(
        u"Left", u"0", 38),
    layoutField<[](Layout &l) -> auto & { return l.savedHeight; }, [](const Layout &l) { return l.current.height; }>(
        u"Height", u"700", 39),
    layoutField<[](Layout &l) -> auto & { return l.savedWidth; }, [](const Layout &l) { return l.current.width; }>(
        u"Width", u"900", 40),
    layoutField<[](Layout &l) -> auto & { return l.timerHeight; }, [](const Layout &l) { return int{l.timerHeight}; }>(
        u"TimerHeight", u"400", 33),
    layoutField<[](Layout &l) -> auto & { return l.resultHeight; }, [](const Layout &l) { return int{l.resultHeight}; }>(
        u"ResultHeight", u"650", 34),
    option<[](auto &o) -> auto & { return o.showScrambleImage; }>(u"Layout", u"ShowScrambleImage", Kind::Bool, u"1",
                                                                41),
}};

// The settings in the order a save writes them.
const std::array<const Setting *, 42> &writingOrder()
{
    // Built once, on first use. Each setting lands at the index given by its writeRank, so the
    // ranks must cover 0 to 41 with each rank used exactly once. A rank used twice keeps only the
    // later setting and leaves another slot null.
    static const std::array<const Setting *, 42> order = [] {
        std::array<const Setting *, 42> out{};
        for (const Setting &s : Settings)
            out[static_cast<std::size_t>(s.writeRank)] = &s;
        return out;
    }();
    return order;
}

// Turns a table literal into the QString the INI calls and error messages take.
QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// The value of a setting from its text in the file; nothing for a colour
// that does not read.
std::optional<Value> readValue(const Setting &s, const QString &fileText)
{
    switch (s.kind) {
    case Kind::Bool:
    case Kind::Integer: {
        // A text that does not read as a number takes the default's number, so a MaxPOP of "x"
        // loads as 1. Every Bool and Integer default in the table reads as a number, which keeps
        // the dereference valid.
        const auto number = parseSettingInteger(fileText);
        return Value{number ? *number : *parseSettingInteger(text(s.fallback)), {}};
    }
    case Kind::Colour: {
        // A colour has no fallback. An unreadable one makes readValue return nothing, and that
        // stops loadSettings at this key.
        const auto colour = parseColour(fileText);
        if (!colour)
            return std::nullopt;
        return Value{*colour, {}};
    }
    // The text is taken as it is, already cut to SettingTextLimit by the caller.
    case Kind::Text:
        return Value{0, fileText};
    }
    // Reached only for a value outside the enumeration, which is handled like an unreadable
    // colour.
    return std::nullopt;
}

QString writeValue(const Setting &s, const Value &v)
{
    switch (s.kind) {
    case Kind::Bool:
        // Only "1" or "0" is written, whatever the number.
        return v.number != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::Integer:
        // Always decimal: a value stored as "$" or "0x" hexadecimal is rewritten in decimal by a
        // save.
        return QString::number(v.number);
    case Kind::Colour:
        return colourText(static_cast<quint32>(v.number));
    case Kind::Text: {
        // A line break would end the entry and start a line of its own.
        QString out = v.text;
        out.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return out;
    }
    }
    return {};
}

}  // namespace

QStringList splitCubeKinds(const QString &text)
{
    // Qt's split always gives at least one item, so constLast is valid. Examples: "a,b," becomes a
    // and b; "a,,b" keeps its empty middle item; "" becomes an empty list.
    QStringList kinds = text.split(QLatin1Char(','));
    if (kinds.constLast().isEmpty())  // after a trailing comma, or an empty text
        kinds.removeLast();
    return kinds;
}

// Every kind gets a trailing comma, so a and b join as "a,b,". An empty list gives an empty text,
// which splits back to an empty list.
QString joinCubeKinds(const QStringList &kinds)
{
    QString out;
    for (const QString &kind : kinds)
        out += kind + QLatin1Char(',');
    return out;
}

std::optional<QString> loadSettings(QStringView fileText, Options &options, Layout &layout)
{
    const IniFile ini(fileText);
    for (const Setting &s : Settings) {
        // A missing key takes the default text. The text is cut to SettingTextLimit characters
        // before reading, so an error message shows at most that much of it.
        QString stored = ini.value(s.section, s.key).value_or(text(s.fallback)).left(SettingTextLimit);
        const std::optional<Value> value = readValue(s, stored);
        // The check comes before s.load, so settings earlier in the table keep their new values
        // and the rest keep their old ones.
        if (!value) {
            return QStringLiteral("设置“[%1] %2”的颜色“%3”无效")
                .arg(text(s.section), text(s.key), shortened(stored));
        }
        s.load(options, layout, *value);
    }
    // The stored bounds of a maximised window are never used.
    if (layout.startMaximized) {
        // These fixed normal-state bounds differ from the table defaults for Width and Height,
        // which are 900 and 700.
        layout.savedTop = 0;
        layout.savedLeft = 0;
        layout.savedWidth = 800;
        layout.savedHeight = 600;
    }
    return std::nullopt;
}

QString saveSettings(QStringView fileText, const Options &options, const Layout &layout)
{
    // Parses the existing text so that setValue can change keys where they stand.
    IniFile ini(fileText);
    // The writing order decides the order in which keys missing from the file are added.
    for (const Setting *s : writingOrder())
        ini.setValue(text(s->section), text(s->key), writeValue(*s, s->save(options, layout)));
    return ini.text();
}

std::optional<QString> readSettingsFile(const QString &path, Options &options, Layout &layout)
{
    const FileBytes file = readFileBytes(path);
    if (file.error)
        return file.error;
    // A read error is passed on unchanged. A load error gets the file's native path put in front
    // of it.
    if (auto error = loadSettings(decodeFileText(file.bytes), options, layout))
        return QStringLiteral("设置文件“%1”：%2").arg(QDir::toNativeSeparators(path), *error);
    return std::nullopt;
}

std::optional<QString> writeSettingsFile(const QString &path, const Options &options, const Layout &layout)
{
    // A file that cannot be read is not overwritten: its other lines would
    // be lost.
    const FileBytes file = readFileBytes(path);
    if (file.error)
        return file.error;
    // The whole text is encoded before anything is written, so a character GB2312 cannot hold
    // fails while the previous file is untouched.
    const Gb2312Text encoded = encodeGb2312(saveSettings(decodeFileText(file.bytes), options, layout));
    if (encoded.error)
        return QStringLiteral("无法保存设置文件“%1”：%2").arg(QDir::toNativeSeparators(path), *encoded.error);
    // The result of replaceFile becomes this function's result: its error, or nothing.
    return replaceFile(path, encoded.bytes);
}

}  // namespace tovo
