/*
 * Makes the beep a sine tone built as a WAV image in memory. The image is written to a temporary
 * file and played through a sound effect. When that cannot be set up or fails, the beep falls back
 * to the application's system bell.
 */
#include "beeper.h"

#include <QApplication>
#include <QDir>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace tovo {

namespace {

void appendLE32(QByteArray &out, quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

void appendLE16(QByteArray &out, quint16 v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    out.append(bytes, 2);
}

}  // namespace

QByteArray Beeper::toneWav(int frequencyHz, int durationMs, int sampleRate)
{
    // At 22050 Hz and 60 ms this is 1323 samples, 2646 data bytes.
    const int samples = sampleRate * durationMs / 1000;
    const auto dataBytes = static_cast<quint32>(samples * 2);
    QByteArray wav;
    wav.reserve(44 + static_cast<qsizetype>(dataBytes));
    wav.append("RIFF", 4);
    // The RIFF size counts everything after its own 8 header bytes: 36 header bytes plus the data.
    appendLE32(wav, 36 + dataBytes);
    wav.append("WAVEfmt ", 8);
    appendLE32(wav, 16);  // format chunk size
    appendLE16(wav, 1);   // PCM
    appendLE16(wav, 1);   // mono
    appendLE32(wav, static_cast<quint32>(sampleRate));
    // Byte rate: 2 bytes per sample, one channel.
    appendLE32(wav, static_cast<quint32>(sampleRate * 2));
    appendLE16(wav, 2);   // block align
    appendLE16(wav, 16);  // bits per sample
    wav.append("data", 4);
    appendLE32(wav, dataBytes);
    const int fade = std::max(1, sampleRate / 200);  // 5 ms ramps, no clicks
    for (int i = 0; i < samples; ++i) {
        // The gain rises linearly over the first `fade` samples, falls over the last ones, and is
        // 1 between them.
        const double ramp = std::min({1.0, double(i) / fade, double(samples - 1 - i) / fade});
        // Half of full scale.
        const double v = 0.5 * ramp * std::sin(2.0 * std::numbers::pi * frequencyHz * i / sampleRate);
        appendLE16(wav, static_cast<quint16>(static_cast<qint16>(std::lround(v * 32767))));
    }
    return wav;
}

Beeper::Beeper(QObject *parent, int frequencyHz, int durationMs) : QObject(parent)
{
    // The file is owned by the beeper and stays open for its lifetime, so the sound source keeps
    // existing.
    m_file = new QTemporaryFile(QDir::temp().filePath(QStringLiteral("tovotimer-beep-XXXXXX.wav")), this);
    if (m_file->open()) {
        m_file->write(toneWav(frequencyHz, durationMs, 22050));
        m_file->flush();
        m_effect = new QSoundEffect(this);
        m_effect->setSource(QUrl::fromLocalFile(m_file->fileName()));
        m_effect->setVolume(0.6f);
    }
}

Beeper::~Beeper() = default;

void Beeper::beep()
{
    // There is no effect when the file could not be opened; an effect whose loading failed also
    // goes to the system bell.
    if (m_effect && m_effect->status() != QSoundEffect::Error) {
        m_effect->play();
        return;
    }
    QApplication::beep();
}

}  // namespace tovo
