#pragma once

#include <settings/options.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <vector>

class QCheckBox;

namespace tovo {

// A whole-number edit of a few digits. What the user types is held within
// the range once the edit is left; a value set from outside is shown as it
// is, even out of the range, until the user changes it.
class NumericEdit : public QLineEdit {
    Q_OBJECT

public:
    NumericEdit(const QString &name, int digits, IntRange range, QWidget *parent = nullptr);

    void setValue(int value);
    int value() const { return m_value; }

Q_SIGNALS:
    // The user typed a number; `value` is already held within the range.
    void valueEdited(int value);
    // The edit lost the keyboard focus.
    void left();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showValue();

    IntRange m_range;
    int m_value = 0;
};

// A group of check boxes, one per item, in order.
class CheckGroup : public QGroupBox {
    Q_OBJECT

public:
    CheckGroup(const QString &name, const QString &title, const QStringList &items, QWidget *parent = nullptr);

    int count() const { return static_cast<int>(m_items.size()); }
    QCheckBox *item(int index) const { return m_items.at(static_cast<std::size_t>(index)); }
    // Sets every item's state without reporting the changes.
    template <std::size_t N>
    void setStates(const std::array<bool, N> &states)
    {
        for (std::size_t i = 0; i < N && i < m_items.size(); ++i)
            setState(static_cast<int>(i), states[i]);
    }

Q_SIGNALS:
    void itemToggled(int index, bool checked);

private:
    void setState(int index, bool checked);

    std::vector<QCheckBox *> m_items;
};

// A drop-down list of colours, each with its swatch. A colour that is not
// in the list when it is set is added to it under its settings text.
class ColourList : public QComboBox {
    Q_OBJECT

public:
    explicit ColourList(const QString &name, QWidget *parent = nullptr);

    void setColour(quint32 colour);
    quint32 colour() const;

Q_SIGNALS:
    void colourChosen(quint32 colour);

private:
    void addColour(quint32 colour, const QString &name);
};

}  // namespace tovo
