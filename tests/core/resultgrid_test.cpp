/*
 * Checks ResultGrid, a text table of rounds, along with the cellTint colour rule and the
 * fitColumnWidths split of a width. prepareGrid(roundSize, round) sets one label column, roundSize
 * attempt columns and four summary columns. It writes the header and labels the row for that
 * round. clearGrid falls back to the header and one empty round row.
 */
#include "printers.h"

#include <session/resultgrid.h>

#include <QStringList>

#include <gtest/gtest.h>

using namespace tovo;

namespace {

// Reads one row's texts left to right; cell takes the column before the row.
QStringList row(const ResultGrid &grid, int r)
{
    QStringList texts;
    for (int c = 0; c < grid.columnCount(); ++c)
        texts << grid.cell(c, r);
    return texts;
}

TEST(ResultGrid, FirstLayoutWritesTheHeader)
{
    ResultGrid grid;
    // A fresh grid already holds the header row and one round row.
    EXPECT_EQ(grid.rowCount(), 2);
    grid.prepareGrid(4, 0);
    // 1 label column + 4 attempts + 4 summaries = 9.
    EXPECT_EQ(grid.columnCount(), 9);
    EXPECT_EQ(row(grid, 0).join(QLatin1Char('|')), u"序号|1|2|3|4|最快|最慢|平均|稳定性");
    EXPECT_EQ(grid.cell(0, 1), u"第1轮");

    grid.prepareGrid(4, 1);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(0, 2), u"第2轮");
}

TEST(ResultGrid, HeaderIsWrittenEvenWhenTheColumnCountAlreadyFits)
{
    // A fresh grid has five columns, which is what a round size of 0 gives.
    ResultGrid grid;
    grid.prepareGrid(0, 0);
    EXPECT_EQ(grid.cell(1, 0), u"最快");
}

TEST(ResultGrid, ClearKeepsLabelsAndTwoRows)
{
    ResultGrid grid;
    grid.prepareGrid(4, 0);
    grid.prepareGrid(4, 1);
    grid.setCell(1, 1, QStringLiteral("12.00"));
    grid.setCell(8, 1, QStringLiteral("100%"));
    grid.setCell(1, 2, QStringLiteral("DNF"));
    grid.clearGrid(4);
    EXPECT_EQ(grid.rowCount(), 2);
    // Values are gone and the extra round row is dropped, but the row label survives.
    EXPECT_EQ(row(grid, 1).join(QLatin1Char('|')), u"第1轮||||||||");
    EXPECT_EQ(grid.cell(0, 0), u"序号");
}

TEST(ResultGrid, OutsideTheGridReadsEmptyAndWritesNothing)
{
    ResultGrid grid;
    grid.prepareGrid(4, 0);
    // Column 9 and row 2 are one past the end of the 9-by-2 grid, and -1 is before the start; none
    // of these writes stores text or grows the grid.
    grid.setCell(9, 1, QStringLiteral("x"));
    grid.setCell(1, 2, QStringLiteral("x"));
    grid.setCell(-1, 0, QStringLiteral("x"));
    EXPECT_TRUE(grid.cell(9, 1).isEmpty());
    EXPECT_TRUE(grid.cell(1, 2).isEmpty());
    EXPECT_TRUE(grid.cell(-1, 0).isEmpty());
    EXPECT_EQ(grid.columnCount(), 9);
    EXPECT_EQ(grid.rowCount(), 2);
}

TEST(CellTint, SummaryColumnsAndMarks)
{
    // For a round size of 4, columns 5 to 8 are best, worst, average and stability. DNF and POP
    // are silver in any column, but only in upper case.
    EXPECT_EQ(cellTint(QStringLiteral("12.00"), 1, 4), CellTint::Default);
    EXPECT_EQ(cellTint(QStringLiteral("12.00"), 5, 4), CellTint::Blue);
    EXPECT_EQ(cellTint(QStringLiteral("13.00"), 6, 4), CellTint::Red);
    EXPECT_EQ(cellTint(QStringLiteral("12.50"), 7, 4), CellTint::Green);
    EXPECT_EQ(cellTint(QStringLiteral("87.8%"), 8, 4), CellTint::Maroon);
    EXPECT_EQ(cellTint(QStringLiteral("DNF"), 2, 4), CellTint::Silver);
    EXPECT_EQ(cellTint(QStringLiteral("POP"), 5, 4), CellTint::Silver);
    EXPECT_EQ(cellTint(QStringLiteral("dnf"), 2, 4), CellTint::Default);
}

TEST(fitColumnWidths, SpreadsTheWidth)
{
    // Default widths for round size 12: 65 * 17 = 1105 pixels.
    std::vector<int> twelve(16, 64);
    twelve.push_back(61);
    EXPECT_EQ(fitColumnWidths(1105, 17), twelve);

    // Every column but the last gets the same width and the last one less; zero columns give an
    // empty list.
    std::vector<int> four(8, 64);
    four.push_back(61);
    EXPECT_EQ(fitColumnWidths(585, 9), four);
    EXPECT_TRUE(fitColumnWidths(100, 0).empty());
}

}  // namespace
