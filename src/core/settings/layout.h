#pragma once

#include <QList>
#include <QRect>
#include <QtGlobal>

namespace tovo {

// The window's place and size at the moment the settings are saved.
struct WindowState {
    bool maximized = true;
    int top = 0;
    int left = 0;
    int height = 600;
    int width = 800;
};

// The window layout the settings file keeps. The fields read from the file
// hold 16 bits, as a value read keeps its low 16 bits; the defaults are
// those of a first run, which opens maximised.
struct Layout {
    quint16 savedTop = 0;
    quint16 savedLeft = 0;
    quint16 savedWidth = 800;
    quint16 savedHeight = 600;
    quint16 timerHeight = 400;   // position of the clock area's splitter
    quint16 resultHeight = 650;  // position of the report pane's splitter
    bool startMaximized = true;

    // Written by a save in place of the saved bounds and StartMaximized.
    WindowState current;

    // The normal-state bounds read from the file.
    QRect savedBounds() const { return QRect(savedLeft, savedTop, savedWidth, savedHeight); }
};

// Where a window with these bounds opens, given the screens' available
// areas (the primary first): where it is when a piece of it at least
// MinVisiblePixels square (or all of a smaller window) lies on a screen;
// otherwise at the top-left corner of the primary screen, cut to its size.
// With no screens known, where it is.
inline constexpr int MinVisiblePixels = 40;
QRect placeOnScreen(const QRect &bounds, const QList<QRect> &screens);

}  // namespace tovo
