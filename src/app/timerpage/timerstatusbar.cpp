/*
 * Builds the timer page's status bar: five text panes, four KeyPane toggles, a message pane and a
 * blinking link. Text panes and key panes are added left to right, and the link is a permanent
 * widget at the right end. A KeyPane recolours itself on a double-click, and the bar reports that
 * item upward as keyPaneToggled. showKeys brings the panes back in line with the options. A
 * single-shot timer, restarted by each message, clears the message pane after MessageShownMs.
 */
#include "timerstatusbar.h"

#include "widgets/colors.h"
#include "widgets/fonts.h"
#include "widgets/objectnames.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

namespace tovo {

namespace {

QString colored(const QString &text, const QColor &color)
{
    // The text is HTML-escaped, so a key or label is shown literally in the rich-text pane.
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(color.name(), text.toHtmlEscaped());
}

// A pane sizes itself to its text inside the status bar but never widens the
// window: when the bar is too narrow, the text is clipped.
void clipToTheBar(QLabel *pane)
{
    // A minimum of 1 lets the layout shrink the label below its size hint.
    pane->setMinimumWidth(1);
}

QLabel *paneLabel(const char *name, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QPalette p = label->palette();
    // The empty QColor passed for the counts and message panes keeps the palette's colour.
    if (color.isValid())
        p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    label->setContentsMargins(2, 0, 3, 0);
    clipToTheBar(label);
    return label;
}

}  // namespace

KeyPane::KeyPane(const QString &objectName, const QString &fieldLabel, const QString &key, int tag, QWidget *parent)
    : QLabel(parent), m_fieldLabel(fieldLabel), m_key(key), m_tag(tag)
{
    setObjectName(objectName);
    setToolTip(QStringLiteral("双击修改按键设置"));
    setTextFormat(Qt::RichText);
    setContentsMargins(2, 0, 3, 0);
    clipToTheBar(this);
    setBlack(false);
}

void KeyPane::setBlack(bool black)
{
    m_black = black;
    // A pane with no field label, such as the Space panes, shows only its key.
    const QString label = m_fieldLabel.isEmpty() ? QString() : colored(m_fieldLabel, LabelBlue) + QLatin1Char(' ');
    setText(label + colored(m_key, black ? QColor(Qt::black) : Silver));
    // Screen readers hear " (off)" when the key is silver.
    setAccessibleName(m_fieldLabel + m_key + (black ? QString() : QStringLiteral(" (off)")));
}

void KeyPane::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    // Emitted after the base class has handled the double-click.
    Q_EMIT doubleClicked(this);
}

