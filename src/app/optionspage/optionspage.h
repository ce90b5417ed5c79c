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
    QComboBox *m_cbCube = nullptr;
    QCheckBox *m_chbBlind = nullptr;
    QSpinBox *m_edRound = nullptr;
    NumericEdit *m_edRnd = nullptr;
    QCheckBox *m_chbRandomState = nullptr;
    QCheckBox *m_chbShowScrambleImage = nullptr;
    QSpinBox *m_edWatch = nullptr;
    QFontComboBox *m_cbFont = nullptr;
    QSpinBox *m_edFontSize = nullptr;
    QCheckBox *m_chbBold = nullptr;
    ColourList *m_cbFontColor = nullptr;
    ColourList *m_cbStartColor = nullptr;
    ColourList *m_cbStopColor = nullptr;
    QGroupBox *m_rgModeBox = nullptr;
    QButtonGroup *m_rgMode = nullptr;
    NumericEdit *m_edMaxPop = nullptr;
    QCheckBox *m_chbAutoPop = nullptr;
    QCheckBox *m_chbAutoDNF = nullptr;
    NumericEdit *m_edDNFTime = nullptr;
    CheckGroup *m_chgResult = nullptr;
    CheckGroup *m_chgOther = nullptr;
    CheckGroup *m_chgKey = nullptr;
};

}  // namespace tovo
