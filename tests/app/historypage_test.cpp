/*
 * Tests the history page on its own against FakeHistoryStore, with every dialog replaced by queues
 * of answers, file names and texts. A second class checks the page inside a main window built on a
 * fake store. Each HistoryPageTest test fills the store with row() and attempts(), then opens the
 * page, which reads the store in refresh(). It then checks the list, the chart, export, notes,
 * delete and open. main runs both classes in one QApplication and ORs their results.
 */
#include "fakehistorystore.h"
#include "windowharness.h"

#include <historypage/historylistmodel.h>
#include <historypage/historypage.h>

#include <resultsfile/resultsfile.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QValueAxis>

using namespace tovo;
using namespace tovo::testing;

namespace {

OleDate at(int month, int day, int hour)
{
    // All dates fall in 2024 on the hour, so sessions order by month, day and hour.
    return toOleDate(QDateTime(QDate(2024, month, day), QTime(hour, 0)));
}

DateTimeFormat pinnedDates()
{
    // The C locale with fixed patterns, so the list shows starts like 2024-3-2 20:00:00 on any
    // machine.
    return DateTimeFormat(QLocale::c(), QStringLiteral("yyyy-M-d"), QStringLiteral("H:mm:ss"));
}

HistorySessionInfo row(OleDate started, const QString &kind, ResultValue best, int attempts = 12)
{
    // ended is 0.01 day after the start. The average is best + 1000 ms and validSum is the
    // attempts times that, so 12 attempts with a best of 12000 sum to 156000 with a mean of 13.00.
    HistorySessionInfo info;
    info.started = started;
    info.ended = started + 0.01;
    info.cubeKind = kind;
    info.figures.attempts = attempts;
    info.figures.best = best;
    info.figures.average = best + 1000;
    info.figures.validCount = attempts;
    info.figures.validSum = qint64{attempts} * (best + 1000);
    return info;
}

std::vector<HistoryAttempt> attempts(const QString &scramble, int count, OleDate start)
{
    std::vector<HistoryAttempt> out;
    for (int i = 0; i < count; ++i)
        out.push_back({static_cast<ResultValue>(10000 + i), scramble + QString::number(i), start + i / 86400.0});
    return out;
}

}  // namespace

class HistoryPageTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<FakeHistoryStore> store;
    std::unique_ptr<HistoryPage> page;
    QStringList errors;
    QStringList questions;
    // Given in order to each question asked; once empty, every question is answered Cancel.
    std::deque<QMessageBox::StandardButton> answers;
    // Handed out in order as save names; an empty name once the queue is empty.
    std::deque<QString> fileNames;
    // nullopt once empty, as a cancelled input dialog.
    std::deque<std::optional<QString>> texts;
    bool showMinute = false;

    void open(HistoryStore *history)
    {
        HistoryPageEnvironment env;
        // Each question is recorded as caption|text, the form the tests compare against.
        env.ask = [this](const QString &caption, const QString &text, QMessageBox::StandardButtons) {
            questions << caption + u'|' + text;
            if (answers.empty())
                return QMessageBox::Cancel;
            const auto answer = answers.front();
            answers.pop_front();
            return answer;
        };
        env.error = [this](const QString &text) { errors << text; };
        env.saveFileName = [this](const QString &, const QString &) {
            QString name = fileNames.empty() ? QString() : fileNames.front();
            if (!fileNames.empty())
                fileNames.pop_front();
            return name;
        };
        env.inputText = [this](const QString &, const QString &, const QString &) {
            std::optional<QString> text = texts.empty() ? std::nullopt : texts.front();
            if (!texts.empty())
                texts.pop_front();
            return text;
        };
        // The lambda reads showMinute on every call, so a change made after open is seen too.
        env.style = [this] { return HistoryTextStyle{pinnedDates(), showMinute, QLocale::c()}; };
        page = std::make_unique<HistoryPage>(history, std::move(env));
        page->resize(1000, 650);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The page reads the store here, so the store must be filled before open is called.
        page->refresh();
    }

    QAbstractItemModel *list() { return page->list()->model(); }
    QString cell(int r, HistoryColumn column) { return list()->index(r, static_cast<int>(column)).data().toString(); }
    QStringList column(HistoryColumn c)
    {
        QStringList out;
        for (int r = 0; r < list()->rowCount(); ++r)
            out << cell(r, c);
        return out;
    }
    QAction *action(const char *name) { return page->findChild<QAction *>(QString::fromLatin1(name)); }
    void clickHeader(HistoryColumn c)
    {
        QHeaderView *header = page->list()->horizontalHeader();
        // Clicks the middle of the column's header section.
        const int x = header->sectionViewportPosition(static_cast<int>(c)) + header->sectionSize(static_cast<int>(c)) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // Clicks the list's row r, with the modifiers of a multiple choice.
    void clickRow(int r, Qt::KeyboardModifiers modifiers = {})
    {
        QTableView *view = page->list();
        const QRect rect = view->visualRect(list()->index(r, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        QVERIFY(dir.isValid());
    }

    void init()
    {
        // A fresh store per test; cleanup drops it after the page.
        store = std::make_unique<FakeHistoryStore>();
        errors.clear();
        questions.clear();
        answers.clear();
        fileNames.clear();
        texts.clear();
        showMinute = false;
    }

    void cleanup()
    {
        // The page goes first, since it holds a pointer to the store.
        page.reset();
        store.reset();
    }

    void listShowsEverySessionNewestFirst()
    {
        HistorySessionInfo competition = row(at(3, 2, 20), QStringLiteral("三阶"), 9876, 5);
        competition.mode = Mode::Competition;
        competition.note = QStringLiteral("周赛");
        competition.figures.dnfPop = 2;
        competition.figures.bestAo5 = 11230;
        store->add(row(at(3, 1, 9), QStringLiteral("二阶"), 4321));
        store->add(competition);
        store->add(row(at(2, 28, 21), QStringLiteral("三阶"), 12000, 100));
        open(store.get());

        // Three rows: row() gives 12 attempts by default, the competition row has 5, and the last
        // has 100.
        QCOMPARE(list()->rowCount(), 3);
        // Newest first, whatever the order of the add calls.
        QCOMPARE(column(HistoryColumn::Start),
                 QStringList({QStringLiteral("2024-3-2 20:00:00"), QStringLiteral("2024-3-1 9:00:00"),
                              QStringLiteral("2024-2-28 21:00:00")}));
        QStringList first;
        for (int c = 0; c < HistoryColumnCount; ++c)
            first << list()->index(0, c).data().toString();
        // The best of 9876 shows as 9.87 and the average of 10876 as 10.87, cut to hundredths
        // rather than rounded. The best ao12 is left at 0 and shows empty.
        QCOMPARE(first, QStringList({QStringLiteral("2024-3-2 20:00:00"), QStringLiteral("三阶"), QStringLiteral("比赛"),
                                     QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("9.87"),
                                     QStringLiteral("10.87"), QStringLiteral("100%"), QStringLiteral("11.23"),
                                     QString(), QStringLiteral("0:00:54"), QStringLiteral("周赛")}));
        QCOMPARE(list()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("最佳ao12"));
        // The state label is shown only when the history cannot be read.
        QVERIFY(!page->findChild<QLabel *>(QLatin1String(objectNames::HistoryState))->isVisible());
    }

    void headersSortByNumber_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        // As text, "10.00" and "100.00" would come before "9.99".
        QTest::newRow("best") << int(HistoryColumn::Best)
                              << QStringList({QStringLiteral("9.99"), QStringLiteral("10.00"), QStringLiteral("100.00")});
        QTest::newRow("attempts") << int(HistoryColumn::Attempts)
                                  << QStringList({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")});
    }
    void headersSortByNumber()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        // Newest first, the bests read 10000, 9990, 100000 and the attempts 10, 100, 9, so neither
        // column starts out in order.
        store->add(row(at(3, 1, 9), QStringLiteral("三阶"), 100000, 9));
        store->add(row(at(3, 2, 9), QStringLiteral("三阶"), 9990, 100));
        store->add(row(at(3, 3, 9), QStringLiteral("三阶"), 10000, 10));
        open(store.get());
        const auto c = static_cast<HistoryColumn>(column);
        // The first click sorts ascending, the second descending.
        clickHeader(c);
        QCOMPARE(this->column(c), ascending);
        clickHeader(c);
        std::reverse(ascending.begin(), ascending.end());
        QCOMPARE(this->column(c), ascending);
    }

    void chartHasOnePointPerDayOfTheChosenKind()
    {
        // Two sessions on 1 March, one on the 3rd; a 2x2x2 session apart.
        HistorySessionInfo morning = row(at(3, 1, 9), QStringLiteral("三阶"), 12000);
        // Only this row has an ao5; every other row leaves the figure at 0.
        morning.figures.bestAo5 = 13000;
        store->add(morning);
        store->add(row(at(3, 1, 20), QStringLiteral("三阶"), 11000));
        store->add(row(at(3, 3, 20), QStringLiteral("三阶"), 10500));
        store->add(row(at(3, 2, 20), QStringLiteral("二阶"), 4000));
        open(store.get());

        auto *kinds = page->findChild<QComboBox *>(QLatin1String(objectNames::HistoryKind));
        QCOMPARE(kinds->count(), 2);
        QCOMPARE(kinds->currentText(), QStringLiteral("三阶"));  // the newest session's kind
        HistoryChart *chart = page->chart();
        const QList<QPointF> best = chart->series(HistoryChart::Best)->points();
        // Three 三阶 sessions fall on two days, 1 and 3 March, so there are two points.
        QCOMPARE(best.size(), 2);
        QCOMPARE(qint64(best[0].x()), QDate(2024, 3, 1).startOfDay().toMSecsSinceEpoch());
        // The lower best of 12000 and 11000 on 1 March, in seconds.
        QCOMPARE(best[0].y(), 11.0);
        QCOMPARE(best[1].y(), 10.5);
        // (156000 + 144000) / 24 solves = 12500 ms.
        QCOMPARE(chart->series(HistoryChart::Mean)->points()[0].y(), 12.5);
        // Only the morning session has an ao5, and no session has an ao12.
        QCOMPARE(chart->series(HistoryChart::BestAo5)->points().size(), 1);
        QVERIFY(chart->series(HistoryChart::BestAo12)->points().isEmpty());
        QCOMPARE(chart->pointText(best[0]),
                 QStringLiteral("2024-03-01\n最快 11.00\n平均 12.50（24 次）\n最佳ao5 13.00"));

        auto *ao5 = page->findChild<QCheckBox *>(QLatin1String(objectNames::ShowHistoryAo5));
        // A click near the left edge hits the box and hides the series.
        QTest::mouseClick(ao5, Qt::LeftButton, {}, QPoint(4, ao5->height() / 2));
        QVERIFY(!chart->series(HistoryChart::BestAo5)->isVisible());

        // The date axis names each day once, at its start.
        QCOMPARE(chart->dateLabels(), (QStringList{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-02"),
                                                   QStringLiteral("2024-03-03")}));
        // The unit stands upright over the axis, not as a title on its side.
        QVERIFY(chart->valueAxis()->titleText().isEmpty());
        // The unit shows as text on the chart instead of the axis title.
        QCOMPARE(chart->unitText(), QStringLiteral("秒"));

        // Changing the kind redraws the chart from that kind's days only.
        kinds->setCurrentIndex(kinds->findText(QStringLiteral("二阶")));
        QCOMPARE(chart->series(HistoryChart::Best)->points().size(), 1);
        QCOMPARE(chart->series(HistoryChart::Best)->points()[0].y(), 4.0);
        QCOMPARE(chart->dateLabels(), QStringList{QStringLiteral("2024-03-02")});
    }

    void exportWritesTheSelectedSessionsOldestFirst()
    {
        const qint64 older = store->add(row(at(3, 1, 9), QStringLiteral("三阶"), 10000),
                                        attempts(QStringLiteral("old "), 2, at(3, 1, 9)));
        store->add(row(at(3, 2, 9), QStringLiteral("三阶"), 10000), attempts(QStringLiteral("mid "), 1, at(3, 2, 9)));
        const qint64 newer = store->add(row(at(3, 3, 9), QStringLiteral("三阶"), 10000),
                                        attempts(QStringLiteral("new "), 3, at(3, 3, 9)));
        open(store.get());
        clickRow(0);
        // Row 0 is the newest session and row 2 the oldest; Ctrl adds the second to the selection.
        clickRow(2, Qt::ControlModifier);
        // Ids come in list order, newest first.
        QCOMPARE(page->selectedIds(), std::vector<qint64>({newer, older}));
        const QString path = dir.filePath(QStringLiteral("export"));
        fileNames.push_back(path);
        page->findChild<QToolButton *>(QLatin1String(objectNames::HistoryExportButton))->click();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));

        // The name was given without an extension, and the file gets .txt added.
        const ParsedResults parsed = parseResults(readFile(path + QStringLiteral(".txt")), pinnedDates());
        QVERIFY(!parsed.bad);
        QStringList scrambles;
        for (const ResultLine &line : parsed.lines)
            scrambles << line.scramble;
        // Sessions are written oldest first, each in attempt order; the middle session was not
        // selected.
        QCOMPARE(scrambles, QStringList({QStringLiteral("old 0"), QStringLiteral("old 1"), QStringLiteral("new 0"),
                                         QStringLiteral("new 1"), QStringLiteral("new 2")}));
        // The third line is the newer session's first attempt, started at its session's start.
        QCOMPARE(parsed.lines[2].start, std::optional<OleDate>(at(3, 3, 9)));
    }

    void failedExportNamesTheFileAndLeavesItWhole_data()
    {
        QTest::addColumn<QString>("scramble");
        QTest::addColumn<QString>("loadFailure");
        QTest::addColumn<QString>("named");
        // The @ in the scramble clashes with the @ that separates fields in a results line, so the
        // written file would not read back.
        QTest::newRow("attempt that would not read back") << QStringLiteral("R@U") << QString() << QStringLiteral("kept.txt");
        QTest::newRow("session that does not load") << QStringLiteral("R") << QStringLiteral("history.db: disk I/O error")
                                                    << QStringLiteral("history.db");
    }
    void failedExportNamesTheFileAndLeavesItWhole()
    {
        QFETCH(QString, scramble);
        QFETCH(QString, loadFailure);
        QFETCH(QString, named);
        store->add(row(at(3, 1, 9), QStringLiteral("三阶"), 10000), {{10000, scramble, at(3, 1, 9)}});
        if (!loadFailure.isEmpty())
            store->loadFailure = loadFailure;
        open(store.get());
        const QString path = dir.filePath(QStringLiteral("kept.txt"));
        // The file exists with known content, so the test can see that a failed export leaves it
        // untouched.
        QVERIFY(writeFile(path, "before"));
        fileNames.push_back(path);
        clickRow(0);
        action(objectNames::HistoryExportAction)->trigger();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(named), qPrintable(errors[0]));
        QCOMPARE(readFile(path), QByteArray("before"));
    }

    void noteIsKeptOrRefused_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("kept");
        // 200 characters are accepted; 201 and a line break are refused.
        QTest::newRow("200 characters") << QString(200, QChar(u'记')) << true;
        QTest::newRow("201 characters") << QString(201, QChar(u'记')) << false;
        QTest::newRow("line break") << QStringLiteral("第一行\n第二行") << false;
    }
    void noteIsKeptOrRefused()
    {
        QFETCH(QString, note);
        QFETCH(bool, kept);
        const qint64 id = store->add(row(at(3, 1, 9), QStringLiteral("三阶"), 10000));
        open(store.get());
        clickRow(0);
        texts.push_back(note);
        action(objectNames::HistoryNoteAction)->trigger();
        // An error is reported exactly when the note is refused.
        QCOMPARE(errors.isEmpty(), kept);
        // A refused note never reaches the store.
        QCOMPARE(store->noteCalls, kept ? 1 : 0);
        QCOMPARE(store->info(id).note, kept ? note : QString());
        QCOMPARE(cell(0, HistoryColumn::Note), kept ? note : QString());
        if (!kept)
            QVERIFY2(errors[0].contains(QStringLiteral("备注")), qPrintable(errors[0]));
    }

    void deleteAsksThenRemoves()
    {
        const qint64 a = store->add(row(at(3, 1, 9), QStringLiteral("三阶"), 10000));
        const qint64 b = store->add(row(at(3, 2, 9), QStringLiteral("三阶"), 10000));
        const qint64 c = store->add(row(at(3, 3, 9), QStringLiteral("三阶"), 10000));
        open(store.get());
        page->selectIds({a, c});
        // No first: nothing may be deleted.
        answers.push_back(QMessageBox::No);
        action(objectNames::HistoryDeleteAction)->trigger();
        QCOMPARE(questions, QStringList{QStringLiteral("删除|删除所选的历史成绩？此操作不能撤销。")});
        QCOMPARE(list()->rowCount(), 3);

        answers.push_back(QMessageBox::Yes);
        // The tool button runs the same delete, answered Yes this time.
        page->findChild<QToolButton *>(QLatin1String(objectNames::HistoryDeleteButton))->click();
        QVERIFY(!store->has(a) && store->has(b) && !store->has(c));
        QCOMPARE(list()->rowCount(), 1);
        // The one row left is b, the session that was not selected.
        QCOMPARE(list()->index(0, 0).data(HistoryListModel::IdRole).toLongLong(), b);
        QVERIFY(errors.isEmpty());
    }

    void heldSessionIsNotDeleted()
    {
        const qint64 a = store->add(row(at(3, 1, 9), QStringLiteral("三阶"), 10000));
        const qint64 held = store->add(row(at(3, 2, 9), QStringLiteral("三阶"), 10000));
        open(store.get());
        // The held session stands for the one the timer page shows.
        page->setHeldSession(held);
        page->selectIds({a, held});
        answers.push_back(QMessageBox::Yes);
        action(objectNames::HistoryDeleteAction)->trigger();
        // Refused before any question is asked, so the queued Yes is still waiting.
        QVERIFY(questions.isEmpty());
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(QStringLiteral("计时页")), qPrintable(errors[0]));
        QVERIFY(store->has(a) && store->has(held));

        page->setHeldSession(std::nullopt);
        // The held mark is gone, and the Yes left over from the refused delete answers this
        // question.
        action(objectNames::HistoryDeleteAction)->trigger();
        QVERIFY(!store->has(a) && !store->has(held));
    }

    void openTakesOneSession()
    {
        const qint64 a = store->add(row(at(3, 1, 9), QStringLiteral("三阶"), 10000));
        const qint64 b = store->add(row(at(3, 2, 9), QStringLiteral("三阶"), 10000));
        open(store.get());
        QSignalSpy opened(page.get(), &HistoryPage::openRequested);
        // Nothing is selected yet, so open is disabled.
        QVERIFY(!action(objectNames::HistoryOpenAction)->isEnabled());
        page->selectIds({a, b});
        // Open and note need exactly one row; export works on several.
        QVERIFY(!action(objectNames::HistoryOpenAction)->isEnabled());
        QVERIFY(!action(objectNames::HistoryNoteAction)->isEnabled());
        QVERIFY(action(objectNames::HistoryExportAction)->isEnabled());
        // Row 1 is a, the older session. A double-click on it opens it, then the action opens it
        // again, so there are two signals.
        clickRow(1);
        QTest::mouseDClick(page->list()->viewport(), Qt::LeftButton, {},
                           page->list()->visualRect(list()->index(1, 0)).center());
        action(objectNames::HistoryOpenAction)->trigger();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0][0].toLongLong(), a);
        QCOMPARE(opened[1][0].toLongLong(), a);
        // Every command is also in the list's context menu, with a hint.
        QCOMPARE(page->list()->actions().size(), 4);
        for (QAction *command : page->list()->actions())
            QVERIFY2(!command->toolTip().isEmpty() && command->toolTip() != command->text(),
                     qPrintable(command->objectName()));
    }

    void withoutAStoreNothingIsOffered()
    {
        // No store: the page must offer nothing and list nothing.
        open(nullptr);
        auto *state = page->findChild<QLabel *>(QLatin1String(objectNames::HistoryState));
        QVERIFY(state->isVisible());
        QVERIFY2(state->text().contains(QStringLiteral("不可用")), qPrintable(state->text()));
        for (QAction *command : page->list()->actions())
            QVERIFY(!command->isEnabled());
        QCOMPARE(list()->rowCount(), 0);
    }

    void failingStoreSaysSoOnThePage()
    {
        store->add(row(at(3, 1, 9), QStringLiteral("三阶"), 10000));
        // With failure set, refresh lists nothing and shows the store's text instead.
        store->failure = QStringLiteral("无法读取历史数据库“history.db”：磁盘已满");
        open(store.get());
        QCOMPARE(list()->rowCount(), 0);
        QCOMPARE(page->findChild<QLabel *>(QLatin1String(objectNames::HistoryState))->text(), *store->failure);
        store->failure.reset();
        // Once the failure is cleared, a refresh lists the row and hides the label.
        page->refresh();
        QCOMPARE(list()->rowCount(), 1);
        QVERIFY(!page->findChild<QLabel *>(QLatin1String(objectNames::HistoryState))->isVisible());
    }
};

