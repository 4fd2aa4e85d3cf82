// SPDX-License-Identifier: GPL-3.0-or-later
#include "question_base.h"

#include "line_reader.h"
#include "safe_file.h"
#include "text_codec.h"

#include <QHash>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr char Separator = TextCodec::Separator;
// Every written line ends in CR LF, whatever ending the file was read with.
constexpr QByteArrayView LineEnd = "\r\n";

// textsEnd stops at the fifth separator, or at the end of a line with fewer, in which case both
// numbers stay 0. Each later byte is decoded by CodeByte and added as a digit to the author
// number, then, after the next separator, to the topic number. The first byte AppendDigit refuses
// ends the scan with BadNumber for field 6 or 7. The texts are appended to the pool in either
// case.
FileResult ParseQuestion(QByteArrayView line, int lineNumber, QuestionPool &pool)
{
    // Fields 1..5 are texts, kept encoded as they stand; 6 and 7 the author
    // and topic numbers. Past the seventh separator everything is the topic's.
    const qsizetype size = line.size();
    qsizetype textsEnd = 0;
    int field = 1;
    for (; textsEnd < size; ++textsEnd) {
        if (line[textsEnd] == Separator && ++field > 5)
            break;
    }
    qint32 numbers[2] = {0, 0}; // author, topic
    FileResult result;
    for (qsizetype at = textsEnd + 1; at < size; ++at) {
        const char raw = line[at];
        if (raw == Separator && field < 7) {
            ++field;
            continue;
        }
        const char decoded = static_cast<char>(TextCodec::CodeByte(static_cast<unsigned char>(raw)));
        if (!TextCodec::AppendDigit(numbers[field - 6], decoded)) {
            result = FileResult::Failed(FileFailure::BadNumber,
                                        (field == 6 ? u"author index: "_s : u"topic index: "_s) +
                                            NotADigitReason(decoded),
                                        lineNumber, field);
            break;
        }
    }
    pool.AppendEncoded(line.first(std::min(textsEnd, size)), numbers[0], numbers[1]);
    return result;
}

// Writes one base through sink (which returns false on a failed write).
FileResult WriteBase(const std::function<bool(QByteArrayView)> &sink, const QByteArray &titleLine,
                     const QByteArray &leaderLine, const QuestionBase &base, const BaseProgress &progress)
{
    const auto writeFailed = [] { return FileResult::Failed(FileFailure::Write, u"writing the file failed"_s); };
    const auto encode = [](const QString &text, QByteArray &line) {
        const auto bytes = TextCodec::EncodeText(text);
        if (!bytes)
            return false;
        line += *bytes;
        return true;
    };

    // The layout written: title, leader line, author list, topic list, the 15 counts, the counted
    // questions level by level, then the unread bytes.
    if (!sink(titleLine) || !sink(LineEnd) || !sink(leaderLine) || !sink(LineEnd))
        return writeFailed();

    // Each list line is its count followed by names 1..count, each after a separator; index 0 of a
    // name list is never written.
    const struct { qint32 count; const QStringList &names; QString what; } lists[] = {
        {base.AuthorCount, base.AuthorNames, u"author"_s},
        {base.TopicCount, base.TopicNames, u"topic"_s},
    };
    for (const auto &list : lists) {
        QByteArray line = TextCodec::EncodeNumber(list.count);
        for (qint32 i = 1; i <= list.count; ++i) {
            line += Separator;
            if (!encode(list.names.value(i), line))
                return FileResult::Failed(FileFailure::Unstorable,
                                          u"the %1 name \"%2\" holds a character Windows-1251 cannot store"_s.arg(
                                              list.what, list.names.value(i)));
        }
        line += LineEnd;
        if (!sink(line))
            return writeFailed();
    }

    // The counts go out as decimal numbers joined by separators, with none before the first or
    // after the fifteenth.
    QByteArray counts;
    for (int level = 1; level <= LevelCount; ++level) {
        if (level > 1)
            counts += Separator;
        counts += QByteArray::number(base.LevelQuestionCount[level]);
    }
    counts += LineEnd;
    if (!sink(counts))
        return writeFailed();

    // progress is called once per question written, with done rising from 1 to total.
    const qint64 total = base.TotalQuestions();
    qint64 done = 0;
    for (int level = 1; level <= LevelCount; ++level) {
        const QuestionPool &pool = base.LevelPools[level];
        for (qint32 k = 1; k <= base.LevelQuestionCount[level]; ++k) {
            const auto q = pool.EncodedAt(k);
            // EncodedAt is empty when the question cannot be stored; the message then shows its
            // decoded text.
            if (!q)
                return FileResult::Failed(FileFailure::Unstorable,
                                          u"question \"%1\" of level %2 holds a character Windows-1251 cannot store"_s
                                              .arg(pool.At(k).Question)
                                              .arg(level));
            QByteArray line;
            // The 32 extra bytes leave room for the two numbers, their separators and the line
            // end.
            line.reserve(q->Texts.size() + 32);
            line += q->Texts;
            line += Separator;
            line += TextCodec::EncodeNumber(q->AuthorIndex);
            line += Separator;
            line += TextCodec::EncodeNumber(q->TopicIndex);
            line += LineEnd;
            if (!sink(line))
                return writeFailed();
            ++done;
            if (progress)
                progress(done, total);
        }
    }
    // The lines the counts do not reach go back as they were read.
    if (!sink(base.UnreadLines))
        return writeFailed();
    return {};
}

