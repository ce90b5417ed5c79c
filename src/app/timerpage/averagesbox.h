#pragma once

#include <session/session.h>

#include <QGroupBox>

class QTableView;

namespace tovo {

class AveragesModel;

// The box of rolling averages on the timer page: the table `averagesTable`
// with a context menu that copies the averages. A double-click on a cell
// with an average names that average's attempts.
class AveragesBox : public QGroupBox {
    Q_OBJECT

public:
    AveragesBox(const Session &session, QWidget *parent = nullptr);

    QTableView *table() const { return m_table; }
    // Shows the session's present averages.
    void refresh();

Q_SIGNALS:
    void windowChosen(int first, int last);

private:
    const Session &m_session;
    QTableView *m_table = nullptr;
    AveragesModel *m_model = nullptr;
};

}  // namespace tovo
