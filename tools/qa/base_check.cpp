// SPDX-License-Identifier: GPL-3.0-or-later
#include "base_check.h"

#include "leader_table.h"
#include "line_reader.h"
#include "question_draw.h"
#include "stage_fonts.h"
#include "stage_layout.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QMultiHash>
#include <QRect>
#include <QSet>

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

// The main window's question and answer labels, where the game lays them out,
// in the font it shows them in.
constexpr QRect QuestionLabel = StageLayout::QuestionText;
constexpr QRect AnswerLabel = StageLayout::AnswerText[0].marginsRemoved(StageLayout::AnswerTextMargins);

bool Fits(const QString &text, int pointSize, const QRect &box)
{
    if (text.isEmpty())
        return true; // reported as empty, not as too long
    QFont font(StageFonts::Sans);
    font.setBold(true);
    font.setPixelSize(PointsToPixels(pointSize));
    const QFontMetrics metrics(font);
    const QRect needed =
        metrics.boundingRect(QRect(QPoint(0, 0), box.size()), Qt::AlignCenter | Qt::TextWordWrap, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

// Text as an author would compare it: case folded, ё read as е.
QString Folded(const QString &text)
{
    QString folded = text.toCaseFolded();
    folded.replace(u'ё', u'е');
    return folded;
}

// Runs of letters and digits, folded.
QStringList Words(const QString &text)
{
    QStringList words;
    QString word;
    for (const QChar c : QString(Folded(text) + u' ')) {
        if (c.isLetterOrNumber()) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    return words;
}

// Two words share a stem when they begin with the same four or more characters
// that make at least 60 % of the shorter word: пробка/пробковый, прямой/прямоугольный.
bool ShareStem(const QString &a, const QString &b)
{
    constexpr qsizetype MinimumStem = 4;
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype common = 0;
    while (common < shorter && a[common] == b[common])
        ++common;
    return common >= MinimumStem && common * 5 >= shorter * 3;
}

// The parts of speech and number forms an answer's first word shows by its ending.
enum class WordKind { Other, Number, Verb, Adjective, PluralAdjective };

WordKind KindOf(const QString &answer)
{
    const QStringList words = Words(answer);
    if (words.isEmpty())
        return WordKind::Other;
    const QString &w = words.first();
    if (std::all_of(w.cbegin(), w.cend(), [](QChar c) { return c.isDigit(); }))
        return WordKind::Number;
    const auto ends = [&w](std::initializer_list<const char16_t *> endings, qsizetype minimum) {
        return w.size() >= minimum &&
               std::any_of(endings.begin(), endings.end(), [&w](const char16_t *e) { return w.endsWith(QStringView(e)); });
    };
    if (ends({u"ться", u"тся"}, 5) ||
        (ends({u"ать", u"ять", u"еть", u"ить", u"ыть"}, 5) &&
         !ends({u"ость", u"есть", u"печать", u"память", u"тетрадь", u"благодать", u"мать", u"знать"}, 4)))
        return WordKind::Verb;
    if (ends({u"ые", u"ские", u"цкие", u"кие", u"гие", u"хие"}, 4))
        return WordKind::PluralAdjective;
    if (ends({u"ый", u"ская", u"ское", u"ский", u"цкий", u"ная", u"ное", u"ный", u"кая", u"кое", u"ое", u"ее", u"кий",
              u"гий", u"хий", u"жий", u"чий", u"ший", u"щий", u"вой", u"той", u"ной"},
             4))
        return WordKind::Adjective;
    return WordKind::Other;
}

QString KindName(WordKind kind)
{
    switch (kind) {
    case WordKind::Number:
        return u"number"_s;
    case WordKind::Verb:
        return u"verb"_s;
    case WordKind::Adjective:
        return u"adjective"_s;
    case WordKind::PluralAdjective:
        return u"plural adjective"_s;
    case WordKind::Other:
        break;
    }
    return u"noun or phrase"_s;
}

// Numerals in words: a number is no give-away.
const QSet<QString> Numerals = {
    u"один"_s, u"одна"_s, u"два"_s, u"две"_s, u"три"_s, u"четыре"_s, u"пять"_s, u"шесть"_s, u"семь"_s, u"восемь"_s,
    u"девять"_s, u"десять"_s, u"одиннадцать"_s, u"двенадцать"_s, u"двадцать"_s, u"тридцать"_s, u"сорок"_s,
    u"пятьдесят"_s, u"сто"_s, u"тысяча"_s, u"миллион"_s, u"первый"_s, u"второй"_s, u"третий"_s, u"четвёртый"_s,
    u"четвертый"_s, u"пятый"_s, u"шестой"_s, u"седьмой"_s, u"восьмой"_s, u"девятый"_s, u"десятый"_s,
};

// Named in more questions than this, an answer is common vocabulary.
constexpr qsizetype MostQuestionsNamingAGiveAway = 2;

// Names that are spelt more than one way; each list's words begin with the
// stems of one name, so that every case form is found.
const QList<QStringList> NameVariants = {
    {u"шехеразад"_s, u"шахерезад"_s}, {u"чарльз"_s, u"чарлз"_s},   {u"гайдн"_s, u"хайдн"_s},
    {u"гендел"_s, u"хендел"_s},       {u"эйнштейн"_s, u"эйнштайн"_s}, {u"фрейд"_s, u"фройд"_s},
    {u"ватсон"_s, u"уотсон"_s},       {u"гудзон"_s, u"хадсон"_s},    {u"гейзенберг"_s, u"хайзенберг"_s},
};

// Where a question stands, and every word it shows.
struct Placed
{
    int Level;
    qint32 Index;
    QABase Question;
};

bool ContainsRun(const QStringList &words, const QStringList &run)
{
    if (run.isEmpty() || run.size() > words.size())
        return false;
    for (qsizetype i = 0; i + run.size() <= words.size(); ++i) {
        if (std::equal(run.cbegin(), run.cend(), words.cbegin() + i))
            return true;
    }
    return false;
}

} // namespace

QString AnswerKindWarning(const QABase &question)
{
    // Endings tell the kind of a single word; phrases are left alone.
    for (int a = 1; a <= 4; ++a) {
        if (Words(question.Answers[a]).size() != 1)
            return {};
    }
    const WordKind right = KindOf(question.Answers[1]);
    for (int a = 2; a <= 4; ++a) {
        if (KindOf(question.Answers[a]) == right)
            return {};
    }
    // Three wrong answers of one kind beside a right one of another.
    const WordKind wrong = KindOf(question.Answers[2]);
    if (KindOf(question.Answers[3]) != wrong || KindOf(question.Answers[4]) != wrong)
        return {};
    return u"the right answer %1 is the only %2 among the options (the others: %3)"_s.arg(
        Quote(question.Answers[1]), KindName(right), KindName(wrong));
}

QList<QuestionHint> BaseWideWarnings(const QuestionBase &base)
{
    QList<Placed> all;
    for (int level = 1; level <= LevelCount; ++level) {
        for (qint32 k = 1; k <= base.LevelQuestionCount[level]; ++k)
            all.append({level, k, base.LevelPools[level].At(k)});
    }
    // Every word a question shows, question and options, once.
    QList<QList<QStringList>> shown;
    shown.reserve(all.size());
    for (const Placed &p : all) {
        QList<QStringList> texts{Words(p.Question.Question)};
        for (int a = 1; a <= 4; ++a)
            texts.append(Words(p.Question.Answers[a]));
        shown.append(texts);
    }
    // The first word of every text, to find the candidates for a run quickly.
    QMultiHash<QString, qsizetype> byWord;
    for (qsizetype i = 0; i < all.size(); ++i) {
        for (const QStringList &text : shown[i]) {
            for (const QString &w : text)
                byWord.insert(w, i);
        }
    }

    QList<QuestionHint> hints;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Placed &p = all[i];
        const QStringList answer = Words(p.Question.Answers[1]);
        // Numbers, numerals and short words say nothing of a question.
        const bool telling = std::any_of(answer.cbegin(), answer.cend(), [](const QString &w) {
            return w.size() >= 3 && !Numerals.contains(w) &&
                   !std::all_of(w.cbegin(), w.cend(), [](QChar c) { return c.isDigit(); });
        });
        if (telling) {
            QList<qsizetype> candidates = byWord.values(answer.first());
            std::sort(candidates.begin(), candidates.end());
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
            QList<qsizetype> showing;
            for (const qsizetype j : candidates) {
                const QList<QStringList> &texts = shown[j];
                if (all[j].Level != p.Level &&
                    std::any_of(texts.cbegin(), texts.cend(), [&](const QStringList &t) { return ContainsRun(t, answer); }))
                    showing.append(j);
            }
            // An answer that many questions name is everyday vocabulary (the
            // Sun, salt, Rome), not a give-away.
            if (!showing.isEmpty() && showing.size() <= MostQuestionsNamingAGiveAway) {
                const Placed &other = all[showing.first()];
                hints.append({p.Level, p.Index,
                              u"the right answer %1 stands in a question of level %2: %3"_s.arg(
                                  Quote(p.Question.Answers[1]))
                                  .arg(other.Level)
                                  .arg(Quote(other.Question.Question))});
            }
        }
        if (const QString kind = AnswerKindWarning(p.Question); !kind.isEmpty())
            hints.append({p.Level, p.Index, kind});
    }

    // Names spelt two ways: the spellings used less often are flagged.
    for (const QStringList &variants : NameVariants) {
        QList<QList<qsizetype>> users(variants.size());
        for (qsizetype i = 0; i < all.size(); ++i) {
            for (qsizetype v = 0; v < variants.size(); ++v) {
                const bool uses = std::any_of(shown[i].cbegin(), shown[i].cend(), [&](const QStringList &t) {
                    return std::any_of(t.cbegin(), t.cend(), [&](const QString &w) { return w.startsWith(variants[v]); });
                });
                if (uses)
                    users[v].append(i);
            }
        }
        const auto most = std::max_element(users.cbegin(), users.cend(),
                                           [](const auto &a, const auto &b) { return a.size() < b.size(); });
        if (std::count_if(users.cbegin(), users.cend(), [](const auto &u) { return !u.isEmpty(); }) < 2)
            continue;
        const qsizetype usual = most - users.cbegin();
        for (qsizetype v = 0; v < variants.size(); ++v) {
            if (v == usual)
                continue;
            for (const qsizetype i : users[v])
                hints.append({all[i].Level, all[i].Index,
                              u"the name spelt %1… is spelt %2… in %3 other question(s) of the base"_s.arg(
                                  Quote(variants[v]), Quote(variants[usual]))
                                  .arg(users[usual].size())});
        }
    }
    return hints;
}

QStringList QuestionWarnings(const QABase &question)
{
    QStringList warnings;
    const QStringList questionWords = Words(question.Question);
    const auto inAnswer = [](const QString &word, int a, const QABase &q) {
        const QStringList words = Words(q.Answers[a]);
        return std::any_of(words.cbegin(), words.cend(), [&](const QString &w) { return ShareStem(word, w); });
    };
    for (const QString &answerWord : Words(question.Answers[1])) {
        // A word every answer has ("Витамин C", "Витамин D", ...) gives nothing away.
        if (inAnswer(answerWord, 2, question) && inAnswer(answerWord, 3, question) && inAnswer(answerWord, 4, question))
            continue;
        const auto it = std::find_if(questionWords.cbegin(), questionWords.cend(),
                                     [&](const QString &w) { return ShareStem(answerWord, w); });
        if (it != questionWords.cend()) {
            warnings << u"the question's word %1 shares its stem with the right answer's word %2"_s.arg(Quote(*it),
                                                                                                   Quote(answerWord));
            break;
        }
    }
    for (int a = 1; a <= 4; ++a) {
        for (int b = a + 1; b <= 4; ++b) {
            const QStringList wordsA = Words(question.Answers[a]);
            if (!wordsA.isEmpty() && wordsA == Words(question.Answers[b]) &&
                Normalized(question.Answers[a]) != Normalized(question.Answers[b]))
                warnings << u"answers %1 and %2 differ only in case, ё, spacing or punctuation: %3, %4"_s.arg(a).arg(b).arg(
                    Quote(question.Answers[a]), Quote(question.Answers[b]));
        }
    }
    return warnings;
}

QList<BaseProblem> CheckQuestionWarnings(const QuestionBase &base)
{
    QList<BaseProblem> warnings;
    for (int level = 1; level <= LevelCount; ++level) {
        for (qint32 k = 1; k <= base.LevelQuestionCount[level]; ++k) {
            const int line = QuestionLineNumber(base, level, k);
            for (const QString &w : QuestionWarnings(base.LevelPools[level].At(k)))
                warnings.append({line, w, level, k});
        }
    }
    for (const QuestionHint &hint : BaseWideWarnings(base))
        warnings.append({QuestionLineNumber(base, hint.Level, hint.Index), hint.Message, hint.Level, hint.Index});
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const BaseProblem &a, const BaseProblem &b) { return a.Line < b.Line; });
    return warnings;
}

