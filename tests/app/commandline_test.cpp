#include <commandline.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace tovo;

class CommandLineTest : public QObject {
    Q_OBJECT

private:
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
        QTest::newRow("after the end of options")
            << QStringList{QStringLiteral("--"), QStringLiteral("--version")} << false;
        QTest::newRow("prefix is not the option") << QStringList{QStringLiteral("--versions")} << false;
    }

    void textOnlyArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, textOnly);
        std::vector<QByteArray> bytes{QByteArrayLiteral("tovotimer")};
        for (const QString &argument : arguments)
            bytes.push_back(argument.toLocal8Bit());
        std::vector<const char *> argv;
        for (const QByteArray &b : bytes)
            argv.push_back(b.constData());
        QCOMPARE(wantsTextOnly(static_cast<int>(argv.size()), argv.data()), textOnly);
    }

    // The launcher's settings folder is made when missing, nested folders
    // included, and becomes the working directory where TovoTimer.ini lives.
    void userSettingsFolderIsCreatedAndEntered()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("a/b")).toLocal8Bit());
        QCOMPARE(enterUserSettingsFolder(), QString());
        const QString expected = home.filePath(QStringLiteral("a/b/tovotimer"));
        QVERIFY(QFileInfo(expected).isDir());
        QCOMPARE(QDir::current().canonicalPath(), QFileInfo(expected).canonicalFilePath());
    }

    // A folder that cannot be made is named in the error, and the program
    // keeps the working directory it had.
    void unusableSettingsFolderIsReported()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString blocker = home.filePath(QStringLiteral("file"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("XDG_CONFIG_HOME", blocker.toLocal8Bit());
        const QString error = enterUserSettingsFolder();
        QVERIFY2(error.contains(QDir::toNativeSeparators(blocker + QStringLiteral("/tovotimer"))),
                 qPrintable(error));
        QCOMPARE(QDir::currentPath(), startDir);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "commandline_test.moc"
