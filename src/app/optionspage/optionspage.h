#pragma once

#include <settings/options.h>

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QSpinBox;

namespace tovo {

class CheckGroup;
class ColourList;
class NumericEdit;

// The options page: every control edits the one options object directly,
// and refresh() shows what the object holds.
class OptionsPage : public QWidget {
    Q_OBJECT

public:
    OptionsPage(Options &options, QWidget *parent = nullptr);

    // Shows the options object's values in the controls.
    void refresh();
    // While attempts are recorded the mode cannot change.
    void setModeLocked(bool locked);

Q_SIGNALS:
    // The cube kind changed, or the scramble length or a POP/DNF edit was
    // left: the scramble is drawn again.
    void cubeChanged();
    // An item of the miscellaneous group changed.
    void otherChanged();
    // The practice or competition mode was chosen.
    void modeChanged();
    // The scramble picture was switched on or off.
    void scrambleImageChanged();
    void saveClicked();
    void loadClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildTiming();
    QWidget *buildDisplay();
    QWidget *buildPopDnf();
    QWidget *buildKeys();
    QSpinBox *spinEdit(const QString &name, IntRange range, const QString &accessibleName, QWidget *parent);

    Options &m_options;
    QComboBox *m_cubeKind = nullptr;
    QCheckBox *m_blind = nullptr;
    QSpinBox *m_roundSize = nullptr;
    NumericEdit *m_scrambleLength = nullptr;
    QCheckBox *m_randomState = nullptr;
    QCheckBox *m_wcaInspection = nullptr;
    QCheckBox *m_showScrambleImage = nullptr;
    QSpinBox *m_inspectionTime = nullptr;
    QFontComboBox *m_clockFont = nullptr;
    QSpinBox *m_clockFontSize = nullptr;
    QCheckBox *m_clockBold = nullptr;
    ColourList *m_clockColour = nullptr;
    QGroupBox *m_modeBox = nullptr;
    QButtonGroup *m_mode = nullptr;
    NumericEdit *m_maxPop = nullptr;
    QCheckBox *m_autoPop = nullptr;
    QCheckBox *m_autoDnf = nullptr;
    NumericEdit *m_dnfTime = nullptr;
    CheckGroup *m_resultOptions = nullptr;
    CheckGroup *m_otherOptions = nullptr;
    CheckGroup *m_keyOptions = nullptr;
};

}  // namespace tovo
