// SPDX-License-Identifier: GPL-3.0-or-later
// Load and rewrite times of bases of 1 700, 17 000 and 170 000 generated
// questions, each beside a floor: the same bytes only read and decoded (load),
// or only encoded and written (rewrite). The progress callback is the game's
// pattern: the window gets an event pass each time the gauge's percent moves.
// The load also reports the memory a loaded question takes against its bytes
// on disk; BM_LargestBase, the peak resident memory of a whole game (load,
// record, and record after the file changed on disk) on the largest bases the
// game accepts.
#include "game.h"
#include "game_record.h"
#include "line_reader.h"
#include "question_base.h"
#include "safe_file.h"
#include "test_support.h"
#include "text_codec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

QuestionBase Generated(int total)
{
    std::array<int, LevelCount> counts{};
    counts.fill(total / LevelCount);
    counts[0] += total % LevelCount;
    QuestionBase base = MakeBase(counts);
    // Texts of realistic length: a question of ~90 characters, answers of ~20.
    for (int level = 1; level <= LevelCount; ++level) {
        QuestionPool &pool = base.LevelPools[level];
        for (qint32 k = 1; k <= pool.Size(); ++k) {
            QABase q = pool.At(k);
            q.Question = QStringLiteral("Какой город стоит на реке, что впадает в озеро, известное своей чистой водой? № %1").arg(k);
            for (int a = 1; a <= 4; ++a)
                q.Answers[a] = QStringLiteral("Ответ номер %1 вопроса").arg(a);
            pool.Replace(k, q);
        }
    }
    return base;
}

// As the game: an event pass whenever the gauge's percent moves, at most once
// a frame.
BaseProgress GameProgress()
{
    return [last = -1, pass = QElapsedTimer()](qint64 done, qint64 total) mutable {
        const int position = ProgressPosition(done, total);
        if (position != last) {
            last = position;
            if (!pass.isValid() || pass.elapsed() >= Game::EventPassMs) {
                QCoreApplication::processEvents();
                pass.start();
            }
        }
    };
}

struct Fixture
{
    explicit Fixture(int total) : base(Generated(total)), path(dir.filePath(QStringLiteral("Base.QA")))
    {
        WriteFile(path, Serialized(base));
    }
    QTemporaryDir dir;
    QuestionBase base;
    QString path;
};

// Bytes of the heap in use now.
double HeapInUse()
{
    malloc_trim(0);
    return double(mallinfo2().uordblks);
}

// The game's load: the file read, its digest taken, every question parsed.
void BM_Load(benchmark::State &state)
{
    Fixture f(int(state.range(0)));
    QuestionBase base;
    QByteArray digest;
    for (auto _ : state) {
        const FileResult r = LoadQuestionBase(f.path, base, GameProgress(), &digest);
        benchmark::DoNotOptimize(r.Failure);
    }
    const double questions = double(f.base.TotalQuestions());
    state.counters["questions"] = questions;
    // What the loaded base holds in memory, per question, and that against the
    // question's share of the file.
    base.Clear();
    const double before = HeapInUse();
    LoadQuestionBase(f.path, base, {}, &digest);
    const double held = HeapInUse() - before;
    state.counters["memory_per_question_B"] = held / questions;
    state.counters["memory_to_disk"] = held / double(QFileInfo(f.path).size());
}

// The floor of a load: read the file, split its lines and decode every text field.
void BM_LoadFloor(benchmark::State &state)
{
    Fixture f(int(state.range(0)));
    for (auto _ : state) {
        QByteArray bytes;
        SafeFile::ReadRegularFile(f.path, MaxBaseBytes, bytes);
        LineReader lines(bytes);
        qsizetype chars = 0;
        while (const auto line = lines.Next()) {
            qsizetype from = 0;
            for (qsizetype at = 0; at <= line->size(); ++at) {
                if (at == line->size() || line->at(at) == TextCodec::Separator) {
                    chars += TextCodec::DecodeText(line->sliced(from, at - from)).size();
                    from = at + 1;
                }
            }
        }
        benchmark::DoNotOptimize(chars);
    }
}

void BM_Rewrite(benchmark::State &state)
{
    Fixture f(int(state.range(0)));
    for (auto _ : state) {
        const FileResult r = RewriteQuestionBase(f.path, f.base.TitleLine, f.base.LeaderLine, f.base, GameProgress());
        benchmark::DoNotOptimize(r.Failure);
    }
}

