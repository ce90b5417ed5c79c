#pragma once

#include "scrambles/scramble.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tovo {

// A sheet of scrambles as the command line asks for it: an event id (222,
// 333, 444 or 555), how many, which kind, the length of random-move
// scrambles, and a seed that makes the sheet repeatable.
struct SheetRequest {
    QString event;
    int count = 1;
    ScrambleMode mode = ScrambleMode::RandomMoves;
    int length = 25;
    std::optional<std::uint64_t> seed;
};

inline constexpr int MaxSheetCount = 100000;

// The cube kind of an event id; empty for an unknown id.
QString kindOfEvent(const QString &event);

struct Sheet {
    QStringList scrambles;
    QString error;  // set, and no scrambles, when the request is refused
};

// One scramble text per entry, in the program's form. Refuses an unknown
// event, a count outside 1..MaxSheetCount and a length outside the
// scramble length range, naming the fault.
Sheet makeSheet(const SheetRequest &request);

}  // namespace tovo
