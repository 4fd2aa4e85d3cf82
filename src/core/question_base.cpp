// SPDX-License-Identifier: GPL-3.0-or-later
#include "question_base.h"

#include "line_reader.h"
#include "safe_file.h"
#include "text_codec.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr char Separator = TextCodec::Separator;
constexpr QByteArrayView LineEnd = "\r\n";

QString NotADigit(char decoded)
{
    const auto c = static_cast<unsigned char>(decoded);
    if (c < 32)
        return u"a number field holds the control character %1"_s.arg(int(c));
    return u"a number field holds \"%1\", which is not a digit, or the number is too large"_s.arg(
        TextCodec::FromCp1251(QByteArrayView(&decoded, 1)));
}

// Parses the author or topic line: an encoded count, then that many separated names.
BaseIoResult ParseNameList(QByteArrayView line, int lineNumber, const QString &what, qint32 &count,
                           QStringList &names)
{
    count = 0;
    names.clear();
    qsizetype field = 0;
    QByteArray current;
    for (const char raw : line) {
        if (raw == Separator) {
            if (field == 0) {
                if (count > line.size())
                    return BaseIoResult::Failure(
                        u"the %1 count %2 is larger than the line can hold"_s.arg(what).arg(count), lineNumber);
                names.reserve(count + 1);
                names.append(QString());
            } else {
                names.append(TextCodec::DecodeText(current));
                current.clear();
            }
            ++field;
            if (field > count)
                return BaseIoResult::Failure(
                    u"the line holds more %1 names than its count %2"_s.arg(what).arg(count), lineNumber);
            continue;
        }
        if (field == 0) {
            const char decoded = static_cast<char>(TextCodec::CodeByte(static_cast<unsigned char>(raw)));
            if (!TextCodec::AppendDigit(count, decoded))
                return BaseIoResult::Failure(u"%1 count: "_s.arg(what) + NotADigit(decoded), lineNumber);
        } else {
            current.append(raw);
        }
    }
    if (field > 0)
        names.append(TextCodec::DecodeText(current));
    // Names missing at the end of the line read as empty. Each name needs at
    // least its separator, so a count beyond the line's length is no base's.
    if (count > line.size())
        return BaseIoResult::Failure(u"the %1 count %2 is larger than the line can hold"_s.arg(what).arg(count),
                                     lineNumber);
    while (names.size() < count + 1)
        names.append(QString());
    return {};
}

BaseIoResult ParseLevelCounts(QByteArrayView line, int lineNumber, std::array<qint32, LevelCount + 1> &counts)
{
    int field = 1;
    for (const char raw : line) {
        if (raw == Separator) {
            if (++field > LevelCount)
                return BaseIoResult::Failure(u"the counts line holds more than %1 counts"_s.arg(LevelCount),
                                             lineNumber);
            continue;
        }
        if (!TextCodec::AppendDigit(counts[field], raw))
            return BaseIoResult::Failure(u"level %1 count: "_s.arg(field) + NotADigit(raw), lineNumber);
    }
    return {};
}

BaseIoResult ParseQuestion(QByteArrayView line, int lineNumber, QABase &question)
{
    // Fields 1..5 are texts, decoded straight from the line; 6 and 7 the author
    // and topic numbers. Past the seventh separator everything is the topic's.
    int field = 1;
    qsizetype from = 0;
    const qsizetype size = line.size();
    while (field <= 5) {
        qsizetype end = from;
        while (end < size && line[end] != Separator)
            ++end;
        const QByteArrayView text = line.sliced(from, end - from);
        if (field == 1)
            question.Question = TextCodec::DecodeText(text);
        else
            question.Answers[field - 1] = TextCodec::DecodeText(text);
        if (end == size)
            return {};
        from = end + 1;
        ++field;
    }
    for (qsizetype at = from; at < size; ++at) {
        const char raw = line[at];
        if (raw == Separator && field < 7) {
            ++field;
            continue;
        }
        const char decoded = static_cast<char>(TextCodec::CodeByte(static_cast<unsigned char>(raw)));
        qint32 &number = field == 6 ? question.AuthorIndex : question.TopicIndex;
        if (!TextCodec::AppendDigit(number, decoded))
            return BaseIoResult::Failure((field == 6 ? u"author index: "_s : u"topic index: "_s) + NotADigit(decoded),
                                         lineNumber);
    }
    return {};
}

