/*
 * Qt Test cases for the main window's tool bar, each run on a fresh window that init opens through
 * WindowFixture and cleanup closes and wipes. Commands run through Harness::trigger, which fires
 * the named QAction just as a click would. Results are entered with fake-clock solves, and the
 * window's questions are answered from the harness's queue. Each test then checks the grid cells,
 * the report text, the counts pane, the clipboard or the window's visibility.
 */
#include "windowharness.h"

#include <shell/toolbar.h>

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

using namespace tovo;
using namespace tovo::testing;

// Runs pinLocale before main, so the zh_CN environment is set before the application object reads
// any locale.
Q_CONSTRUCTOR_FUNCTION(pinLocale)

class ToolBarTest : public QObject {
    Q_OBJECT

private:
    WindowFixture f;
    // A reference to the fixture's pointer, so it follows each open and close; between tests it is
    // null.
    std::unique_ptr<Harness> &h = f.h;

    QTableView *grid() { return h->find<QTableView>(objectNames::ResultsGrid); }
    QString cell(int row, int column) { return grid()->model()->index(row, column).data().toString(); }
    QString report() { return h->find<QPlainTextEdit>(objectNames::ReportText)->toPlainText(); }
    // Solves take 10000, 10100, 10200 … ms, so three solves record 10.00, 10.10 and 10.20 s; each
    // one starts, stops and taps Return twice to settle.
    void solveMany(int count)
    {
        for (int i = 0; i < count; ++i)
            h->solve(10000 + 100 * static_cast<quint32>(i));
    }

private Q_SLOTS:
    void init() { f.open(); }
    void cleanup() { f.close(); }

    void everyButtonInOrderNamedByItsHint()
    {
        const auto button = [](const char *name, const char16_t *hint) {
            // Builds "objectName hint", the same shape the loop below gives each action.
            return QStringLiteral("%1 %2").arg(QLatin1String(name), QString::fromUtf16(hint));
        };
        const QString groove = QStringLiteral("|");
        const QStringList expected{button(objectNames::SessionReportAction, u"全部成绩"),
                                   button(objectNames::RoundReportAction, u"本轮成绩"),
                                   button(objectNames::ClearResultsAction, u"清除成绩"),
                                   groove,
                                   button(objectNames::NewScrambleAction, u"重新打乱"),
                                   button(objectNames::DnfAction, u"DNF"),
                                   button(objectNames::PopAction, u"POP"),
                                   button(objectNames::PlusTwoAction, u"+2"),
                                   groove,
                                   button(objectNames::DefaultWidthsAction, u"默认列表宽度"),
                                   button(objectNames::FitWidthsAction, u"自适应成绩列表宽度"),
                                   groove,
                                   button(objectNames::CopyReportAction, u"复制成绩"),
                                   button(objectNames::SaveResultsAction, u"保存成绩"),
                                   button(objectNames::SaveHistoryAction, u"保存历史记录"),
                                   button(objectNames::ImportResultsAction, u"导入历史成绩"),
                                   groove,
                                   button(objectNames::ExitAction, u"退出")};
        QStringList actual;
        for (QAction *action : h->window->toolBar().actions()) {
            if (action->isSeparator()) {
                // Separators are written as the same "|" the expected list uses for its grooves.
                actual << QStringLiteral("|");
                continue;
            }
            actual << action->objectName() + u' ' + action->text();
            // The hover hint must be the button text itself.
            QCOMPARE(action->toolTip(), action->text());
            // The image is drawn from the resources, not left blank.
            QVERIFY2(!action->icon().pixmap(20, 20).isNull(), qPrintable(action->objectName()));
        }
        // Comparing whole lists checks the buttons' order and count as well as their names.
        QCOMPARE(actual, expected);
    }

    void reportsShownAndCopied()
    {
        h->window->options().set(ResultItem::AutoGenerate, false);
        // With no attempts yet, copying puts empty text on the clipboard.
        h->trigger(objectNames::CopyReportAction);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());