// Name lists are indexed from 1, so each needs count + 1 entries. A pool may hold more questions
// than its count but not fewer, and a negative count is rejected. Both writers run this before any
// byte reaches the sink.
FileResult CheckConsistent(const QuestionBase &base)
{
    if (base.AuthorNames.size() < base.AuthorCount + 1 || base.TopicNames.size() < base.TopicCount + 1)
        return FileResult::Failed(FileFailure::Malformed, u"a name list is shorter than its count"_s);
    for (int level = 1; level <= LevelCount; ++level) {
        if (base.LevelQuestionCount[level] < 0 || base.LevelPools[level].Size() < base.LevelQuestionCount[level])
            return FileResult::Failed(FileFailure::Malformed, u"the pool of level %1 is shorter than its count"_s.arg(level));
    }
    return {};
}

} // namespace

// The header part is reset by assigning a default BaseHeader to the base's BaseHeader subobject;
// the pools and the unread bytes are emptied separately.
void QuestionBase::Clear()
{
    static_cast<BaseHeader &>(*this) = BaseHeader{};
    for (auto &pool : LevelPools)
        pool.Clear();
    UnreadLines = {};
}

// Returns the first level whose count is 0 or negative, or 0 when all fifteen levels have
// questions.
int QuestionBase::FirstEmptyLevel() const
{
    for (int level = 1; level <= LevelCount; ++level) {
        if (LevelQuestionCount[level] <= 0)
            return level;
    }
    return 0;
}

// Scales done to hundredths of total in integer steps: total 250 with done 125 gives 125 / 2 = 62,
// and total 40 with done 10 gives (100 / 40) * 10 = 20. A total of 0 or less gives 0.
int ProgressPosition(qint64 done, qint64 total)
{
    if (total <= 0)
        return 0;
    const qint64 position = total >= 100 ? done / (total / 100) : (100 / total) * done;
    return static_cast<int>(std::min<qint64>(position, std::numeric_limits<int>::max()));
}

