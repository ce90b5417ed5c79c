/*
 * Builds the history page and runs its commands against a HistoryStore. refresh is the central
 * reload: it reads the session list into HistoryListModel behind a sorting proxy and restores the
 * selection by session id. It then refills the cube-kind box and the chart. Each command reads the
 * selected ids, acts through the store or the environment's callbacks, and calls refresh when it
 * has changed the store. updateCommands keeps the actions enabled or disabled according to the
 * selection count and whether a store is set.
 */
#include "historypage.h"

#include "historylistmodel.h"
#include "widgets/fonts.h"
#include "widgets/objectnames.h"
#include "widgets/resultsfiledialog.h"

#include <resultsfile/resultsfile.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tovo {

HistoryPage::HistoryPage(HistoryStore *store, HistoryPageEnvironment environment, QWidget *parent)
    : QWidget(parent), m_store(store), m_env(std::move(environment))
{
    setObjectName(QLatin1String(objectNames::HistoryPage));
    // Tests can supply their own inputText; otherwise a modal input dialog over the page answers,
    // and cancelling it returns nothing.
    if (!m_env.inputText) {
        m_env.inputText = [this](const QString &caption, const QString &label,
                                 const QString &text) -> std::optional<QString> {
            bool ok = false;
            const QString answer = QInputDialog::getText(this, caption, label, QLineEdit::Normal, text, &ok);
            return ok ? std::optional<QString>(answer) : std::nullopt;
        };
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    // The commands, as buttons over the list and as its context menu.
    auto *commands = new QHBoxLayout;
    layout->addLayout(commands);
    // The list must exist before addCommand runs, because each action is parented to it and added
    // to its actions for the context menu.
    m_list = new QTableView(this);
    m_open = addCommand(objectNames::HistoryOpenAction, QStringLiteral("打开"),
                        QStringLiteral("在计时页打开所选的一局，接着计时"), &HistoryPage::openSelected);
    m_export = addCommand(objectNames::HistoryExportAction, QStringLiteral("导出"),
                          QStringLiteral("把所选各局的成绩存为一个成绩文件，早的在前"), &HistoryPage::exportSelected);
    m_note = addCommand(objectNames::HistoryNoteAction, QStringLiteral("备注"),
                        QStringLiteral("给所选的一局写一句备注（最多 200 个字符）"), &HistoryPage::editNote);
    m_delete = addCommand(objectNames::HistoryDeleteAction, QStringLiteral("删除"),
                          QStringLiteral("删除所选各局的成绩，不能撤销"), &HistoryPage::deleteSelected);
    for (QAction *action : {m_open, m_export, m_note, m_delete}) {
        // Each button follows its action, so disabling the action disables the button too; the
        // button's object name is the action's plus "Button".
        auto *button = new QToolButton(this);
        button->setObjectName(action->objectName() + QStringLiteral("Button"));
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setMinimumWidth(64);
        commands->addWidget(button);
    }
    // Shows the page's lasting state, such as a missing store or a failed read, whereas fail
    // reports through the environment's error.
    m_state = new QLabel(this);
    m_state->setObjectName(QLatin1String(objectNames::HistoryState));
    m_state->setStyleSheet(QStringLiteral("color: #a00000;"));
    m_state->hide();
    commands->addSpacing(12);
    commands->addWidget(m_state, 1);
    commands->addStretch(1);

    auto *split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QLatin1String(objectNames::HistorySplitter));
    layout->addWidget(split, 1);

    m_list->setObjectName(QLatin1String(objectNames::HistoryList));
    m_model = new HistoryListModel(m_env.style, this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_model);
    // Sorting by SortRole orders figures by their raw values rather than by their text.
    m_sorted->setSortRole(HistoryListModel::SortRole);
    m_list->setModel(m_sorted);
    m_list->setFont(uiFont(12));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAlternatingRowColors(true);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(22);
    m_list->horizontalHeader()->setDefaultSectionSize(76);
    m_list->horizontalHeader()->resizeSection(static_cast<int>(HistoryColumn::Start), 150);
    m_list->horizontalHeader()->resizeSection(static_cast<int>(HistoryColumn::CubeKind), 90);
    m_list->horizontalHeader()->resizeSection(static_cast<int>(HistoryColumn::Mode), 48);
    m_list->horizontalHeader()->resizeSection(static_cast<int>(HistoryColumn::Attempts), 60);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(static_cast<int>(HistoryColumn::Start), Qt::DescendingOrder);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    split->addWidget(m_list);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateCommands(); });
    connect(m_list, &QTableView::doubleClicked, this, [this] { openSelected(); });

    // The chart with its choice of cube kind and lines.
    auto *chartBox = new QWidget(this);
    auto *chartLayout = new QVBoxLayout(chartBox);
    chartLayout->setContentsMargins(0, 4, 0, 0);
    auto *choices = new QHBoxLayout;
    chartLayout->addLayout(choices);
    auto *kindLabel = new QLabel(QStringLiteral("进步曲线："), chartBox);
    choices->addWidget(kindLabel);
    m_kinds = new QComboBox(chartBox);
    m_kinds->setObjectName(QLatin1String(objectNames::HistoryKind));
    m_kinds->setToolTip(QStringLiteral("曲线所画的魔方"));
    m_kinds->setMinimumContentsLength(10);
    choices->addWidget(m_kinds);
    // Changing the kind redraws the chart; refreshKinds blocks this signal while it refills the
    // box.
    connect(m_kinds, &QComboBox::currentIndexChanged, this, [this] { refreshChart(); });
    const std::array<std::pair<const char *, const char16_t *>, HistoryChart::LineCount> lines{{
        {objectNames::ShowHistoryBest, u"最快"},
        {objectNames::ShowHistoryMean, u"平均"},
        {objectNames::ShowHistoryAo5, u"最佳ao5"},
        {objectNames::ShowHistoryAo12, u"最佳ao12"},
    }};
    m_chart = new HistoryChart(chartBox);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto *box = new QCheckBox(QString::fromUtf16(lines[i].second), chartBox);
        box->setObjectName(QString::fromLatin1(lines[i].first));
        box->setToolTip(QStringLiteral("画出每天的%1").arg(box->text()));
        box->setChecked(true);
        const auto line = static_cast<HistoryChart::Line>(i);
        // Each box controls the line whose Line value equals the box's index.
        connect(box, &QCheckBox::toggled, this, [this, line](bool on) { m_chart->setLineVisible(line, on); });
        choices->addWidget(box);
        m_lineBoxes[i] = box;
    }
    choices->addStretch(1);
    chartLayout->addWidget(m_chart, 1);
    split->addWidget(chartBox);
    // The list a little taller than the chart, neither folding away.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setSizes({330, 270});
    split->setChildrenCollapsible(false);
    m_chart->setMinimumHeight(200);

    // Runs last, once the box, label and actions it touches exist; the list stays empty until
    // refresh is called.
    setStore(m_store);
}

