/*
 * Supplies the default cube-kind list and the texts derived from the options' selected cube kind
 * and mode.
 */
#include "settings/options.h"

namespace tovo {

QStringList defaultCubeKinds()
{
    return {QStringLiteral("三阶"), QStringLiteral("二阶"), QStringLiteral("四阶"),
            QStringLiteral("五阶"), QStringLiteral("六阶"), QStringLiteral("七阶"),
            QStringLiteral("五魔方"), QStringLiteral("SQ1"), QStringLiteral("其它魔方"),
            QStringLiteral("8片魔板"), QStringLiteral("12片魔板"), QStringLiteral("飞叠杯")};
}

QString Options::selectedCubeKind() const
{
    // An index of -1 or one past the end of the list yields an empty text.
    if (cubeIndex < 0 || cubeIndex >= cubeKinds.size())
        return {};
    return cubeKinds.at(cubeIndex);
}

QString Options::modeText() const
{
    // Any mode other than Competition is captioned as practice.
    return mode == Mode::Competition ? QStringLiteral("比赛模式") : QStringLiteral("练习模式");
}

}  // namespace tovo
