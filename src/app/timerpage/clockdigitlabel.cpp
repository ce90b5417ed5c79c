/*
 * Paints a label's text through QPixmapCache. Each distinct combination of text, font, colours,
 * size and pixel ratio is rasterised once into a pixmap, and later paints of the same combination
 * only copy that pixmap onto the widget.
 */
#include "clockdigitlabel.h"

#include <QPainter>
#include <QPixmapCache>

namespace tovo {

ClockDigitLabel::ClockDigitLabel(QWidget *parent) : QLabel(parent)
{
    // The picture covers the whole label: nothing behind it is painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ClockDigitLabel::ClockDigitLabel(const QString &text, QWidget *parent) : ClockDigitLabel(parent)
{
    setText(text);
}

void ClockDigitLabel::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QColor color = palette().color(foregroundRole());
    const QColor background = palette().color(QPalette::Window);
    // Every input that changes the picture is part of the key, so changing any one of them misses
    // the cache and draws afresh. For example, the same 100x40 label at ratio 1 and at ratio 2
    // gets two separate pixmaps.
    const QString key = QStringLiteral("tovo-clock|%1|%2|%3|%4|%5x%6|%7")
                            .arg(text(), font().key(), color.name(QColor::HexArgb), background.name())
                            .arg(width())
                            .arg(height())
                            .arg(ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        // The pixmap is sized in device pixels (100x40 at ratio 1.5 gives 150x60) and then given
        // its ratio, so the painter works in logical coordinates.
        picture = QPixmap((size() * ratio));
        picture.setDevicePixelRatio(ratio);
        // The window colour is filled in first because the opaque-paint attribute means nothing is
        // painted behind the label.
        picture.fill(background);
        QPainter p(&picture);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font());
        p.setPen(color);
        p.drawText(QRect(QPoint(0, 0), size()), static_cast<int>(alignment()), text());
        p.end();
        // The cache may evict entries at any time; a later miss simply draws the picture again.
        QPixmapCache::insert(key, picture);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

}  // namespace tovo
