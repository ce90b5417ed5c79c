#pragma once

#include "settings/layout.h"
#include "settings/options.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tovo {

// The settings file, relative to the working directory.
inline constexpr char16_t SettingsFileName[] = u"TovoTimer.ini";

// Longest value text a read gives back; longer values are cut.
inline constexpr qsizetype SettingTextLimit = 2047;

// Reads every setting from the text of a settings file into the options and
// the layout. A missing key takes its default; a number that does not read
// as one takes its default too. A colour that is neither a colour name nor
// a number stops the reading at that key: the settings read before it keep
// their new values, the rest keep theirs, and the error names the key and
// the text. After a complete reading no cube kind is selected, and a window
// to open maximised gets the normal-state bounds 0, 0, 800 by 600.
std::optional<QString> loadSettings(QStringView fileText, Options &options, Layout &layout);

// The text of a settings file after writing every setting into `fileText`:
// the file's other sections, keys, comments and their order stay, and
// settings missing from it are added in the program's writing order.
QString saveSettings(QStringView fileText, const Options &options, const Layout &layout);

// readSettingsFile reads the settings file at `path`; a missing file reads as all
// defaults. The error names the file.
std::optional<QString> readSettingsFile(const QString &path, Options &options, Layout &layout);

// writeSettingsFile writes every setting into the file at `path`, creating it when
// missing, and replaces the file in one step, in GB2312. On failure the
// previous file stays whole and the error names the file.
std::optional<QString> writeSettingsFile(const QString &path, const Options &options, const Layout &layout);

// The cube kinds of the RubikKind setting: every comma ends an item, so a
// trailing comma adds none while other empty items stay.
QStringList splitCubeKinds(const QString &text);
QString joinCubeKinds(const QStringList &kinds);

}  // namespace tovo
