/*
 * Builds the full options page as a grid of groups: timing, display and POP/DNF in the first row,
 * and the result, miscellaneous and key check groups in the second. Each control writes its value
 * straight into the shared Options object as the user edits it. Edits that affect the scramble
 * emit cubeChanged, and the miscellaneous checks, mode clicks and scramble-image toggles emit
 * otherChanged, modeChanged and scrambleImageChanged for other code to act on. refresh pushes the
 * object's values back into the controls, blocking the signals of the combo boxes, check boxes and
 * spin boxes, and it runs on every show because the same object is also edited outside this page.
 */
#include "optionspage.h"

#include "optionwidgets.h"
#include "widgets/colors.h"
#include "widgets/objectnames.h"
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

// Every group box and check group on the page gets this minimum width.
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
    // The trailing stretch keeps the parts of a row packed to the left.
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
    setObjectName(QLatin1String(objectNames::OptionsPage));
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

    // The order of the captions gives the item indexes that the toggle handler below uses into
    // m_options.result, so moving a caption here changes which setting it edits.
    m_resultOptions = new CheckGroup(
        QLatin1String(objectNames::ResultOptions), QStringLiteral("成绩输出设置"),
        {QStringLiteral("成绩包含打乱步骤"), QStringLiteral("平均成绩包含评价"), QStringLiteral("平均成绩包含稳定性"),
         QStringLiteral("一轮后自动生成"), QStringLiteral("一行显示两个成绩"), QStringLiteral("成绩显示分钟"),
         QStringLiteral("显示开始时间"), QStringLiteral("显示总共耗时")},
        this);
    // The miscellaneous captions index m_options.other in the same way, and each toggle of one of
    // them also emits otherChanged.
    m_otherOptions = new CheckGroup(QLatin1String(objectNames::OtherOptions), QStringLiteral("杂项设置"),
                                {QStringLiteral("计时中限制鼠标移动"), QStringLiteral("自动保存配置"),
                                 QStringLiteral("自动保存历史记录"), QStringLiteral("总在最前"),
                                 QStringLiteral("计时中不允许退出")},
                                this);
    for (CheckGroup *g : {m_resultOptions, m_otherOptions})
        g->setMinimumWidth(GroupWidth);
    groups->addWidget(m_resultOptions, 1, 0);
    groups->addWidget(m_otherOptions, 1, 1);
    groups->addWidget(buildKeys(), 1, 2);
    // The empty fourth column and third row take all the spare space, which keeps the groups at
    // their own size in the top-left corner.
    groups->setColumnStretch(3, 1);
    groups->setRowStretch(2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TitleStrip(QLatin1String(objectNames::OptionsTitle), QStringLiteral("拓沃魔方计时器选项设置"), this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 12);
    body->addLayout(groups, 1);
    layout->addLayout(body, 1);

    connect(m_resultOptions, &CheckGroup::itemToggled, this,
            [this](int i, bool on) { m_options.result[static_cast<std::size_t>(i)] = on; });
    connect(m_otherOptions, &CheckGroup::itemToggled, this, [this](int i, bool on) {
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
    m_cubeKind = new QComboBox(box);
    m_cubeKind->setObjectName(QLatin1String(objectNames::CubeKind));
    m_cubeKind->setAccessibleName(QStringLiteral("魔方类型"));
    m_cubeKind->setMinimumContentsLength(6);
    // The blind check is stored in the options object only and emits no signal.
    m_blind = checkBox(QLatin1String(objectNames::Blind), QStringLiteral("盲拧"), box);

    m_roundSize = spinEdit(QLatin1String(objectNames::RoundSize), Options::RoundRange, QStringLiteral("每轮次数"), box);
    // The scramble length edit uses Options::ScrambleLengthRange as its range.
    m_scrambleLength = new NumericEdit(QLatin1String(objectNames::ScrambleLength), 2, Options::ScrambleLengthRange, box);
    m_scrambleLength->setAccessibleName(QStringLiteral("打乱步数"));
    m_inspectionTime = spinEdit(QLatin1String(objectNames::InspectionTime), Options::WatchRange, QStringLiteral("观察倒计时秒数"), box);
    m_wcaInspection = checkBox(QLatin1String(objectNames::WcaInspection), QStringLiteral("按WCA规则判罚观察超时"), box);
    m_wcaInspection->setToolTip(
        QStringLiteral("观察倒计时结束后2秒内开始计时罚加2秒，再晚判DNF；观察到8秒和12秒时提示音"));
    m_randomState = checkBox(QLatin1String(objectNames::RandomState), QStringLiteral("随机状态打乱"), box);
    m_showScrambleImage = checkBox(QLatin1String(objectNames::ShowScrambleImage), QStringLiteral("显示打乱图"), box);
    // Its value changes by the arrows only.
    if (auto *text = m_inspectionTime->findChild<QLineEdit *>())
        text->setReadOnly(true);

    auto *layout = new QVBoxLayout(box);
    layout->addLayout(sentence({m_cubeKind, m_blind}));
    layout->addLayout(sentence({m_roundSize, label(QStringLiteral("次为一轮"), box), label(QStringLiteral("打乱"), box),
                                m_scrambleLength, label(QStringLiteral("步"), box)}));
    layout->addLayout(sentence({label(QStringLiteral("观察倒计时"), box), m_inspectionTime, label(QStringLiteral("秒"), box)}));
    layout->addLayout(sentence({m_wcaInspection}));
    layout->addLayout(sentence({m_randomState, m_showScrambleImage}));
    layout->addStretch(1);

    connect(m_wcaInspection, &QCheckBox::toggled, this, [this](bool on) { m_options.wcaInspection = on; });
    connect(m_cubeKind, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_options.cubeIndex = index;
        // A new cube kind needs a new scramble, so the change is signalled at once.
        Q_EMIT cubeChanged();
    });
    connect(m_blind, &QCheckBox::toggled, this, [this](bool on) { m_options.blind = on; });
    connect(m_roundSize, &QSpinBox::valueChanged, this, [this](int value) { m_options.round = value; });
    // The scramble length is stored on every edit, but a new scramble is requested only when the
    // edit emits left.
    connect(m_scrambleLength, &NumericEdit::valueEdited, this, [this](int value) { m_options.scrambleLength = value; });
    connect(m_scrambleLength, &NumericEdit::left, this, &OptionsPage::cubeChanged);
    connect(m_inspectionTime, &QSpinBox::valueChanged, this, [this](int value) { m_options.watchTime = value; });
    // The other kind of scramble is drawn at once, like another cube kind.
    connect(m_randomState, &QCheckBox::toggled, this, [this](bool on) {
        m_options.randomState = on;
        Q_EMIT cubeChanged();
    });
    connect(m_showScrambleImage, &QCheckBox::toggled, this, [this](bool on) {
        m_options.showScrambleImage = on;
        Q_EMIT scrambleImageChanged();
    });
    return box;
}

QWidget *OptionsPage::buildDisplay()
{
    QGroupBox *box = group(QStringLiteral("界面设置"), this);
    m_clockFont = new QFontComboBox(box);
    m_clockFont->setObjectName(QLatin1String(objectNames::ClockFont));
    m_clockFont->setAccessibleName(QStringLiteral("计时字体"));
    m_clockFont->setFontFilters(QFontComboBox::ScalableFonts);
    m_clockFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_clockFont->setMinimumContentsLength(10);
    // The font list starts with no selection until refresh picks the stored font.
    m_clockFont->setCurrentIndex(-1);
    m_clockFontSize = spinEdit(QLatin1String(objectNames::ClockFontSize), Options::FontSizeRange, QStringLiteral("字号"), box);
    m_clockBold = checkBox(QLatin1String(objectNames::ClockBold), QStringLiteral("粗体"), box);
    m_clockColour = new ColourList(QLatin1String(objectNames::ClockColour), box);
    m_clockColour->setAccessibleName(QStringLiteral("颜色"));

    auto *layout = new QGridLayout(box);
    layout->addWidget(label(QStringLiteral("计时字体"), box), 0, 0);
    layout->addWidget(m_clockFont, 0, 1);
    layout->addWidget(label(QStringLiteral("字号"), box), 1, 0);
    layout->addLayout(sentence({m_clockFontSize, m_clockBold}), 1, 1);
    layout->addWidget(label(QStringLiteral("颜色"), box), 2, 0);
    layout->addWidget(m_clockColour, 2, 1);
    // The start and stop colours are kept in the settings but not offered.
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);

    connect(m_clockFont, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A cleared selection, with index -1, writes nothing, so the stored font name survives.
        if (index >= 0)
            m_options.fontName = m_clockFont->itemText(index);
    });
    connect(m_clockFontSize, &QSpinBox::valueChanged, this, [this](int value) { m_options.fontSize = value; });
    connect(m_clockBold, &QCheckBox::toggled, this, [this](bool on) { m_options.bold = on; });
    // The chosen colour is stored as the quint32 value that ColourList emits.
    connect(m_clockColour, &ColourList::colourChosen, this, [this](quint32 c) { m_options.fontColor = c; });
    return box;
}