// The page in the window: its tab, its key and its guard.
class HistoryWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    // Owned by the window once the unique_ptr is moved into the Harness, so this pointer is valid
    // only until h is reset.
    FakeHistoryStore *store = nullptr;  // the window's
    std::unique_ptr<Harness> h;

private Q_SLOTS:
    void init()
    {
        QVERIFY(dir.isValid());
        const QString settings = dir.filePath(QStringLiteral("TovoTimer.ini"));
        // An empty settings file, so the window starts with its defaults.
        QVERIFY(writeFile(settings, {}));
        auto owned = std::make_unique<FakeHistoryStore>();
        store = owned.get();
        h = std::make_unique<Harness>(settings, std::move(owned));
    }
    void cleanup()
    {
        h.reset();
        store = nullptr;
    }

    void historyIsTheSecondTab()
    {
        auto *pages = h->find<QTabWidget>(objectNames::Pages);
        QStringList tabs;
        for (int i = 0; i < pages->count(); ++i)
            tabs << pages->tabText(i);
        QCOMPARE(tabs, QStringList({QStringLiteral("计时(F2)"), QStringLiteral("历史(F4)"), QStringLiteral("设置(F3)"),
                                    QStringLiteral("说明(F1)")}));
        QCOMPARE(pages->widget(MainWindow::HistoryPageIndex), &h->window->historyPage());
    }

    void f4ShowsTheListReadAgainButNotWhileTiming()
    {
        auto *pages = h->find<QTabWidget>(objectNames::Pages);
        h->start();
        // F4 is ignored while an attempt runs, so the timer page stays.
        h->tap(Qt::Key_F4);
        QCOMPARE(pages->currentIndex(), MainWindow::TimerPageIndex);
        h->stopAfter(1000);

        // Added after the window started, so the count of 1 shows that F4 reads the list again.
        store->add(row(at(3, 1, 9), QStringLiteral("三阶"), 10000));
        h->tap(Qt::Key_F4);
        QCOMPARE(pages->currentIndex(), MainWindow::HistoryPageIndex);
        QCOMPARE(h->window->historyPage().list()->model()->rowCount(), 1);
        // Keys on the history page never reach the timer.
        h->tap(Qt::Key_Return);
        h->tap(Qt::Key_Return);
        h->leftCtrl(true);
        h->rightCtrl(true);
        QCOMPARE(h->window->timer().phase(), Phase::Finished);
        QCOMPARE(h->window->session().attemptCount(), 0);
        h->leftCtrl(false);
        h->rightCtrl(false);
        h->tap(Qt::Key_F2);
        QCOMPARE(pages->currentIndex(), MainWindow::TimerPageIndex);
    }
};

int main(int argc, char **argv)
{
    // Called before QApplication exists, so the locale is fixed before anything reads it.
    pinLocale();
    QApplication app(argc, argv);
    int status = 0;
    {
        HistoryPageTest test;
        // OR-ing keeps any failure from either class in the exit status.
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        HistoryWindowTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "historypage_test.moc"
