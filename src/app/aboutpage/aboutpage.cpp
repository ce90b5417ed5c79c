/*
 * Builds the about page: a title strip over a plain-text box that always shows a vertical scroll
 * bar. The box holds one fixed text with usage instructions, features, notes, a list of changes
 * and thanks. That text is a compile-time UTF-16 constant, turned into a QString once when the
 * page is built. Object names come from the objectNames table. The constructor leaves the title
 * empty until setCaption fills it.
 */
#include "aboutpage.h"

#include "widgets/fonts.h"
#include "widgets/objectnames.h"
#include "widgets/titlestrip.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tovo {

namespace {

// The text of the about memo. Lines of the usage section begin with two
// ideographic spaces, as do the items of the other sections.
constexpr char16_t AboutText[] =
    u"拓沃魔方计时器　——　拓拓沃沃 制作\n"
    u"\n"
    u"一、使用说明：\n"
    u"\u3000\u3000按F1，F2，F3可以在说明、计时和选项三个页面间切换。\n"
    u"\u3000\u3000计时开始方式：\n"
    u"\u3000\u30001，同时按住左右CTRL，出现红色“Ready”，抬起任意CTRL键取消准备；待出现绿色的“Go”，后抬\n"
    u"起任意CTRL键开始计时。\n"
    u"\u3000\u30002，按住空格，出现红色“Ready”，抬起空格取消准备；待出现绿色的“Go”，后抬起空格开始计时。\n"
    u"\u3000\u3000计时结束方式：计时中同时按下左右CTRL或空格，计时结束；按下ESC取消计时。\n"
    u"\u3000\u3000观察倒计时方式：按W键开始，按ESC取消倒计时。\n"
    u"\u3000\u3000成绩处理方式：计时结束后，按空格或回车键提交成绩，按ESC取消本次成绩。\n"
    u"\n"
    u"二、程序特色：\n"
    u"\u3000\u30001，双手计时：像比赛用的计时器一样，双手按下准备，抬起一只手开始，双手落下停止；"
    u"开始和结束可以分别选用左右CTRL或空格。\n"
    u"\u3000\u30002，精确计时：计时以毫秒为单位，显示两位小数时只截去多余的位数，从不进位。\n"
    u"\u3000\u30003，一键复制：一轮或全部成绩的报告一键复制，直接贴到论坛或聊天窗口。\n"
    u"\u3000\u30004，打乱公式：每次计时前自动生成新的打乱公式，没有多余步骤，支持二阶到五阶魔方，步数可调。\n"
    u"\u3000\u30005，成绩评价：每次停表后按成绩给出一句评语，平均成绩也可以附上评价。\n"
    u"\u3000\u30006，专心计时：计时中可以把鼠标限制在窗口内，窗口也可以总在最前，不受其他程序打扰。\n"
    u"\u3000\u30007，成绩存档：成绩连同打乱公式和开始时间保存为文本文件，下次导入后接着练习。\n"
    u"\u3000\u30008，自动统计：每轮和全部成绩的最快、最慢、平均和稳定性随时算好，并画成走势图。\n"
    u"\u3000\u30009，随意调整：计时字体、字号、颜色和每轮次数都可以设置，各区域的大小可以拖动，并保存在配置文件里。\n"
    u"\u3000\u300010，两种模式：比赛模式每轮只允许一次POP/DNF，练习模式没有限制。\n"
    u"\n"
    u"三、关于作者\n"
    u"\u3000\u3000拓拓沃沃，一名普通的魔方爱好者。练习时总想要一个顺手的计时器：按键和比赛计时器一样，"
    u"成绩一目了然，报告随手就能贴出去，于是有了这个小程序。\n"
    u"\u3000\u3000它是业余时间写成的，难免有不足之处。用得顺手，就是对作者最好的鼓励。\n"
    u"\n"
    u"四、版本记录\n"
    u"\u3000\u30000.1版：第一个版本，双手计时和成绩列表。\n"
    u"\u3000\u30000.3版：加入打乱公式和成绩评价。\n"
    u"\u3000\u30000.5版：加入一轮和全部成绩的报告，可以复制到剪贴板。\n"
    u"\u3000\u30000.7版：加入稳定性、走势图和状态栏中的统计。\n"
    u"\u3000\u30000.9版：加入观察倒计时、自动DNF和计时中限制鼠标。\n"
    u"\u3000\u30001.0预览版：加入比赛模式、成绩的保存和导入、选项的保存和读取，以及可以拖动的界面布局。\n"
    u"\n"
    u"五、特别感谢\n"
    u"\u3000\u3000感谢每一位试用早期版本、指出问题和提出建议的朋友，"
    u"也感谢各地魔方群和魔方论坛的玩家们一直以来的支持与鼓励。\n";

}  // namespace

AboutPage::AboutPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QLatin1String(objectNames::AboutPage));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    // The strip starts with an empty caption; its label is kept so setCaption can change it later.
    auto *title = new TitleStrip(QLatin1String(objectNames::AboutTitle), QString(), this);
    m_aboutTitle = title->label();
    m_aboutText = new QPlainTextEdit(this);
    m_aboutText->setObjectName(QLatin1String(objectNames::AboutText));
    // The accessible name gives screen readers a label for the box, which has no visible caption
    // of its own.
    m_aboutText->setAccessibleName(QStringLiteral("说明"));
    m_aboutText->setFont(uiFont(15));
    m_aboutText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Editable, but what is typed here is not kept.
    m_aboutText->setPlainText(QString::fromUtf16(AboutText));

    auto *layout = new QVBoxLayout(this);
    // Zero margins and spacing put the strip flush against the text box and the page's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    // Stretch 1 gives the text box all the height the strip leaves.
    layout->addWidget(m_aboutText, 1);
}

void AboutPage::setCaption(const QString &caption)
{
    m_aboutTitle->setText(caption);
}

}  // namespace tovo