TimerStatusBar::TimerStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QLatin1String(objectNames::StatusBar));
    setSizeGripEnabled(false);
    setFont(uiFont(12));
    m_countsPane = paneLabel(objectNames::CountsPane, {}, this);
    m_fastestPane = paneLabel(objectNames::FastestPane, Qt::blue, this);
    m_slowestPane = paneLabel(objectNames::SlowestPane, Qt::red, this);
    m_averagePane = paneLabel(objectNames::AveragePane, DarkGreen, this);
    m_stabilityPane = paneLabel(objectNames::StabilityPane, Maroon, this);
    for (QLabel *pane : {m_countsPane, m_fastestPane, m_slowestPane, m_averagePane, m_stabilityPane})
        addWidget(pane);
    // Tags 1 to 4 follow the array order, so tag minus one is the same index showKeys uses for
    // inUse.
    m_keyPanes = {
        new KeyPane(QLatin1String(objectNames::CtrlStartPane), QStringLiteral("开始按键"), QStringLiteral("Ctrl"), 1, this),
        new KeyPane(QLatin1String(objectNames::SpaceStartPane), QString(), QStringLiteral("Space"), 2, this),
        new KeyPane(QLatin1String(objectNames::CtrlStopPane), QStringLiteral("结束按键"), QStringLiteral("Ctrl"), 3, this),
        new KeyPane(QLatin1String(objectNames::SpaceStopPane), QString(), QStringLiteral("Space"), 4, this)};
    for (KeyPane *pane : m_keyPanes) {
        addWidget(pane);
        // The pane and the option toggle each on their own; showing the
        // page brings them back in line.
        connect(pane, &KeyPane::doubleClicked, this, [this](KeyPane *toggled) {
            toggled->setBlack(!toggled->isBlack());
            Q_EMIT keyPaneToggled(toggled->tag() - 1);
        });
    }
    // Passing messages (保存历史记录, refused commands) beside the panes,
    // never over them.
    m_messagePane = paneLabel(objectNames::MessagePane, {}, this);
    // Stretch 1 gives the message pane whatever room the other panes leave.
    addWidget(m_messagePane, 1);
    m_messageTimer = new QTimer(this);
    m_messageTimer->setSingleShot(true);
    m_messageTimer->setInterval(MessageShownMs);
    // Clearing also resets the minimum width to 1, undoing the width that showMessage reserved.
    connect(m_messageTimer, &QTimer::timeout, this, [this] {
        m_messagePane->clear();
        m_messagePane->setToolTip(QString());
        clipToTheBar(m_messagePane);
    });

    m_link = new QLabel(QStringLiteral("^拓拓沃沃^"), this);
    m_link->setObjectName(QLatin1String(objectNames::LinkLabel));
    m_link->setFixedWidth(85);
    m_link->setAlignment(Qt::AlignCenter);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setFrameShape(QFrame::StyledPanel);
    m_link->setForegroundRole(QPalette::Highlight);
    // Needed for the HoverEnter and HoverLeave events that eventFilter uses to recolour the link.
    m_link->setAttribute(Qt::WA_Hover);
    m_link->installEventFilter(this);
    addPermanentWidget(m_link);
    // Blinks to red and back every two seconds, and is red under the mouse.
    auto *blink = new QTimer(this);
    connect(blink, &QTimer::timeout, this, [this] {
        m_linkRed = !m_linkRed;
        paintLink();
    });
    blink->start(2000);
    paintLink();
}

void TimerStatusBar::setCounts(const QString &text)
{
    m_countsPane->setText(text);
}

void TimerStatusBar::setFigures(const StatusTexts &texts)
{
    m_fastestPane->setText(texts.fastest);
    m_slowestPane->setText(texts.slowest);
    m_averagePane->setText(texts.average);
    m_stabilityPane->setText(texts.stability);
}

void TimerStatusBar::showKeys(const std::array<bool, KeyPaneCount> &inUse)
{
    for (std::size_t i = 0; i < m_keyPanes.size(); ++i)
        m_keyPanes[i]->setBlack(inUse[i]);
}

void TimerStatusBar::showMessage(const QString &text)
{
    m_messagePane->setText(text);
    m_messagePane->setToolTip(text);
    // Reserves the message's width, capped at half the bar and never below 1. On a 600-pixel bar,
    // a 400-pixel message gets 300.
    m_messagePane->setMinimumWidth(std::max(1, std::min(m_messagePane->sizeHint().width(), width() / 2)));
    // Restarting the timer gives each new message the full time.
    m_messageTimer->start();
}

QString TimerStatusBar::message() const
{
    return m_messagePane->text();
}

void TimerStatusBar::paintLink()
{
    QPalette p = m_link->palette();
    const bool red = m_linkRed || m_link->underMouse();
    // Red in the blink phase or under the mouse; otherwise the application's highlight colour.
    p.setColor(QPalette::WindowText, red ? QColor(Qt::red) : QGuiApplication::palette().color(QPalette::Highlight));
    m_link->setPalette(p);
    // The constructor set the Highlight role, so switching to WindowText makes the colour set here
    // the one drawn.
    m_link->setForegroundRole(QPalette::WindowText);
}

bool TimerStatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_link) {
        // A release on the link is consumed after linkClicked.
        if (event->type() == QEvent::MouseButtonRelease) {
            Q_EMIT linkClicked();
            return true;
        }
        if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
            paintLink();
    }
    return QStatusBar::eventFilter(watched, event);
}

}  // namespace tovo
