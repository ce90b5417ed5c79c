/*
 * Drives the whole window through WindowFixture's Harness against a real SQLite history file kept
 * in the fixture's folder. The tests check that a session survives a restart made without closing,
 * and that verdicts changed later reach the store. They also check that clearing and opening move
 * the window between history sessions, and that a corrupt file or a failed write is reported once
 * while timing goes on. Most checks compare shown(), a text snapshot of the timer page, before and
 * after, and read the stored rows back through stored().
 */
#include "windowharness.h"

#include <historypage/historychart.h>
#include <historypage/historypage.h>
#include <timerpage/timerpage.h>
#include <history/historytexts.h>
#include <history/sqlitehistorystore.h>

#include <QGroupBox>
#include <QMenu>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>

using namespace tovo;
using namespace tovo::testing;

// Q_CONSTRUCTOR_FUNCTION runs pinLocale during static initialisation, before QTEST_MAIN creates
// the application and before any test runs.
Q_CONSTRUCTOR_FUNCTION(pinLocale)

class HistoryWindowTest : public QObject {
    Q_OBJECT

private:
    WindowFixture f;
    // A reference to the fixture's own pointer, so it follows the new harness after f.restart() or
    // f.open() and is null after h.reset().
    std::unique_ptr<Harness> &h = f.h;

    QString historyFile() const { return f.path(QStringLiteral("history.sqlite3")); }
    QString statusMessage() { return h->window->timerPage().statusMessage(); }

    // Everything the timer page shows of the session, with its scrambles
    // and start stamps, the counters and the current cell.
    QStringList shown()
    {
        QStringList out = h->shownResults();
        const Session &session = h->window->session();
        // Attempts are numbered from 1. Stamps are printed with 17 significant digits, so stamps
        // that differ only in the last bits of the double still compare unequal.
        for (int n = 1; n <= session.attemptCount(); ++n)
            out << session.scramble(n) + u'@' + QString::number(session.startStamp(n), 'g', 17);
        out << QStringLiteral("cell %1,%2").arg(h->window->timer().currentColumn()).arg(h->window->timer().currentRow());
        out << h->window->session().averagesSummary();
        return out;
    }

    void solveSome(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Advancing the fake clock 3000 ms before each solve gives every attempt its own start
            // stamp. The times 8000, 8111, 8222 ms differ as well.
            h->ticks->advance(3000);
            h->solve(8000 + 111 * static_cast<quint32>(i));
        }
    }

    std::optional<HistorySession> stored()
    {
        HistoryStore *store = h->window->history();
        // nullopt when the window has no store, as after a corrupt file, or no history session
        // yet, as before the first solve or with automatic saving off.
        if (!store || !h->window->historySessionId())
            return std::nullopt;
        auto loaded = store->loadSession(*h->window->historySessionId());
        // A failed load also becomes nullopt, so callers cannot tell no session from an unreadable
        // one.
        return loaded ? loaded.value : std::nullopt;
    }