QWidget *OptionsPage::buildPopDnf()
{
    QGroupBox *box = group(QStringLiteral("POP/DNF设置"), this);
    // The mode radios sit in an untitled inner box so that setModeLocked can disable them without
    // disabling the rest of the POP/DNF group.
    m_modeBox = new QGroupBox(box);
    m_modeBox->setObjectName(QLatin1String(objectNames::Mode));
    m_modeBox->setAccessibleName(QStringLiteral("模式"));
    m_modeBox->setToolTip(QStringLiteral("比赛模式下每轮只允许一次POP/DNF，练习模式没有限制"));
    auto *modeLayout = new QHBoxLayout(m_modeBox);
    m_mode = new QButtonGroup(this);
    const QStringList modes{QStringLiteral("练习模式"), QStringLiteral("比赛模式")};
    for (int i = 0; i < modes.size(); ++i) {
        auto *button = new QRadioButton(modes[i], m_modeBox);
        // Each button's object name is the Mode name followed by its id, 0 or 1.
        button->setObjectName(QLatin1String(objectNames::Mode) + QString::number(i));
        m_mode->addButton(button, i);
        modeLayout->addWidget(button);
    }

    m_maxPop = new NumericEdit(QLatin1String(objectNames::MaxPop), 2, Options::MaxPopRange, box);
    m_maxPop->setAccessibleName(QStringLiteral("每轮允许POP/DNF次数"));
    m_autoPop = checkBox(QLatin1String(objectNames::AutoPop), QStringLiteral("计时中按ESC自动POP"), box);
    m_autoDnf = checkBox(QLatin1String(objectNames::AutoDnf), QStringLiteral("成绩超过"), box);
    m_autoDnf->setAccessibleName(QStringLiteral("成绩超过设定秒数自动DNF"));
    m_dnfTime = new NumericEdit(QLatin1String(objectNames::DnfTime), 3, Options::DnfTimeRange, box);
    m_dnfTime->setAccessibleName(QStringLiteral("自动DNF秒数"));

    auto *layout = new QVBoxLayout(box);
    layout->addWidget(m_modeBox);
    layout->addLayout(sentence({label(QStringLiteral("每轮允许POP/DNF次数"), box), m_maxPop}));
    layout->addWidget(m_autoPop);
    layout->addLayout(sentence({m_autoDnf, m_dnfTime, label(QStringLiteral("秒自动DNF"), box)}));
    layout->addStretch(1);

    connect(m_mode, &QButtonGroup::idClicked, this,
            [this](int id) {
                // The same id mapping as refresh's cast applies: 1 is Competition and 0 is
                // Practice.
                m_options.mode = id == 1 ? Mode::Competition : Mode::Practice;
                Q_EMIT modeChanged();
            });
    connect(m_maxPop, &NumericEdit::valueEdited, this, [this](int value) { m_options.maxPop = value; });
    // As with the scramble length, the allowed POP/DNF count and the DNF time are stored on each
    // edit and signal cubeChanged only when their edits emit left.
    connect(m_maxPop, &NumericEdit::left, this, &OptionsPage::cubeChanged);
    connect(m_autoPop, &QCheckBox::toggled, this, [this](bool on) { m_options.autoPop = on; });
    connect(m_autoDnf, &QCheckBox::toggled, this, [this](bool on) { m_options.autoDnf = on; });
    connect(m_dnfTime, &NumericEdit::valueEdited, this, [this](int value) { m_options.dnfTime = value; });
    connect(m_dnfTime, &NumericEdit::left, this, &OptionsPage::cubeChanged);
    return box;
}

