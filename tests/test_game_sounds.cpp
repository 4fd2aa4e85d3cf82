// SPDX-License-Identifier: GPL-3.0-or-later
// The cue table, through a real game: which cue starts and which stops on each
// event of a game and of the lifeline windows, with the delays that keep cues
// from running into each other; the bed follows the stakes and rests under a
// lifeline; a place in the Top 5 is cheered; nothing sounds while muted, and
// unmuting brings back the loop that belongs to the moment.
#include "game.h"
#include "game_sounds.h"
#include "sound_output.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Writes down what the table asked for: "play right +400", "stop bed_calm".
class CueLog : public CueSink
{
public:
    void play(Cue cue, int delayMs) override
    {
        Calls << u"play "_s + Name(cue) + (delayMs ? u" +"_s + QString::number(delayMs) : QString());
    }
    void stop(Cue cue) override { Calls << u"stop "_s + Name(cue); }
    void stopAll() override { Calls << u"stop all"_s; }

    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        for (const QString &call : std::exchange(Calls, {}))
            taken.push_back(call.toStdString());
        return taken;
    }
    QStringList Calls;

private:
    static QString Name(Cue cue) { return QString::fromLatin1(InfoOf(cue).Name.data(), InfoOf(cue).Name.size()); }
};

class GameSoundsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(u"QA"_s);
        std::array<int, LevelCount> counts{};
        counts.fill(12);
        WriteFile(m_dir.filePath(u"QA/Base.QA"_s), Serialized(MakeBase(counts)));
        Restart();
    }
    // A game as the program makes it, followed by the cue table.
    void Restart()
    {
        m_sounds.reset();
        m_game = std::make_unique<Game>(m_random, m_dir.path());
        m_game->setClock([this] { return m_now; });
        m_game->setPlayer(u"Ира"_s, u"Base.QA"_s);
        m_sounds = std::make_unique<GameSounds>(m_log);
        m_sounds->follow(*m_game);
        m_log.Take();
    }

    // R right, W wrong, T take the money, S one second passes, 5 fifty-fifty,
    // P the phone opens, D digit 1 dialled, K the call placed, E the call ends,
    // A the audience opens, V its vote ends, M mute, U unmute, N a new game.
    void Play(const std::string &course)
    {
        Game &game = *m_game;
        GameSounds &sounds = *m_sounds;
        for (const char c : course) {
            switch (c) {
            case 'N': game.newGameOrTakeMoney(); break;
            case 'R': game.answer(game.rightPosition()); break;
            case 'W': game.answer(game.rightPosition() % 4 + 1); break;
            case 'T': game.takeMoney(); break;
            case 'S': m_now += 1000; game.tick(); break;
            case '5': game.useFiftyFifty(); break;
            case 'P': game.startPhoneCall(); break;
            case 'D': sounds.digitDialled(1); break;
            case 'K': game.callFriend(u"12345"_s); sounds.callPlaced(); break;
            case 'E': game.finishPhoneCall(u"…"_s); sounds.callEnded(); break;
            case 'A': game.startAudienceVote(); break;
            case 'V': game.finishAudienceVote({0, 25, 25, 25, 25}); sounds.voteEnded(); break;
            case 'M': sounds.setMuted(true); break;
            case 'U': sounds.setMuted(false); break;
            default: ADD_FAILURE() << "no step " << c;
            }
        }
    }

    QTemporaryDir m_dir;
    SeededRandomSource m_random{11};
    qint64 m_now = 1000;
    CueLog m_log;
    std::unique_ptr<Game> m_game;
    std::unique_ptr<GameSounds> m_sounds;
};

