#include "scrambles/scramblesheet.h"

#include "settings/options.h"

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

namespace tovo {

QString kindOfEvent(const QString &event)
{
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

Sheet makeSheet(const SheetRequest &request)
{
    const QString kind = kindOfEvent(request.event);
    if (kind.isEmpty())
        return {{}, QStringLiteral("未知的项目“%1”：可用 222、333、444、555").arg(request.event)};
    if (request.count < 1 || request.count > MaxSheetCount)
        return {{}, QStringLiteral("打乱个数须在 1 到 %1 之间").arg(MaxSheetCount)};
    const IntRange lengths = Options::ScrambleLengthRange;
    if (request.length < lengths.min || request.length > lengths.max)
        return {{}, QStringLiteral("打乱步数须在 %1 到 %2 之间").arg(lengths.min).arg(lengths.max)};

    // Each scramble is drawn from a seed of its own, taken in order from
    // the sequence that the given seed (or a reading of the clock) starts.
    // A scramble depends on nothing else, so they are made on every core at
    // once and still come out the same for the same seed.
    std::mt19937_64 sequence(request.seed ? *request.seed : ScrambleGenerator::clockSeeds()());
    std::vector<std::uint64_t> scrambleSeeds(static_cast<std::size_t>(request.count));
    for (std::uint64_t &seed : scrambleSeeds)
        seed = static_cast<std::uint64_t>(sequence());
    std::vector<QString> texts(scrambleSeeds.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < texts.size(); i = next++) {
            ScrambleGenerator generator([seed = scrambleSeeds[i]] { return seed; });
            texts[i] = generator.newScramble(kind, request.length, request.mode);
        }
    };
    const std::size_t cores = std::max(std::thread::hardware_concurrency(), 1u);
    {
        std::vector<std::jthread> helpers;
        for (std::size_t i = 1; i < std::min(cores, texts.size()); ++i)
            helpers.emplace_back(work);
        work();
    }
    Sheet sheet;
    sheet.scrambles.reserve(request.count);
    for (QString &text : texts)
        sheet.scrambles.append(std::move(text));
    return sheet;
}

}  // namespace tovo
