/*
 * Tests the averages table against averages the test works out itself. windowMean and averageText
 * rebuild each kind's current and best texts from the imported results. The table is then checked
 * after imports, solves, a change of round size and clearing, when double-clicking selects the
 * matching grid cells, when copying to the clipboard, and for fit at 1000 by 700. Each test opens
 * the fixture in init with AutoGenerate off and closes it in cleanup, and keeps results in step
 * with what the window holds.
 */
#include "windowharness.h"

#include <timerpage/averagesbox.h>
#include <timerpage/timerpage.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>
#include <cmath>

using namespace tovo;
using namespace tovo::testing;

Q_CONSTRUCTOR_FUNCTION(pinLocale)

namespace {

// The test writes these values into import files, and windowMean counts both as marked attempts.
constexpr quint32 Dnf = 1000000001;
constexpr quint32 Pop = 1000000002;

struct Kind {
    const char *name;
    int size;
    int trim;
};
// Each kind's window size and how many results are dropped at each end: ao12 drops one best and
// one worst, ao1000 drops fifty of each. The order matches the table's rows, as tableHeaders
// checks.
const Kind Kinds[] = {{"mo3", 3, 0}, {"ao5", 5, 1}, {"ao12", 12, 1}, {"ao50", 50, 3}, {"ao100", 100, 5}, {"ao1000", 1000, 50}};

// A window's average worked out on its own: -1 for a DNF, otherwise the
// mean in milliseconds of what is left after sorting and trimming.
double windowMean(const std::vector<quint32> &results, int end, const Kind &kind)
{
    std::vector<double> window;
    int marks = 0;
    // The window is the kind.size results ending just before index end, so end must be at least
    // kind.size.
    for (int i = end - kind.size; i < end; ++i) {
        const quint32 v = results[static_cast<std::size_t>(i)];
        if (v == Dnf || v == Pop)
            ++marks;
        // A mark becomes infinity so that it sorts last and is trimmed as a worst result. With
        // more marks than trimmed slots the window is DNF: one DNF in an ao5 is dropped, but any
        // mark in an mo3 (trim 0) gives DNF.
        window.push_back(v == Dnf || v == Pop ? INFINITY : double(v));
    }
    if (marks > kind.trim)
        return -1.0;
    std::sort(window.begin(), window.end());
    double sum = 0.0;
    for (int i = kind.trim; i < kind.size - kind.trim; ++i)
        sum += window[static_cast<std::size_t>(i)];
    return sum / (kind.size - 2 * kind.trim);
}

// Nearest hundredth, halves up, then seconds or minutes and seconds.
QString averageText(double mean, bool showMinute)
{
    if (mean < 0)
        return QStringLiteral("DNF");
    // There are 10 ms per hundredth, so a mean of 12345.0 gives floor(1234.5 + 0.5) = 1235, shown
    // as "12.35".
    const auto hundredths = static_cast<long long>(std::floor(mean / 10.0 + 0.5));
    const long long seconds = hundredths / 100;
    const QString fraction = QStringLiteral(".%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    // For example, 65432 ms with minutes shown gives 6543 hundredths and 65 seconds, which shows
    // as "1:05.43".
    if (showMinute && seconds >= 60)
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0')) + fraction;
    return QString::number(seconds) + fraction;
}

}  // namespace

class AveragesTest : public QObject {
    Q_OBJECT

private:
    WindowFixture f;
    std::unique_ptr<Harness> &h = f.h;
    // The attempts imported so far, in order, from which the expected texts are computed. A test
    // that solves more must push each new time here too.
    std::vector<quint32> results;

    QTableView *table() { return h->find<QTableView>(objectNames::AveragesTable); }
    QTableView *grid() { return h->find<QTableView>(objectNames::ResultsGrid); }
    QString shown(int row, int column) { return table()->model()->index(row, column).data().toString(); }

    // Imports the attempts as a results file.
    void import(const std::vector<quint32> &values)
    {
        QByteArray file;
        for (const quint32 v : values)
            file += QByteArray::number(v) + "@R U F@\r\n";
        QVERIFY(writeFile(f.path(QStringLiteral("import.txt")), file));
        h->fileNames = {f.path(QStringLiteral("import.txt"))};
        h->trigger(objectNames::ImportResultsAction);
        QVERIFY2(h->errors.isEmpty(), qPrintable(h->errors.join(u'\n')));
        results = values;
    }

