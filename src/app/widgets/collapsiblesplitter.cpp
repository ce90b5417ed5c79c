/*
 * A two-pane QSplitter whose handles draw a centred hot spot. Clicking the hot spot collapses the
 * second pane to zero or restores it, while a drag elsewhere moves the bar. position and
 * setPosition work on the first pane's size. Before the splitter is shown, a new position is only
 * stored, and showEvent applies it. collapse remembers the position that restore puts back.
 * changed is emitted after a collapse, a restore or a finished drag.
 */
#include "collapsiblesplitter.h"

#include <QMouseEvent>
#include <QPainter>

namespace tovo {

CollapsibleSplitter::CollapsibleSplitter(Qt::Orientation orientation, const QColor &hotSpotColor,
                                         QWidget *parent)
    : QSplitter(orientation, parent), m_hotSpotColor(hotSpotColor)
{
    // Drags can never hide a pane. Only applyCollapse makes the second pane collapsible.
    setChildrenCollapsible(false);
    setHandleWidth(6);
    // During a drag only a rubber band moves; the panes resize on release.
    setOpaqueResize(false);
}

QSplitterHandle *CollapsibleSplitter::createHandle()
{
    return new HotSpotHandle(orientation(), this);
}

int CollapsibleSplitter::position() const
{
    // A position stored before the splitter was shown reads back unchanged.
    if (m_pendingPosition >= 0)
        return m_pendingPosition;
    const QList<int> s = sizes();
    return s.isEmpty() ? 0 : s.first();
}

void CollapsibleSplitter::setPosition(int position)
{
    const QList<int> s = sizes();
    if (s.size() < 2)
        return;
    if (!isVisible()) {
        // Not laid out yet: the position is applied when the splitter shows.
        m_pendingPosition = position;
        return;
    }
    m_pendingPosition = -1;
    // The two panes keep their total. Sizes 300 and 200 with position 350 become 350 and 150, and
    // a position past the total leaves the second pane at 0.
    const int total = s[0] + s[1];
    setSizes({position, std::max(0, total - position)});
}

void CollapsibleSplitter::collapse()
{
    if (m_collapsed || count() < 2)
        return;
    // If the splitter has not been shown yet, the stored position is the one to come back to.
    m_restorePosition = m_pendingPosition >= 0 ? m_pendingPosition : position();
    m_collapsed = true;
    applyCollapse();
    Q_EMIT changed();
}

void CollapsibleSplitter::applyCollapse()
{
    const QList<int> s = sizes();
    if (s.size() < 2)
        return;
    // Without this, setSizes could not shrink the second pane to zero.
    setCollapsible(1, true);
    setSizes({s[0] + s[1], 0});
}

void CollapsibleSplitter::showEvent(QShowEvent *event)
{
    QSplitter::showEvent(event);
    // Laid out at last: place the bar where it was asked to be.
    if (m_pendingPosition < 0)
        return;
    const int pending = m_pendingPosition;
    m_pendingPosition = -1;
    // A collapse made before showing takes precedence over the pending position.
    if (m_collapsed)
        applyCollapse();
    else
        setPosition(pending);
}

void CollapsibleSplitter::restore()
{
    if (!m_collapsed)
        return;
    m_collapsed = false;
    // Collapsing is disallowed again before the remembered position is set.
    setCollapsible(1, false);
    setPosition(m_restorePosition);
    Q_EMIT changed();
}

void CollapsibleSplitter::dragEnded()
{
    Q_EMIT changed();
}

HotSpotHandle::HotSpotHandle(Qt::Orientation orientation, CollapsibleSplitter *parent)
    : QSplitterHandle(orientation, parent), m_splitter(parent)
{
    setMouseTracking(true);
}

QRect HotSpotHandle::hotSpot() const
{
    // The spot is 60 pixels long and centred along the handle, across its full thickness.
    const int length = 60;
    if (orientation() == Qt::Horizontal)
        return QRect(0, (height() - length) / 2, width(), length);
    return QRect((width() - length) / 2, 0, length, height());
}

void HotSpotHandle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QRect spot = hotSpot();
    p.fillRect(spot, m_splitter->hotSpotColor());
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(spot.adjusted(0, 0, -1, -1));
    // Dots that point the way the pane will go.
    p.setPen(palette().color(QPalette::Dark));
    // Draws a dot every 4 pixels from 8 to 48 along the spot, 11 dots in all.
    for (int i = 8; i < 60 - 8; i += 4) {
        if (orientation() == Qt::Horizontal)
            p.drawPoint(spot.center().x(), spot.top() + i);
        else
            p.drawPoint(spot.left() + i, spot.center().y());
    }
}

void HotSpotHandle::mousePressEvent(QMouseEvent *event)
{
    // A press on the hot spot, or any press while collapsed, is kept from the base class, so no
    // drag begins.
    m_onHotSpot = hotSpot().contains(event->position().toPoint());
    m_dragging = false;
    if (!m_onHotSpot && !m_splitter->isCollapsed())
        QSplitterHandle::mousePressEvent(event);
}

void HotSpotHandle::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(hotSpot().contains(event->position().toPoint()) || m_splitter->isCollapsed()
                  ? Qt::PointingHandCursor
                  : (orientation() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor));
    // Only a left-button drag that began off the hot spot, while the splitter is open, moves the
    // bar.
    if (event->buttons() & Qt::LeftButton && !m_onHotSpot && !m_splitter->isCollapsed()) {
        m_dragging = true;
        QSplitterHandle::mouseMoveEvent(event);
    }
}

void HotSpotHandle::mouseReleaseEvent(QMouseEvent *event)
{
    // A click counts only when both press and release fall on the hot spot.
    if (m_onHotSpot && hotSpot().contains(event->position().toPoint())) {
        if (m_splitter->isCollapsed())
            m_splitter->restore();
        else
            m_splitter->collapse();
    } else if (m_splitter->isCollapsed()) {
        m_splitter->restore();
    } else {
        QSplitterHandle::mouseReleaseEvent(event);
        // changed is emitted only after a real drag, not after a plain click.
        if (m_dragging)
            m_splitter->dragEnded();
    }
    m_onHotSpot = m_dragging = false;
}

}  // namespace tovo
