#pragma once

#include "session/resultvalue.h"

#include <QString>

namespace tovo {

struct Options;

// An encouraging comment for a time. Only the first cube kind solved with
// the eyes open is graded; everything else gets the fixed comment.
QString gradeComment(ResultValue time, int cubeIndex, bool blind);
QString gradeComment(ResultValue time, const Options &options);

}  // namespace tovo