    // 120 attempts, about one in twelve a DNF or POP, some over a minute.
    static std::vector<quint32> session120()
    {
        // A fixed seed keeps the session the same on every run. A roll of 0 or 1 out of 24 gives a
        // DNF or a POP, and 2 gives a time from 60 s up to under 69 s. Any other roll gives 9 s up
        // to under 15 s.
        QRandomGenerator rng(13);
        std::vector<quint32> values;
        for (int i = 0; i < 120; ++i) {
            const quint32 roll = rng.bounded(24u);
            values.push_back(roll == 0 ? Dnf : roll == 1 ? Pop : roll == 2 ? 60000 + rng.bounded(9000u)
                                                                         : 9000 + rng.bounded(6000u));
        }
        return values;
    }

    // The expected current and best texts of a kind after all of `results`.
    QStringList expected(const Kind &kind)
    {
        const bool showMinute = h->window->options().has(ResultItem::ShowMinute);
        const int n = static_cast<int>(results.size());
        // With fewer attempts than the window size, both cells are expected to be empty.
        if (n < kind.size)
            return {QString(), QString()};
        double best = -1.0;
        // Best looks at every window ending from kind.size through n. A DNF window never counts,
        // so best stays -1, and shows as "DNF", only when no window has a time.
        for (int end = kind.size; end <= n; ++end) {
            const double mean = windowMean(results, end, kind);
            if (mean >= 0 && (best < 0 || mean < best))
                best = mean;
        }
        return {averageText(windowMean(results, n, kind), showMinute), averageText(best, showMinute)};
    }

    QSet<QPair<int, int>> selectedCells()
    {
        QSet<QPair<int, int>> cells;
        const QModelIndexList indexes = grid()->selectionModel()->selectedIndexes();
        for (const QModelIndex &i : indexes)
            cells.insert({i.row(), i.column()});
        return cells;
    }

    // Press, release, then the double-click, as the window system sends them.
    void doubleClick(int row, int column)
    {
        QWidget *viewport = table()->viewport();
        const QPoint at = table()->visualRect(table()->model()->index(row, column)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &dbl);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }

private Q_SLOTS:
    void init()
    {
        f.open();
        h->window->options().set(ResultItem::AutoGenerate, false);
    }
    void cleanup() { f.close(); }

    void tableHeaders()
    {
        const QAbstractItemModel *model = table()->model();
        QCOMPARE(model->rowCount(), 6);
        QCOMPARE(model->columnCount(), 2);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("当前"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("最佳"));
        for (int r = 0; r < 6; ++r)
            QCOMPARE(model->headerData(r, Qt::Vertical).toString(), QString::fromLatin1(Kinds[r].name));
    }

    void importedSessionShowsTheRules_data()
    {
        QTest::addColumn<bool>("showMinute");
        QTest::newRow("minutes") << true;
        QTest::newRow("seconds") << false;
    }
    void importedSessionShowsTheRules()
    {
        QFETCH(bool, showMinute);
        h->window->options().set(ResultItem::ShowMinute, showMinute);
        import(session120());
        // All six kinds are checked, the current text in column 0 and the best in column 1.
        for (int r = 0; r < 6; ++r) {
            const QStringList want = expected(Kinds[r]);
            QCOMPARE(shown(r, 0), want[0]);
            QCOMPARE(shown(r, 1), want[1]);
        }
        // Every row up to ao100 has a window; ao1000 has none yet.
        QVERIFY(!shown(4, 0).isEmpty());
        QVERIFY(shown(5, 0).isEmpty());
    }

    void followsSolvesClearingAndRoundSize()
    {
        import({10000, 11000, Dnf, 12000});
        // After four attempts with one DNF, the current mo3 (11, DNF, 12) has a mark and no trim,
        // so it is DNF. The ao5 has no window yet.
        QCOMPARE(shown(0, 0), QStringLiteral("DNF"));
        QCOMPARE(shown(1, 0), QString());
        h->solve(13000);
        results.push_back(13000);
        QCOMPARE(shown(0, 0), QStringLiteral("DNF"));
        QCOMPARE(shown(1, 0), QStringLiteral("12.00"));  // 11, 12, 13 after 10 and the DNF dropped
        // Only one ao5 window exists, so the best equals the current.
        QCOMPARE(shown(1, 1), QStringLiteral("12.00"));

        // Another round size rebuilds the grid; the averages stay.
        h->window->options().round = 4;
        h->window->selectPage(MainWindow::OptionsPageIndex);
        h->window->selectPage(MainWindow::TimerPageIndex);
        QCOMPARE(h->window->session().roundSize(), 4);
        QCOMPARE(shown(1, 0), QStringLiteral("12.00"));

        // The clear asks for confirmation, which the harness answers with Yes. Afterwards every
        // cell of both columns must be empty.
        h->answers = {QMessageBox::Yes};
        h->trigger(objectNames::ClearResultsAction);
        for (int r = 0; r < 6; ++r) {
            QCOMPARE(shown(r, 0), QString());
            QCOMPARE(shown(r, 1), QString());
        }
    }

