// SPDX-License-Identifier: GPL-3.0-or-later
#include "base_header.h"

#include "safe_file.h"
#include "shown_text.h"
#include "text_codec.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int CountsLine = 5;

BaseHeaderResult Refused(QString reason)
{
    BaseHeaderResult result;
    result.Ok = false;
    result.Reason = std::move(reason);
    return result;
}

} // namespace

qint64 BaseHeader::TotalQuestions() const
{
    qint64 total = 0;
    for (int level = 1; level <= LevelCount; ++level)
        total += LevelQuestionCount[level];
    return total;
}

BaseHeaderResult ParseBaseHeader(const QList<QByteArray> &lines)
{
    if (lines.size() < CountsLine)
        return Refused(u"файл кончается раньше строки %1, в которой записано число вопросов"_s.arg(CountsLine));
    BaseHeaderResult result;
    result.Header.Title = ShownText::Cut(TitleOfLine(lines[0]), ShownText::NameLength);
    int level = 1;
    for (const char c : lines[CountsLine - 1]) {
        if (c == TextCodec::Separator) {
            if (++level > LevelCount)
                return Refused(u"в строке %1 больше %2 чисел вопросов"_s.arg(CountsLine).arg(LevelCount));
            continue;
        }
        if (!TextCodec::AppendDigit(result.Header.LevelQuestionCount[level], c))
            return Refused(u"в строке %1 число вопросов уровня %2 записано неверно"_s.arg(CountsLine).arg(level));
    }
    return result;
}

BaseHeaderResult ReadBaseHeader(const QString &path)
{
    // Only the title and the counts line are kept, each cut to a length no real
    // base nears; the author and topic lines between them are only passed over.
    constexpr qsizetype MaxLineBytes = 4096;
    QList<QByteArray> lines;
    const SafeFile::ReadResult read = SafeFile::ReadHeadLines(path, CountsLine, MaxLineBytes, MaxBaseBytes, lines);
    switch (read.Failure) {
    case SafeFile::Error::None:
        return ParseBaseHeader(lines);
    case SafeFile::Error::NotRegular:
        return Refused(u"это не обычный файл"_s);
    case SafeFile::Error::Read:
        return Refused(u"файл не читается (%1)"_s.arg(read.SystemText));
    default:
        return Refused(u"файл не открывается (%1)"_s.arg(read.SystemText));
    }
}