private Q_SLOTS:
    void init() { f.open(); }
    void cleanup() { f.close(); }

    void sessionComesBackAfterTheProgramDies()
    {
        solveSome(3);
        // A give-up, a void, a DNF and a POP from the tool bar.
        h->start();
        h->tap(Qt::Key_Escape);
        h->start();
        h->stopAfter(5000);
        h->tap(Qt::Key_Escape);
        h->start();
        h->stopAfter(7000);
        h->trigger(objectNames::DnfAction);
        // Practice mode lets the POP through although the round already holds a DNF. In
        // competition mode a second POP or DNF in a round is refused, as
        // verdictChangedFromTheGridMenu shows.
        h->window->options().mode = Mode::Practice;
        h->start();
        h->stopAfter(7500);
        h->trigger(objectNames::PopAction);
        const QStringList before = shown();
        // Five attempts: the three solves, the DNF and the POP. The give-up and the void show only
        // in the counts pane.
        QCOMPARE(h->window->session().attemptCount(), 5);
        QVERIFY(h->text(objectNames::CountsPane).contains(QStringLiteral("放弃1 | 作废1")));
        QVERIFY2(h->errors.isEmpty(), qPrintable(h->errors.join(u'\n')));

        // The window goes without closing, as when the process is killed.
        f.restart();
        // The restart reads the session back from the history file. Any error text here means the
        // restore failed.
        QVERIFY2(h->errors.isEmpty(), qPrintable(h->errors.join(u'\n')));
        QCOMPARE(shown(), before);
        QVERIFY(!h->find<QGroupBox>(objectNames::Mode)->isEnabled());

        // Timing goes on into the same history session.
        const qint64 id = *h->window->historySessionId();
        solveSome(1);
        // Six rows: the five restored plus the new solve, written under the same id.
        QCOMPARE(stored()->attempts.size(), std::size_t{6});
        QCOMPARE(*h->window->historySessionId(), id);
    }

    // A +2 and a DNF keep their verdicts and measured times through a
    // restart: the grid reads "3.00+" and "DNF" again.
    void verdictsComeBackAfterTheProgramDies()
    {
        h->start();
        h->stopAfter(1000);
        h->trigger(objectNames::PlusTwoAction);
        h->start();
        h->stopAfter(1200);
        h->trigger(objectNames::DnfAction);
        const QStringList before = shown();
        // 1000 ms with +2 reads 3.00+, two seconds added. The DNF shows no time at all.
        QVERIFY(before.first().contains(QStringLiteral("|3.00+|DNF|")));
        f.restart();
        QCOMPARE(shown(), before);
        QCOMPARE(stored()->attempts[0].verdict, Verdict::PlusTwo);
        // The DNF still stores its measured 1200 ms, so the verdict and the time are kept apart.
        QCOMPARE(stored()->attempts[1].value, ResultValue{1200});
    }

    // The grid's menu changes a recorded attempt's verdict in place: its
    // cell, the panes, the rolling averages and the history follow in one
    // write. In competition mode a second DNF in a round is refused with a
    // message, and nothing changes while an attempt is under way.
    void verdictChangedFromTheGridMenu()
    {
        // QVERIFY inside the lambda returns only from the lambda, so a failed check there does not
        // end the test; the checks that follow fail instead.
        const auto choose = [this](int n, const char *verdict) {
            std::unique_ptr<QMenu> menu(h->window->timerPage().verdictMenu(n, nullptr));
            QVERIFY(menu);
            auto *action = menu->findChild<QAction *>(QLatin1String(verdict));
            QVERIFY(action && action->isEnabled());
            action->trigger();
        };
        for (const quint32 ms : {1234u, 5000u, 6000u, 7000u, 8000u})
            h->solve(ms);
        const QString averages = h->window->session().averagesSummary();
        const QString fastest = h->text(objectNames::FastestPane);
        {
            std::unique_ptr<QMenu> menu(h->window->timerPage().verdictMenu(1, nullptr));
            QVERIFY(menu->findChild<QAction *>(QLatin1String(objectNames::NoPenaltyVerdict))->isChecked());
            // Only five attempts exist, so attempt 6 has no menu.
            QVERIFY(!h->window->timerPage().verdictMenu(6, nullptr));
        }
        choose(1, objectNames::PlusTwoVerdict);
        // 1234 ms plus 2000 is 3234 ms, shown to hundredths as 3.23+.
        QCOMPARE(h->shownResults().first().section(u'|', 1, 1), QStringLiteral("3.23+"));
        // The 1234 ms solve was the fastest, so changing it changes the fastest pane.
        QVERIFY(h->text(objectNames::FastestPane) != fastest);
        QVERIFY(h->window->session().averagesSummary() != averages);
        QCOMPARE(stored()->attempts[0].verdict, Verdict::PlusTwo);

        h->window->options().mode = Mode::Competition;
        choose(2, objectNames::DnfVerdict);
        QCOMPARE(h->window->session().verdict(2), Verdict::Dnf);
        QVERIFY(h->text(objectNames::CountsPane).contains(QStringLiteral("DNF1")));
        const QStringList before = h->shownResults();
        // Attempts 2 and 3 are in one round, so the second DNF is refused. The grid stays exactly
        // as before and the status line says why.
        choose(3, objectNames::DnfVerdict);
        QCOMPARE(h->shownResults(), before);
        QCOMPARE(statusMessage(), QStringLiteral("比赛模式下每轮只允许一次POP/DNF"));

        h->start();
        // With an attempt under way, the menu action changes nothing and attempt 1 keeps its +2.
        choose(1, objectNames::NoPenaltyVerdict);
        QCOMPARE(h->window->session().verdict(1), Verdict::PlusTwo);
        QCOMPARE(statusMessage(), QStringLiteral("计时中不能修改判罚"));
    }

    void clearingStartsANewHistorySession()
    {
        solveSome(2);
        const qint64 first = *h->window->historySessionId();
        h->answers = {QMessageBox::Yes};
        h->trigger(objectNames::ClearResultsAction);
        // Clearing ends the history session, and the window holds none until the next solve.
        QCOMPARE(h->window->historySessionId(), std::nullopt);
        f.restart();
        // The cleared session was ended: nothing comes back.
        QCOMPARE(h->window->session().attemptCount(), 0);
        solveSome(1);
        QVERIFY(*h->window->historySessionId() != first);
        // Two rows in the file: the cleared session, now ended, and the one begun by the new
        // solve.
        QCOMPARE(h->window->history()->listSessions().value->size(), std::size_t{2});
    }

    // Two sessions with a clearing between them, seen and handled on the
    // history page: the list, the chart, open and delete.
    void theHistoryPageListsOpensAndDeletesSessions()
    {
        solveSome(3);
        const qint64 older = *h->window->historySessionId();
        const QStringList olderShown = shown();
        h->answers = {QMessageBox::Yes};
        h->trigger(objectNames::ClearResultsAction);
        solveSome(2);
        const qint64 newer = *h->window->historySessionId();

        h->tap(Qt::Key_F4);
        auto *pages = h->find<QTabWidget>(objectNames::Pages);
        QCOMPARE(pages->currentIndex(), MainWindow::HistoryPageIndex);
        HistoryPage &page = h->window->historyPage();
        const QAbstractItemModel *list = page.list()->model();
        QCOMPARE(list->rowCount(), 2);
        const auto cell = [&](int row, HistoryColumn column) {
            return list->index(row, static_cast<int>(column)).data().toString();
        };
        // Newest first, with its counts and best single.
        QCOMPARE(cell(0, HistoryColumn::Attempts), QStringLiteral("2"));
        // Each session's first solve from solveSome is 8000 ms, so both bests read 8.00.
        QCOMPARE(cell(0, HistoryColumn::Best), QStringLiteral("8.00"));
        QCOMPARE(cell(1, HistoryColumn::Attempts), QStringLiteral("3"));
        QCOMPARE(cell(1, HistoryColumn::Best), QStringLiteral("8.00"));
        // Both sessions were solved on one day: one point per line.
        QCOMPARE(page.chart()->days().size(), std::size_t{1});

        // The session the timer page holds is not deleted.
        page.selectIds({newer});
        // Even answered Yes, the delete is refused because newer is the session the timer page
        // holds, so both rows remain.
        h->answers = {QMessageBox::Yes};
        page.deleteSelected();
        QCOMPARE(list->rowCount(), 2);

        page.selectIds({older});
        // Opening older replaces the timer page's session. shown() matches the snapshot taken
        // before the clear, stamps and current cell included.
        page.findChild<QAction *>(QLatin1String(objectNames::HistoryOpenAction))->trigger();
        QCOMPARE(pages->currentIndex(), MainWindow::TimerPageIndex);
        QCOMPARE(*h->window->historySessionId(), older);
        QCOMPARE(shown(), olderShown);

        h->tap(Qt::Key_F4);
        page.selectIds({newer});
        h->questions.clear();
        h->answers = {QMessageBox::Yes};
        page.findChild<QAction *>(QLatin1String(objectNames::HistoryDeleteAction))->trigger();
        // Exactly one question is asked, because newer is no longer held once older has been
        // opened.
        QCOMPARE(h->questions.size(), 1);
        QVERIFY(h->questions.constFirst().endsWith(QStringLiteral("删除所选的历史成绩？此操作不能撤销。")));
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(h->window->history()->listSessions().value->size(), std::size_t{1});
    }

    void anOldSessionOpensIntoTheTimerPage()
    {
        h->window->options().round = 5;
        // The trip through the options page and back comes before timing, so the 5-attempt round
        // is in force for the first session.
        h->window->selectPage(MainWindow::OptionsPageIndex);
        h->window->selectPage(MainWindow::TimerPageIndex);
        solveSome(7);
        const QStringList old = shown();
        const qint64 first = *h->window->historySessionId();
        h->answers = {QMessageBox::Yes};
        h->trigger(objectNames::ClearResultsAction);
        h->window->options().round = 12;
        h->window->selectPage(MainWindow::OptionsPageIndex);
        h->window->selectPage(MainWindow::TimerPageIndex);
        solveSome(1);
        const qint64 second = *h->window->historySessionId();

        // Not while an attempt waits for its verdict: it is kept and settled
        // into the session it was timed in.
        h->start();
        // The stopped attempt now waits for its verdict, so opening another session is refused
        // with a message.
        h->stopAfter(4000);
        QCOMPARE(h->window->openHistorySession(first),
                 QStringLiteral("请先提交、记录或作废本次成绩，再打开历史会话"));
        QCOMPARE(*h->window->historySessionId(), second);
        h->tap(Qt::Key_Return);
        // Two Returns settle the waiting attempt into the second session, which then holds 2.
        h->tap(Qt::Key_Return);
        QCOMPARE(stored()->attempts.size(), std::size_t{2});

        // nullopt means the open succeeded.
        QCOMPARE(h->window->openHistorySession(first), std::nullopt);
        QCOMPARE(*h->window->historySessionId(), first);
        QCOMPARE(shown(), old);
        // Opening brings back the round size of 5 that the session was timed with, though the
        // options held 12.
        QCOMPARE(h->window->options().round, 5);
        // The session left behind is ended by the open.
        QVERIFY(h->window->history()->loadSession(second).value->info.ended);
        // Timing goes on into it, and it is the one a restart brings back.
        solveSome(1);
        // The seven opened attempts plus one new solve.
        QCOMPARE(stored()->attempts.size(), std::size_t{8});
        f.restart();
        QCOMPARE(*h->window->historySessionId(), first);
        QCOMPARE(h->window->session().attemptCount(), 8);
        // An id the store does not hold returns an error text and leaves the held session and its
        // eight attempts as they were.
        QVERIFY(h->window->openHistorySession(987654).has_value());
        QCOMPARE(h->window->session().attemptCount(), 8);
    }

    void aSecondCopyStartsItsOwnSession()
    {
        solveSome(2);
        const qint64 first = *h->window->historySessionId();
        // A second harness on the same settings file plays a second copy of the program. It starts
        // empty although the first copy's session is still open in the file.
        Harness second(f.settings);
        QCOMPARE(second.window->session().attemptCount(), 0);
        second.ticks->advance(1000);
        second.solve(6000);
        QVERIFY(*second.window->historySessionId() != first);
        QVERIFY2(second.errors.isEmpty(), qPrintable(second.errors.join(u'\n')));
        // The first copy's session still holds only its own two attempts.
        QCOMPARE(stored()->attempts.size(), std::size_t{2});
    }

    void corruptHistoryIsToldOnceAndLeftAsItWas()
    {
        f.close();
        // The 16-byte SQLite header text followed by 5000 filler bytes: a file that starts like a
        // database but cannot be opened as one.
        const QByteArray bytes = QByteArray("SQLite format 3").append('\0').append(QByteArray(5000, '\x5a'));
        QVERIFY(writeFile(historyFile(), bytes));
        f.open();
        QCOMPARE(h->errors.size(), 1);
        QVERIFY2(h->errors[0].contains(historyFile()), qPrintable(h->errors[0]));
        // With the file unreadable the window runs with no store at all.
        QVERIFY(h->window->history() == nullptr);

        solveSome(2);
        QCOMPARE(h->window->session().attemptCount(), 2);
        // Saving without a store answers on the status line without raising a second error.
        h->trigger(objectNames::SaveHistoryAction);
        QVERIFY(!statusMessage().isEmpty());
        QCOMPARE(h->errors.size(), 1);
        // Destroying the harness closes the window; the file must still be byte for byte what was
        // written.
        h.reset();
        QCOMPARE(readFile(historyFile()), bytes);
    }

    void aFailedWriteIsToldOnceAndTimingGoesOn()
    {
        solveSome(1);
        auto *store = dynamic_cast<SqliteHistoryStore *>(h->window->history());
        QVERIFY(store);
        {
            // The disk is full: the file may not grow by another page.
            QSqlQuery q(store->database());
            QVERIFY(q.exec(QStringLiteral("PRAGMA page_count")) && q.next());
            // Capping max_page_count at the current page_count makes SQLite refuse any write that
            // needs a new page, as a full disk would.
            QVERIFY(q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(q.value(0).toInt())));
        }
        QByteArray lines;
        // 500 import lines, each a time and a scramble separated by @.
        for (int n = 0; n < 500; ++n)
            lines += QByteArray::number(10000 + n) + "@R U F D L B R' U' F' D' L' B'@\r\n";
        QVERIFY(writeFile(f.path(QStringLiteral("many.txt")), lines));
        h->fileNames = {f.path(QStringLiteral("many.txt"))};
        h->answers = {QMessageBox::No};  // appended
        h->trigger(objectNames::ImportResultsAction);
        solveSome(3);
        // 1 solve, 500 imported and 3 more solves make 504.
        QCOMPARE(h->window->session().attemptCount(), 504);
        // Only the first failed write is reported; the rest of the run is silent.
        QCOMPARE(h->errors.size(), 1);
        QVERIFY2(h->errors[0].contains(historyFile()), qPrintable(h->errors[0]));
        // Only the solve written before the cap reached the file.
        QCOMPARE(stored()->attempts.size(), std::size_t{1});

        {
            QSqlQuery q(store->database());
            // Lifting the cap lets the next save write everything the session holds.
            QVERIFY(q.exec(QStringLiteral("PRAGMA max_page_count = 1000000")));
        }
        h->trigger(objectNames::SaveHistoryAction);
        QCOMPARE(statusMessage(), QStringLiteral("已保存到历史记录：本次共 504 次成绩"));
        QCOMPARE(stored()->attempts.size(), std::size_t{504});
        // The successful save adds no error.
        QCOMPARE(h->errors.size(), 1);
    }

    void withoutAutomaticSavingTheButtonSavesAndClosingAsks()
    {
        f.close();
        // With AutoSaveHistory=0 solves are not written until the save action runs, so no history
        // session id exists.
        f.open("[Other]\r\nAutoSaveHistory=0\r\n");
        solveSome(2);
        QCOMPARE(h->window->historySessionId(), std::nullopt);
        // latestOpenSession reports none, so nothing was begun in the file either.
        QCOMPARE(*h->window->history()->latestOpenSession().value, std::nullopt);

        h->answers = {QMessageBox::Cancel};
        // Cancel on the unsaved-results question keeps the window open.
        QVERIFY(!h->window->close());
        QVERIFY(h->window->isVisible());
        QCOMPARE(h->questions.value(0), h->window->windowTitle() + QStringLiteral("|成绩尚未保存到历史记录，是否保存？"));

        const QStringList panes = h->shownResults();
        h->trigger(objectNames::SaveHistoryAction);
        QCOMPARE(statusMessage(), QStringLiteral("已保存到历史记录：本次共 2 次成绩"));
        // The message stands beside the panes, which stay shown.
        for (const char *pane : {objectNames::CountsPane, objectNames::FastestPane, objectNames::SlowestPane, objectNames::AveragePane, objectNames::StabilityPane, objectNames::CtrlStartPane, objectNames::SpaceStopPane})
            QVERIFY2(h->find<QLabel>(pane)->isVisible(), pane);
        // The message goes to the timer page's own pane, and the status bar's message stays empty.
        QVERIFY(h->find<QStatusBar>(objectNames::StatusBar)->currentMessage().isEmpty());
        QCOMPARE(h->shownResults(), panes);
        QCOMPARE(stored()->attempts.size(), std::size_t{2});
        h->trigger(objectNames::SaveHistoryAction);
        // A second save finds nothing new and says that all 2 are already there.
        QCOMPARE(statusMessage(), QStringLiteral("历史记录里已有本次全部 2 次成绩"));

        // Everything is in the history: closing asks nothing.
        h->questions.clear();
        QVERIFY(h->window->close());
        QVERIFY(h->questions.isEmpty());

        f.restart();
        QCOMPARE(h->window->session().attemptCount(), 2);
        solveSome(1);
        h->answers = {QMessageBox::No};
        // No closes without saving, so the third solve is lost and 2 come back after the restart.
        QVERIFY(h->window->close());
        QCOMPARE(h->questions.size(), 1);
        f.restart();
        QCOMPARE(h->window->session().attemptCount(), 2);
        solveSome(1);
        h->answers = {QMessageBox::Yes};
        // Yes saves before closing, so the next restart brings back 3.
        QVERIFY(h->window->close());
        f.restart();
        QCOMPARE(h->window->session().attemptCount(), 3);
    }
};

QTEST_MAIN(HistoryWindowTest)
#include "history_test.moc"