void HistoryPage::setStore(HistoryStore *store)
{
    m_store = store;
    m_kinds->setEnabled(m_store != nullptr);
    if (m_store)
        m_state->hide();
    else
        showState(QStringLiteral("历史记录不可用：没有打开历史数据库。"));
    updateCommands();
}

QAction *HistoryPage::addCommand(const char *objectName, const QString &text, const QString &hint,
                                 void (HistoryPage::*command)())
{
    auto *action = new QAction(text, m_list);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    // The member pointer lets each action call its own command on this page.
    connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    m_list->addAction(action);
    return action;
}

void HistoryPage::refresh()
{
    if (!m_store)
        return;
    // The ids are taken before the model reset, which drops the selection, so the selection can be
    // restored afterwards.
    const std::vector<qint64> selected = selectedIds();
    HistoryResult<std::vector<HistorySessionInfo>> sessions = m_store->listSessions();
    if (sessions) {
        m_state->hide();
        m_model->setSessions(std::move(*sessions.value));
    } else {
        // A failed read leaves the list empty, with the error shown above it.
        showState(sessions.error);
        m_model->setSessions({});
    }
    selectIds(selected);
    // The kinds come before the chart, which draws whatever kind the box then shows.
    refreshKinds();
    refreshChart();
    updateCommands();
}

void HistoryPage::refreshKinds()
{
    // Reached only through refresh, after it has checked m_store.
    HistoryResult<QStringList> kinds = m_store->cubeKinds();
    if (!kinds) {
        showState(kinds.error);
        kinds.value = QStringList();
    }
    // The kind chosen before, else the newest session's.
    QString wanted = m_kinds->currentText();
    // The fallback is the first session in the store's list, not the first row of the sorted view.
    if (!kinds.value->contains(wanted) && !m_model->sessions().empty())
        wanted = m_model->sessions().front().cubeKind;
    // Blocked so that clearing and refilling the box do not redraw the chart at each step; refresh
    // redraws it once afterwards.
    const QSignalBlocker quiet(m_kinds);
    m_kinds->clear();
    m_kinds->addItems(*kinds.value);
    // A wanted kind that is not in the list falls back to the first entry.
    m_kinds->setCurrentIndex(std::max(0, static_cast<int>(kinds.value->indexOf(wanted))));
}

void HistoryPage::refreshChart()
{
    if (!m_store)
        return;
    std::vector<HistoryDay> days;
    // With nothing chosen, the chart gets no days and shows its default week.
    if (m_kinds->currentIndex() >= 0) {
        HistoryResult<std::vector<HistoryDay>> progress = m_store->progress(m_kinds->currentText());
        if (progress)
            days = std::move(*progress.value);
        else
            showState(progress.error);
    }
    // showMinute is read from the style on every redraw.
    m_chart->setDays(std::move(days), m_env.style().showMinute);
}

void HistoryPage::setHeldSession(std::optional<qint64> id)
{
    m_held = id;
}