// Clears base, hands up to CountsLine head lines to ParseBaseHeader, rejects counts above
// MaxBaseQuestions, then reads each level's questions in order. On the first failure it returns
// with base holding what was read so far.
FileResult ParseQuestionBase(const QByteArray &bytes, QuestionBase &base, const BaseProgress &progress)
{
    base.Clear();
    LineReader reader(bytes);
    QList<QByteArray> head;
    // A file shorter than the head stops the loop early, and ParseBaseHeader gets the lines there
    // are.
    while (head.size() < CountsLine) {
        const auto line = reader.Next();
        if (!line)
            break;
        head.append(line->toByteArray());
    }
    if (auto r = ParseBaseHeader(head, base); !r)
        return r;

    const qint64 total = base.TotalQuestions();
    // Checked before any Reserve, so an inflated count never sizes a pool.
    if (total > MaxBaseQuestions)
        return FileResult::Failed(FileFailure::TooLarge,
                                  u"the counts promise %1 questions; a base holds at most %2"_s.arg(total).arg(
                                      MaxBaseQuestions),
                                  CountsLine);
    qint64 done = 0;
    for (int level = 1; level <= LevelCount; ++level) {
        QuestionPool &pool = base.LevelPools[level];
        // Room for the promised questions at once; never more than the file has
        // lines for (every question needs at least its line end), nor past
        // MaxBaseQuestions. The texts' buffer grows as it is filled and gives
        // back what it has left over once the level is read.
        pool.Reserve(qint32(std::min<qint64>(base.LevelQuestionCount[level], bytes.size())));
        for (qint32 k = 1; k <= base.LevelQuestionCount[level]; ++k) {
            const auto line = reader.Next();
            // The reported line is the first one missing, one past the last line read.
            if (!line)
                return FileResult::Failed(FileFailure::EndsEarly,
                                          u"the counts promise %1 questions but the file ends after %2"_s.arg(total).arg(
                                              done),
                                          reader.LineNumber() + 1);
            if (auto r = ParseQuestion(*line, reader.LineNumber(), pool); !r)
                return r;
            ++done;
            if (progress)
                progress(done, total);
        }
        pool.Squeeze();
    }
    // The rest, from the reader's position, keeps its own line ends, so WriteBase can append it
    // byte for byte.
    if (!reader.AtEnd())
        base.UnreadLines = bytes.sliced(reader.Position());
    return {};
}

FileResult ReadBaseFile(const QString &path, QByteArray &bytes)
{
    return SafeFile::ReadRegularFile(path, MaxBaseBytes, bytes);
}

QByteArray BaseDigest(QByteArrayView bytes)
{
    // A fast 64-bit hash with a fixed seed, and the size: it only tells whether
    // the file changed on disk during a game, so it need not resist a forger,
    // and it costs a small part of a load.
    const size_t seed = 0x6b76697a;
    const quint64 hash = qHashBits(bytes.data(), size_t(bytes.size()), seed);
    // The digest is the 8 hash bytes followed by the size in decimal, so files of different sizes
    // never share a digest.
    return QByteArray(reinterpret_cast<const char *>(&hash), sizeof hash) + QByteArray::number(bytes.size());
}

FileResult LoadQuestionBase(const QString &path, QuestionBase &base, const BaseProgress &progress, QByteArray *digest)
{
    base.Clear();
    QByteArray bytes;
    if (auto r = ReadBaseFile(path, bytes); !r)
        return r;
    // The digest is taken before parsing, so it is set even when the parse then fails.
    if (digest)
        *digest = BaseDigest(bytes);
    return ParseQuestionBase(bytes, base, progress);
}

FileResult SerializeQuestionBase(const QByteArray &titleLine, const QByteArray &leaderLine,
                                 const QuestionBase &base, QByteArray &out)
{
    out.clear();
    if (auto r = CheckConsistent(base); !r)
        return r;
    // This sink only appends to out and never fails, so a failure here comes from the consistency
    // check or from an unstorable text.
    return WriteBase([&out](QByteArrayView bytes) { out += bytes; return true; }, titleLine, leaderLine, base, {});
}

FileResult RewriteQuestionBase(const QString &path, const QByteArray &titleLine, const QByteArray &leaderLine,
                               const QuestionBase &base, const BaseProgress &progress)
{
    if (auto r = CheckConsistent(base); !r)
        return r;
    SafeFile::AtomicWriter file;
    if (!file.Open(path))
        return file.Failure();
    const auto sink = [&file](QByteArrayView bytes) { return file.Write(bytes); };
    FileResult result = WriteBase(sink, titleLine, leaderLine, base, progress);
    // On a failed write the reason gets the path and the writer's own error text, and Cancel runs,
    // so Commit is never reached for partial output.
    if (!result) {
        result.Reason = path + u": "_s + result.Reason +
                        (file.ErrorString().isEmpty() ? QString() : u" ("_s + file.ErrorString() + u")"_s);
        result.SystemText = file.ErrorString();
        result.SystemError = file.SystemError();
        file.Cancel();
        return result;
    }
    // Commit is called only after every line has gone through the sink; a failure here is reported
    // as the writer's.
    if (!file.Commit())
        return file.Failure();
    return {};
}
