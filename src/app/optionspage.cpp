/*
 * A small options page with a cube-kind list, a round-size spin box and two practice/competition
 * radio buttons, each of which writes straight into the shared Options object. refresh copies the
 * object into the controls with signals blocked, so showing values never writes back through the
 * handlers and never emits cubeChanged. Only a user's choice of cube kind emits that signal.
 */
#include "optionspage.h"

#include "colors.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tovo {

OptionsPage::OptionsPage(Options &options, QWidget *parent) : QWidget(parent), m_options(options)
{
    setObjectName(QStringLiteral("TabSheet2"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Cream);
    setPalette(p);

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("拓沃魔方计时器选项设置"), this);
    QFont titleFont = title->font();
    titleFont.setPixelSize(21);
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto *timing = new QGroupBox(QStringLiteral("计时设置"), this);
    auto *timingLayout = new QHBoxLayout(timing);
    m_cbCube = new QComboBox(timing);
    m_cbCube->setObjectName(QStringLiteral("cbCube"));
    m_edRound = new QSpinBox(timing);
    m_edRound->setObjectName(QStringLiteral("edRound"));
    // The spin box keeps the round size within RoundRange.
    m_edRound->setRange(Options::RoundRange.min, Options::RoundRange.max);
    timingLayout->addWidget(m_cbCube);
    timingLayout->addWidget(m_edRound);
    timingLayout->addWidget(new QLabel(QStringLiteral("次为一轮"), timing));
    timingLayout->addStretch(1);
    layout->addWidget(timing);

    m_rgModeBox = new QGroupBox(QStringLiteral("POP/DNF设置"), this);
    m_rgModeBox->setObjectName(QStringLiteral("rgMode"));
    m_rgModeBox->setToolTip(QStringLiteral("比赛模式下每轮只允许一次POP/DNF，练习模式没有限制"));
    auto *modeLayout = new QHBoxLayout(m_rgModeBox);
    m_rgMode = new QButtonGroup(this);
    const QStringList modes{QStringLiteral("练习模式"), QStringLiteral("比赛模式")};
    for (int i = 0; i < modes.size(); ++i) {
        auto *button = new QRadioButton(modes[i], m_rgModeBox);
        // The button ids 0 and 1 equal the integer values that refresh casts from the mode. The
        // handler below reads id 1 as Competition and any other id as Practice.
        m_rgMode->addButton(button, i);
        modeLayout->addWidget(button);
    }
    layout->addWidget(m_rgModeBox);
    layout->addStretch(1);

    connect(m_cbCube, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The options object takes the combo index as it is, which is -1 when the list is empty.
        m_options.cubeIndex = index;
        Q_EMIT cubeChanged();
    });
    connect(m_edRound, &QSpinBox::valueChanged, this, [this](int value) { m_options.round = value; });
    connect(m_rgMode, &QButtonGroup::idClicked, this,
            [this](int id) { m_options.mode = id == 1 ? Mode::Competition : Mode::Practice; });
    refresh();
}

void OptionsPage::refresh()
{
    const QSignalBlocker blockCube(m_cbCube);
    m_cbCube->clear();
    m_cbCube->addItems(m_options.cubeKinds);
    m_cbCube->setCurrentIndex(m_options.cubeIndex);
    const QSignalBlocker blockRound(m_edRound);
    m_edRound->setValue(m_options.round);
    // QSpinBox::setValue clamps the value into its range, so a round size above the maximum
    // becomes the maximum in both the box and the object.
    m_options.round = m_edRound->value();
    // A mode value that matches no button leaves whichever button was checked before.
    if (QAbstractButton *button = m_rgMode->button(static_cast<int>(m_options.mode)))
        button->setChecked(true);
}

void OptionsPage::setModeLocked(bool locked)
{
    // The whole group box is disabled, so neither radio button can be clicked.
    m_rgModeBox->setEnabled(!locked);
}

}  // namespace tovo
