/*
 * Paints a page's title strip: a bold label with a white offset shadow over a blue-to-white
 * gradient from left to right, closed by a thin line along the bottom.
 */
#include "titlestrip.h"

#include "fonts.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace tovo {

TitleStrip::TitleStrip(const QString &labelName, const QString &text, QWidget *parent) : QWidget(parent)
{
    m_label = new QLabel(text, this);
    m_label->setObjectName(labelName);
    QFont font = uiFont(21);
    font.setBold(true);
    m_label->setFont(font);
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText, QColor(0x1F, 0x3A, 0x68));
    m_label->setPalette(p);
    // Raised letters: a light edge above and to the left.
    auto *raised = new QGraphicsDropShadowEffect(m_label);
    // A white copy one pixel up and to the left, with no blur, gives a sharp highlight edge.
    raised->setOffset(-1, -1);
    raised->setBlurRadius(0);
    raised->setColor(Qt::white);
    m_label->setGraphicsEffect(raised);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(m_label);
    // The stretch keeps the title against the left margin.
    layout->addStretch(1);
}

void TitleStrip::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0.0, QColor(0x9C, 0xC3, 0xF0));
    gradient.setColorAt(1.0, QColor(0xFF, 0xFF, 0xFF));
    painter.fillRect(rect(), gradient);
    painter.setPen(QColor(0x9C, 0xB0, 0xCF));
    // QRect's bottom is the last row inside the widget, so the line is drawn on the strip rather
    // than below it.
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
}

}  // namespace tovo
