#pragma once

#include "historychart.h"

#include <history/historytexts.h>

#include <QMessageBox>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QSortFilterProxyModel;
class QTableView;

namespace tovo {

class HistoryListModel;

// How the history page asks and tells the user things, and how it writes
// its figures; the window gives its own dialogs, tests give queues.
struct HistoryPageEnvironment {
    // A question (caption, text) with the given buttons; the answer.
    std::function<QMessageBox::StandardButton(const QString &, const QString &, QMessageBox::StandardButtons)> ask;
    // An error that stopped a command.
    std::function<void(const QString &)> error;
    // The save dialog (caption, filter); an empty name when cancelled.
    std::function<QString(const QString &, const QString &)> saveFileName;
    // A line of text (caption, label, present text); nothing when cancelled.
    // Left empty, an input dialog asks.
    std::function<std::optional<QString>(const QString &, const QString &, const QString &)> inputText;
    std::function<HistoryTextStyle()> style;
};

// The history page: every kept session in a list, newest first, with the
// progress chart of one cube kind below it, and the commands on the
// selected sessions: open, export, note and delete. Without a store it
// says that the history is not available and offers no command.
class HistoryPage : public QWidget {
    Q_OBJECT

public:
    HistoryPage(HistoryStore *store, HistoryPageEnvironment environment, QWidget *parent = nullptr);

    // The store to read; null when the history is not available.
    void setStore(HistoryStore *store);
    // Reads the list and the chart again, keeping the selection.
    void refresh();

    QTableView *list() const { return m_list; }
    HistoryChart *chart() const { return m_chart; }
    // The selected sessions' ids, in the list's order.
    std::vector<qint64> selectedIds() const;
    void selectIds(const std::vector<qint64> &ids);

    void openSelected();
    void exportSelected();
    void editNote();
    void deleteSelected();

public Q_SLOTS:
    // The session the timer page holds, which is not to be deleted.
    void setHeldSession(std::optional<qint64> id);

Q_SIGNALS:
    void openRequested(qint64 id);

private:
    QAction *addCommand(const char *objectName, const QString &text, const QString &hint,
                        void (HistoryPage::*command)());
    void updateCommands();
    void refreshKinds();
    void refreshChart();
    void showState(const QString &text);
    void fail(const QString &text);

    HistoryStore *m_store;
    HistoryPageEnvironment m_env;
    std::optional<qint64> m_held;

    QLabel *m_state = nullptr;
    QTableView *m_list = nullptr;
    HistoryListModel *m_model = nullptr;
    QSortFilterProxyModel *m_sorted = nullptr;
    HistoryChart *m_chart = nullptr;
    QComboBox *m_kinds = nullptr;
    std::array<QCheckBox *, HistoryChart::LineCount> m_lineBoxes{};
    QAction *m_open = nullptr;
    QAction *m_export = nullptr;
    QAction *m_note = nullptr;
    QAction *m_delete = nullptr;
};

}  // namespace tovo
