/*
 * Builds the window's fonts from ordered lists of preferred families, taking the first one that is
 * installed, so each role gets a close match on systems that carry different fonts.
 */
#include "fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace tovo {

QString pickFamily(const QStringList &candidates)
{
    // The installed list is fetched anew on each call. The match ignores case but returns the
    // candidate as it is spelt in the list.
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : candidates) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    // Reached for an empty list, or when no candidate is installed.
    return QApplication::font().family();
}

namespace {

// The size is set in pixels, not points, so it does not follow the logical DPI as clockFont's
// point size does.
QFont withPixels(const QString &family, int pixelSize, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace

QFont uiFont(int pixelSize)
{
    return withPixels(pickFamily({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans CJK SC"),
                                  QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans")}),
                      pixelSize);
}

QFont statusFont(int pixelSize)
{
    return withPixels(pickFamily({QStringLiteral("Showcard Gothic"), QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("Noto Sans CJK SC")}),
                      pixelSize, true);
}

QFont gradeFont(int pixelSize)
{
    // One family is listed under both its Latin and its Chinese name, so either spelling in the
    // installed list matches.
    return withPixels(pickFamily({QStringLiteral("LiSu"), QStringLiteral("隶书"), QStringLiteral("AR PL UKai CN"),
                                  QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")}),
                      pixelSize);
}

QFont reportFont(int pixelSize)
{
    return withPixels(pickFamily({QStringLiteral("SimSun"), QStringLiteral("宋体"),
                                  QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Noto Serif CJK SC"),
                                  QStringLiteral("DejaVu Sans Mono")}),
                      pixelSize);
}

QFont clockFont(const QString &family, int pointSize, bool bold)
{
    // An empty family picks a default. A named family is used as given even when it is not
    // installed, which leaves the choice of substitute to Qt.
    QFont font(family.isEmpty() ? pickFamily({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")})
                                : family);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace tovo
