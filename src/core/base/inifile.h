#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace tovo {

// An INI file read and written key by key the way the platform's
// private-profile functions do it. A line "[name]" opens a section; a line
// "key=value" inside one is an entry; every other line (comments, blank
// lines, lines before the first section) is kept but never matched. Section
// and key names are matched without regard to case, and the first section
// and the first entry of a name win.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(QStringView text);

    // The value of an entry without the blanks around it and without one
    // pair of matching quotes (" or ') around it; nothing when the section
    // or the entry is missing.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // Writes "key=value": over the entry when there is one (the entry keeps
    // the spelling of its name), otherwise after the last non-blank line of
    // the section, otherwise at the end of the file under a new section.
    void setValue(const QString &section, const QString &key, const QString &value);

    // The file's text: every line followed by CR LF.
    QString text() const;

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        QString text;
        Kind kind = Kind::Other;
        QString name;  // of the section or the entry
        // Where an entry's value stands in `text`.
        qsizetype valueStart = 0;
        qsizetype valueLength = 0;
    };

    static Line parseLine(QString text);
    // Index of the section's header line, or -1.
    qsizetype findSection(QStringView section) const;
    // Index of the entry within the section that starts after `header`, or -1.
    qsizetype findEntry(qsizetype header, QStringView key) const;

    std::vector<Line> m_lines;
};

}  // namespace tovo
