/*
 * Checks saving and importing results through the Harness, which supplies scripted file names and
 * message-box answers and records the dialogs, questions and errors shown. shown() gathers
 * everything visible about the results plus each attempt's scramble and start time, so a
 * save-and-import round trip can be compared as a single list. init turns AutoGenerate off before
 * each test. Files are chosen through fileNames and answers rather than real dialogs.
 */
#include "windowharness.h"

#include <timerpage/timerpage.h>

#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>

using namespace tovo;
using namespace tovo::testing;

Q_CONSTRUCTOR_FUNCTION(pinLocale)

namespace {

// Three attempts: 12.34, a DNF and 23.45, without start times.
const QByteArray ThreeAttempts = "12340@R U F@\r\n1000000001@U R@\r\n23450@F R@\r\n";

}  // namespace

class ResultsDialogsTest : public QObject {
    Q_OBJECT

private:
    WindowFixture f;
    std::unique_ptr<Harness> &h = f.h;

    QString path(const char *name) const { return f.path(QString::fromUtf8(name)); }
    QTableView *grid() { return h->find<QTableView>(objectNames::ResultsGrid); }
    QString cell(int row, int column) { return grid()->model()->index(row, column).data().toString(); }

    // Everything the window shows of the results: grid with its labels,
    // status panes, and per attempt its scramble and start time.
    QStringList shown()
    {
        QStringList out = h->shownResults();
        const Session &session = h->window->session();
        // Start times are formatted with the system date format, the same way for both lists being
        // compared.
        const DateTimeFormat dates = DateTimeFormat::system();
        // Attempts are numbered from 1, so scramble(n) and startStamp(n) run from 1 to
        // attemptCount().
        for (int n = 1; n <= session.attemptCount(); ++n)
            out << session.scramble(n) + u'@' + dates.text(session.startStamp(n));
        return out;
    }

private Q_SLOTS:
    void init()
    {
        f.open();
        h->window->options().set(ResultItem::AutoGenerate, false);
    }
    void cleanup() { f.close(); }

    void savedSessionComesBackAfterRestart()
    {
        // Fourteen attempts of 9000 + 377·i ms, each started 4000 ms after the previous one. The
        // sixth (i == 5) is marked DNF and the tenth (i == 9) POP; the rest are recorded by two
        // Returns.
        for (int i = 0; i < 14; ++i) {
            h->ticks->advance(4000);  // start times seconds apart
            h->start();
            h->stopAfter(9000 + 377 * static_cast<quint32>(i));
            if (i == 5)
                h->trigger(objectNames::DnfAction);
            else if (i == 9)
                h->trigger(objectNames::PopAction);
            else {
                h->tap(Qt::Key_Return);
                h->tap(Qt::Key_Return);
            }
        }
        const QStringList before = shown();
        // The counts pane text begins with a space, hence the prepend.
        QVERIFY(before.contains(QStringLiteral("测试14 | 放弃0 | 作废0 | POP1 | DNF1").prepend(u' ')));

        // The name is given without an extension, and the saved file gets .txt added.
        h->fileNames = {path("session")};
        h->trigger(objectNames::SaveResultsAction);
        // The save dialog is opened exactly once and asks for a .txt file.
        QCOMPARE(h->dialogs, QStringList{QStringLiteral("save|保存成绩|文本文件 (*.txt)")});
        QVERIFY(h->errors.isEmpty());
        QVERIFY(QFile::exists(path("session.txt")));

        // After restart the session comes back from the history. Answering Yes replaces it with
        // the file's attempts, start times included, so the two lists must match again.
        f.restart();
        // The history brought the session back; the file replaces it.
        QCOMPARE(shown(), before);
        h->answers = {QMessageBox::Yes};
        h->fileNames = {path("session.txt")};
        h->trigger(objectNames::ImportResultsAction);
        QCOMPARE(h->questions, QStringList{QStringLiteral("确定|导入历史成绩，是否清除现有成绩？")});
        QCOMPARE(h->dialogs, QStringList{QStringLiteral("open|导入历史成绩|文本文件 (*.txt)")});
        QVERIFY2(h->errors.isEmpty(), qPrintable(h->errors.join(u'\n')));
        QCOMPARE(shown(), before);
        // Imported attempts count as recorded, so the mode group is locked just as it is after
        // solving.
        QVERIFY(!h->find<QGroupBox>(objectNames::Mode)->isEnabled());
    }

