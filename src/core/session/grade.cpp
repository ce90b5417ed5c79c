/*
 * Picks an encouraging comment for a time by its band of whole seconds, with a varied comment for
 * the 11 to 59 second band.
 */
#include "session/grade.h"

#include "settings/options.h"

#include <array>

namespace tovo {

namespace {

// Chosen by the time in milliseconds modulo 14. For example, 12345 ms gives 12345 % 14 = 11, which
// picks the twelfth entry.
constexpr std::array<const char16_t *, 14> VariedComments{
    u"融会贯通啊！", u"驾轻就熟啊！", u"滚瓜烂熟啊！", u"登堂入室啊！", u"炉火纯青啊！",
    u"出类拔萃啊！", u"百里挑一啊！", u"了然於胸啊！", u"鹤立鸡群啊！", u"非比寻常啊！",
    u"举世无双啊！", u"登峰造极啊！", u"无与伦比啊！", u"万里挑一啊！"};

constexpr char16_t FixedComment[] = u"再接再厉啊！";

}  // namespace

QString gradeComment(ResultValue time, int cubeIndex, bool blind)
{
    if (cubeIndex > 0 || blind)
        return QString::fromUtf16(FixedComment);

    // Integer division drops the milliseconds, so 59999 ms counts as 59 seconds and still falls in
    // the varied band.
    const ResultValue seconds = time / 1000;
    const char16_t *text = nullptr;
    // The bands are inclusive on whole seconds. For example, 10999 ms is 10 seconds and falls in
    // the second band, while 11000 ms reaches the varied comments.
    if (seconds <= 6)
        text = u"宇宙第一啊！";
    else if (seconds <= 10)
        text = u"旷世奇才啊！";
    else if (seconds <= 59)
        text = VariedComments[time % 14];
    else if (seconds <= 89)
        text = u"明日之星啊！";
    else if (seconds <= 119)
        text = FixedComment;
    else if (seconds <= 149)
        text = u"很有希望啊！";
    else if (seconds <= 179)
        text = u"继续加油啊！";
    else
        text = u"不要灰心啊！";
    return QString::fromUtf16(text);
}

QString gradeComment(ResultValue time, const Options &options)
{
    return gradeComment(time, options.cubeIndex, options.blind);
}

}  // namespace tovo
