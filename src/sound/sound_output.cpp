// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_output.h"

#include "audio_module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>

#include <utility>

Q_LOGGING_CATEGORY(lcSoundOutput, "kvizarion.sound", QtWarningMsg)

SoundOutput::SoundOutput(QString modulePath) : m_modulePath(std::move(modulePath)) {}

// The player stops its thread before the module's code could go: the module
// itself stays loaded until the program ends.
SoundOutput::~SoundOutput() = default;

QString SoundOutput::ModulePath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QStringLiteral(KVIZARION_AUDIO_MODULE);
}

CueSink *SoundOutput::Player()
{
    if (m_loadTried)
        return m_player.get();
    m_loadTried = true;
    QLibrary module(m_modulePath);
    const auto open = reinterpret_cast<OpenAudioFunction>(module.resolve(OpenAudioSymbol));
    if (!open) {
        qCInfo(lcSoundOutput).noquote() << "no sound module, the game stays silent:" << module.errorString();
        return nullptr;
    }
    m_player.reset(open());
    return m_player.get();
}

void SoundOutput::play(Cue cue, int delayMs)
{
    if (CueSink *player = Player())
        player->play(cue, delayMs);
}

void SoundOutput::stop(Cue cue)
{
    // Nothing plays before the first cue: stopping loads nothing.
    if (m_player)
        m_player->stop(cue);
}

void SoundOutput::stopAll()
{
    if (m_player)
        m_player->stopAll();
}
