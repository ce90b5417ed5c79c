#include "windowharness.h"

#include <timerpage/timerpage.h>
#include <shell/toolbar.h>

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

namespace {

bool near(QRgb pixel, const QColor &colour, int tolerance = 12)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance
           && std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// How many pixels of the image are about the colour.
int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixel(x, y), colour) ? 1 : 0;
    }
    return count;
}

}  // namespace

// The results grid and the tool bar as the window draws and places them.
class GridLayoutTest : public QObject {
    Q_OBJECT

private:
    WindowFixture f;
    std::unique_ptr<Harness> &h = f.h;

    QTableView *grid() { return h->find<QTableView>(objectNames::ResultsGrid); }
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
        h->find<QSpinBox>(objectNames::RoundSize)->setValue(size);
        h->tap(Qt::Key_F2);
    }

private Q_SLOTS:
    // A window of 900 pixels in its normal state, so that the fit at start-up
    // is known.
    void init() { f.open("[Layout]\r\nMaximized=0\r\nWidth=900\r\nHeight=700\r\n"); }
    void cleanup() { f.close(); }

    void highlightedCellsKeepTheirColours_data()
    {
        QTest::addColumn<QByteArray>("verdict");  // tool bar button, or empty for a time
        QTest::addColumn<int>("column");          // model column of the current cell
        QTest::addColumn<QColor>("expected");
        QTest::addColumn<bool>("highlightedText");  // the selection's text colour shows
        QTest::newRow("DNF") << QByteArray(objectNames::DnfAction) << 0 << QColor(0xC0, 0xC0, 0xC0) << false;
        QTest::newRow("POP") << QByteArray(objectNames::PopAction) << 0 << QColor(0xC0, 0xC0, 0xC0) << false;
        QTest::newRow("best") << QByteArray() << 12 << QColor(Qt::blue) << false;
        QTest::newRow("worst") << QByteArray() << 13 << QColor(Qt::red) << false;
        QTest::newRow("average") << QByteArray() << 14 << QColor(0x00, 0x80, 0x00) << false;
        QTest::newRow("stability") << QByteArray() << 15 << QColor(0x80, 0x00, 0x00) << false;
        QTest::newRow("a time") << QByteArray() << 0 << QColor() << true;
    }
    void highlightedCellsKeepTheirColours()
    {
        QFETCH(QByteArray, verdict);
        QFETCH(int, column);
        QFETCH(QColor, expected);
        QFETCH(bool, highlightedText);
        if (verdict.isEmpty()) {
            h->solve(12340);
        } else {
            h->start();
            h->stopAfter(12340);
            h->trigger(verdict.constData());
        }
        h->solve(13450);
        const QImage cell = drawnCurrent(0, column);
        const QPalette palette = grid()->palette();
        const QColor selectedText = palette.color(QPalette::Active, QPalette::HighlightedText);
        QVERIFY(pixelsOf(cell, palette.color(QPalette::Active, QPalette::Highlight)) > cell.width());
        if (expected.isValid())
            QVERIFY2(pixelsOf(cell, expected) > 0, qPrintable(expected.name()));
        QCOMPARE(pixelsOf(cell, selectedText) > 0, highlightedText);
    }

    void rowsOfSeventeenPixelsInElevenPixelText()
    {
        h->solve(12340);
        QCOMPARE(grid()->rowHeight(0), 17);
        QCOMPARE(columns()->height(), 17);
        QCOMPARE(grid()->font().pixelSize(), 11);
        // The text stands 2 pixels below the cell's top.
        const QImage cell = drawnCurrent(0, 0);
        const QColor background = grid()->palette().color(QPalette::Active, QPalette::Highlight);
        int top = -1;
        for (int y = 0; y < cell.height() && top < 0; ++y) {
            for (int x = 3; x < cell.width() - 1; ++x) {
                if (!near(cell.pixel(x, y), background, 40)) {
                    top = y;
                    break;
                }
            }
        }
        // The line's top 2 pixels down puts the digits' top this far.
        const QFontMetrics metrics(grid()->font());
        const int digitsTop = 2 + metrics.ascent() + metrics.tightBoundingRect(QStringLiteral("12.34")).top();
        QVERIFY2(std::abs(top - digitsTop) <= 1, qPrintable(QStringLiteral("%1 %2").arg(top).arg(digitsTop)));
    }

    void headersOfTheCurrentCellAreNotBold()
    {
        h->solve(12340);
        const auto header = [this](int column) {
            return columns()->grab(QRect(columns()->sectionViewportPosition(column), 0,
                                         columns()->sectionSize(column), columns()->height()))
                .toImage();
        };
        drawnCurrent(0, 1);
        const QImage plain = header(0);
        drawnCurrent(0, 0);
        QCOMPARE(header(0), plain);
    }

    void columnsFittedAtStartUpKeptUntilTheRoundSizeChanges()
    {
        // 900 - 18 pixels over 17 columns: 50 each, the last the rest.
        std::vector<int> fitted = fitColumnWidths(882, 17);
        QCOMPARE(fitted.front(), 50);
        QCOMPARE(widths(), fitted);

        // Showing the page again, solving, clearing: the widths stay.
        h->tap(Qt::Key_F3);
        h->tap(Qt::Key_F2);
        for (int i = 0; i < 13; ++i)
            h->solve(10000);
        h->answers = {QMessageBox::Yes};
        h->trigger(objectNames::ClearResultsAction);
        QCOMPARE(widths(), fitted);

        // A new round size: every column the default width, that of the fit.
        setRoundSize(5);
        QCOMPARE(widths(), std::vector<int>(10, 50));
        h->trigger(objectNames::DefaultWidthsAction);
        QCOMPARE(widths(), fitColumnWidths(65 * 10, 10));
        setRoundSize(6);
        QCOMPARE(widths(), std::vector<int>(11, 64));
    }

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
        auto *pages = h->find<QTabWidget>(objectNames::Pages);
        const QRect tabs(pages->tabBar()->mapTo(h->window.get(), QPoint(0, 0)), pages->tabBar()->size());
        const QRect bar(h->window->toolBar().mapTo(h->window.get(), QPoint(0, 0)), h->window->toolBar().size());
        QCOMPARE(bar.left(), std::max(MainWindow::ToolBarLeft, tabs.right() + 1));
        QCOMPARE(bar.top(), 0);
        QVERIFY(bar.left() - tabs.right() < 30);
        QVERIFY(h->window->toolBar().isVisible());
    }

    // The status panes grow with their texts inside the bar; the window
    // keeps the width it was given through solves and an import, and so
    // does the settings file.
    void windowKeepsItsWidthWhateverThePanesHold()
    {
        h->window->resize(800, 600);
        QCoreApplication::processEvents();
        QCOMPARE(h->window->width(), 800);
        for (int i = 0; i < 20; ++i) {
            h->solve(61234 + 1111 * static_cast<quint32>(i));
            QCoreApplication::processEvents();
            QCOMPARE(h->window->width(), 800);
        }
        QByteArray file;
        for (int i = 0; i < 30; ++i)
            file += QByteArray::number(3599999 - i * 7919) + "@R U F@\r\n1000000002@U@\r\n";
        QVERIFY(writeFile(f.path(QStringLiteral("many.txt")), file));
        h->fileNames = {f.path(QStringLiteral("many.txt"))};
        h->answers = {QMessageBox::No};
        h->trigger(objectNames::ImportResultsAction);
        QCoreApplication::processEvents();
        QCOMPARE(h->window->session().attemptCount(), 80);
        QCOMPARE(h->window->width(), 800);
        QVERIFY(h->window->minimumWidth() <= 800);
        // A message is shown whole beside the panes, which give way to it.
        auto *message = h->find<QLabel>(objectNames::MessagePane);
        h->window->timerPage().showStatusMessage(QStringLiteral("请先提交、记录或作废本次成绩，再导入历史成绩"));
        QCoreApplication::processEvents();
        QCOMPARE(message->width(), message->sizeHint().width());
        QCOMPARE(h->window->width(), 800);
        for (const char *pane : {objectNames::CountsPane, objectNames::FastestPane, objectNames::AveragePane, objectNames::CtrlStartPane})
            QVERIFY2(h->find<QLabel>(pane)->isVisible() && h->find<QLabel>(pane)->width() > 10, pane);
        h->window->close();
        QVERIFY(readFile(f.settings).contains("Width=800"));
    }
};

QTEST_MAIN(GridLayoutTest)
#include "gridlayout_test.moc"