// Writes one base through sink (which returns false on a failed write).
BaseIoResult WriteBase(const std::function<bool(QByteArrayView)> &sink, const QByteArray &titleLine,
                       const QByteArray &leaderLine, const QuestionBase &base, const BaseProgress &progress)
{
    const auto writeFailed = [] { return BaseIoResult::Failure(u"writing the file failed"_s); };
    const auto encode = [](const QString &text, QByteArray &line) {
        const auto bytes = TextCodec::EncodeText(text);
        if (!bytes)
            return false;
        line += *bytes;
        return true;
    };

    if (!sink(titleLine) || !sink(LineEnd) || !sink(leaderLine) || !sink(LineEnd))
        return writeFailed();

    const struct { qint32 count; const QStringList &names; QString what; } lists[] = {
        {base.AuthorCount, base.AuthorNames, u"author"_s},
        {base.TopicCount, base.TopicNames, u"topic"_s},
    };
    for (const auto &list : lists) {
        QByteArray line = TextCodec::EncodeNumber(list.count);
        for (qint32 i = 1; i <= list.count; ++i) {
            line += Separator;
            if (!encode(list.names.value(i), line))
                return BaseIoResult::Failure(
                    u"the %1 name \"%2\" holds a character Windows-1251 cannot store"_s.arg(list.what, list.names.value(i)));
        }
        line += LineEnd;
        if (!sink(line))
            return writeFailed();
    }

    QByteArray counts;
    for (int level = 1; level <= LevelCount; ++level) {
        if (level > 1)
            counts += Separator;
        counts += QByteArray::number(base.LevelQuestionCount[level]);
    }
    counts += LineEnd;
    if (!sink(counts))
        return writeFailed();

    const qint64 total = base.TotalQuestions();
    qint64 done = 0;
    for (int level = 1; level <= LevelCount; ++level) {
        const auto &items = base.LevelPools[level].Items;
        for (qint32 k = 1; k <= base.LevelQuestionCount[level]; ++k) {
            const QABase &q = items.at(k);
            QByteArray line;
            bool ok = encode(q.Question, line);
            for (int a = 1; a <= 4; ++a) {
                line += Separator;
                ok = ok && encode(q.Answers[a], line);
            }
            if (!ok)
                return BaseIoResult::Failure(
                    u"question \"%1\" of level %2 holds a character Windows-1251 cannot store"_s.arg(q.Question).arg(level));
            line += Separator;
            line += TextCodec::EncodeNumber(q.AuthorIndex);
            line += Separator;
            line += TextCodec::EncodeNumber(q.TopicIndex);
            line += LineEnd;
            if (!sink(line))
                return writeFailed();
            ++done;
            if (progress)
                progress(done, total);
        }
    }
    return {};
}

BaseIoResult CheckConsistent(const QuestionBase &base)
{
    if (base.AuthorNames.size() < base.AuthorCount + 1 || base.TopicNames.size() < base.TopicCount + 1)
        return BaseIoResult::Failure(u"a name list is shorter than its count"_s);
    for (int level = 1; level <= LevelCount; ++level) {
        if (base.LevelQuestionCount[level] < 0 || base.LevelPools[level].Items.size() < base.LevelQuestionCount[level] + 1)
            return BaseIoResult::Failure(u"the pool of level %1 is shorter than its count"_s.arg(level));
    }
    return {};
}

} // namespace

void QuestionBase::Clear()
{
    TitleLine.clear();
    LeaderLine.clear();
    AuthorCount = 0;
    AuthorNames.clear();
    TopicCount = 0;
    TopicNames.clear();
    LevelQuestionCount.fill(0);
    for (auto &pool : LevelPools)
        pool.Items.clear();
}

qint64 QuestionBase::TotalQuestions() const
{
    qint64 total = 0;
    for (int level = 1; level <= LevelCount; ++level)
        total += LevelQuestionCount[level];
    return total;
}

int QuestionBase::FirstEmptyLevel() const
{
    for (int level = 1; level <= LevelCount; ++level) {
        if (LevelQuestionCount[level] <= 0)
            return level;
    }
    return 0;
}

QString TitleOfLine(QByteArrayView titleLine)
{
    const qsizetype sep = titleLine.indexOf(Separator);
    return TextCodec::DecodeText(sep < 0 ? titleLine : titleLine.first(sep));
}

QString QuestionBase::Title() const
{
    return TitleOfLine(TitleLine);
}