    void saveWithoutAttemptsOpensNoDialog()
    {
        h->trigger(objectNames::SaveResultsAction);
        QVERIFY(h->dialogs.isEmpty());
    }

    void fileNameExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // Shows when .txt is added: it is added to a and to b.TXT but not to c.txt.old.
        QTest::newRow("none") << QStringLiteral("a") << QStringLiteral("a.txt");
        QTest::newRow("upper case") << QStringLiteral("b.TXT") << QStringLiteral("b.TXT.txt");
        QTest::newRow("inside the name") << QStringLiteral("c.txt.old") << QStringLiteral("c.txt.old");
    }
    void fileNameExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        h->solve(10000);
        h->fileNames = {f.path(chosen)};
        h->trigger(objectNames::SaveResultsAction);
        // A saved line starts with the time in milliseconds, so the single 10000 ms attempt begins
        // with 10000@.
        QVERIFY(readFile(f.path(written)).startsWith("10000@"));
    }

    void existingFileUnderTheAddedExtension_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("kept") << QMessageBox::No << false;
        QTest::newRow("replaced") << QMessageBox::Yes << true;
    }
    void existingFileUnderTheAddedExtension()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, replaced);
        // kept.txt already exists and kept is the name chosen, so the clash appears only after
        // .txt is added. The one question asked names the full native path.
        QVERIFY(writeFile(path("kept.txt"), "old"));
        h->solve(10000);
        h->fileNames = {path("kept")};
        h->answers = {answer};
        h->trigger(objectNames::SaveResultsAction);
        QCOMPARE(h->questions.size(), 1);
        QVERIFY(h->questions.first().contains(QDir::toNativeSeparators(path("kept.txt"))));
        QCOMPARE(readFile(path("kept.txt")) != "old", replaced);
    }

    void importIntoSession_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QByteArray>("file");  // empty: the dialog is cancelled
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<int>("errors");
        const QString kept1 = QStringLiteral("10.00");
        const QString kept2 = QStringLiteral("10.10");
        // The session starts with 10.00 and 10.10, and firstRow lists row 0 cell by cell, ending
        // with the empty cell after the last attempt. Cancel asks nothing further, No appends the
        // file's three attempts after the two, and Yes replaces them. A bad file replaces nothing
        // and reports one error, even though its first line is valid.
        QTest::newRow("cancel") << QMessageBox::Cancel << ThreeAttempts << QStringList{kept1, kept2, {}} << 2 << 0;
        QTest::newRow("no appends") << QMessageBox::No << ThreeAttempts
                                    << QStringList{kept1, kept2, QStringLiteral("12.34"), QStringLiteral("DNF"),
                                                   QStringLiteral("23.45"), {}}
                                    << 5 << 0;
        QTest::newRow("yes replaces") << QMessageBox::Yes << ThreeAttempts
                                      << QStringList{QStringLiteral("12.34"), QStringLiteral("DNF"),
                                                     QStringLiteral("23.45"), {}}
                                      << 3 << 0;
        QTest::newRow("yes, then no file") << QMessageBox::Yes << QByteArray() << QStringList{kept1, kept2, {}} << 2
                                           << 0;
        QTest::newRow("yes, then a bad file") << QMessageBox::Yes << QByteArray("12340@R U F@\r\nabc\r\n")
                                              << QStringList{kept1, kept2, {}} << 2 << 1;
    }
    void importIntoSession()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, firstRow);
        QFETCH(int, attempts);
        QFETCH(int, errors);
        h->solve(10000);
        h->solve(10100);
        if (!file.isEmpty()) {
            QVERIFY(writeFile(path("import.txt"), file));
            h->fileNames = {path("import.txt")};
        }
        h->answers = {answer};
        h->trigger(objectNames::ImportResultsAction);
        QCOMPARE(h->questions, QStringList{QStringLiteral("确定|导入历史成绩，是否清除现有成绩？")});
        // The open dialog appears only when the question was not cancelled.
        QCOMPARE(h->dialogs.size(), answer == QMessageBox::Cancel ? 0 : 1);
        QCOMPARE(h->errors.size(), errors);
        for (int c = 0; c < firstRow.size(); ++c)
            QCOMPARE(cell(0, c), firstRow[c]);
        QCOMPARE(h->window->session().attemptCount(), attempts);
        QVERIFY2(h->text(objectNames::CountsPane).startsWith(QStringLiteral(" 测试%1 ").arg(attempts)),
                 qPrintable(h->text(objectNames::CountsPane)));
    }

    // While timing and at "Finished!" the import is refused before it asks
    // anything: the attempt under way keeps its start time and is recorded
    // after the attempts there were, and the import works again afterwards.
    void importRefusedWhileAnAttemptIsUnderWay_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("message");
        const QString timing = QStringLiteral("计时中不能导入历史成绩");
        const QString finished = QStringLiteral("请先提交、记录或作废本次成绩，再导入历史成绩");
        QTest::newRow("timing, yes") << false << QMessageBox::Yes << timing;
        QTest::newRow("timing, no") << false << QMessageBox::No << timing;
        QTest::newRow("finished, yes") << true << QMessageBox::Yes << finished;
        QTest::newRow("finished, no") << true << QMessageBox::No << finished;
    }
    void importRefusedWhileAnAttemptIsUnderWay()
    {
        QFETCH(bool, stopped);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, message);
        h->solve(10000);
        h->solve(10100);
        QVERIFY(writeFile(path("import.txt"), ThreeAttempts));
        // An hour passes, so the third attempt's start time differs from those of the first two.
        h->ticks->advance(3600 * 1000);
        h->start();
        // The start time is assigned when timing starts, before the attempt is recorded.
        const OleDate started = h->window->session().startStamp(3);
        const QString scramble = h->window->timer().scramble();
        if (stopped)
            h->stopAfter(7000);
        h->fileNames = {path("import.txt")};
        h->answers = {answer};
        h->trigger(objectNames::ImportResultsAction);
        // The refusal comes before both the question and the dialog, with a message for timing or
        // for Finished! on the status line.
        QVERIFY(h->questions.isEmpty());
        QVERIFY(h->dialogs.isEmpty());
        QCOMPARE(h->window->timerPage().statusMessage(), message);
        QCOMPARE(h->window->session().attemptCount(), 2);
        QCOMPARE(h->window->timer().phase(), stopped ? Phase::Finished : Phase::Timing);

        // A running attempt is stopped now, so either way attempt 3 records 7000 ms with its
        // original start time and trimmed scramble, in column 2 of row 0.
        if (!stopped)
            h->stopAfter(7000);
        h->tap(Qt::Key_Return);
        h->tap(Qt::Key_Return);
        const Session &session = h->window->session();
        QCOMPARE(session.attemptCount(), 3);
        QCOMPARE(session.time(3), ResultValue{7000});
        QCOMPARE(session.startStamp(3), started);
        QCOMPARE(session.scramble(3), scramble.trimmed());
        QCOMPARE(cell(0, 2), QStringLiteral("7.00"));

        // With no attempt under way the import asks again: Yes replaces the session with the
        // file's three attempts, and No appends them for six.
        h->trigger(objectNames::ImportResultsAction);
        QCOMPARE(h->questions.size(), 1);
        QCOMPARE(session.attemptCount(), answer == QMessageBox::Yes ? 3 : 6);
    }

    void badLineNamedInTheError()
    {
        // 55555 has no @ separators. The error names both the file and the bad line, and the valid
        // first line is not imported either.
        QVERIFY(writeFile(path("bad.txt"), "12340@R U F@\r\n55555\r\n"));
        h->fileNames = {path("bad.txt")};
        h->trigger(objectNames::ImportResultsAction);
        QCOMPARE(h->errors.size(), 1);
        QVERIFY2(h->errors.first().contains(QStringLiteral("bad.txt"))
                     && h->errors.first().contains(QStringLiteral("55555")),
                 qPrintable(h->errors.first()));
        QCOMPARE(h->window->session().attemptCount(), 0);
        QCOMPARE(cell(0, 0), QString());
    }

    void unwritableFileNamedInTheError()
    {
        h->solve(10000);
        // The folder does not exist, so writing fails. The error names the file, and the session
        // keeps its attempt.
        h->fileNames = {path("missing/results.txt")};
        h->trigger(objectNames::SaveResultsAction);
        QCOMPARE(h->errors.size(), 1);
        QVERIFY2(h->errors.first().contains(QStringLiteral("results.txt")), qPrintable(h->errors.first()));
        QCOMPARE(h->window->session().attemptCount(), 1);
    }
};

QTEST_MAIN(ResultsDialogsTest)
#include "resultsdialogs_test.moc"
