#include "optionspage.h"

#include "widgets/colors.h"
#include "optionwidgets.h"
#include "widgets/titlestrip.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tovo {

namespace {

constexpr int GroupWidth = 220;

QCheckBox *checkBox(const QString &name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QLabel *label(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

// A row of widgets read left to right as one sentence.
QHBoxLayout *sentence(std::initializer_list<QWidget *> parts)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    for (QWidget *part : parts)
        row->addWidget(part);
    row->addStretch(1);
    return row;
}

QGroupBox *group(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setMinimumWidth(GroupWidth);
    return box;
}

}  // namespace

OptionsPage::OptionsPage(Options &options, QWidget *parent) : QWidget(parent), m_options(options)
{
    setObjectName(QStringLiteral("TabSheet2"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Cream);
    setPalette(p);

    auto *groups = new QGridLayout;
    groups->setHorizontalSpacing(12);
    groups->setVerticalSpacing(10);
    groups->addWidget(buildTiming(), 0, 0);
    groups->addWidget(buildDisplay(), 0, 1);
    groups->addWidget(buildPopDnf(), 0, 2);

    m_chgResult = new CheckGroup(
        QStringLiteral("chgResult"), QStringLiteral("成绩输出设置"),
        {QStringLiteral("成绩包含打乱步骤"), QStringLiteral("平均成绩包含评价"), QStringLiteral("平均成绩包含稳定性"),
         QStringLiteral("一轮后自动生成"), QStringLiteral("一行显示两个成绩"), QStringLiteral("成绩显示分钟"),
         QStringLiteral("显示开始时间"), QStringLiteral("显示总共耗时")},
        this);
    m_chgOther = new CheckGroup(QStringLiteral("chgOther"), QStringLiteral("杂项设置"),
                                {QStringLiteral("计时中限制鼠标移动"), QStringLiteral("自动保存配置"),
                                 QStringLiteral("自动保存历史记录"), QStringLiteral("总在最前"),
                                 QStringLiteral("计时中不允许退出")},
                                this);
    for (CheckGroup *g : {m_chgResult, m_chgOther})
        g->setMinimumWidth(GroupWidth);
    groups->addWidget(m_chgResult, 1, 0);
    groups->addWidget(m_chgOther, 1, 1);
    groups->addWidget(buildKeys(), 1, 2);
    groups->setColumnStretch(3, 1);
    groups->setRowStretch(2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TitleStrip(QStringLiteral("lbOptions"), QStringLiteral("拓沃魔方计时器选项设置"), this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 12);
    body->addLayout(groups, 1);
    layout->addLayout(body, 1);

    connect(m_chgResult, &CheckGroup::itemToggled, this,
            [this](int i, bool on) { m_options.result[static_cast<std::size_t>(i)] = on; });
    connect(m_chgOther, &CheckGroup::itemToggled, this, [this](int i, bool on) {
        m_options.other[static_cast<std::size_t>(i)] = on;
        Q_EMIT otherChanged();
    });
    refresh();
}

QSpinBox *OptionsPage::spinEdit(const QString &name, IntRange range, const QString &accessibleName,
                                QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(range.min, range.max);
    spin->setAccessibleName(accessibleName);
    // A typed number out of range is taken as the nearest end of the range.
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    return spin;
}

QWidget *OptionsPage::buildTiming()
{
    QGroupBox *box = group(QStringLiteral("计时设置"), this);
    m_cbCube = new QComboBox(box);
    m_cbCube->setObjectName(QStringLiteral("cbCube"));
    m_cbCube->setAccessibleName(QStringLiteral("魔方类型"));
    m_cbCube->setMinimumContentsLength(6);
    m_chbBlind = checkBox(QStringLiteral("chbBlind"), QStringLiteral("盲拧"), box);

    m_edRound = spinEdit(QStringLiteral("edRound"), Options::RoundRange, QStringLiteral("每轮次数"), box);
    m_edRnd = new NumericEdit(QStringLiteral("edRnd"), 2, Options::ScrambleLengthRange, box);
    m_edRnd->setAccessibleName(QStringLiteral("打乱步数"));
    m_edWatch = spinEdit(QStringLiteral("edWatch"), Options::WatchRange, QStringLiteral("观察倒计时秒数"), box);
    m_chbRandomState = checkBox(QStringLiteral("chbRandomState"), QStringLiteral("随机状态打乱"), box);
    m_chbShowScrambleImage = checkBox(QStringLiteral("chbShowScrambleImage"), QStringLiteral("显示打乱图"), box);
    // Its value changes by the arrows only.
    if (auto *text = m_edWatch->findChild<QLineEdit *>())
        text->setReadOnly(true);

    auto *layout = new QVBoxLayout(box);
    layout->addLayout(sentence({m_cbCube, m_chbBlind}));
    layout->addLayout(sentence({m_edRound, label(QStringLiteral("次为一轮"), box), label(QStringLiteral("打乱"), box),
                                m_edRnd, label(QStringLiteral("步"), box)}));
    layout->addLayout(sentence({label(QStringLiteral("观察倒计时"), box), m_edWatch, label(QStringLiteral("秒"), box)}));
    layout->addLayout(sentence({m_chbRandomState, m_chbShowScrambleImage}));
    layout->addStretch(1);

    connect(m_cbCube, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_options.cubeIndex = index;
        Q_EMIT cubeChanged();
    });
    connect(m_chbBlind, &QCheckBox::toggled, this, [this](bool on) { m_options.blind = on; });
    connect(m_edRound, &QSpinBox::valueChanged, this, [this](int value) { m_options.round = value; });
    connect(m_edRnd, &NumericEdit::valueEdited, this, [this](int value) { m_options.scrambleLength = value; });
    connect(m_edRnd, &NumericEdit::left, this, &OptionsPage::cubeChanged);
    connect(m_edWatch, &QSpinBox::valueChanged, this, [this](int value) { m_options.watchTime = value; });
    // The other kind of scramble is drawn at once, like another cube kind.
    connect(m_chbRandomState, &QCheckBox::toggled, this, [this](bool on) {
        m_options.randomState = on;
        Q_EMIT cubeChanged();
    });
    connect(m_chbShowScrambleImage, &QCheckBox::toggled, this, [this](bool on) {
        m_options.showScrambleImage = on;
        Q_EMIT scrambleImageChanged();
    });
    return box;
}

QWidget *OptionsPage::buildDisplay()
{
    QGroupBox *box = group(QStringLiteral("界面设置"), this);
    m_cbFont = new QFontComboBox(box);
    m_cbFont->setObjectName(QStringLiteral("cbFont"));
    m_cbFont->setAccessibleName(QStringLiteral("计时字体"));
    m_cbFont->setFontFilters(QFontComboBox::ScalableFonts);
    m_cbFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cbFont->setMinimumContentsLength(10);
    m_cbFont->setCurrentIndex(-1);
    m_edFontSize = spinEdit(QStringLiteral("edFontSize"), Options::FontSizeRange, QStringLiteral("字号"), box);
    m_chbBold = checkBox(QStringLiteral("chbBold"), QStringLiteral("粗体"), box);
    m_cbFontColor = new ColourList(QStringLiteral("cbFontColor"), box);
    m_cbFontColor->setAccessibleName(QStringLiteral("颜色"));
    m_cbStartColor = new ColourList(QStringLiteral("cbStartColor"), box);
    m_cbStopColor = new ColourList(QStringLiteral("cbStopColor"), box);

    auto *layout = new QGridLayout(box);
    layout->addWidget(label(QStringLiteral("计时字体"), box), 0, 0);
    layout->addWidget(m_cbFont, 0, 1);
    layout->addWidget(label(QStringLiteral("字号"), box), 1, 0);
    layout->addLayout(sentence({m_edFontSize, m_chbBold}), 1, 1);
    layout->addWidget(label(QStringLiteral("颜色"), box), 2, 0);
    layout->addWidget(m_cbFontColor, 2, 1);
    // The start and stop colours are kept in the settings but not offered.
    QLabel *startLabel = label(QStringLiteral("开始颜色"), box);
    QLabel *stopLabel = label(QStringLiteral("结束颜色"), box);
    layout->addWidget(startLabel, 3, 0);
    layout->addWidget(m_cbStartColor, 3, 1);
    layout->addWidget(stopLabel, 4, 0);
    layout->addWidget(m_cbStopColor, 4, 1);
    for (QWidget *hidden : std::initializer_list<QWidget *>{startLabel, m_cbStartColor, stopLabel, m_cbStopColor})
        hidden->hide();
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(5, 1);

    connect(m_cbFont, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_options.fontName = m_cbFont->itemText(index);
    });
    connect(m_edFontSize, &QSpinBox::valueChanged, this, [this](int value) { m_options.fontSize = value; });
    connect(m_chbBold, &QCheckBox::toggled, this, [this](bool on) { m_options.bold = on; });
    connect(m_cbFontColor, &ColourList::colourChosen, this, [this](quint32 c) { m_options.fontColor = c; });
    connect(m_cbStartColor, &ColourList::colourChosen, this, [this](quint32 c) { m_options.startColor = c; });
    connect(m_cbStopColor, &ColourList::colourChosen, this, [this](quint32 c) { m_options.stopColor = c; });
    return box;
}

QWidget *OptionsPage::buildPopDnf()
{
    QGroupBox *box = group(QStringLiteral("POP/DNF设置"), this);
    m_rgModeBox = new QGroupBox(box);
    m_rgModeBox->setObjectName(QStringLiteral("rgMode"));
    m_rgModeBox->setAccessibleName(QStringLiteral("模式"));
    m_rgModeBox->setToolTip(QStringLiteral("比赛模式下每轮只允许一次POP/DNF，练习模式没有限制"));
    auto *modeLayout = new QHBoxLayout(m_rgModeBox);
    m_rgMode = new QButtonGroup(this);
    const QStringList modes{QStringLiteral("练习模式"), QStringLiteral("比赛模式")};
    for (int i = 0; i < modes.size(); ++i) {
        auto *button = new QRadioButton(modes[i], m_rgModeBox);
        button->setObjectName(QStringLiteral("rgMode") + QString::number(i));
        m_rgMode->addButton(button, i);
        modeLayout->addWidget(button);
    }

    m_edMaxPop = new NumericEdit(QStringLiteral("edMaxPop"), 2, Options::MaxPopRange, box);
    m_edMaxPop->setAccessibleName(QStringLiteral("每轮允许POP/DNF次数"));
    m_chbAutoPop = checkBox(QStringLiteral("chbAutoPop"), QStringLiteral("计时中按ESC自动POP"), box);
    m_chbAutoDNF = checkBox(QStringLiteral("chbAutoDNF"), QStringLiteral("成绩超过"), box);
    m_chbAutoDNF->setAccessibleName(QStringLiteral("成绩超过设定秒数自动DNF"));
    m_edDNFTime = new NumericEdit(QStringLiteral("edDNFTime"), 3, Options::DnfTimeRange, box);
    m_edDNFTime->setAccessibleName(QStringLiteral("自动DNF秒数"));

    auto *layout = new QVBoxLayout(box);
    layout->addWidget(m_rgModeBox);
    layout->addLayout(sentence({label(QStringLiteral("每轮允许POP/DNF次数"), box), m_edMaxPop}));
    layout->addWidget(m_chbAutoPop);
    layout->addLayout(sentence({m_chbAutoDNF, m_edDNFTime, label(QStringLiteral("秒自动DNF"), box)}));
    layout->addStretch(1);

    connect(m_rgMode, &QButtonGroup::idClicked, this,
            [this](int id) {
                m_options.mode = id == 1 ? Mode::Competition : Mode::Practice;
                Q_EMIT modeChanged();
            });
    connect(m_edMaxPop, &NumericEdit::valueEdited, this, [this](int value) { m_options.maxPop = value; });
    connect(m_edMaxPop, &NumericEdit::left, this, &OptionsPage::cubeChanged);
    connect(m_chbAutoPop, &QCheckBox::toggled, this, [this](bool on) { m_options.autoPop = on; });
    connect(m_chbAutoDNF, &QCheckBox::toggled, this, [this](bool on) { m_options.autoDnf = on; });
    connect(m_edDNFTime, &NumericEdit::valueEdited, this, [this](int value) { m_options.dnfTime = value; });
    connect(m_edDNFTime, &NumericEdit::left, this, &OptionsPage::cubeChanged);
    return box;
}

QWidget *OptionsPage::buildKeys()
{
    auto *column = new QWidget(this);
    m_chgKey = new CheckGroup(QStringLiteral("chgKey"), QStringLiteral("按键设置"),
                              {QStringLiteral("左右CTRL开始"), QStringLiteral("空格开始"),
                               QStringLiteral("左右CTRL结束"), QStringLiteral("空格结束")},
                              column);
    m_chgKey->setMinimumWidth(GroupWidth);
    auto *save = new QPushButton(QStringLiteral("保存"), column);
    save->setObjectName(QStringLiteral("RzButton2"));
    auto *load = new QPushButton(QStringLiteral("读取"), column);
    load->setObjectName(QStringLiteral("RzButton1"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(load);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chgKey, 1);
    layout->addLayout(buttons);

    connect(m_chgKey, &CheckGroup::itemToggled, this,
            [this](int i, bool on) { m_options.keys[static_cast<std::size_t>(i)] = on; });
    connect(save, &QPushButton::clicked, this, &OptionsPage::saveClicked);
    connect(load, &QPushButton::clicked, this, &OptionsPage::loadClicked);
    return column;
}

void OptionsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Options change elsewhere too: the key panes, the clock splitter.
    refresh();
}

void OptionsPage::refresh()
{
    const QSignalBlocker blockCube(m_cbCube);
    m_cbCube->clear();
    m_cbCube->addItems(m_options.cubeKinds);
    m_cbCube->setCurrentIndex(m_options.cubeIndex);

    const QSignalBlocker blockBlind(m_chbBlind);
    m_chbBlind->setChecked(m_options.blind);
    const QSignalBlocker blockRandomState(m_chbRandomState);
    m_chbRandomState->setChecked(m_options.randomState);
    const QSignalBlocker blockScrambleImage(m_chbShowScrambleImage);
    m_chbShowScrambleImage->setChecked(m_options.showScrambleImage);
    // Spin edits hold their values within their ranges, and so does the
    // options object after showing them.
    for (auto [spin, value] : {std::pair{m_edRound, &m_options.round}, std::pair{m_edWatch, &m_options.watchTime},
                               std::pair{m_edFontSize, &m_options.fontSize}}) {
        const QSignalBlocker block(spin);
        spin->setValue(*value);
        *value = spin->value();
    }
    m_edRnd->setValue(m_options.scrambleLength);
    m_edMaxPop->setValue(m_options.maxPop);
    m_edDNFTime->setValue(m_options.dnfTime);

    // A font that is not installed is shown as no selection; the setting
    // keeps its name.
    const QSignalBlocker blockFont(m_cbFont);
    m_cbFont->setCurrentIndex(m_options.fontName.isEmpty()
                                  ? -1
                                  : m_cbFont->findText(m_options.fontName, Qt::MatchFixedString));
    const QSignalBlocker blockBold(m_chbBold);
    m_chbBold->setChecked(m_options.bold);
    m_cbFontColor->setColour(m_options.fontColor);
    m_cbStartColor->setColour(m_options.startColor);
    m_cbStopColor->setColour(m_options.stopColor);

    if (QAbstractButton *button = m_rgMode->button(static_cast<int>(m_options.mode)))
        button->setChecked(true);
    const QSignalBlocker blockAutoPop(m_chbAutoPop);
    m_chbAutoPop->setChecked(m_options.autoPop);
    const QSignalBlocker blockAutoDnf(m_chbAutoDNF);
    m_chbAutoDNF->setChecked(m_options.autoDnf);

    m_chgResult->setStates(m_options.result);
    m_chgOther->setStates(m_options.other);
    m_chgKey->setStates(m_options.keys);
}

void OptionsPage::setModeLocked(bool locked)
{
    m_rgModeBox->setEnabled(!locked);
}

}  // namespace tovo
