#pragma once

#include <QFont>
#include <QStringList>

namespace tovo {

// The first installed family of the candidates, else the application font's.
QString pickFamily(const QStringList &candidates);

// Fonts in the roles the window gives them.
QFont uiFont(int pixelSize);        // Chinese captions and texts
QFont statusFont(int pixelSize);    // the timer's status word
QFont gradeFont(int pixelSize);     // the brush-like comment
QFont reportFont(int pixelSize);    // the report memo
QFont clockFont(const QString &family, int pointSize, bool bold);

}  // namespace tovo