// The floor of a rewrite: encode the same base and write the bytes once.
void BM_RewriteFloor(benchmark::State &state)
{
    Fixture f(int(state.range(0)));
    for (auto _ : state) {
        QByteArray bytes;
        SerializeQuestionBase(f.base.TitleLine, f.base.LeaderLine, f.base, bytes);
        QSaveFile file(f.path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        benchmark::DoNotOptimize(file.commit());
    }
}

// A base file written line by line straight to disk (no model in memory):
// questions lines whose texts are textBytes long in all, spread over the levels.
void WriteLargeBase(const QString &path, qint64 questions, int textBytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray counts;
    for (int level = 1; level <= LevelCount; ++level) {
        if (level > 1)
            counts += TextCodec::Separator;
        counts += QByteArray::number(questions / LevelCount + (level == 1 ? questions % LevelCount : 0));
    }
    file.write(Enc("Large") + "\r\n\r\n" + Enc("0") + "\r\n" + Enc("0") + "\r\n" + counts + "\r\n");
    const int answerBytes = std::max(1, textBytes / 8);
    const int questionBytes = std::max(1, textBytes - 4 * answerBytes);
    QByteArray line;
    for (qint64 q = 0; q < questions; ++q) {
        line.clear();
        const QByteArray number = QByteArray::number(q);
        line += Enc(QByteArray(questionBytes, 'q').replace(0, std::min<qsizetype>(number.size(), questionBytes), number).constData());
        for (int a = 1; a <= 4; ++a)
            line += TextCodec::Separator + Enc(QByteArray(answerBytes, char('a' + a)).constData());
        line += TextCodec::Separator + Enc("0") + TextCodec::Separator + Enc("0") + "\r\n";
        file.write(line);
    }
}

// Resident memory now and at its peak since the last reset, in bytes.
qint64 StatusBytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &l : status.readAll().split('\n')) {
        if (l.startsWith(key))
            return l.mid(qsizetype(strlen(key))).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}
void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// A whole game on the largest bases the game accepts: the most questions the
// limits allow (shortest lines), and the most bytes (long texts). Peak is the
// resident memory above what the process held before the load.
void BM_LargestBase(benchmark::State &state)
{
    const bool mostQuestions = state.range(0) == 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Base.QA"));
    const qint64 questions = mostQuestions ? MaxBaseQuestions : MaxBaseQuestions / 10;
    const int textBytes = int((MaxBaseBytes - 4096) / questions) - 20; // the line around the texts
    WriteLargeBase(path, questions, textBytes);
    for (auto _ : state) {
        malloc_trim(0);
        const qint64 base = StatusBytes("VmRSS:");
        ResetPeak();
        QuestionBase game;
        QByteArray digest;
        QElapsedTimer clock;
        clock.start();
        const FileResult loaded = LoadQuestionBase(path, game, {}, &digest);
        const double loadMs = double(clock.nsecsElapsed()) / 1e6;
        state.counters["peak_load_MiB"] = double(StatusBytes("VmHWM:") - base) / (1 << 20);
        PlayedGame played{digest, {}, {QStringLiteral("Игрок"), 5, 100}};
        RecordedGame recorded;
        clock.restart();
        const FileResult first = RecordGame(path, game, played, recorded);
        const double recordMs = double(clock.nsecsElapsed()) / 1e6;
        state.counters["peak_record_MiB"] = double(StatusBytes("VmHWM:") - base) / (1 << 20);
        // The file changed on disk during the next game: the record merges.
        clock.restart();
        const FileResult merged = RecordGame(path, game, played, recorded);
        const double mergeMs = double(clock.nsecsElapsed()) / 1e6;
        const qint64 peak = StatusBytes("VmHWM:") - base;
        if (!loaded || !first || !merged || !recorded.Merged)
            state.SkipWithError("the largest base was not loaded and recorded");
        state.counters["file_MiB"] = double(QFileInfo(path).size()) / (1 << 20);
        state.counters["questions"] = double(game.TotalQuestions());
        state.counters["peak_MiB"] = double(peak) / (1 << 20);
        state.counters["load_ms"] = loadMs;
        state.counters["record_ms"] = recordMs;
        state.counters["merge_ms"] = mergeMs;
    }
}

BENCHMARK(BM_LargestBase)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(1700)->Arg(17000)->Arg(170000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFloor)->Arg(1700)->Arg(17000)->Arg(170000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rewrite)->Arg(1700)->Arg(17000)->Arg(170000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteFloor)->Arg(1700)->Arg(17000)->Arg(170000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
