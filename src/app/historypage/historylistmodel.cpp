/*
 * Serves a flat list of sessions to Qt views. Rows index m_sessions directly, and each cell's
 * text, alignment, tooltip, sort key and id depend on the role asked for. The text style is
 * captured whenever the list is replaced, so every row of one list is formatted alike.
 */
#include "historylistmodel.h"

namespace tovo {

HistoryListModel::HistoryListModel(std::function<HistoryTextStyle()> style, QObject *parent)
    : QAbstractTableModel(parent), m_styleSource(std::move(style)), m_style(m_styleSource())
{
}

void HistoryListModel::setSessions(std::vector<HistorySessionInfo> sessions)
{
    beginResetModel();
    // Read inside the reset, so views repaint with the new style and the new rows together.
    m_style = m_styleSource();
    m_sessions = std::move(sessions);
    endResetModel();
}

int HistoryListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(m_sessions.size());
}

int HistoryListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : HistoryColumnCount;
}

QVariant HistoryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const HistorySessionInfo &session = m_sessions[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<HistoryColumn>(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return historyCellText(session, column, m_style);
    case Qt::ToolTipRole:
        // Only a note cell with text gets a tooltip, which shows the full note.
        return column == HistoryColumn::Note && !session.note.isEmpty() ? QVariant(session.note) : QVariant();
    case Qt::TextAlignmentRole:
        switch (column) {
        case HistoryColumn::Start:
        case HistoryColumn::CubeKind:
        case HistoryColumn::Mode:
        case HistoryColumn::Note:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            // Every column other than those four holds figures, which line up on the right.
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
    case SortRole:
        return historySortKey(session, column);
    case IdRole:
        return session.id;
    default:
        return {};
    }
}

QVariant HistoryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= HistoryColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    return historyHeader(static_cast<HistoryColumn>(section));
}

}  // namespace tovo