int QuestionLineNumber(const QuestionBase &base, int level, qint32 k)
{
    qint64 line = 5;
    for (int l = 1; l < level; ++l)
        line += base.LevelQuestionCount[l];
    return int(line + k);
}

QString Printable(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            shown += u"\\x"_s + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            shown += c;
    }
    return shown;
}

QList<BaseProblem> CheckBaseContent(const QuestionBase &base)
{
    QList<BaseProblem> problems;
    // Lines the counts do not reach: the game neither plays nor loses them.
    LineReader unread(base.UnreadLines);
    int unreadLines = 0, nonEmpty = 0;
    while (const auto line = unread.Next()) {
        ++unreadLines;
        nonEmpty += line->isEmpty() ? 0 : 1;
    }
    if (nonEmpty > 0) {
        const int first = CountsLine + int(base.TotalQuestions()) + 1;
        problems.append({first, u"lines %1-%2: %3 lines after the %4 questions the counts line promises; "
                                "the game does not play them and keeps them as they are"_s.arg(first)
                                    .arg(first + unreadLines - 1)
                                    .arg(unreadLines)
                                    .arg(base.TotalQuestions())});
    }
    for (const QString &p : ParseLeaderLine(base.LeaderLine).Problems)
        problems.append({2, p});
    for (int level = 1; level <= LevelCount; ++level) {
        if (base.LevelQuestionCount[level] <= 0)
            problems.append({5, u"level %1 holds no questions; the game starts no game on this base"_s.arg(level), level});
    }

    // A run of empty question lines is one problem, however long.
    int emptyFrom = 0, emptyTo = 0, emptyLevel = 0;
    qint32 emptyIndex = 0;
    const auto closeEmptyRun = [&] {
        if (emptyFrom == 0)
            return;
        problems.append({emptyFrom,
                         emptyFrom == emptyTo ? u"the question line is empty"_s
                                              : u"lines %1-%2: %3 empty question lines"_s.arg(emptyFrom).arg(emptyTo).arg(
                                                    emptyTo - emptyFrom + 1),
                         emptyLevel, emptyIndex});
        emptyFrom = 0;
    };
    QHash<QString, int> seen;
    for (int level = 1; level <= LevelCount; ++level) {
        for (qint32 k = 1; k <= base.LevelQuestionCount[level]; ++k) {
            const QABase q = base.LevelPools[level].At(k);
            const int line = QuestionLineNumber(base, level, k);
            if (std::all_of(q.Answers.cbegin(), q.Answers.cend(), [](const QString &a) { return a.trimmed().isEmpty(); }) &&
                q.Question.trimmed().isEmpty()) {
                if (emptyFrom == 0) {
                    emptyFrom = line;
                    emptyLevel = level;
                    emptyIndex = k;
                }
                emptyTo = line;
                continue;
            }
            closeEmptyRun();
            if (q.Question.trimmed().isEmpty())
                problems.append({line, u"the question text is empty"_s, level, k});
            for (int a = 1; a <= 4; ++a) {
                if (q.Answers[a].trimmed().isEmpty())
                    problems.append({line, u"answer %1 is empty"_s.arg(a), level, k});
                for (int b = a + 1; b <= 4; ++b) {
                    if (!q.Answers[a].trimmed().isEmpty() && Normalized(q.Answers[a]) == Normalized(q.Answers[b]))
                        problems.append({line, u"answers %1 and %2 are equal: %3"_s.arg(a).arg(b).arg(Quote(q.Answers[a])), level, k});
                }
            }
            if (q.AuthorIndex > base.AuthorCount)
                problems.append({line, u"author %1 is beyond the list of %2 authors"_s.arg(q.AuthorIndex).arg(base.AuthorCount), level, k});
            if (q.TopicIndex > base.TopicCount)
                problems.append({line, u"topic %1 is beyond the list of %2 topics"_s.arg(q.TopicIndex).arg(base.TopicCount), level, k});
            const QString key = Normalized(q.Question);
            if (key.isEmpty())
                continue;
            if (const auto it = seen.constFind(key); it != seen.constEnd())
                problems.append({line, u"the same question as on line %1: %2"_s.arg(*it).arg(Quote(q.Question)), level, k});
            else
                seen.insert(key, line);
        }
    }
    closeEmptyRun();
    return problems;
}

