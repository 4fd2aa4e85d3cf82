#include "base_check.h"

#include "leader_table.h"
#include "question_draw.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRect>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString Quote(const QString &text)
{
    constexpr qsizetype Shown = 60;
    return u"«"_s + (text.size() > Shown ? text.first(Shown) + u"…"_s : text) + u"»"_s;
}

QString Normalized(const QString &text)
{
    return text.simplified().toCaseFolded();
}

// The label boxes of the main window and the font they use.
struct LabelBox
{
    int width;
    int height;
};
constexpr LabelBox QuestionLabel{665, 78};
constexpr LabelBox AnswerLabel{289, 51};

bool Fits(const QString &text, int pointSize, LabelBox box)
{
    QFont font(u"Arial"_s);
    font.setBold(true);
    font.setPixelSize(PointsToPixels(pointSize));
    const QFontMetrics metrics(font);
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, box.width, box.height), Qt::AlignCenter | Qt::TextWordWrap, text);
    return needed.width() <= box.width && needed.height() <= box.height;
}

} // namespace

int QuestionLineNumber(const QuestionBase &base, int level, qint32 k)
{
    qint64 line = 5;
    for (int l = 1; l < level; ++l)
        line += base.LevelQuestionCount[l];
    return int(line + k);
}

QList<BaseProblem> CheckBaseContent(const QuestionBase &base)
{
    QList<BaseProblem> problems;
    for (const QString &p : ParseLeaderLine(base.LeaderLine).Problems)
        problems.append({2, p});
    for (int level = 1; level <= LevelCount; ++level) {
        if (base.LevelQuestionCount[level] < MinimumPerLevel)
            problems.append({5, u"level %1 holds %2 questions; a level needs at least %3"_s.arg(level)
                                    .arg(base.LevelQuestionCount[level])
                                    .arg(MinimumPerLevel)});
    }

    QHash<QString, int> seen;
    for (int level = 1; level <= LevelCount; ++level) {
        for (qint32 k = 1; k <= base.LevelQuestionCount[level]; ++k) {
            const QABase &q = base.LevelPools[level].Items.at(k);
            const int line = QuestionLineNumber(base, level, k);
            if (q.Question.trimmed().isEmpty())
                problems.append({line, u"the question text is empty"_s});
            for (int a = 1; a <= 4; ++a) {
                if (q.Answers[a].trimmed().isEmpty())
                    problems.append({line, u"answer %1 is empty"_s.arg(a)});
                for (int b = a + 1; b <= 4; ++b) {
                    if (!q.Answers[a].trimmed().isEmpty() && Normalized(q.Answers[a]) == Normalized(q.Answers[b]))
                        problems.append({line, u"answers %1 and %2 are equal: %3"_s.arg(a).arg(b).arg(Quote(q.Answers[a]))});
                }
            }
            if (q.AuthorIndex > base.AuthorCount)
                problems.append({line, u"author %1 is beyond the list of %2 authors"_s.arg(q.AuthorIndex).arg(base.AuthorCount)});
            if (q.TopicIndex > base.TopicCount)
                problems.append({line, u"topic %1 is beyond the list of %2 topics"_s.arg(q.TopicIndex).arg(base.TopicCount)});
            const QString key = Normalized(q.Question);
            if (key.isEmpty())
                continue;
            if (const auto it = seen.constFind(key); it != seen.constEnd())
                problems.append({line, u"the same question as on line %1: %2"_s.arg(*it).arg(Quote(q.Question))});
            else
                seen.insert(key, line);
        }
    }
    return problems;
}

QList<BaseProblem> CheckLabelFit(const QuestionBase &base)
{
    QList<BaseProblem> problems;
    for (int level = 1; level <= LevelCount; ++level) {
        for (qint32 k = 1; k <= base.LevelQuestionCount[level]; ++k) {
            const QABase &q = base.LevelPools[level].Items.at(k);
            const int line = QuestionLineNumber(base, level, k);
            const int questionSize = QuestionPointSize(q.Question.size());
            if (!Fits(q.Question, questionSize, QuestionLabel))
                problems.append({line, u"the question does not fit its label at %1 pt: %2"_s.arg(questionSize).arg(Quote(q.Question))});
            qsizetype longest = 0;
            for (int a = 1; a <= 4; ++a)
                longest = std::max(longest, q.Answers[a].size());
            const int answerSize = AnswerPointSize(longest);
            for (int a = 1; a <= 4; ++a) {
                if (!Fits(q.Answers[a], answerSize, AnswerLabel))
                    problems.append({line, u"answer %1 does not fit its label at %2 pt: %3"_s.arg(a).arg(answerSize).arg(Quote(q.Answers[a]))});
            }
        }
    }
    return problems;
}