QWidget *OptionsPage::buildKeys()
{
    auto *column = new QWidget(this);
    // The captions' order gives the indexes into m_options.keys used by the toggle handler below.
    m_keyOptions = new CheckGroup(QLatin1String(objectNames::KeyOptions), QStringLiteral("按键设置"),
                              {QStringLiteral("左右CTRL开始"), QStringLiteral("空格开始"),
                               QStringLiteral("左右CTRL结束"), QStringLiteral("空格结束")},
                              column);
    m_keyOptions->setMinimumWidth(GroupWidth);
    auto *save = new QPushButton(QStringLiteral("保存"), column);
    save->setObjectName(QLatin1String(objectNames::SaveSettingsButton));
    auto *load = new QPushButton(QStringLiteral("读取"), column);
    load->setObjectName(QLatin1String(objectNames::LoadSettingsButton));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(load);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_keyOptions, 1);
    layout->addLayout(buttons);

    connect(m_keyOptions, &CheckGroup::itemToggled, this,
            [this](int i, bool on) { m_options.keys[static_cast<std::size_t>(i)] = on; });
    // The save and load buttons only re-emit their clicks, and the page itself reads and writes no
    // file.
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
    const QSignalBlocker blockCube(m_cubeKind);
    m_cubeKind->clear();
    m_cubeKind->addItems(m_options.cubeKinds);
    // A cube index of -1 leaves the rebuilt list with no selection.
    m_cubeKind->setCurrentIndex(m_options.cubeIndex);

    const QSignalBlocker blockBlind(m_blind);
    m_blind->setChecked(m_options.blind);
    const QSignalBlocker blockWcaInspection(m_wcaInspection);
    m_wcaInspection->setChecked(m_options.wcaInspection);
    const QSignalBlocker blockRandomState(m_randomState);
    m_randomState->setChecked(m_options.randomState);
    const QSignalBlocker blockScrambleImage(m_showScrambleImage);
    m_showScrambleImage->setChecked(m_options.showScrambleImage);
    // Spin edits hold their values within their ranges, and so does the
    // options object after showing them.
    for (auto [spin, value] : {std::pair{m_roundSize, &m_options.round}, std::pair{m_inspectionTime, &m_options.watchTime},
                               std::pair{m_clockFontSize, &m_options.fontSize}}) {
        const QSignalBlocker block(spin);
        // For example, a font size above FontSizeRange's maximum is shown as the maximum and
        // written back to the options object as the maximum.
        spin->setValue(*value);
        *value = spin->value();
    }
    m_scrambleLength->setValue(m_options.scrambleLength);
    m_maxPop->setValue(m_options.maxPop);
    m_dnfTime->setValue(m_options.dnfTime);

    // A font that is not installed is shown as no selection; the setting
    // keeps its name.
    const QSignalBlocker blockFont(m_clockFont);
    // MatchFixedString compares without case, so a stored "arial" still finds "Arial". A name that
    // is not in the list gives -1, which means no selection.
    m_clockFont->setCurrentIndex(m_options.fontName.isEmpty()
                                  ? -1
                                  : m_clockFont->findText(m_options.fontName, Qt::MatchFixedString));
    const QSignalBlocker blockBold(m_clockBold);
    m_clockBold->setChecked(m_options.bold);
    m_clockColour->setColour(m_options.fontColor);

    // setChecked does not emit idClicked, so this line needs no signal blocker.
    if (QAbstractButton *button = m_mode->button(static_cast<int>(m_options.mode)))
        button->setChecked(true);
    const QSignalBlocker blockAutoPop(m_autoPop);
    m_autoPop->setChecked(m_options.autoPop);
    const QSignalBlocker blockAutoDnf(m_autoDnf);
    m_autoDnf->setChecked(m_options.autoDnf);

    // Each check group receives the whole array that its toggles write into.
    m_resultOptions->setStates(m_options.result);
    m_otherOptions->setStates(m_options.other);
    m_keyOptions->setStates(m_options.keys);
}

void OptionsPage::setModeLocked(bool locked)
{
    // Only the two mode radios are locked; the POP/DNF count, auto-POP and auto-DNF settings stay
    // editable.
    m_modeBox->setEnabled(!locked);
}

}  // namespace tovo
