/*
 * Builds a white about page: a bold title label at uiFont size 21 over a plain-text box, at uiFont
 * size 15, of usage instructions. setCaption sets the title afterwards.
 */
#include "aboutpage.h"

#include "fonts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tovo {

AboutPage::AboutPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet3"));
    // An auto-filled background with a white Window colour keeps the page white whatever the style
    // paints.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto *layout = new QVBoxLayout(this);
    m_lbAbout = new QLabel(this);
    m_lbAbout->setObjectName(QStringLiteral("lbAbout"));
    QFont titleFont = uiFont(21);
    titleFont.setBold(true);
    m_lbAbout->setFont(titleFont);
    m_mmAbout = new QPlainTextEdit(this);
    m_mmAbout->setObjectName(QStringLiteral("mmAbout"));
    m_mmAbout->setFont(uiFont(15));
    m_mmAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Two ideographic spaces indent each instruction; the line that wraps mid-sentence continues
    // without them.
    const QString indent = QStringLiteral("\u3000\u3000");
    m_mmAbout->setPlainText(
        QStringLiteral("拓沃魔方计时器\n\n一、使用说明：\n") + indent
        + QStringLiteral("按F1，F2，F3可以在说明、计时和选项三个页面间切换。\n") + indent
        + QStringLiteral("计时开始方式：\n") + indent
        + QStringLiteral("1，同时按住左右CTRL，出现红色“Ready”，抬起任意CTRL键取消准备；待出现绿色的“Go”，后抬\n")
        + QStringLiteral("起任意CTRL键开始计时。\n") + indent
        + QStringLiteral("2，按住空格，出现红色“Ready”，抬起空格取消准备；待出现绿色的“Go”，后抬起空格开始计时。\n")
        + indent + QStringLiteral("计时结束方式：计时中同时按下左右CTRL或空格，计时结束；按下ESC取消计时。\n") + indent
        + QStringLiteral("观察倒计时方式：按W键开始，按ESC取消倒计时。\n") + indent
        + QStringLiteral("成绩处理方式：计时结束后，按空格或回车键提交成绩，按ESC取消本次成绩。\n"));
    layout->addWidget(m_lbAbout);
    layout->addWidget(m_mmAbout, 1);
}

void AboutPage::setCaption(const QString &caption)
{
    m_lbAbout->setText(caption);
}

}  // namespace tovo
