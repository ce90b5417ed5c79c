#pragma once

#include <session/session.h>

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

namespace tovo {

// The results grid's texts as a table model: row 0 and column 0 of the grid
// are the headers, every other cell a model cell. It reads the core's texts
// directly, so a session of any size costs no item objects.
class ResultGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ResultGridModel(const Session &session, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Changes reported by the grid.
    void gridReset();
    void gridRowsAppended(int first, int last);
    void gridCellChanged(int column, int row);

    // Between these two nothing is reported; the end resets the model once.
    void beginBatch();
    void endBatch();

private:
    const Session &m_session;
    const ResultGrid &m_grid;
    int m_rows = 0;
    int m_columns = 0;
    bool m_batch = false;
};

// Draws a cell of the results grid as the grid's own cells look: the
// background of a normal or a highlighted cell, the text 3 pixels from the
// left and 2 from the top, in the colour the model gives the cell even when
// it is highlighted, otherwise in the normal or highlighted text colour.
class ResultCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

}  // namespace tovo
