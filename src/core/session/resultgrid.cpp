/*
 * Keeps the results grid's texts as rows of strings and reports every change to one observer. When
 * no observer is set, a shared do-nothing observer stands in, so no call needs a null check. A
 * cell notice goes out only when a cell's text actually changes. Growing the row count sends an
 * append notice, while shrinking it or changing the width sends a reset. prepareGrid, clearGrid
 * and cutToFirstRound are built from these primitives, so their notices follow the same rules.
 */
#include "session/resultgrid.h"

namespace tovo {

namespace {

GridObserver &nullGridObserver()
{
    static GridObserver observer;
    return observer;
}

const QString &emptyText()
{
    static const QString empty;
    return empty;
}

}  // namespace

ResultGrid::ResultGrid() : m_observer(&nullGridObserver())
{
    // Two rows, the header and round 1, each five columns wide by default; the append notice goes
    // to the null observer, since no observer can be set yet.
    setRowCount(2);
    m_rows[0][0] = QStringLiteral("序号");
}

void ResultGrid::setObserver(GridObserver *observer)
{
    m_observer = observer ? observer : &nullGridObserver();
}

const QString &ResultGrid::cell(int column, int row) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return emptyText();
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void ResultGrid::setCell(int column, int row, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return;
    QString &target = m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (target == text)
        return;
    target = text;
    m_observer->gridCellChanged(column, row);
}

void ResultGrid::setRowCount(int rows)
{
    const int old = rowCount();
    m_rows.resize(static_cast<std::size_t>(rows));
    // Only the new rows are sized here; existing rows already have m_columns cells, which
    // setColumnCount keeps true for every row.
    for (int r = old; r < rows; ++r)
        m_rows[static_cast<std::size_t>(r)].resize(static_cast<std::size_t>(m_columns));
    // Growing from 2 to 3 rows reports gridRowsAppended(2, 2), the indices of the new rows
    // inclusive.
    if (rows > old)
        m_observer->gridRowsAppended(old, rows - 1);
    else if (rows < old)
        m_observer->gridReset();
}

void ResultGrid::setColumnCount(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (auto &row : m_rows)
        row.resize(static_cast<std::size_t>(columns));
    m_observer->gridReset();
}

void ResultGrid::prepareGrid(int columns, int addRows)
{
    setRowCount(rowCount() + addRows);
    // The width is one label column, the attempt columns and four summary columns. An empty header
    // cell 2 also forces the layout, which catches a grid that is already the right width but has
    // no header yet, as after construction.
    if (m_columns != columns + 5 || cell(2, 0).isEmpty()) {
        setColumnCount(columns + 5);
        for (int c = 1; c <= columns; ++c)
            setCell(c, 0, QString::number(c));
        setCell(columns + 1, 0, QStringLiteral("最快"));
        setCell(columns + 2, 0, QStringLiteral("最慢"));
        setCell(columns + 3, 0, QStringLiteral("平均"));
        setCell(columns + 4, 0, QStringLiteral("稳定性"));
    }
    // Labels the appended rows and the one before them, skipping the header: with 3 rows after
    // appending 1, rows 1 and 2 are labelled.
    for (int r = rowCount() - 1 - addRows; r < rowCount(); ++r) {
        if (r >= 1)
            setCell(0, r, roundLabel(r));
    }
}

void ResultGrid::clearGrid(int roundSize)
{
    // Column 0 keeps its round labels; each cell that was not already empty sends its own notice
    // before the row cut sends a reset.
    for (int r = 1; r < rowCount(); ++r) {
        for (int c = 1; c <= roundSize + 4; ++c)
            setCell(c, r, QString());
    }
    setRowCount(2);
}

void ResultGrid::cutToFirstRound(int roundSize)
{
    // Cutting first means only row 1 is emptied. A grid with fewer rows is grown to two instead.
    setRowCount(2);
    for (int c = 1; c <= roundSize + 4; ++c)
        setCell(c, 1, QString());
}

QString ResultGrid::roundLabel(int round)
{
    return QStringLiteral("第") + QString::number(round) + QStringLiteral("轮");
}

CellTint cellTint(const QString &text, int column, int roundSize)
{
    // A mark's text overrides the summary colours in any column.
    if (text == u"POP" || text == u"DNF")
        return CellTint::Silver;
    // With roundSize 5, columns 6, 7, 8 and 9 get Blue, Red, Green and Maroon; the attempt columns
    // 1 to 5 give offsets of zero or less and stay Default.
    switch (column - roundSize) {
    case 1:
        return CellTint::Blue;
    case 2:
        return CellTint::Red;
    case 3:
        return CellTint::Green;
    case 4:
        return CellTint::Maroon;
    default:
        return CellTint::Default;
    }
}

std::vector<int> fitColumnWidths(int width, int columns)
{
    if (columns <= 0)
        return {};
    // For width 400 and 7 columns, w = 57 - 1 = 56, and the last column gets 400 - 56 * 6 - 7 - 3
    // = 54.
    const int w = width / columns - 1;
    std::vector<int> widths(static_cast<std::size_t>(columns), w);
    widths.back() = width - w * (columns - 1) - columns - 3;
    return widths;
}

}  // namespace tovo
