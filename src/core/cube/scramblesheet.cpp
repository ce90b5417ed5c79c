/*
 * Checks a request for a sheet of scrambles and fills the sheet. KindOfEvent maps an event code to
 * the kind name passed to the generator, and an empty name marks an unknown code. MakeSheet checks
 * the event, then the count, then the length, and returns the first failure as a message with no
 * scrambles.
 */
#include "cube/scramblesheet.h"

#include "settings/options.h"

#include <random>

namespace tovo {

QString KindOfEvent(const QString &event)
{
    // Codes are matched exactly and case-sensitively.
    if (event == u"222")
        return QStringLiteral("二阶");
    if (event == u"333")
        return QStringLiteral("三阶");
    if (event == u"444")
        return QStringLiteral("四阶");
    if (event == u"555")
        return QStringLiteral("五阶");
    return {};
}

Sheet MakeSheet(const SheetRequest &request)
{
    const QString kind = KindOfEvent(request.event);
    if (kind.isEmpty())
        return {{}, QStringLiteral("未知的项目“%1”：可用 222、333、444、555").arg(request.event)};
    // Both bounds are inclusive.
    if (request.count < 1 || request.count > MaxSheetCount)
        return {{}, QStringLiteral("打乱个数须在 1 到 %1 之间").arg(MaxSheetCount)};
    const IntRange lengths = Options::ScrambleLengthRange;
    // The length must lie within the options' range, both ends included.
    if (request.length < lengths.min || request.length > lengths.max)
        return {{}, QStringLiteral("打乱步数须在 %1 到 %2 之间").arg(lengths.min).arg(lengths.max)};

    // A given seed starts a sequence of seeds, one for each scramble.
    ScrambleGenerator generator = request.seed
                                      ? ScrambleGenerator([seeds = std::mt19937_64(*request.seed)]() mutable {
                                            // The lambda owns its engine and is mutable because
                                            // each call advances it, so one seed always yields the
                                            // same values in the same order.
                                            return static_cast<std::uint64_t>(seeds());
                                        })
                                      : ScrambleGenerator();
    Sheet sheet;
    sheet.scrambles.reserve(request.count);
    // NewScramble is called once per scramble, in order, with the same kind, length and mode.
    for (int i = 0; i < request.count; ++i)
        sheet.scrambles.append(generator.NewScramble(kind, request.length, request.mode));
    return sheet;
}

}  // namespace tovo
