// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_player.h"

#include "cue_mixer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QTimer>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcSound, "kvizarion.sound", QtWarningMsg)

namespace {

// The output's buffer: short enough that a cue follows its event at once.
constexpr int BufferMs = 60;
// How long a quiet output keeps running before it is paused, so an idle game
// does not feed the sound server silence.
constexpr int IdleCheckMs = 1000;

// What Qt Multimedia says on the sound thread (no sound server, no device)
// is no news to a player: it goes to the sound's own category, silent by
// default. Messages of every other thread pass on as before.
std::atomic<QThread *> SoundThread{nullptr};
QtMessageHandler PreviousHandler = nullptr;

void QuietOnSoundThread(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (QThread::currentThread() == SoundThread.load() && type != QtFatalMsg) {
        qCInfo(lcSound).noquote() << message;
        return;
    }
    if (PreviousHandler)
        PreviousHandler(type, context, message);
    else
        qt_message_output(type, context, message);
}

CueMixer::Sounds LoadSounds()
{
    CueMixer::Sounds sounds;
    for (const CueInfo &info : Cues) {
        QFile file(u":/sounds/"_s + QString::fromLatin1(info.Name.data(), qsizetype(info.Name.size())) + u".wav"_s);
        if (file.open(QIODevice::ReadOnly))
            sounds[std::size_t(info.Id)] = PcmOfWav(file.readAll());
        if (sounds[std::size_t(info.Id)].isEmpty())
            qCInfo(lcSound) << "no sound for" << file.fileName();
    }
    return sounds;
}

} // namespace

// Lives on the sound thread: the mixer and the output it feeds.
class SoundPlayer::Output : public QObject
{
public:
    void open()
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            qCInfo(lcSound) << "no audio output: the game stays silent";
            return;
        }
        QAudioFormat format;
        format.setSampleRate(CueSampleRate);
        format.setChannelCount(CueMixer::Channels);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            qCInfo(lcSound) << "the audio output takes no 16-bit stereo at" << CueSampleRate;
            return;
        }
        m_mixer = std::make_unique<CueMixer>(LoadSounds());
        m_mixer->open(QIODevice::ReadOnly);
        m_sink = std::make_unique<QAudioSink>(device, format);
        m_sink->setBufferSize(format.bytesForDuration(BufferMs * 1000));
        m_sink->start(m_mixer.get());
        if (m_sink->error() != QAudio::NoError) {
            qCInfo(lcSound) << "the audio output did not start:" << m_sink->error();
            m_sink.reset();
            return;
        }
        m_idle.setInterval(IdleCheckMs);
        QObject::connect(&m_idle, &QTimer::timeout, this, [this] { pauseWhenIdle(); });
        m_idle.start();
    }

    void play(Cue cue, int delayMs)
    {
        if (!m_sink)
            return;
        m_mixer->play(cue, delayMs);
        if (m_sink->state() == QAudio::SuspendedState)
            m_sink->resume();
        if (!m_idle.isActive())
            m_idle.start();
    }

    void stop(Cue cue)
    {
        if (m_mixer)
            m_mixer->stop(cue);
    }

    void stopAll()
    {
        if (m_mixer)
            m_mixer->stopAll();
    }

    ~Output() override
    {
        if (m_sink)
            m_sink->stop();
    }

private:
    void pauseWhenIdle()
    {
        if (!m_sink || !m_mixer->isIdle())
            return;
        m_sink->suspend();
        m_idle.stop();
    }

    std::unique_ptr<CueMixer> m_mixer;
    std::unique_ptr<QAudioSink> m_sink;
    QTimer m_idle;
};

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent)
{
    m_thread.setObjectName(u"sound"_s);
}

SoundPlayer::~SoundPlayer()
{
    if (!m_output)
        return;
    m_thread.quit();
    m_thread.wait();
    SoundThread = nullptr;
    qInstallMessageHandler(PreviousHandler);
}

void SoundPlayer::open()
{
    if (m_output)
        return;
    m_output = new Output;
    m_output->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_output, &QObject::deleteLater);
    SoundThread = &m_thread;
    PreviousHandler = qInstallMessageHandler(QuietOnSoundThread);
    m_thread.start(QThread::LowPriority);
    QMetaObject::invokeMethod(m_output, [output = m_output] { output->open(); }, Qt::QueuedConnection);
}

void SoundPlayer::play(Cue cue, int delayMs)
{
    if (m_output)
        QMetaObject::invokeMethod(m_output, [output = m_output, cue, delayMs] { output->play(cue, delayMs); },
                                  Qt::QueuedConnection);
}

void SoundPlayer::stop(Cue cue)
{
    if (m_output)
        QMetaObject::invokeMethod(m_output, [output = m_output, cue] { output->stop(cue); }, Qt::QueuedConnection);
}

void SoundPlayer::stopAll()
{
    if (m_output)
        QMetaObject::invokeMethod(m_output, [output = m_output] { output->stopAll(); }, Qt::QueuedConnection);
}