int ProgressPosition(qint64 done, qint64 total)
{
    if (total <= 0)
        return 0;
    const qint64 position = total >= 100 ? done / (total / 100) : (100 / total) * done;
    return static_cast<int>(std::min<qint64>(position, std::numeric_limits<int>::max()));
}

BaseIoResult ParseQuestionBase(const QByteArray &bytes, QuestionBase &base, const BaseProgress &progress)
{
    base.Clear();
    LineReader reader(bytes);
    std::array<QByteArrayView, 5> head;
    for (auto &line : head) {
        const auto next = reader.Next();
        if (!next)
            return BaseIoResult::Failure(u"the file ends before the question counts line"_s, reader.LineNumber() + 1);
        line = *next;
    }
    base.TitleLine = head[0].toByteArray();
    base.LeaderLine = head[1].toByteArray();
    if (auto r = ParseNameList(head[2], 3, u"author"_s, base.AuthorCount, base.AuthorNames); !r)
        return r;
    if (auto r = ParseNameList(head[3], 4, u"topic"_s, base.TopicCount, base.TopicNames); !r)
        return r;
    if (auto r = ParseLevelCounts(head[4], 5, base.LevelQuestionCount); !r)
        return r;

    const qint64 total = base.TotalQuestions();
    if (total > MaxBaseQuestions)
        return BaseIoResult::Failure(
            u"the counts promise %1 questions; a base holds at most %2"_s.arg(total).arg(MaxBaseQuestions), 5);
    qint64 done = 0;
    for (int level = 1; level <= LevelCount; ++level) {
        auto &items = base.LevelPools[level].Items;
        // Room for the promised questions at once, so a large base is not copied
        // while it grows; never more than the file has lines for (every
        // question needs at least its line end), nor past MaxBaseQuestions.
        items.reserve(1 + std::min<qint64>(base.LevelQuestionCount[level], bytes.size()));
        items.append(QABase{}); // scratch slot 0
        for (qint32 k = 1; k <= base.LevelQuestionCount[level]; ++k) {
            const auto line = reader.Next();
            if (!line)
                return BaseIoResult::Failure(
                    u"the counts promise %1 questions but the file ends after %2"_s.arg(total).arg(done),
                    reader.LineNumber() + 1);
            items.append(QABase{});
            if (auto r = ParseQuestion(*line, reader.LineNumber(), items.last()); !r)
                return r;
            ++done;
            if (progress)
                progress(done, total);
        }
    }
    return {};
}

BaseIoResult ReadBaseFile(const QString &path, QByteArray &bytes)
{
    SafeFile::ReadResult read = SafeFile::ReadRegularFile(path, MaxBaseBytes);
    if (!read)
        return BaseIoResult::Failure(read.Describe(path, MaxBaseBytes));
    bytes = std::move(read.Bytes);
    return {};
}

BaseIoResult LoadQuestionBase(const QString &path, QuestionBase &base, const BaseProgress &progress)
{
    base.Clear();
    QByteArray bytes;
    if (auto r = ReadBaseFile(path, bytes); !r)
        return r;
    return ParseQuestionBase(bytes, base, progress);
}

BaseIoResult SerializeQuestionBase(const QByteArray &titleLine, const QByteArray &leaderLine,
                                   const QuestionBase &base, QByteArray &out)
{
    out.clear();
    if (auto r = CheckConsistent(base); !r)
        return r;
    return WriteBase([&out](QByteArrayView bytes) { out += bytes; return true; }, titleLine, leaderLine, base, {});
}

BaseIoResult RewriteQuestionBase(const QString &path, const QByteArray &titleLine, const QByteArray &leaderLine,
                                 const QuestionBase &base, const BaseProgress &progress)
{
    if (auto r = CheckConsistent(base); !r)
        return r;
    SafeFile::AtomicWriter file;
    if (!file.Open(path))
        return BaseIoResult::Failure(u"cannot write %1: %2"_s.arg(path, file.ErrorString()));
    const auto sink = [&file](QByteArrayView bytes) { return file.Write(bytes); };
    BaseIoResult result = WriteBase(sink, titleLine, leaderLine, base, progress);
    if (!result) {
        result.Reason = path + u": "_s + result.Reason +
                        (file.ErrorString().isEmpty() ? QString() : u" ("_s + file.ErrorString() + u")"_s);
        file.Cancel();
        return result;
    }
    if (!file.Commit())
        return BaseIoResult::Failure(u"cannot write %1: %2"_s.arg(path, file.ErrorString()));
    return {};
}