        solveMany(13);
        h->trigger(objectNames::SessionReportAction);
        // The session report must name all 13 attempts.
        QVERIFY2(report().contains(QStringLiteral("连续13次")), qPrintable(report()));
        h->trigger(objectNames::CopyReportAction);
        const QString copied = QGuiApplication::clipboard()->text();
        // The copied text uses CRLF line ends; turned back to LF, it must match the shown report
        // exactly.
        QVERIFY(copied.contains(QStringLiteral("\r\n")));
        QCOMPARE(QString(copied).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), report());

        // The round report is that of the grid's current row.
        grid()->setCurrentIndex(grid()->model()->index(0, 2));
        // Row 0 is selected above, and its round report must read 12.
        h->trigger(objectNames::RoundReportAction);
        QVERIFY2(report().contains(QStringLiteral("连续12次")), qPrintable(report()));
    }

    void clear_data()
    {
        QTest::addColumn<int>("attempts");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("left");
        // Each row gives the attempts solved first, the queued answer, whether a question is
        // expected, and how many attempts should remain.
        QTest::newRow("nothing to clear asks nothing") << 0 << QMessageBox::Yes << false << 0;
        QTest::newRow("no keeps every attempt") << 3 << QMessageBox::No << true << 3;
        QTest::newRow("yes clears") << 3 << QMessageBox::Yes << true << 0;
    }
    void clear()
    {
        QFETCH(int, attempts);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, asked);
        QFETCH(int, left);
        solveMany(attempts);
        const QString firstCell = cell(0, 0);
        // One answer is queued. When no question comes, it stays unused, and the fixture drops it
        // at cleanup.
        h->answers = {answer};
        h->trigger(objectNames::ClearResultsAction);
        // The harness records a question as "caption|text".
        QCOMPARE(h->questions, asked ? QStringList{QStringLiteral("注意|清除全部成绩？")} : QStringList{});
        QCOMPARE(h->window->session().attemptCount(), left);
        // The first cell is kept on No, and it is empty once the results are cleared.
        QCOMPARE(cell(0, 0), left > 0 ? firstCell : QString());
        // The trailing space makes "测试3" fail to match "测试30".
        QVERIFY2(h->text(objectNames::CountsPane).contains(QStringLiteral("测试%1 ").arg(left)), qPrintable(h->text(objectNames::CountsPane)));
        // The mode box can be changed only while the session holds no attempts.
        QCOMPARE(h->find<QGroupBox>(objectNames::Mode)->isEnabled(), left == 0);
    }

    void verdicts_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("DNF") << QByteArray(objectNames::DnfAction) << QStringLiteral("DNF");
        QTest::newRow("POP") << QByteArray(objectNames::PopAction) << QStringLiteral("POP");
        // +2 on a 15000 ms time shows 15.00 plus two, that is 17.00, with the "+" mark.
        QTest::newRow("+2") << QByteArray(objectNames::PlusTwoAction) << QStringLiteral("17.00+");
    }
    void verdicts()
    {
        QFETCH(QByteArray, button);
        QFETCH(QString, recorded);
        h->start();
        // The attempt is stopped but not yet settled when the verdict button is pressed.
        h->stopAfter(15000);
        h->trigger(button.constData());
        QCOMPARE(h->window->session().attemptCount(), 1);
        QCOMPARE(cell(0, 0), recorded);
        // A verdict button settles the attempt but leaves the timer stopped, not at rest.
        QCOMPARE(h->window->timer().phase(), Phase::Stopped);
    }

    void newScramble_data()
    {
        QTest::addColumn<int>("stage");  // 0 at rest, 1 timing, 2 stopped and not yet settled
        QTest::addColumn<bool>("replaced");
        QTest::newRow("at rest") << 0 << true;
        QTest::newRow("while timing") << 1 << false;
        QTest::newRow("before the verdict") << 2 << false;
    }
    void newScramble()
    {
        QFETCH(int, stage);
        QFETCH(bool, replaced);
        const QString solvedFrom = h->text(objectNames::ScrambleText);
        if (stage >= 1)
            h->start();
        if (stage == 2)
            h->stopAfter(9000);
        // A new scramble is taken only at rest; while timing or before the verdict, the button
        // must leave it unchanged.
        h->trigger(objectNames::NewScrambleAction);
        QCOMPARE(h->text(objectNames::ScrambleText) != solvedFrom, replaced);
        if (stage == 0)
            return;
        if (stage == 1)
            h->stopAfter(9000);
        // Two Returns settle the attempt, as solve does.
        h->tap(Qt::Key_Return);
        h->tap(Qt::Key_Return);
        // The attempt keeps the scramble it was solved from.
        QCOMPARE(h->window->session().scramble(1), solvedFrom.trimmed());
    }

    void defaultColumnWidths()
    {
        h->trigger(objectNames::DefaultWidthsAction);
        auto *header = grid()->horizontalHeader();
        // Both headers get 64 px per section by default.
        QCOMPARE(grid()->verticalHeader()->width(), 64);
        for (int c = 0; c < 15; ++c)
            QCOMPARE(header->sectionSize(c), 64);
        // The last of the 16 columns is narrower, at 61 px.
        QCOMPARE(header->sectionSize(15), 61);
    }

    void columnsFitTheGrid()
    {
        h->trigger(objectNames::DefaultWidthsAction);
        // The header's new width reaches the viewport through the event
        // loop, which runs between two clicks.
        QCoreApplication::processEvents();
        // The default widths must overflow the viewport, or fitting would prove nothing.
        QVERIFY(grid()->horizontalHeader()->length() > grid()->viewport()->width());
        h->trigger(objectNames::FitWidthsAction);
        const int spare = grid()->viewport()->width() - grid()->horizontalHeader()->length();
        // After fitting, the columns fill the viewport with less than 25 px to spare and never run
        // past it.
        QVERIFY2(spare >= 0 && spare < 25, qPrintable(QString::number(spare)));
    }

    void exit_data()
    {
        QTest::addColumn<bool>("timing");
        QTest::addColumn<bool>("noExitWhileTiming");
        QTest::addColumn<bool>("closed");
        // The window closes unless it is timing with NoExitWhenTiming set.
        QTest::newRow("at rest") << false << true << true;
        QTest::newRow("timing, refused") << true << true << false;
        QTest::newRow("timing, allowed") << true << false << true;
    }
    void exit()
    {
        QFETCH(bool, timing);
        QFETCH(bool, noExitWhileTiming);
        QFETCH(bool, closed);
        h->window->options().set(OtherItem::NoExitWhenTiming, noExitWhileTiming);
        if (timing)
            h->start();
        h->trigger(objectNames::ExitAction);
        // The exit counts as done when the window is no longer visible.
        QCOMPARE(!h->window->isVisible(), closed);
    }

    void saveHistoryDoesNothing()
    {
        solveMany(2);
        h->trigger(objectNames::SaveHistoryAction);
        // The button raises no question, file dialog or error, and it keeps both attempts and the
        // window.
        QVERIFY(h->questions.isEmpty());
        QVERIFY(h->dialogs.isEmpty());
        QVERIFY(h->errors.isEmpty());
        QCOMPARE(h->window->session().attemptCount(), 2);
        QVERIFY(h->window->isVisible());
    }
};

QTEST_MAIN(ToolBarTest)
#include "toolbar_test.moc"
