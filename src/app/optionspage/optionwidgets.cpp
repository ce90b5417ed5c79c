/*
 * Three option controls: a digits-only line edit that keeps a range-held whole number apart from
 * its text, a box of check boxes that report toggles by index, and a colour drop-down with painted
 * swatches. Each control reports only what the user does. NumericEdit emits only from textEdited,
 * which setText does not fire. CheckGroup and ColourList block their own signals while the options
 * object's values are shown in them.
 */
#include "optionwidgets.h"

#include "widgets/colors.h"

#include <settings/colourname.h>

#include <QCheckBox>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tovo {

NumericEdit::NumericEdit(const QString &name, int digits, IntRange range, QWidget *parent)
    : QLineEdit(parent), m_range(range), m_value(range.min)
{
    setObjectName(name);
    // The pattern lets through zero to `digits` decimal digits, so for 3 digits it is "\d{0,3}";
    // an empty text is accepted.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), this));
    setAlignment(Qt::AlignRight);
    // Room for one digit more than allowed, plus a fixed 14-pixel margin.
    setFixedWidth(fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('0'))) + 14);
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        bool ok = false;
        const int typed = text.toInt(&ok);
        // Empty text does not convert: the value taken stays, and the text is put right on Return
        // or when the edit is left.
        if (!ok)
            return;
        // The text keeps what was typed: with a range from 5 upward, typing "2" takes and reports
        // 5 while "2" stays shown.
        m_value = m_range.clamp(typed);
        Q_EMIT valueEdited(m_value);
    });
    connect(this, &QLineEdit::returnPressed, this, &NumericEdit::showValue);
    // Starts by showing the range's minimum.
    showValue();
}

void NumericEdit::setValue(int value)
{
    m_value = value;
    showValue();
}

void NumericEdit::showValue()
{
    const QString text = QString::number(m_value);
    // An equal text is left alone rather than set again.
    if (this->text() != text)
        setText(text);
}

void NumericEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A number typed out of range, or no number at all, gives way to the
    // value taken.
    showValue();
    // Sent after the display has been corrected, so listeners read the shown value.
    Q_EMIT left();
}

CheckGroup::CheckGroup(const QString &name, const QString &title, const QStringList &items, QWidget *parent)
    : QGroupBox(title, parent)
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(3);
    for (int i = 0; i < items.size(); ++i) {
        auto *box = new QCheckBox(items[i], this);
        // The items are named after the group plus their index: "keys0", "keys1", and so on.
        box->setObjectName(name + QString::number(i));
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, i](bool checked) { Q_EMIT itemToggled(i, checked); });
        m_items.push_back(box);
    }
    layout->addStretch(1);
}

void CheckGroup::setState(int index, bool checked)
{
    QCheckBox *box = item(index);
    // Blocking the box keeps toggled, and so itemToggled, from firing for a state set by the
    // program.
    const QSignalBlocker block(box);
    box->setChecked(checked);
}

namespace {

struct NamedColour {
    quint32 value;  // 0x00BBGGRR
    const char16_t *name;
};

// Values are in 0x00BBGGRR order, as the struct says.
constexpr std::array<NamedColour, 20> Colours{{
    {0x000000, u"黑色"},   {0x000080, u"栗色"},   {0x008000, u"绿色"},   {0x008080, u"橄榄色"},
    {0x800000, u"藏青色"}, {0x800080, u"紫色"},   {0x808000, u"蓝绿色"}, {0x808080, u"灰色"},
    {0xC0C0C0, u"银色"},   {0x0000FF, u"红色"},   {0x00FF00, u"酸橙色"}, {0x00FFFF, u"黄色"},
    {0xFF0000, u"蓝色"},   {0xFF00FF, u"紫红色"}, {0xFFFF00, u"水绿色"}, {0xFFFFFF, u"白色"},
    {0xC0DCC0, u"美元绿"}, {0xF0CAA6, u"天蓝色"}, {0xF0FBFF, u"乳白色"}, {0xA4A0A0, u"中灰色"},
}};

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // An invalid colour is drawn as white diagonal hatching.
    painter.setBrush(color.isValid() ? QBrush(color) : QBrush(Qt::white, Qt::BDiagPattern));
    // A 15 by 11 rectangle with a 1-pixel pen just fills the 16 by 12 pixmap.
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

}  // namespace

ColourList::ColourList(const QString &name, QWidget *parent) : QComboBox(parent)
{
    setObjectName(name);
    for (const NamedColour &c : Colours)
        addColour(c.value, QString::fromUtf16(c.name));
    // Nothing is selected until setColour is called.
    setCurrentIndex(-1);
    // activated fires only on a choice by the user, not on setCurrentIndex.
    connect(this, &QComboBox::activated, this, [this](int index) {
        Q_EMIT colourChosen(itemData(index).value<quint32>());
    });
}

void ColourList::addColour(quint32 colour, const QString &name)
{
    addItem(swatch(toQColor(colour)), name, QVariant::fromValue(colour));
}

void ColourList::setColour(quint32 colour)
{
    int index = findData(QVariant::fromValue(colour));
    if (index < 0) {
        // Appended under its settings text, so a later setColour with the same value finds it
        // instead of adding it again.
        addColour(colour, colourText(colour));
        index = count() - 1;
    }
    const QSignalBlocker block(this);
    setCurrentIndex(index);
}

quint32 ColourList::colour() const
{
    // With nothing selected the data is empty and converts to 0.
    return currentData().value<quint32>();
}

}  // namespace tovo