TEST_F(GameSoundsTest, EachEventStartsAndStopsItsCues)
{
    const struct
    {
        std::string before; // played first, its cues not checked
        std::string step;
        std::vector<std::string> cues;
    } cases[] = {
        {"", "N", {"play game_start", "play question +2600", "play bed_calm +2600"}},
        // A right answer: the bed stops at once, the answer locks in and is
        // judged; the next question's sting and bed wait for the verdict.
        {"N", "R", {"stop bed_calm", "stop question", "play answer", "play right +400", "play question +1800",
                    "play bed_calm +1800"}},
        // The fifth answer reaches the first guaranteed sum; the bed grows tenser.
        {"NRRRR", "R", {"stop bed_calm", "stop question", "play answer", "play guaranteed +400",
                        "play question +2600", "play bed_tense +2600"}},
        {"NRRRRRRRRR", "R", {"stop bed_tense", "stop question", "play answer", "play guaranteed +400",
                             "play question +2600", "play bed_final +2600"}},
        // Wrong at the first question: nothing won, no Top 5 place.
        {"N", "W", {"stop bed_calm", "stop question", "stop tick", "play answer", "play wrong +400"}},
        // Wrong after the first guaranteed sum: 1000 roubles, first in an empty table.
        {"NRRRRR", "W", {"stop bed_tense", "stop question", "stop tick", "play answer", "play wrong +400",
                         "play top_five +2300"}},
        {"NR", "T", {"stop bed_calm", "stop question", "stop tick", "play take_money", "play top_five +1800"}},
        {"N" + std::string(14, 'R'), "R", {"stop bed_final", "stop question", "stop tick", "play answer", "play million +400",
                                 "play top_five +4600"}},
        // The countdown ticks through its last twenty seconds only, then the time-out.
        {"N" + std::string(38, 'S'), "S", {}},
        {"N" + std::string(39, 'S'), "S", {"play tick"}},
        {"N" + std::string(58, 'S'), "S", {"play tick"}},
        {"N" + std::string(59, 'S'), "S", {"stop bed_calm", "stop question", "stop tick", "play time_out"}},
        {"N", "5", {"play fifty_fifty"}},
        // The phone: the bed rests, each digit its tones, a ring, the bed back.
        {"N", "P", {"stop bed_calm"}},
        {"NP", "D", {"play dtmf_1"}},
        {"NPD", "K", {"play phone_ring"}},
        {"NPDK", "E", {"play bed_calm"}},
        // The audience murmurs while it votes.
        {"N", "A", {"stop bed_calm", "play audience"}},
        {"NA", "V", {"stop audience", "play bed_calm"}},
    };
    for (const auto &c : cases) {
        Restart();
        Play(c.before);
        m_log.Take();
        Play(c.step);
        EXPECT_EQ(m_log.Take(), c.cues) << c.before << " then " << c.step;
    }
}

TEST_F(GameSoundsTest, NothingSoundsWhileMutedAndUnmutingBringsBackTheMomentsLoop)
{
    Play("M");
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"stop all"});
    Play("NRRRRRW5SNA");
    EXPECT_TRUE(m_log.Take().empty());
    // The audience is voting: its murmur comes back, not a bed.
    Play("U");
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"play audience"});
    Play("VM");
    m_log.Take();
    // Back under the question, unmuted: the bed of the question's stakes.
    Play("U");
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"play bed_calm"});
    // A game that ended leaves nothing to bring back.
    Play("WMU");
    const std::vector<std::string> afterEnd = m_log.Take();
    EXPECT_EQ(std::count(afterEnd.begin(), afterEnd.end(), "play bed_calm"), 0);
}

TEST_F(GameSoundsTest, MuteIsAnnouncedOnlyWhenItChanges)
{
    QList<bool> announced;
    QObject::connect(m_sounds.get(), &GameSounds::mutedChanged, [&](bool muted) { announced << muted; });
    m_sounds->toggleMuted();
    m_sounds->setMuted(true);
    m_sounds->toggleMuted();
    EXPECT_EQ(announced, (QList<bool>{true, false}));
}

} // namespace

// A game whose audio module is missing (not installed, or not loadable) goes
// on in silence: cues, mute and stops are taken with no player behind them.
TEST(SoundOutputTest, WithoutItsModuleTheGameIsSilent)
{
    QTemporaryDir dir;
    SoundOutput output(dir.filePath(u"kvizarion-audio.so"_s));
    GameSounds sounds(output);
    output.play(Cue::GameStart);
    output.stop(Cue::GameStart);
    sounds.toggleMuted();
    sounds.toggleMuted();
    output.stopAll();
    SUCCEED();
}
