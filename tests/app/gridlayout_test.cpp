#include "windowharness.h"

#include <toolbar.h>

#include <session/resultgrid.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

using namespace tovo;
using namespace tovo::testing;

Q_CONSTRUCTOR_FUNCTION(pinLocale)

// The results grid and the tool bar as the window draws and places them.
class GridLayoutTest : public QObject {
    Q_OBJECT

private:
    WindowFixture f;
    std::unique_ptr<Harness> &h = f.h;

    QTableView *grid() { return h->find<QTableView>("sgCube"); }
    QHeaderView *columns() { return grid()->horizontalHeader(); }
    // The widths of the grid's columns, the round labels' first.
    std::vector<int> widths()
    {
        std::vector<int> out{grid()->verticalHeader()->width()};
        for (int c = 0; c < grid()->model()->columnCount(); ++c)
            out.push_back(columns()->sectionSize(c));
        return out;
    }
    // The cell as drawn, current and in the active window.
    QImage drawnCurrent(int row, int column)
    {
        const QModelIndex index = grid()->model()->index(row, column);
        grid()->setCurrentIndex(index);
        grid()->setFocus();
        return grid()->viewport()->grab(grid()->visualRect(index)).toImage();
    }
    void setRoundSize(int size)
    {
        h->tap(Qt::Key_F3);
        h->find<QSpinBox>("edRound")->setValue(size);
        h->tap(Qt::Key_F2);
    }

private Q_SLOTS:
    // A window of 900 pixels in its normal state, so that the fit at start-up
    // is known.
    void init() { f.open("[Layout]\r\nMaximized=0\r\nWidth=900\r\nHeight=700\r\n"); }
    void cleanup() { f.close(); }

    void toolBarRightOfTheTabs_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::newRow("900") << 900;
        QTest::newRow("1200") << 1200;
        QTest::newRow("1600") << 1600;
    }
    void toolBarRightOfTheTabs()
    {
        QFETCH(int, windowWidth);
        h->window->resize(windowWidth, 700);
        QCoreApplication::processEvents();
        auto *pages = h->find<QTabWidget>("RzPageControl1");
        const QRect tabs(pages->tabBar()->mapTo(h->window.get(), QPoint(0, 0)), pages->tabBar()->size());
        const QRect bar(h->window->toolBar().mapTo(h->window.get(), QPoint(0, 0)), h->window->toolBar().size());
        QCOMPARE(bar.left(), std::max(TFormMain1::ToolBarLeft, tabs.right() + 1));
        QCOMPARE(bar.top(), 0);
        QVERIFY(bar.left() - tabs.right() < 30);
        QVERIFY(h->window->toolBar().isVisible());
    }
};

QTEST_MAIN(GridLayoutTest)
#include "gridlayout_test.moc"
