#pragma once

#include <QSplitter>
#include <QSplitterHandle>

namespace tovo {

// A splitter of two panes whose bar carries a hot spot: a click on it
// collapses the second pane against the far side and remembers where the bar
// was; the next click, or restore(), brings the bar back there. changed() is
// emitted when a drag of the bar ends and when the hot spot collapses or
// restores, not while the bar is dragged.
class CollapsibleSplitter : public QSplitter {
    Q_OBJECT

public:
    CollapsibleSplitter(Qt::Orientation orientation, const QColor &hotSpotColor, QWidget *parent = nullptr);

    // The size of the first pane, as the bar's position.
    int position() const;
    void setPosition(int position);
    bool isCollapsed() const { return m_collapsed; }
    void collapse();
    void restore();
    QColor hotSpotColor() const { return m_hotSpotColor; }

Q_SIGNALS:
    void changed();

protected:
    QSplitterHandle *createHandle() override;
    void showEvent(QShowEvent *event) override;

private:
    friend class HotSpotHandle;
    void dragEnded();
    void applyCollapse();

    QColor m_hotSpotColor;
    bool m_collapsed = false;
    int m_restorePosition = 0;
    int m_pendingPosition = -1;  // asked for before the first layout
};

class HotSpotHandle : public QSplitterHandle {
    Q_OBJECT

public:
    HotSpotHandle(Qt::Orientation orientation, CollapsibleSplitter *parent);
    QRect hotSpot() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CollapsibleSplitter *m_splitter;
    bool m_onHotSpot = false;
    bool m_dragging = false;
};

}  // namespace tovo
