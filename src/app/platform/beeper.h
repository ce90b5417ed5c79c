#pragma once

#include <QObject>

class QSoundEffect;
class QTemporaryFile;

namespace tovo {

// A beep of the countdown: the warning before its end, or the judge's call
// at 8 and 12 seconds. Desktop Linux usually keeps the system bell silent,
// so the beep is a short tone of our own; without a sound device it falls
// back to the system bell.
class Beeper : public QObject {
    Q_OBJECT

public:
    explicit Beeper(QObject *parent = nullptr, int frequencyHz = 1000, int durationMs = 60);
    ~Beeper() override;

    void beep();

    // A 16-bit mono PCM WAV image of a short sine tone.
    static QByteArray toneWav(int frequencyHz, int durationMs, int sampleRate);

private:
    QTemporaryFile *m_file = nullptr;
    QSoundEffect *m_effect = nullptr;
};

}  // namespace tovo
