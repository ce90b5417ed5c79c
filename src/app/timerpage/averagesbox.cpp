/*
 * Builds the rolling-averages group box: a fixed-size QTableView over an AveragesModel of the
 * session, which never takes focus. A context-menu action copies the session's averages summary to
 * the clipboard. A double-click turns the clicked cell's average into windowChosen with its first
 * and last attempt. The box keeps the session by reference, so the session must outlive it. The
 * model holds copied texts, so the owner must call refresh after the session changes.
 */
#include "averagesbox.h"

#include "averagesmodel.h"
#include "widgets/colors.h"
#include "widgets/fonts.h"
#include "widgets/objectnames.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace tovo {

AveragesBox::AveragesBox(const Session &session, QWidget *parent)
    : QGroupBox(QStringLiteral("滚动平均"), parent), m_session(session)
{
    setObjectName(QLatin1String(objectNames::AveragesBox));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    m_table = new QTableView(this);
    m_table->setObjectName(QLatin1String(objectNames::AveragesTable));
    m_model = new AveragesModel(session, this);
    m_table->setModel(m_model);
    m_table->setFont(uiFont(12));
    // The keys belong to the timer: the table never takes the focus.
    m_table->setFocusPolicy(Qt::NoFocus);
    // Single selection with no edit triggers lets a cell be picked for the double-click but never
    // edited.
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setToolTip(QStringLiteral("双击在成绩列表中选中这些成绩"));
    // Sized to its six rows and two columns, it never scrolls.
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixed 66-pixel columns and 19-pixel rows, together with AdjustToContents and a Fixed size
    // policy, make the view exactly as large as its cells.
    m_table->horizontalHeader()->setDefaultSectionSize(66);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(19);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // %1 is filled with the PaleYellow name in both rules, so the headers and the corner share one
    // background.
    m_table->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; border: 1px solid #c0c0c0; padding-left: 2px; }"
                       "QTableCornerButton::section { background-color: %1; border: 1px solid #c0c0c0; }")
            .arg(PaleYellow.name()));
    connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        // An empty cell gives no average, and then nothing is emitted.
        if (const std::optional<RollingAverage> average = m_model->average(index))
            Q_EMIT windowChosen(average->first, average->last);
    });

    // The action is parented to the table, so it is deleted with the table and shows in its
    // ActionsContextMenu.
    auto *copy = new QAction(QStringLiteral("复制统计"), m_table);
    copy->setObjectName(QLatin1String(objectNames::CopyAveragesAction));
    connect(copy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(m_session.averagesSummary()); });
    m_table->addAction(copy);
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);

    layout->addWidget(m_table);
    // The stretch keeps the table at the top when the box is taller than the table.
    layout->addStretch(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void AveragesBox::refresh()
{
    m_model->refresh();
}

}  // namespace tovo