QList<BaseProblem> CheckBaseWarnings(const QuestionBase &base)
{
    QList<BaseProblem> warnings;
    for (int level = 1; level <= LevelCount; ++level) {
        const qint32 count = base.LevelQuestionCount[level];
        if (count > 0 && count < MinimumPerLevel)
            warnings.append({5, u"level %1 holds %2 questions; a level should hold at least %3, or its questions come round again soon"_s
                                    .arg(level)
                                    .arg(count)
                                    .arg(MinimumPerLevel),
                             level});
    }
    return warnings;
}

QList<BaseProblem> CheckLabelFit(const QuestionBase &base)
{
    QList<BaseProblem> problems;
    for (int level = 1; level <= LevelCount; ++level) {
        for (qint32 k = 1; k <= base.LevelQuestionCount[level]; ++k) {
            const QABase q = base.LevelPools[level].At(k);
            const int line = QuestionLineNumber(base, level, k);
            const int questionSize = QuestionPointSize(q.Question.size());
            if (!Fits(q.Question, questionSize, QuestionLabel))
                problems.append({line, u"the question does not fit its label at %1 pt: %2"_s.arg(questionSize).arg(Quote(q.Question)), level, k});
            qsizetype longest = 0;
            for (int a = 1; a <= 4; ++a)
                longest = std::max(longest, q.Answers[a].size());
            const int answerSize = AnswerPointSize(longest);
            for (int a = 1; a <= 4; ++a) {
                if (!Fits(q.Answers[a], answerSize, AnswerLabel))
                    problems.append({line, u"answer %1 does not fit its label at %2 pt: %3"_s.arg(a).arg(answerSize).arg(Quote(q.Answers[a])), level, k});
            }
        }
    }
    return problems;
}
