/*
 * Keeps an INI text as a vector of parsed lines, so that writing a value rewrites one line and
 * leaves every other line exactly as read. The constructor splits the text with forEachLine and
 * parses each line once. Lookups find the first matching section header, then the first matching
 * entry before the next header. setValue builds each new or changed line through parseLine, so a
 * line's name and value offsets always describe its own text; text() joins the lines again with CR
 * LF.
 */
#include "base/inifile.h"

#include "base/textfile.h"

namespace tovo {

namespace {

QStringView trimmedView(QStringView text)
{
    return text.trimmed();
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

IniFile::IniFile(QStringView text)
{
    forEachLine(text, [this](QStringView line, int) {
        m_lines.push_back(parseLine(line.toString()));
        return true;
    });
}

// The text is moved into the line before any view is taken, so the views point into the stored
// string; valueStart is kept as an offset, which stays correct when the Line is moved.
IniFile::Line IniFile::parseLine(QString text)
{
    Line line;
    line.text = std::move(text);
    const QStringView content = trimmedView(line.text);
    // A line starting with "[" but with no "]" after it stays Other and returns here, so it is not
    // read as an entry even when it holds "=".
    if (content.startsWith(u'[')) {
        const qsizetype close = content.lastIndexOf(u']');
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = content.mid(1, close - 1).toString();
        }
        return line;
    }
    // The first "=" splits the line: the key cannot contain one, and the value may.
    const qsizetype equals = content.indexOf(u'=');
    if (equals < 0)
        return line;
    line.kind = Kind::Entry;
    line.name = trimmedView(content.left(equals)).toString();
    QStringView value = trimmedView(content.mid(equals + 1));
    // One matching pair is stripped: `k = "a b"` gives `a b`, while `k = "a'` keeps both marks.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    line.valueStart = value.data() - line.text.constData();
    line.valueLength = value.size();
    return line;
}

qsizetype IniFile::findSection(QStringView section) const
{
    for (qsizetype i = 0; i < static_cast<qsizetype>(m_lines.size()); ++i) {
        const Line &line = m_lines[static_cast<std::size_t>(i)];
        if (line.kind == Kind::Section && sameName(line.name, section))
            return i;
    }
    return -1;
}

qsizetype IniFile::findEntry(qsizetype header, QStringView key) const
{
    for (auto i = static_cast<std::size_t>(header) + 1; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Kind::Section)
            break;
        if (line.kind == Kind::Entry && sameName(line.name, key))
            return static_cast<qsizetype>(i);
    }
    return -1;
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const qsizetype entry = findEntry(header, key);
    if (entry < 0)
        return std::nullopt;
    const Line &line = m_lines[static_cast<std::size_t>(entry)];
    return line.text.mid(line.valueStart, line.valueLength);
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const qsizetype header = findSection(section);
    if (header < 0) {
        // The new section goes at the very end with no blank line before it.
        m_lines.push_back(parseLine(QLatin1Char('[') + section + QLatin1Char(']')));
        m_lines.push_back(parseLine(key + QLatin1Char('=') + value));
        return;
    }
    const qsizetype entry = findEntry(header, key);
    if (entry >= 0) {
        Line &line = m_lines[static_cast<std::size_t>(entry)];
        // The entry is rebuilt from its stored name, so the name keeps its spelling; the old
        // blanks and quotes around the value are gone.
        line = parseLine(line.name + QLatin1Char('=') + value);
        return;
    }
    // insertAt moves past each non-blank line of the section: header at 3, entries at 4 and 5,
    // blank at 6, next header at 7 gives 6, leaving the blank line before the next section.
    auto insertAt = static_cast<std::size_t>(header) + 1;
    for (auto i = insertAt; i < m_lines.size() && m_lines[i].kind != Kind::Section; ++i) {
        if (!trimmedView(m_lines[i].text).isEmpty())
            insertAt = i + 1;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   parseLine(key + QLatin1Char('=') + value));
}

QString IniFile::text() const
{
    qsizetype size = 0;
    for (const Line &line : m_lines)
        size += line.text.size() + 2;
    QString out;
    out.reserve(size);
    for (const Line &line : m_lines) {
        out += line.text;
        out += QLatin1String("\r\n");
    }
    return out;
}

}  // namespace tovo
