/*
 * Sets up a QTableView over a ResultGridModel of the session, with ResultCellDelegate, fixed
 * 17-pixel rows and pale-yellow headers that do not highlight. The view's corner button is found
 * among its children and watched, and its paint events are replaced with a drawing of grid cell
 * (0, 0). The session is held by reference, so it must outlive the view.
 */
#include "resultsgridview.h"

#include "resultgridmodel.h"
#include "widgets/colors.h"
#include "widgets/fonts.h"
#include "widgets/objectnames.h"

#include <session/session.h>

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>

namespace tovo {

ResultsGridView::ResultsGridView(Session &session, QWidget *parent)
    : QTableView(parent), m_session(session), m_model(new ResultGridModel(session, this))
{
    setObjectName(QLatin1String(objectNames::ResultsGrid));
    setModel(m_model);
    // The delegate is parented to the view, so it is deleted with the view.
    setItemDelegate(new ResultCellDelegate(this));
    setFont(uiFont(11));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves focus out of the grid instead of stepping between cells.
    setTabKeyNavigation(false);
    setToolTip(QStringLiteral("双击查看打乱步骤"));
    // Columns start at 35 pixels and may be shrunk down to 10.
    horizontalHeader()->setDefaultSectionSize(35);
    horizontalHeader()->setMinimumSectionSize(10);
    // Rows of 17 pixels, the header row as well.
    verticalHeader()->setMinimumSectionSize(10);
    verticalHeader()->setDefaultSectionSize(17);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed height keeps the header row as tall as the 17-pixel data rows.
    horizontalHeader()->setFixedHeight(17);
    // The headers of the current cell's row and column look like the others.
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; border: 1px solid #c0c0c0; padding-left: 2px; }"
                                 "QTableCornerButton::section { background-color: %1; border: 1px solid #c0c0c0; }")
                      .arg(PaleYellow.name()));
    // findChild gives the first QAbstractButton child, which here is the table's corner button; if
    // none is found, no filter is installed and the corner keeps Qt's own look.
    m_corner = findChild<QAbstractButton *>();
    if (m_corner)
        m_corner->installEventFilter(this);
}

bool ResultsGridView::eventFilter(QObject *watched, QEvent *event)
{
    // Only the corner's paint events are taken over; every other event goes to the base filter.
    if (watched == m_corner && event->type() == QEvent::Paint) {
        // The corner cell carries the header of the round labels.
        QPainter p(m_corner);
        p.fillRect(m_corner->rect(), PaleYellow);
        p.setPen(Silver);
        p.drawRect(m_corner->rect().adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.setFont(font());
        // The text is read from the session on each paint, so the corner shows the grid's corner
        // text as of its latest repaint.
        p.drawText(m_corner->rect().adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   m_session.grid().cell(0, 0));
        // Returning true stops the button's own paint, which would otherwise draw over this one.
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace tovo
