#pragma once

#include <history/historytexts.h>

#include <QAbstractTableModel>

#include <functional>
#include <vector>

namespace tovo {

// The history's sessions as a table model, one row per session in the order
// given, the columns of HistoryColumn. Texts come from the core; SortRole
// holds each cell's raw figure so that a sort proxy orders numbers as
// numbers. No item objects: a million rows cost only the rows.
class HistoryListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int SortRole = Qt::UserRole;
    static constexpr int IdRole = Qt::UserRole + 1;

    // The style is read again with every new list of sessions.
    explicit HistoryListModel(std::function<HistoryTextStyle()> style, QObject *parent = nullptr);

    void setSessions(std::vector<HistorySessionInfo> sessions);
    const std::vector<HistorySessionInfo> &sessions() const { return m_sessions; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::function<HistoryTextStyle()> m_styleSource;
    HistoryTextStyle m_style;
    std::vector<HistorySessionInfo> m_sessions;
};

}  // namespace tovo
