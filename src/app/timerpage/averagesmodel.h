#pragma once

#include <session/session.h>

#include <QAbstractTableModel>

namespace tovo {

// The rolling averages as a small table: one row per kind, the columns the
// current and the best average. It shows the texts the session wrote when it
// last told of a change.
class AveragesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int CurrentColumn = 0;
    static constexpr int BestColumn = 1;

    explicit AveragesModel(const Session &session, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Takes the session's present texts.
    void refresh();
    // The average a cell shows, none for an empty cell.
    std::optional<RollingAverage> average(const QModelIndex &index) const;

private:
    const Session &m_session;
    AverageTexts m_texts;
};

}  // namespace tovo
