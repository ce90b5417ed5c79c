/*
 * Fills every empty slot of a WindowEnvironment with a real device or dialog and keeps any slot
 * already set, so a caller can supply only the parts it wants to replace. The three timer switches
 * are built with the matching callbacks from `ticks`. The error, question and file dialogs capture
 * `window` as their parent, so `window` must still exist whenever one of them is called.
 */
#include "windowenvironment.h"

#include "platform/devices.h"

#include <QAbstractButton>
#include <QFileDialog>

#include <array>

namespace tovo {

void completeEnvironment(WindowEnvironment &env, QWidget *window, const TimerTicks &ticks)
{
    // Each slot is checked on its own, so a preset member is kept exactly as given.
    if (!env.ticks)
        env.ticks = std::make_unique<MonotonicTicks>();
    if (!env.clock)
        env.clock = std::make_unique<SystemLocalClock>();
    if (!env.clockTimer)
        env.clockTimer = std::make_unique<QtTimerSwitch>(ticks.clock);
    if (!env.pressTimer)
        env.pressTimer = std::make_unique<QtTimerSwitch>(ticks.press);
    if (!env.watchTimer)
        env.watchTimer = std::make_unique<QtTimerSwitch>(ticks.watch);
    if (!env.notify) {
        // The notice has no parent window, unlike the error, the question and the file dialogs,
        // which open over `window`.
        env.notify = [](const QString &caption, const QString &text) {
            QMessageBox::information(nullptr, caption, text);
        };
    }
    if (!env.error) {
        // The window's own title serves as the caption of every error box.
        env.error = [window](const QString &text) { QMessageBox::critical(window, window->windowTitle(), text); };
    }
    if (!env.ask) {
        env.ask = [window](const QString &caption, const QString &text, QMessageBox::StandardButtons buttons) {
            QMessageBox box(QMessageBox::Question, caption, text, buttons, window);
            // These labels replace Qt's default texts for Yes, No and Cancel; the & in the first
            // two marks the mnemonic letter.
            const std::array<std::pair<QMessageBox::StandardButton, QString>, 3> names{
                {{QMessageBox::Yes, QStringLiteral("是(&Y)")},
                 {QMessageBox::No, QStringLiteral("否(&N)")},
                 {QMessageBox::Cancel, QStringLiteral("取消")}}};
            for (const auto &[which, name] : names) {
                // box.button gives null for a button that is not in `buttons`, so only the buttons
                // asked for are relabelled.
                if (QAbstractButton *button = box.button(which))
                    button->setText(name);
            }
            // exec returns the value of the chosen standard button, which is cast back to the
            // enum.
            return static_cast<QMessageBox::StandardButton>(box.exec());
        };
    }
    if (!env.openFileName) {
        env.openFileName = [window](const QString &caption, const QString &filter) {
            // An empty directory leaves the starting folder to Qt; a cancelled dialog gives an
            // empty string.
            return QFileDialog::getOpenFileName(window, caption, QString(), filter);
        };
    }
    if (!env.saveFileName) {
        env.saveFileName = [window](const QString &caption, const QString &filter) {
            return QFileDialog::getSaveFileName(window, caption, QString(), filter);
        };
    }
}

}  // namespace tovo
