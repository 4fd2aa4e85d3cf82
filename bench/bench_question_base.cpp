// Load and rewrite times of a base of 1700 questions (about 113 per level).
#include "question_base.h"
#include "test_support.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QuestionBase BigBase()
{
    std::array<int, LevelCount> counts{};
    counts.fill(113);
    counts[0] += 5;
    QuestionBase base = MakeBase(counts);
    // Texts of realistic length: a question of ~90 characters, answers of ~20.
    for (int level = 1; level <= LevelCount; ++level) {
        for (qsizetype k = 1; k < base.LevelPools[level].Items.size(); ++k) {
            QABase &q = base.LevelPools[level].Items[k];
            q.Question = QStringLiteral("Какой город стоит на реке, что впадает в озеро, известное своей чистой водой? № %1").arg(k);
            for (int a = 1; a <= 4; ++a)
                q.Answers[a] = QStringLiteral("Ответ номер %1 вопроса").arg(a);
        }
    }
    return base;
}

void BM_LoadQuestionBase(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Base.QA"));
    const QuestionBase made = BigBase();
    WriteFile(path, Serialized(made));
    QuestionBase base;
    for (auto _ : state) {
        const BaseIoResult r = LoadQuestionBase(path, base, [](qint64, qint64) {});
        benchmark::DoNotOptimize(r.Ok);
    }
    state.counters["questions"] = double(made.TotalQuestions());
}
BENCHMARK(BM_LoadQuestionBase)->Unit(benchmark::kMillisecond);

void BM_RewriteQuestionBase(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Base.QA"));
    const QuestionBase base = BigBase();
    for (auto _ : state) {
        const BaseIoResult r = RewriteQuestionBase(path, base.TitleLine, base.LeaderLine, base, [](qint64, qint64) {});
        benchmark::DoNotOptimize(r.Ok);
    }
    state.counters["questions"] = double(base.TotalQuestions());
}
BENCHMARK(BM_RewriteQuestionBase)->Unit(benchmark::kMillisecond);

} // namespace
