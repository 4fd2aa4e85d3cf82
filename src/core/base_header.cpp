// SPDX-License-Identifier: GPL-3.0-or-later
#include "base_header.h"

#include "question_base.h"
#include "safe_file.h"
#include "shown_text.h"
#include "text_codec.h"

using namespace Qt::StringLiterals;

namespace {

constexpr char Separator = TextCodec::Separator;

// Parses the author or topic line: an encoded count, then that many separated names.
FileResult ParseNameList(QByteArrayView line, int lineNumber, const QString &what, qint32 &count,
                         QStringList &names)
{
    const auto tooLarge = [&] {
        return FileResult::Failed(FileFailure::TooLarge,
                                  u"the %1 count %2 is larger than the line can hold"_s.arg(what).arg(count),
                                  lineNumber, 1);
    };
    count = 0;
    names.clear();
    qsizetype field = 0;
    QByteArray current;
    for (const char raw : line) {
        if (raw == Separator) {
            if (field == 0) {
                if (count > line.size())
                    return tooLarge();
                names.reserve(count + 1);
                names.append(QString());
            } else {
                names.append(TextCodec::DecodeText(current));
                current.clear();
            }
            ++field;
            if (field > count)
                return FileResult::Failed(FileFailure::TooManyFields,
                                          u"the line holds more %1 names than its count %2"_s.arg(what).arg(count),
                                          lineNumber);
            continue;
        }
        if (field == 0) {
            const char decoded = static_cast<char>(TextCodec::CodeByte(static_cast<unsigned char>(raw)));
            if (!TextCodec::AppendDigit(count, decoded))
                return FileResult::Failed(FileFailure::BadNumber, u"%1 count: "_s.arg(what) + NotADigitReason(decoded),
                                          lineNumber, 1);
        } else {
            current.append(raw);
        }
    }
    if (field > 0)
        names.append(TextCodec::DecodeText(current));
    // Names missing at the end of the line read as empty. Each name needs at
    // least its separator, so a count beyond the line's length is no base's.
    if (count > line.size())
        return tooLarge();
    while (names.size() < count + 1)
        names.append(QString());
    return {};
}

// Line 5: plain digits, not encoded.
FileResult ParseLevelCounts(QByteArrayView line, std::array<qint32, LevelCount + 1> &counts)
{
    int level = 1;
    for (const char raw : line) {
        if (raw == Separator) {
            if (++level > LevelCount)
                return FileResult::Failed(FileFailure::TooManyFields,
                                          u"the counts line holds more than %1 counts"_s.arg(LevelCount), CountsLine);
            continue;
        }
        if (!TextCodec::AppendDigit(counts[level], raw))
            return FileResult::Failed(FileFailure::BadNumber, u"level %1 count: "_s.arg(level) + NotADigitReason(raw),
                                      CountsLine, level);
    }
    return {};
}

} // namespace

QString NotADigitReason(char decoded)
{
    const auto c = static_cast<unsigned char>(decoded);
    if (c < 32)
        return u"a number field holds the control character %1"_s.arg(int(c));
    return u"a number field holds \"%1\", which is not a digit, or the number is too large"_s.arg(
        TextCodec::FromCp1251(QByteArrayView(&decoded, 1)));
}

QString TitleOfLine(QByteArrayView titleLine)
{
    const qsizetype sep = titleLine.indexOf(Separator);
    return TextCodec::DecodeText(sep < 0 ? titleLine : titleLine.first(sep));
}

qint64 BaseHeader::TotalQuestions() const
{
    qint64 total = 0;
    for (int level = 1; level <= LevelCount; ++level)
        total += LevelQuestionCount[level];
    return total;
}

QString BaseHeader::Title() const
{
    return TitleOfLine(TitleLine);
}

QString BaseHeader::ShownTitle() const
{
    return ShownText::Cut(Title(), ShownText::NameLength);
}

FileResult ParseBaseHeader(const QList<QByteArray> &lines, BaseHeader &header, NameLines names)
{
    header = BaseHeader{};
    if (lines.size() < CountsLine)
        return FileResult::Failed(FileFailure::EndsEarly, u"the file ends before the question counts line"_s,
                                  int(lines.size()) + 1);
    header.TitleLine = lines[0];
    header.LeaderLine = lines[1];
    if (names == NameLines::Parse) {
        if (auto r = ParseNameList(lines[2], 3, u"author"_s, header.AuthorCount, header.AuthorNames); !r)
            return r;
        if (auto r = ParseNameList(lines[3], 4, u"topic"_s, header.TopicCount, header.TopicNames); !r)
            return r;
    }
    return ParseLevelCounts(lines[CountsLine - 1], header.LevelQuestionCount);
}

FileResult ReadBaseHeader(const QString &path, BaseHeader &header)
{
    header = BaseHeader{};
    // Only the title and the counts line are kept, each cut to a length no real
    // base nears; the author and topic lines between them are only passed over.
    constexpr qsizetype MaxLineBytes = 4096;
    QList<QByteArray> lines;
    if (FileResult read = SafeFile::ReadHeadLines(path, CountsLine, MaxLineBytes, MaxBaseBytes, lines); !read)
        return read;
    return ParseBaseHeader(lines, header, NameLines::PassOver);
}

bool IsBaseFileName(QStringView name)
{
    return name.endsWith(u".QA", Qt::CaseInsensitive);
}
