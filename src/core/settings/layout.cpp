/*
 * Decides where a saved window reopens: it stays where it is when enough of it shows on some
 * screen, otherwise it moves to the primary screen.
 */
#include "settings/layout.h"

#include <algorithm>

namespace tovo {

QRect placeOnScreen(const QRect &bounds, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return bounds;
    // A window smaller than 40 pixels needs only its full extent shown; for example, a 30x200
    // window needs a 30x40 piece on a screen.
    const int needWidth = std::min(bounds.width(), MinVisiblePixels);
    const int needHeight = std::min(bounds.height(), MinVisiblePixels);
    for (const QRect &screen : screens) {
        const QRect seen = screen.intersected(bounds);
        if (!seen.isEmpty() && seen.width() >= needWidth && seen.height() >= needHeight)
            return bounds;
    }
    const QRect &primary = screens.front();
    return QRect(primary.topLeft(),
                 QSize(std::min(bounds.width(), primary.width()), std::min(bounds.height(), primary.height())));
}

}  // namespace tovo
