#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

namespace tovo {

// The program's command line. Asking for help or the version prints and
// ends without opening a window, so it works where there is no display.
struct CommandLine {
    // Keep the settings file in the user's configuration folder rather than
    // the working directory (what the desktop menu's launcher asks for).
    bool userSettings = false;
};

// Sets the options on a parser, Qt's own among them (hidden from the help);
// the same set is used with and without a window.
void describeOptions(QCommandLineParser &parser);

// What is wrong with a command line (the program's name first), checked
// before anything needs a display: an unknown option, a missing value, an
// argument that is no option, or a sheet's option without --scramble. Qt's
// own options ("-platform offscreen", "-style fusion") are accepted.
std::optional<QString> commandLineError(const QStringList &arguments);

// Prints the error and the hint to ask for help on standard error; gives
// the exit code for a command line refused, 1.
int refuseCommandLine(const QString &error);

// True when the arguments ask only for printed output (help or version), so
// that no window and no display is needed. Checked before any application
// object exists.
bool wantsTextOnly(int argc, const char *const *argv);

// Runs a text-only command line on the QCoreApplication that exists: prints
// the help or version, or the error, and gives the exit code.
int runTextOnly();

// Reads the options of a window run from the application's arguments.
// Unknown options end the program with a message, as usual for a command.
CommandLine parseWindowCommandLine();

// The folder the launcher keeps the settings in: $XDG_CONFIG_HOME/tovotimer
// (~/.config/tovotimer by default).
QString userSettingsFolder();

// Makes the user's settings folder (created when missing) the working
// directory. Returns an error text naming the folder, or empty on success.
QString enterUserSettingsFolder();

}  // namespace tovo