std::vector<qint64> HistoryPage::selectedIds() const
{
    // selectedRows gives proxy indexes, so sorting by row yields the order shown, and the id role
    // passes through the proxy to the model.
    QModelIndexList rows = m_list->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    std::vector<qint64> ids;
    ids.reserve(static_cast<std::size_t>(rows.size()));
    for (const QModelIndex &row : rows)
        ids.push_back(row.data(HistoryListModel::IdRole).toLongLong());
    return ids;
}

void HistoryPage::selectIds(const std::vector<qint64> &ids)
{
    QItemSelection selection;
    // Every row is checked against every id; ids no longer in the list are dropped.
    for (int row = 0; row < m_sorted->rowCount(); ++row) {
        const QModelIndex index = m_sorted->index(row, 0);
        if (std::find(ids.begin(), ids.end(), index.data(HistoryListModel::IdRole).toLongLong()) != ids.end())
            selection.select(index, index);
    }
    // ClearAndSelect replaces the whole selection, and Rows widens each column-0 index to its full
    // row.
    m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    updateCommands();
}

void HistoryPage::updateCommands()
{
    // Open and note act on exactly one session; export and delete act on one or more.
    const std::size_t count = m_store ? selectedIds().size() : 0;
    m_open->setEnabled(count == 1);
    m_note->setEnabled(count == 1);
    m_export->setEnabled(count > 0);
    m_delete->setEnabled(count > 0);
}

void HistoryPage::showState(const QString &text)
{
    m_state->setText(text);
    m_state->show();
}

void HistoryPage::fail(const QString &text)
{
    m_env.error(text);
}

void HistoryPage::openSelected()
{
    const std::vector<qint64> ids = selectedIds();
    // Checked again because the method is public and also runs on double-click, whatever the
    // action's state.
    if (m_store && ids.size() == 1)
        Q_EMIT openRequested(ids.front());
}

void HistoryPage::exportSelected()
{
    const std::vector<qint64> ids = selectedIds();
    if (!m_store || ids.empty())
        return;
    std::vector<HistorySession> sessions;
    sessions.reserve(ids.size());
    for (const qint64 id : ids) {
        HistoryResult<HistorySession> session = m_store->loadSession(id);
        // Any session that fails to load stops the export before the file dialog opens.
        if (!session) {
            fail(session.error);
            return;
        }
        sessions.push_back(std::move(*session.value));
    }
    // One file, the oldest session's attempts first.
    std::stable_sort(sessions.begin(), sessions.end(), [](const HistorySession &a, const HistorySession &b) {
        return a.info.started < b.info.started;
    });
    std::vector<HistoryAttempt> attempts;
    for (HistorySession &session : sessions)
        std::move(session.attempts.begin(), session.attempts.end(), std::back_inserter(attempts));

    const QString path = chooseResultsFileToWrite(QStringLiteral("导出成绩"), m_env.saveFileName, m_env.ask);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    if (const auto error = saveResults(path, attempts, m_env.style().dates))
        fail(*error);
}

void HistoryPage::editNote()
{
    const std::vector<qint64> ids = selectedIds();
    if (!m_store || ids.size() != 1)
        return;
    const qint64 id = ids.front();
    const auto &sessions = m_model->sessions();
    const auto session = std::find_if(sessions.begin(), sessions.end(),
                                      [id](const HistorySessionInfo &s) { return s.id == id; });
    // The present note comes from the listed sessions, not from a fresh read of the store.
    const QString present = session != sessions.end() ? session->note : QString();
    const std::optional<QString> note =
        m_env.inputText(QStringLiteral("备注"),
                        QStringLiteral("这一局的备注（最多 %1 个字符，不能换行）：").arg(NoteMaxLength), present);
    // Cancelling, or leaving the note unchanged, writes nothing.
    if (!note || *note == present)
        return;
    // A note that noteProblem rejects is never written, and the store keeps the old one.
    if (const auto problem = noteProblem(*note)) {
        fail(*problem);
        return;
    }
    if (const auto error = m_store->setNote(id, *note))
        fail(*error);
    // Refreshed even after a failed write, so the list shows what the store holds.
    refresh();
}

void HistoryPage::deleteSelected()
{
    const std::vector<qint64> ids = selectedIds();
    if (!m_store || ids.empty())
        return;
    // If the timer page holds one of the selected sessions, the whole deletion is refused, even
    // for the other selected sessions.
    if (m_held && std::find(ids.begin(), ids.end(), *m_held) != ids.end()) {
        fail(QStringLiteral("所选的成绩中有计时页正在使用的一局，不能删除。请先清除计时页的成绩，或者只选其他各局。"));
        return;
    }
    // Nothing is deleted unless the answer is Yes.
    if (m_env.ask(QStringLiteral("删除"), QStringLiteral("删除所选的历史成绩？此操作不能撤销。"),
                  QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (const auto error = m_store->deleteSessions(ids))
        fail(*error);
    refresh();
}

}  // namespace tovo
