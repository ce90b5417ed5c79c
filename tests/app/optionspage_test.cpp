/*
 * Exercises the options page through the keys, clicks and typing a user would use. It checks what
 * reaches Options, the session, the scramble text and picture, the window flags and the settings
 * file. A WindowFixture opens the window before each test and closes it after; restart rebuilds
 * the window from the same settings file, which is how saved and loaded values are checked. The
 * helpers commit edits the way the page expects: F3 and F2 switch pages, type clears an edit and
 * then moves the focus away, and click presses a button on its indicator.
 */
#include "windowharness.h"

#include <puzzles/cubestate.h>
#include <scrambles/scramble.h>
#include <timerpage/timerpage.h>
#include <timerpage/timerstatusbar.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace tovo;
using namespace tovo::testing;

// pinLocale runs during static initialisation, before QTEST_MAIN builds the application and before
// any test runs.
Q_CONSTRUCTOR_FUNCTION(pinLocale)

class OptionsPageTest : public QObject {
    Q_OBJECT

private:
    WindowFixture f;
    // h is a reference to the fixture's unique_ptr itself, so it follows whatever Harness the
    // fixture holds after restart.
    std::unique_ptr<Harness> &h = f.h;
    const QString &settings = f.settings;

    Options &options() { return h->window->options(); }
    template <typename T>
    T *find(QAnyStringView name)
    {
        // Logs the missing object name before returning null, so a renamed widget shows up in the
        // test output.
        T *widget = h->find<T>(name);
        if (!widget)
            qWarning("no widget %s", qPrintable(name.toString()));
        return widget;
    }
    void showOptions() { h->tap(Qt::Key_F3); }
    void showTimer() { h->tap(Qt::Key_F2); }
    // Clicks a check box or radio button on its indicator.
    void click(QAbstractButton *button)
    {
        // The press lands 6 pixels from the left edge at half the height, for example at (6, 10)
        // on a 20-pixel-high button.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Types into an edit as the user would, then moves the focus on.
    void type(QWidget *edit, const QString &text)
    {
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        // Ctrl+A then Backspace empties the edit first, so typed text replaces the old value;
        // typing nothing leaves the edit empty.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        // Moving the focus to the Blind box is what commits the edit: the value is clamped and
        // stored, and the scramble is redrawn, when the edit is left.
        find<QCheckBox>(objectNames::Blind)->setFocus();
    }
    QString scramble() { return h->text(objectNames::ScrambleText); }
    QStringList states(const char *group)
    {
        // One character per check box in the group, in findChildren order: "1" when checked, "0"
        // otherwise.
        QStringList out;
        for (QCheckBox *box : find<QGroupBox>(group)->findChildren<QCheckBox *>())
            out << (box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        return out;
    }

private Q_SLOTS:
    void init() { f.open(); }
    void cleanup() { f.close(); }

    void controlsShowTheLoadedSettings()
    {
        showOptions();
        auto *cube = find<QComboBox>(objectNames::CubeKind);
        // Defaults of the loaded file: twelve cube kinds with the 3x3x3 chosen, a round of 12,
        // scramble length 25, inspection 15 and font size 150.
        QCOMPARE(cube->count(), 12);
        QCOMPARE(cube->currentText(), QStringLiteral("三阶"));
        QCOMPARE(find<QSpinBox>(objectNames::RoundSize)->value(), 12);
        QCOMPARE(find<QLineEdit>(objectNames::ScrambleLength)->text(), QStringLiteral("25"));
        QCOMPARE(find<QSpinBox>(objectNames::InspectionTime)->value(), 15);
        QCOMPARE(find<QSpinBox>(objectNames::ClockFontSize)->value(), 150);
        QCOMPARE(find<QComboBox>(objectNames::ClockColour)->currentText(), QStringLiteral("藏青色"));
        // Only the clock's colour is offered: no list is built and hidden.
        for (const QComboBox *list : find<QWidget>(objectNames::OptionsPage)->findChildren<QComboBox *>())
            QVERIFY2(list->isVisible(), qPrintable(list->objectName()));
        QVERIFY(find<QRadioButton>(objectNames::itemName(objectNames::Mode, 0))->isChecked());
        QCOMPARE(find<QLineEdit>(objectNames::MaxPop)->text(), QStringLiteral("1"));
        QCOMPARE(find<QLineEdit>(objectNames::DnfTime)->text(), QStringLiteral("60"));
        // The three groups hold eight, five and four items, and these strings give their default
        // states in order.
        QCOMPARE(states(objectNames::ResultOptions).join(QString()), QStringLiteral("00111111"));
        QCOMPARE(states(objectNames::OtherOptions).join(QString()), QStringLiteral("11101"));
        QCOMPARE(states(objectNames::KeyOptions).join(QString()), QStringLiteral("1011"));
    }

    void roundSizeTakenWhenTheTimerPageIsShown()
    {
        // Seven attempts all fit in round 1 while the round size is 12.
        for (int i = 0; i < 7; ++i)
            h->solve(10000 + 100 * static_cast<quint32>(i));
        showOptions();
        type(find<QSpinBox>(objectNames::RoundSize), QStringLiteral("6"));
        // The new size is held in Options at once but reaches the session only when the timer page
        // is shown. With a round of 6, the seventh attempt then falls in round 2.
        QCOMPARE(options().round, 6);
        QCOMPARE(h->window->session().roundSize(), 12);
        showTimer();
        QCOMPARE(h->window->session().roundSize(), 6);
        QCOMPARE(h->window->session().currentRound(), 2);
    }

    void typedValuesHeldInRange_data()
    {
        // Each row types into one edit and expects the text left after it loses focus. The bounds
        // seen here are round size 4, font size 20, scramble length 15, allowance 90 and DNF time
        // 5. Typing 1000 ends as 100, and an emptied DNF time returns to 60, the value it held.
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("round below") << QByteArray(objectNames::RoundSize) << QStringLiteral("2") << QStringLiteral("4");
        QTest::newRow("font size below") << QByteArray(objectNames::ClockFontSize) << QStringLiteral("10") << QStringLiteral("20");
        QTest::newRow("scramble below") << QByteArray(objectNames::ScrambleLength) << QStringLiteral("9") << QStringLiteral("15");
        QTest::newRow("scramble in range") << QByteArray(objectNames::ScrambleLength) << QStringLiteral("40") << QStringLiteral("40");
        QTest::newRow("allowance above") << QByteArray(objectNames::MaxPop) << QStringLiteral("95") << QStringLiteral("90");
        QTest::newRow("dnf time below") << QByteArray(objectNames::DnfTime) << QStringLiteral("3") << QStringLiteral("5");
        QTest::newRow("dnf time, three digits") << QByteArray(objectNames::DnfTime) << QStringLiteral("1000")
                                                << QStringLiteral("100");
        QTest::newRow("dnf time emptied") << QByteArray(objectNames::DnfTime) << QString() << QStringLiteral("60");
    }
    void typedValuesHeldInRange()
    {
        QFETCH(QByteArray, edit);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        showOptions();
        auto *widget = find<QWidget>(edit.constData());
        // Spin boxes and line edits are both read through their text, and the cast picks which of
        // the two it is.
        auto *spin = qobject_cast<QSpinBox *>(widget);
        type(widget, typed);
        QCOMPARE(spin ? spin->text() : qobject_cast<QLineEdit *>(widget)->text(), shown);
        const int value = shown.toInt();
        // Picks the Options field behind the edited control; every row not named earlier is the
        // DNF time.
        const int held = edit == objectNames::RoundSize      ? options().round
                         : edit == objectNames::ClockFontSize ? options().fontSize
                         : edit == objectNames::ScrambleLength      ? options().scrambleLength
                         : edit == objectNames::MaxPop   ? options().maxPop
                                                : options().dnfTime;
        QCOMPARE(held, value);
    }

    void watchTimeByArrowsOnly()
    {
        showOptions();
        auto *watch = find<QSpinBox>(objectNames::InspectionTime);
        watch->setFocus();
        // A typed digit is ignored and the value stays 15. Only the arrow keys change it, from 15
        // to 16 with Up.
        QTest::keyClicks(watch, QStringLiteral("9"));
        QCOMPARE(watch->value(), 15);
        QTest::keyClick(watch, Qt::Key_Up);
        QCOMPARE(options().watchTime, 16);
    }

    void loadedNumbersShownUnclamped_data()
    {
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<int>("stored");
        // Values outside the typing range are written straight into the file: 2 and 1000 for
        // DNFTime, and 150 for both MaxPOP and MaxDNF.
        QTest::newRow("dnf time below the range") << QByteArray(objectNames::DnfTime) << QByteArray("DNFTime") << 2;
        QTest::newRow("dnf time above the range") << QByteArray(objectNames::DnfTime) << QByteArray("DNFTime") << 1000;
        QTest::newRow("allowance above the range") << QByteArray(objectNames::MaxPop) << QByteArray("MaxPOP,MaxDNF") << 150;
    }
    void loadedNumbersShownUnclamped()
    {
        QFETCH(QByteArray, edit);
        QFETCH(QByteArray, keys);
        QFETCH(int, stored);
        // Builds a [Rubik] section with CRLF line ends and one line per key, for example
        // MaxPOP=150 and MaxDNF=150.
        QByteArray file = "[Rubik]\r\n";
        for (const QByteArray &key : keys.split(','))
            file += key + '=' + QByteArray::number(stored) + "\r\n";
        QVERIFY(writeFile(settings, file));
        f.restart();
        showOptions();
        auto *line = find<QLineEdit>(edit.constData());
        // Entering and leaving the edit without typing must not clamp, so both the text and
        // Options keep the stored number.
        line->setFocus();
        find<QCheckBox>(objectNames::Blind)->setFocus();  // left untouched
        QCOMPARE(line->text(), QString::number(stored));
        QCOMPARE(edit == objectNames::MaxPop ? options().maxPop : options().dnfTime, stored);
    }

    void leavingAnEditRedrawsTheScramble_data()
    {
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<QString>("typed");
        QTest::newRow("scramble length") << QByteArray(objectNames::ScrambleLength) << QStringLiteral("15");
        QTest::newRow("allowance") << QByteArray(objectNames::MaxPop) << QStringLiteral("2");
        QTest::newRow("dnf time") << QByteArray(objectNames::DnfTime) << QStringLiteral("90");
    }
    void leavingAnEditRedrawsTheScramble()
    {
        QFETCH(QByteArray, edit);
        QFETCH(QString, typed);
        showOptions();
        // Leaving any of these edits draws a new scramble, not only leaving the scramble-length
        // edit.
        const QString before = scramble();
        type(find<QWidget>(edit.constData()), typed);
        QVERIFY(scramble() != before);
        // Moves are counted as space-separated tokens: 15 after setting the length to 15,
        // otherwise the default 25.
        const qsizetype moves = scramble().split(u' ', Qt::SkipEmptyParts).size();
        QCOMPARE(moves, edit == objectNames::ScrambleLength ? 15 : 25);
    }

    void cubeKindRedrawsTheScramble()
    {
        showOptions();
        auto *cube = find<QComboBox>(objectNames::CubeKind);
        cube->setFocus();
        // Four steps down from the default kind reach the one shown with the unsupported-kind
        // text. One step back up gives a kind that has a scramble again.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(cube, Qt::Key_Down);
        QCOMPARE(cube->currentText(), QStringLiteral("六阶"));
        QCOMPARE(scramble(), QStringLiteral("不支持的魔方类型......"));
        QTest::keyClick(cube, Qt::Key_Up);
        QCOMPARE(options().selectedCubeKind(), QStringLiteral("五阶"));
        QVERIFY(scramble() != QStringLiteral("不支持的魔方类型......"));
    }

    // Random-state scrambles for the 3x3x3 and 2x2x2, random moves for the
    // bigger cubes, and a picture that follows each one and its option.
    void scramblePictureFollowsTheScramble()
    {
        showOptions();
        click(find<QCheckBox>(objectNames::RandomState));
        QVERIFY(options().randomState);
        // A random-state scramble may not be ready at once, and PendingScrambleText is shown until
        // it is, so this waits up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(scramble() != QStringView(PendingScrambleText), 20000);
        showTimer();
        auto *picture = find<QWidget>(objectNames::ScrambleImage);
        // The picture's accessible description must equal the U face of the cube scrambled from
        // the shown text for the given size. has_value fails if the text does not scramble a cube
        // of that size.
        const auto expectPicture = [&](int size) {
            QVERIFY(!picture->isHidden());
            const auto state = cube::scrambledCube(size, scramble());
            QVERIFY(state.has_value());
            QCOMPARE(picture->accessibleDescription(), cube::describeFace(*state, cube::U));
        };
        // The random-state 3x3x3 scramble is held to at most 21 spaces, shorter than a random-move
        // scramble of length 25.
        QVERIFY(scramble().count(QLatin1Char(' ')) <= 21);
        expectPicture(3);

        showOptions();
        auto *kind = find<QComboBox>(objectNames::CubeKind);
        kind->setFocus();
        // One step down selects the 2x2x2, whose random-state scramble uses no L or D moves. The
        // next step down selects the 4x4x4, which is scrambled by random moves again.
        QTest::keyClick(kind, Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(scramble() != QStringView(PendingScrambleText), 20000);
        QVERIFY(!scramble().contains(QLatin1Char('L')) && !scramble().contains(QLatin1Char('D')));
        expectPicture(2);
        QTest::keyClick(kind, Qt::Key_Down);
        QCOMPARE(scramble().count(QLatin1Char(' ')), 25);
        expectPicture(4);

        // Clearing the option hides the picture, and setting it again redraws it for the same
        // 4x4x4 scramble.
        click(find<QCheckBox>(objectNames::ShowScrambleImage));
        QVERIFY(!options().showScrambleImage);
        QVERIFY(picture->isHidden());
        click(find<QCheckBox>(objectNames::ShowScrambleImage));
        expectPicture(4);
    }

    void modeLockedWhileAttemptsAreRecorded()
    {
        h->solve(10000);
        showOptions();
        auto *competition = find<QRadioButton>(objectNames::itemName(objectNames::Mode, 1));
        // With an attempt recorded the mode group is disabled, so a click on competition leaves
        // the mode at practice.
        QVERIFY(!find<QGroupBox>(objectNames::Mode)->isEnabled());
        click(competition);
        QCOMPARE(options().mode, Mode::Practice);

        // The queued Yes answers the question that ClearResultsAction asks. With the results
        // cleared, the mode can change again.
        h->answers = {QMessageBox::Yes};
        h->trigger(objectNames::ClearResultsAction);
        QVERIFY(find<QGroupBox>(objectNames::Mode)->isEnabled());
        click(competition);
        QCOMPARE(options().mode, Mode::Competition);
    }

    void keyPanesAndKeyGroupToggleTogether()
    {
        auto *space = find<KeyPane>(objectNames::SpaceStartPane);
        QVERIFY(!space->isBlack());
        // Double-clicking the space pane turns it black and sets KeyItem::SpaceStart, which the
        // second key item on the options page mirrors.
        QTest::mouseDClick(space, Qt::LeftButton);
        QVERIFY(space->isBlack());
        QVERIFY(options().has(KeyItem::SpaceStart));
        showOptions();
        auto *item = find<QCheckBox>(objectNames::itemName(objectNames::KeyOptions, 1));
        QVERIFY(item->isChecked());

        // Clearing that check box works the other way and turns the pane back from black.
        click(item);
        QVERIFY(!options().has(KeyItem::SpaceStart));
        showTimer();
        QVERIFY(!space->isBlack());
        // With the space bar no longer starting the clock, it arms nothing.
        h->press(Qt::Key_Space);
        QCOMPARE(h->window->timer().phase(), Phase::Stopped);
        h->release(Qt::Key_Space);
    }

    void stayOnTopFollowsItsItem()
    {
        showOptions();
        auto *item = find<QCheckBox>(objectNames::itemName(objectNames::OtherOptions, 3));
        // The fourth other-option item sets WindowStaysOnTopHint. Changing a widget's window flags
        // hides it, so the test waits for the window to be exposed again.
        click(item);
        QVERIFY(h->window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(QTest::qWaitForWindowExposed(h->window.get()));
        // The timer keys still reach the clock in the window shown anew.
        showTimer();
        // Holding both controls arms the clock. Both are released again before leaving the timer
        // page.
        h->leftCtrl(true);
        h->rightCtrl(true);
        QCOMPARE(h->window->timer().phase(), Phase::Arming);
        h->leftCtrl(false);
        h->rightCtrl(false);
        showOptions();
        click(item);
        QVERIFY(!h->window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void savedSettingsSurviveARestart()
    {
        showOptions();
        // Values typed and toggled here are written to the file only by the Save button, and
        // restart then reads them back from it.
        type(find<QSpinBox>(objectNames::RoundSize), QStringLiteral("20"));
        type(find<QLineEdit>(objectNames::DnfTime), QStringLiteral("90"));
        type(find<QLineEdit>(objectNames::MaxPop), QStringLiteral("3"));
        type(find<QLineEdit>(objectNames::ScrambleLength), QStringLiteral("30"));
        click(find<QCheckBox>(objectNames::ClockBold));
        click(find<QCheckBox>(objectNames::Blind));
        click(find<QCheckBox>(objectNames::itemName(objectNames::ResultOptions, 0)));
        click(find<QRadioButton>(objectNames::itemName(objectNames::Mode, 1)));
        auto *colour = find<QComboBox>(objectNames::ClockColour);
        colour->setFocus();
        QTest::keyClick(colour, Qt::Key_Home);
        QCOMPARE(colour->currentText(), QStringLiteral("黑色"));
        auto *font = find<QFontComboBox>(objectNames::ClockFont);
        // The font is changed only if DejaVu Serif is installed; otherwise the name Options
        // already holds is what must survive the restart.
        const int dejaVu = font->findText(QStringLiteral("DejaVu Serif"));
        if (dejaVu >= 0)
            font->setCurrentIndex(dejaVu);
        const QString fontName = options().fontName;
        QTest::mouseClick(find<QPushButton>(objectNames::SaveSettingsButton), Qt::LeftButton);
        QVERIFY(h->errors.isEmpty());

        f.restart();
        showOptions();
        QCOMPARE(find<QSpinBox>(objectNames::RoundSize)->value(), 20);
        QCOMPARE(find<QLineEdit>(objectNames::DnfTime)->text(), QStringLiteral("90"));
        QCOMPARE(find<QLineEdit>(objectNames::MaxPop)->text(), QStringLiteral("3"));
        QVERIFY(!find<QCheckBox>(objectNames::ClockBold)->isChecked());
        QVERIFY(find<QCheckBox>(objectNames::itemName(objectNames::ResultOptions, 0))->isChecked());
        QVERIFY(find<QRadioButton>(objectNames::itemName(objectNames::Mode, 1))->isChecked());
        QCOMPARE(find<QComboBox>(objectNames::ClockColour)->currentText(), QStringLiteral("黑色"));
        QCOMPARE(options().fontName, fontName);
        if (dejaVu >= 0)
            QCOMPARE(find<QFontComboBox>(objectNames::ClockFont)->currentText(), QStringLiteral("DejaVu Serif"));
        // Neither the scramble length nor blindfolding is kept.
        QCOMPARE(find<QLineEdit>(objectNames::ScrambleLength)->text(), QStringLiteral("25"));
        QVERIFY(!find<QCheckBox>(objectNames::Blind)->isChecked());
    }

    void loadBringsBackTheFile()
    {
        showOptions();
        // Saves the defaults first, then makes unsaved changes. The file is then edited by hand,
        // so StayOnTop=1 exists only on disk.
        QTest::mouseClick(find<QPushButton>(objectNames::SaveSettingsButton), Qt::LeftButton);
        type(find<QSpinBox>(objectNames::RoundSize), QStringLiteral("30"));
        click(find<QCheckBox>(objectNames::itemName(objectNames::KeyOptions, 1)));
        QVERIFY(writeFile(settings, QByteArray(readFile(settings)).replace("StayOnTop=0", "StayOnTop=1")));

        // Load replaces the unsaved changes with the file's values and applies StayOnTop to the
        // window flags at once.
        QTest::mouseClick(find<QPushButton>(objectNames::LoadSettingsButton), Qt::LeftButton);
        QVERIFY(h->errors.isEmpty());
        QCOMPARE(find<QSpinBox>(objectNames::RoundSize)->value(), 12);
        QVERIFY(!find<QCheckBox>(objectNames::itemName(objectNames::KeyOptions, 1))->isChecked());
        QCOMPARE(find<QComboBox>(objectNames::CubeKind)->currentIndex(), -1);
        QVERIFY(find<QCheckBox>(objectNames::itemName(objectNames::OtherOptions, 3))->isChecked());
        QVERIFY(h->window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void loadKeepsTheModeOfARunningSession()
    {
        // The file asks for competition mode, but with an attempt already recorded Load leaves the
        // session in practice mode.
        QVERIFY(writeFile(settings, "[Rubik]\r\nMatchMode=1\r\n"));
        h->solve(10000);
        showOptions();
        QTest::mouseClick(find<QPushButton>(objectNames::LoadSettingsButton), Qt::LeftButton);
        QCOMPARE(options().mode, Mode::Practice);
        QVERIFY(find<QRadioButton>(objectNames::itemName(objectNames::Mode, 0))->isChecked());
    }

    void loadStoppedByABadColourSaysSo()
    {
        // Round=40 in [Other] comes before the unknown colour in [Font]. Load stops with one error
        // that names the bad value.
        QVERIFY(writeFile(settings, "[Other]\r\nRound=40\r\n[Font]\r\nFontColor=nocolour\r\n"));
        showOptions();
        QTest::mouseClick(find<QPushButton>(objectNames::LoadSettingsButton), Qt::LeftButton);
        QCOMPARE(h->errors.size(), 1);
        QVERIFY2(h->errors.first().contains(QStringLiteral("nocolour")), qPrintable(h->errors.first()));
        // What was read before the bad value is shown.
        QCOMPARE(find<QSpinBox>(objectNames::RoundSize)->value(), 40);
    }

};

QTEST_MAIN(OptionsPageTest)
#include "optionspage_test.moc"
