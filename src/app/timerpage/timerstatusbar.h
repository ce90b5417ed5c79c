#pragma once

#include <session/session.h>

#include <QLabel>
#include <QStatusBar>

#include <array>

class QTimer;

namespace tovo {

// A status pane that stands for one item of the key options: its field
// label in blue, its key name in black when the key is in use, silver when
// not. A double-click toggles the pane and the item.
class KeyPane : public QLabel {
    Q_OBJECT

public:
    KeyPane(const QString &objectName, const QString &fieldLabel, const QString &key, int tag, QWidget *parent);
    int tag() const { return m_tag; }
    bool isBlack() const { return m_black; }
    void setBlack(bool black);

Q_SIGNALS:
    void doubleClicked(tovo::KeyPane *pane);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_fieldLabel;
    QString m_key;
    int m_tag;
    bool m_black = false;
};

// The timer page's status bar: the counters, the session's figures, the
// four key panes, a pane for passing messages and the blinking link. Panes
// size themselves to their texts and are clipped rather than widen the
// window.
class TimerStatusBar : public QStatusBar {
    Q_OBJECT

public:
    static constexpr int KeyPaneCount = 4;
    // How long a passing message stays.
    static constexpr int MessageShownMs = 8000;

    explicit TimerStatusBar(QWidget *parent = nullptr);

    void setCounts(const QString &text);
    void setFigures(const StatusTexts &texts);
    // Colours the key panes: black for a key in use, silver for one not.
    void showKeys(const std::array<bool, KeyPaneCount> &inUse);
    // A message beside the panes, which give it the room it needs up to
    // half the bar, for MessageShownMs.
    void showMessage(const QString &text);
    QString message() const;

Q_SIGNALS:
    // The key pane of key option `item` was double-clicked and toggled.
    void keyPaneToggled(int item);
    void linkClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintLink();

    QLabel *m_countsPane = nullptr;
    QLabel *m_fastestPane = nullptr;
    QLabel *m_slowestPane = nullptr;
    QLabel *m_averagePane = nullptr;
    QLabel *m_stabilityPane = nullptr;
    std::array<KeyPane *, KeyPaneCount> m_keyPanes{};
    QLabel *m_messagePane = nullptr;
    QTimer *m_messageTimer = nullptr;
    QLabel *m_link = nullptr;
    bool m_linkRed = false;
};

}  // namespace tovo
