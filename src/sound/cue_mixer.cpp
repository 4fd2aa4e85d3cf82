// SPDX-License-Identifier: GPL-3.0-or-later
#include "cue_mixer.h"

#include <QtEndian>

#include <algorithm>

namespace {

// FadeOutMs turned into frames at CueSampleRate; for example, 48000 frames a second would give
// 576.
constexpr int FadeFrames = CueSampleRate * CueMixer::FadeOutMs / 1000;

} // namespace

CueMixer::CueMixer(Sounds sounds, QObject *parent) : QIODevice(parent), m_sounds(std::move(sounds)) {}

void CueMixer::play(Cue cue, int delayMs)
{
    QMutexLocker locker(&m_lock);
    // A cue with no samples adds no voice.
    if (m_sounds[std::size_t(cue)].isEmpty())
        return;
    // A loop already sounding is not doubled.
    if (InfoOf(cue).Loops) {
        for (const Voice &voice : m_voices) {
            // Only a copy that is not fading out blocks a new one, so a loop restarted during its
            // fade-out overlaps the fading copy.
            if (voice.Id == cue && voice.FadeLeft < 0)
                return;
        }
    }
    // Negative delays count as zero. The multiplication is done in 64 bits so a long delay cannot
    // overflow.
    m_voices.append({cue, qint64(std::max(0, delayMs)) * CueSampleRate / 1000});
}

void CueMixer::stop(Cue cue)
{
    QMutexLocker locker(&m_lock);
    // Voices still waiting have not sounded yet, so they are dropped outright. Sounding voices
    // fade out instead, which keeps stopping free of clicks.
    m_voices.removeIf([cue](const Voice &voice) { return voice.Id == cue && voice.Wait > 0; });
    for (Voice &voice : m_voices) {
        // Voices already fading keep their place in the fade, so a second stop does not restart
        // it.
        if (voice.Id == cue && voice.FadeLeft < 0)
            voice.FadeLeft = FadeFrames;
    }
}

void CueMixer::stopAll()
{
    QMutexLocker locker(&m_lock);
    m_voices.removeIf([](const Voice &voice) { return voice.Wait > 0; });
    for (Voice &voice : m_voices) {
        if (voice.FadeLeft < 0)
            voice.FadeLeft = FadeFrames;
    }
}

bool CueMixer::isIdle() const
{
    QMutexLocker locker(&m_lock);
    return m_voices.isEmpty();
}

void CueMixer::render(qint16 *out, qint64 frames)
{
    QMutexLocker locker(&m_lock);
    // Summed in 32 bits so overlapping cues do not wrap before the clamp below.
    std::vector<qint32> sum(std::size_t(frames), 0);
    for (Voice &voice : m_voices) {
        const QByteArray &pcm = m_sounds[std::size_t(voice.Id)];
        const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
        const qint64 length = pcm.size() / 2;
        const bool loops = InfoOf(voice.Id).Loops;
        // A voice still waiting consumes the start of this block and sounds from that offset; a
        // longer wait consumes the whole block.
        qint64 frame = std::min(voice.Wait, frames);
        voice.Wait -= frame;
        // Stops at the end of the block, at the end of a sound that does not loop, or when the
        // fade reaches zero.
        for (; frame < frames && voice.Position < length && voice.FadeLeft != 0; ++frame) {
            qint32 sample = qFromLittleEndian(samples[voice.Position]);
            if (voice.FadeLeft > 0) {
                // A linear ramp: full level at FadeFrames, falling to 1 / FadeFrames on the last
                // faded frame.
                sample = sample * voice.FadeLeft / FadeFrames;
                --voice.FadeLeft;
            }
            sum[std::size_t(frame)] += sample;
            // Looping voices wrap to the start, so only a fade ever ends them.
            if (++voice.Position == length && loops)
                voice.Position = 0;
        }
    }
    m_voices.removeIf([this](const Voice &voice) {
        // Removes finished fades and sounds that do not loop and have played to the end.
        return voice.FadeLeft == 0 || voice.Position >= m_sounds[std::size_t(voice.Id)].size() / 2;
    });
    for (qint64 f = 0; f < frames; ++f) {
        // Clipped to the 16-bit range, then the mono sample is copied into every channel.
        const auto sample = qint16(std::clamp<qint32>(sum[std::size_t(f)], -32768, 32767));
        for (int c = 0; c < Channels; ++c)
            out[f * Channels + c] = sample;
    }
}

qint64 CueMixer::bytesAvailable() const
{
    // An endless stream: silence when nothing plays.
    return QIODevice::bytesAvailable() + qint64(CueSampleRate) * Channels * 2;
}

qint64 CueMixer::readData(char *data, qint64 maxSize)
{
    // maxSize is rounded down to whole frames; the remaining bytes are not written.
    const qint64 frames = maxSize / (Channels * 2);
    render(reinterpret_cast<qint16 *>(data), frames);
    return frames * Channels * 2;
}

qint64 CueMixer::writeData(const char *, qint64)
{
    // The stream is read-only; any write reports failure.
    return -1;
}

QByteArray PcmOfWav(const QByteArray &file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return {};
    bool format = false;
    qsizetype at = 12;
    // Walks the RIFF chunks one after another; a chunk header cut off by the end of the file ends
    // the walk.
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(file.constData() + at + 4);
        const qsizetype body = at + 8;
        // A chunk claiming more bytes than the file still holds rejects the whole file.
        if (size > quint32(file.size() - body))
            return {};
        if (id == "fmt " && size >= 16) {
            const char *f = file.constData() + body;
            // The standard fmt fields are checked: PCM format tag, one channel, the cues' rate,
            // and 16 bits per sample.
            format = qFromLittleEndian<quint16>(f) == 1 && qFromLittleEndian<quint16>(f + 2) == 1 &&
                     qFromLittleEndian<quint32>(f + 4) == quint32(CueSampleRate) &&
                     qFromLittleEndian<quint16>(f + 14) == 16;
        } else if (id == "data") {
            // A data chunk that comes before a matching fmt gives nothing. An odd size is trimmed
            // to whole samples.
            return format ? file.mid(body, size & ~quint32(1)) : QByteArray();
        }
        // RIFF pads odd-sized chunks to an even length, so the pad byte is skipped. size was
        // checked above, so at cannot pass the end of the file.
        at = body + qsizetype(size) + (size & 1);
    }
    return {};
}
