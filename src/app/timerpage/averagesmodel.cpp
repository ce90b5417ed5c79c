/*
 * Presents the session's rolling averages as a table model with one row per AverageRules entry,
 * the current average in column 0 and the best in column 1. Its texts are copied from the session
 * at construction and again on refresh, so the view shows that copy until refresh is called.
 * average() instead asks the session directly for the value behind a cell.
 */
#include "averagesmodel.h"

namespace tovo {

AveragesModel::AveragesModel(const Session &session, QObject *parent)
    : QAbstractTableModel(parent), m_session(session), m_texts(session.averageTexts())
{
}

int AveragesModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(AverageRules.size());
}

int AveragesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant AveragesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // Any column other than CurrentColumn reads the best texts.
        return index.column() == CurrentColumn ? m_texts.current[row] : m_texts.best[row];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant AveragesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section == CurrentColumn ? QStringLiteral("当前") : QStringLiteral("最佳");
    // A vertical header section shows its rule's name; a section out of range shows nothing.
    if (section < 0 || section >= static_cast<int>(AverageRules.size()))
        return {};
    return QString::fromUtf16(AverageRules[static_cast<std::size_t>(section)].name);
}

Qt::ItemFlags AveragesModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void AveragesModel::refresh()
{
    m_texts = m_session.averageTexts();
    // A single dataChanged from (0, 0) to the last row and column covers every text at once; only
    // the display role is named.
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

std::optional<RollingAverage> AveragesModel::average(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(AverageRules.size()))
        return std::nullopt;
    const AverageKind kind = AverageRules[static_cast<std::size_t>(index.row())].kind;
    // The current value comes from the session's averages and the best from bestAverage; either
    // answer is passed on as the cell's result.
    return index.column() == CurrentColumn ? m_session.averages().current(kind) : m_session.bestAverage(kind);
}

}  // namespace tovo