    void doubleClickSelectsTheWindowInTheGrid()
    {
        import(session120());  // rounds of 12: attempt n is at row (n-1)/12, column (n-1)%12
        const auto cellsOf = [](int first, int last) {
            QSet<QPair<int, int>> cells;
            for (int n = first; n <= last; ++n)
                cells.insert({(n - 1) / 12, (n - 1) % 12});
            return cells;
        };
        doubleClick(1, 0);  // the current ao5: attempts 116 to 120
        QCOMPARE(selectedCells(), cellsOf(116, 120));
        doubleClick(2, 0);  // the current ao12 spans rounds 9 and 10
        QCOMPARE(selectedCells(), cellsOf(109, 120));

        // The best mo3: the window the test finds lowest, the earliest of equals.
        int bestEnd = 0;
        double best = -1.0;
        for (int end = 3; end <= 120; ++end) {
            const double mean = windowMean(results, end, Kinds[0]);
            // The strict < keeps the earliest window among equal means, and the table is expected
            // to pick the same one.
            if (mean >= 0 && (best < 0 || mean < best)) {
                best = mean;
                bestEnd = end;
            }
        }
        doubleClick(0, 1);
        // The best mo3 window ending at bestEnd covers attempts bestEnd-2 to bestEnd.
        QCOMPARE(selectedCells(), cellsOf(bestEnd - 2, bestEnd));

        // An empty cell selects nothing new; the keys stay with the grid.
        doubleClick(5, 0);
        QCOMPARE(selectedCells(), cellsOf(bestEnd - 2, bestEnd));
        // The table must not keep focus after the double-click.
        QVERIFY(!table()->hasFocus());
    }

    void copiesOneLinePerRow()
    {
        h->window->options().set(ResultItem::ShowMinute, true);
        import(session120());
        QAction *copy = h->find<QAction>(objectNames::CopyAveragesAction);
        QVERIFY(copy);
        QCOMPARE(copy->text(), QStringLiteral("复制统计"));
        QVERIFY(table()->actions().contains(copy));
        copy->trigger();
        QStringList lines;
        for (const Kind &kind : Kinds) {
            const QStringList want = expected(kind);
            // Empty cells are copied as "-". Each line joins the kind's name, the two header words
            // and the two texts.
            const auto orDash = [](const QString &t) { return t.isEmpty() ? QStringLiteral("-") : t; };
            lines << QString::fromLatin1(kind.name) + QStringLiteral(" 当前 ") + orDash(want[0])
                         + QStringLiteral(" 最佳 ") + orDash(want[1]);
        }
        // Lines are joined with CRLF, with no line break after the last one.
        QCOMPARE(QGuiApplication::clipboard()->text(), lines.join(QStringLiteral("\r\n")));
    }

    void wholeTableInSightAt1000By700()
    {
        h->window->resize(1000, 700);
        QCoreApplication::processEvents();
        QTableView *t = table();
        QVERIFY(t->isVisible());
        // Every row and column inside the viewport, the table inside the window.
        QVERIFY(t->rowViewportPosition(5) + t->rowHeight(5) <= t->viewport()->height());
        QVERIFY(t->columnViewportPosition(1) + t->columnWidth(1) <= t->viewport()->width());
        const QRect inWindow(t->mapTo(h->window.get(), QPoint(0, 0)), t->size());
        QVERIFY2(h->window->rect().contains(inWindow), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                      .arg(inWindow.x())
                                                                      .arg(inWindow.y())
                                                                      .arg(inWindow.width())
                                                                      .arg(inWindow.height())));
        // The rows are not hidden behind the status bar or cut by the box.
        const QWidget *box = h->window->timerPage().averages();
        // The table must also lie wholly inside the averages box.
        QVERIFY(box->rect().contains(QRect(t->mapTo(box, QPoint(0, 0)), t->size())));
    }
};

QTEST_MAIN(AveragesTest)
#include "averages_test.moc"
