/*
 * Checks the command-line helpers with no window. wantsTextOnly decides from raw argv whether only
 * text output is wanted. commandLineError checks the whole argument list and returns a message or
 * nothing. enterUserSettingsFolder creates and enters a tovotimer folder under XDG_CONFIG_HOME.
 * The folder tests change both the working directory and that variable, so cleanup restores the
 * directory and unsets the variable after every test.
 */
#include <commandline/commandline.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace tovo;

class CommandLineTest : public QObject {
    Q_OBJECT

private:
    // The working directory at start, which cleanup restores and the failing-folder test expects
    // to be unchanged.
    QString startDir;

private Q_SLOTS:
    void initTestCase() { startDir = QDir::currentPath(); }
    void cleanup()
    {
        QDir::setCurrent(startDir);
        qunsetenv("XDG_CONFIG_HOME");
    }

    void textOnlyArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("textOnly");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << true;
        QTest::newRow("short help") << QStringList{QStringLiteral("-h")} << true;
        QTest::newRow("version after another option")
            << QStringList{QStringLiteral("--user-settings"), QStringLiteral("--version")} << true;
        QTest::newRow("launcher option") << QStringList{QStringLiteral("--user-settings")} << false;
        QTest::newRow("qt platform option")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")} << false;
        // After "--" the arguments are no longer options, so "--version" does not ask for text
        // output.
        QTest::newRow("after the end of options")
            << QStringList{QStringLiteral("--"), QStringLiteral("--version")} << false;
        // Only the exact option name counts; a longer word that starts with it does not.
        QTest::newRow("prefix is not the option") << QStringList{QStringLiteral("--versions")} << false;
    }

    void textOnlyArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, textOnly);
        // The argument bytes live in QByteArrays kept in bytes while argv points into them, and
        // argv[0] is the program name.
        std::vector<QByteArray> bytes{QByteArrayLiteral("tovotimer")};
        for (const QString &argument : arguments)
            bytes.push_back(argument.toLocal8Bit());
        std::vector<const char *> argv;
        for (const QByteArray &b : bytes)
            argv.push_back(b.constData());
        QCOMPARE(wantsTextOnly(static_cast<int>(argv.size()), argv.data()), textOnly);
    }

    // The whole command line is checked before a window or display is
    // needed; Qt's own options pass.
    void commandLineChecked_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");  // empty: accepted
        // Each row's text is split on spaces into separate arguments.
        const auto args = [](const char *text) {
            return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
        };
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("launcher") << args("--user-settings") << QString();
        QTest::newRow("qt platform") << args("-platform offscreen --user-settings") << QString();
        // Qt options may carry their value after "=", and -reverse takes no value.
        QTest::newRow("qt style with =") << args("-style=fusion -reverse") << QString();
        QTest::newRow("sheet") << args("--scramble 333 --count 5 --random-state --seed 7 --length 20") << QString();
        QTest::newRow("help") << args("-h") << QString();
        // An unknown option is named without its dashes, while a missing value quotes the option
        // with them.
        QTest::newRow("unknown") << args("--bogus") << QStringLiteral("Unknown option 'bogus'.");
        QTest::newRow("unknown after a good one") << args("--user-settings -x")
                                                  << QStringLiteral("Unknown option 'x'.");
        QTest::newRow("missing value") << args("--scramble") << QStringLiteral("Missing value after '--scramble'.");
        QTest::newRow("qt option missing its value")
            << args("-platform") << QStringLiteral("Missing value after '-platform'.");
        QTest::newRow("argument") << args("results.txt") << QStringLiteral("多余的参数：results.txt");
        QTest::newRow("sheet option without a sheet")
            << args("--count 3") << QStringLiteral("--count 只与 --scramble 一起使用");
    }
    void commandLineChecked()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        // commandLineError takes the full list with the program name first, which the data rows
        // leave out.
        arguments.prepend(QStringLiteral("tovotimer"));
        // A result with no error is compared as an empty string.
        QCOMPARE(commandLineError(arguments).value_or(QString()), error);
    }

    // The launcher's settings folder is made when missing, nested folders
    // included, and becomes the working directory where TovoTimer.ini lives.
    void userSettingsFolderIsCreatedAndEntered()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // The config home points two folders deep into a path that does not exist yet, so the
        // helper must create the whole chain.
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("a/b")).toLocal8Bit());
        // An empty string means success.
        QCOMPARE(enterUserSettingsFolder(), QString());
        const QString expected = home.filePath(QStringLiteral("a/b/tovotimer"));
        QVERIFY(QFileInfo(expected).isDir());
        // Canonical paths are compared, so symbolic links in the temporary path do not break the
        // match.
        QCOMPARE(QDir::current().canonicalPath(), QFileInfo(expected).canonicalFilePath());
    }

    // A folder that cannot be made is named in the error, and the program
    // keeps the working directory it had.
    void unusableSettingsFolderIsReported()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // A plain file stands where the config home should be, so the tovotimer folder under it
        // cannot be made.
        const QString blocker = home.filePath(QStringLiteral("file"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("XDG_CONFIG_HOME", blocker.toLocal8Bit());
        const QString error = enterUserSettingsFolder();
        // The message names the folder with native separators.
        QVERIFY2(error.contains(QDir::toNativeSeparators(blocker + QStringLiteral("/tovotimer"))),
                 qPrintable(error));
        QCOMPARE(QDir::currentPath(), startDir);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "commandline_test.moc"
