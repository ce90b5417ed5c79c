#pragma once

#include <QTableView>

namespace tovo {

class ResultGridModel;
class Session;

// The results grid as the timer page shows it: rows of 17 pixels, headers
// in pale yellow that do not light up with the current cell, one cell
// chosen at a time, and the corner cell carrying the header of the round
// labels.
class ResultsGridView : public QTableView {
    Q_OBJECT

public:
    ResultsGridView(Session &session, QWidget *parent = nullptr);

    ResultGridModel *gridModel() const { return m_model; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session &m_session;
    ResultGridModel *m_model;
    QWidget *m_corner = nullptr;
};

}  // namespace tovo
