#pragma once

#include <QString>

namespace tovo {

// Captions that carry the program's version, e.g. "1.0.0.449".
QString windowCaption(const QString &version);
QString aboutCaption(const QString &version);
QString applicationTitle(const QString &version);
// The version cut before the first "." at or after its third character:
// "1.0.0.449" gives "1.0"; empty when there is no such ".".
QString shortVersion(const QString &version);

// Width of the clock panel that centres the digit block on the page: the
// digits are aligned to the panel's right edge, which therefore lies half
// their width right of the page's centre line.
int clockPanelWidth(int pageWidth, int minutesWidth, bool minutesShown, int secondsWidth,
                    int tenthsWidth, int hundredthsWidth);
// Width of the status strip over the clock, leaving room right of the comment.
int gradePanelWidth(int pageWidth, int gradeWidth);

// The clock font scaled by the change of the clock area's height, held in
// the font size's range. A previous height of 0 gives no ratio: the size
// stays.
int scaledClockFontSize(int fontSize, int newHeight, int previousHeight);

}  // namespace tovo
