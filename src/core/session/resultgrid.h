#pragma once

#include <QString>

#include <vector>

namespace tovo {

// Told of every change to the grid's texts, so that a view can follow.
class GridObserver {
public:
    virtual ~GridObserver() = default;
    // The column count changed or rows were cut: everything may differ.
    virtual void gridReset() {}
    virtual void gridRowsAppended(int first, int last) { (void)first; (void)last; }
    virtual void gridCellChanged(int column, int row) { (void)column; (void)row; }
};

// The texts of the results grid: row 0 the header, column 0 the round
// labels, one row per round, the attempts of a round in columns 1..R and its
// best, worst, average and stability in R+1..R+4. Cells are addressed as
// (column, row); reading outside the grid gives an empty text and writing
// outside it does nothing.
class ResultGrid {
public:
    ResultGrid();

    void setObserver(GridObserver *observer);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount() const { return m_columns; }
    const QString &cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);

    // Lays out `columns` attempt columns and appends `addRows` round rows,
    // labelling the last addRows + 1 rows.
    void prepareGrid(int columns, int addRows);
    // Empties columns 1..roundSize+4 of every round row, then keeps two rows.
    void clearGrid(int roundSize);
    // Keeps the header and round 1, emptying round 1's columns 1..roundSize+4.
    void cutToFirstRound(int roundSize);

    static QString roundLabel(int round);

private:
    void setRowCount(int rows);
    void setColumnCount(int columns);

    std::vector<std::vector<QString>> m_rows;
    int m_columns = 5;
    GridObserver *m_observer;
};

// The text colour of a round cell: the summary columns have their own, and a
// DNF or POP is silver wherever it stands. Default keeps the view's colour.
enum class CellTint { Default, Blue, Red, Green, Maroon, Silver };
CellTint cellTint(const QString &text, int column, int roundSize);

// Column widths that spread `width` pixels over `columns` columns: all but
// the last get width / columns - 1, the last gets the rest less columns + 3.
std::vector<int> fitColumnWidths(int width, int columns);

}  // namespace tovo
