/*
 * Maps the session's ResultGrid onto a Qt table model, shifting every index by one because grid
 * row 0 and column 0 hold the header texts. The model keeps copies of the row and column counts
 * and changes them only inside reset or insert notifications. The owner must call gridReset,
 * gridRowsAppended or gridCellChanged after the grid changes. Between beginBatch and endBatch
 * these calls are dropped, and endBatch resets the model once. ResultCellDelegate paints the cells
 * so that the model's foreground colour also wins on a selected cell.
 */
#include "resultgridmodel.h"

#include "widgets/colors.h"

#include <QApplication>
#include <QPainter>

namespace tovo {

ResultGridModel::ResultGridModel(const Session &session, QObject *parent)
    : QAbstractTableModel(parent), m_session(session), m_grid(session.grid()),
      m_rows(m_grid.rowCount() - 1), m_columns(m_grid.columnCount() - 1)
{
}

int ResultGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ResultGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ResultGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Model cell (row r, column c) reads grid cell (c+1, r+1); the grid's cell() takes the column
    // first.
    const int column = index.column() + 1;
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_grid.cell(column, row);
    case Qt::ForegroundRole:
        // The tint depends on the text, its grid column and the round size; an invalid colour
        // means the cell has no colour of its own, and the delegate then uses the palette.
        if (const QColor c = tintColor(cellTint(m_grid.cell(column, row), column, m_session.roundSize())); c.isValid())
            return c;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop);
    default:
        return {};
    }
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    // Header sections shift by one too: horizontal section s reads grid (s+1, 0) and vertical
    // section s reads (0, s+1).
    return orientation == Qt::Horizontal ? m_grid.cell(section + 1, 0) : m_grid.cell(0, section + 1);
}

Qt::ItemFlags ResultGridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ResultGridModel::gridReset()
{
    if (m_batch)
        return;
    beginResetModel();
    // The counts change only between begin and end, so views never see counts that disagree with
    // the notifications.
    m_rows = m_grid.rowCount() - 1;
    m_columns = m_grid.columnCount() - 1;
    endResetModel();
}

void ResultGridModel::gridRowsAppended(int first, int last)
{
    // When the column count has changed, a row insert cannot describe the change, so the model is
    // reset instead; during a batch gridReset returns at once.
    if (m_batch || m_columns != m_grid.columnCount() - 1) {
        gridReset();
        return;
    }
    // Grid rows first..last become model rows first-1..last-1; for example, grid rows 7 and 8
    // become model rows 6 and 7.
    beginInsertRows({}, first - 1, last - 1);
    m_rows = m_grid.rowCount() - 1;
    endInsertRows();
}

void ResultGridModel::gridCellChanged(int column, int row)
{
    if (m_batch)
        return;
    // Changes in a header cell become headerDataChanged; the corner cell (0, 0) matches no branch
    // here.
    if (row == 0 && column >= 1)
        Q_EMIT headerDataChanged(Qt::Horizontal, column - 1, column - 1);
    else if (column == 0 && row >= 1)
        Q_EMIT headerDataChanged(Qt::Vertical, row - 1, row - 1);
    else if (row >= 1 && row <= m_rows && column <= m_columns) {
        const QModelIndex i = index(row - 1, column - 1);
        // ForegroundRole is listed as well because the cell's tint follows its text.
        Q_EMIT dataChanged(i, i, {Qt::DisplayRole, Qt::ForegroundRole});
    }
}

void ResultGridModel::beginBatch()
{
    m_batch = true;
}

void ResultGridModel::endBatch()
{
    m_batch = false;
    // One reset catches up on every report dropped during the batch.
    gridReset();
}

void ResultCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // The background only: the style's text would take the highlighted
    // text colour over the cell's own.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    // The colour group follows the widget's state, so disabled or inactive windows take the
    // matching palette colours.
    const QPalette::ColorGroup group = !opt.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
                                       : opt.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                                                   : QPalette::Inactive;
    const QVariant own = index.data(Qt::ForegroundRole);
    // The model's own colour comes first; otherwise a selected cell uses HighlightedText and any
    // other cell uses Text.
    const QColor colour = own.canConvert<QColor>() ? own.value<QColor>()
                          : opt.state.testFlag(QStyle::State_Selected)
                              ? opt.palette.color(group, QPalette::HighlightedText)
                              : opt.palette.color(group, QPalette::Text);
    painter->save();
    // The clip keeps long text inside its own cell.
    painter->setClipRect(opt.rect);
    painter->setPen(colour);
    painter->setFont(opt.font);
    // The text is inset 3 pixels from the left and 2 from the top; TextSingleLine keeps it on one
    // line.
    painter->drawText(opt.rect.adjusted(3, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, opt.text);
    painter->restore();
}

}  // namespace tovo
