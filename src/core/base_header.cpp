#include "base_header.h"

#include "text_codec.h"

#include <QFile>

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
    const QByteArray &titleLine = lines[0];
    const qsizetype separator = titleLine.indexOf(TextCodec::Separator);
    result.Header.Title = TextCodec::DecodeText(separator < 0 ? QByteArrayView(titleLine)
                                                              : QByteArrayView(titleLine).first(separator));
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refused(u"файл не открывается (%1)"_s.arg(file.errorString()));
    // Lines end in CR LF; a lone LF or CR is taken as a line end too, as the
    // loader does.
    QList<QByteArray> lines;
    QByteArray current;
    bool pendingCr = false;
    char c = 0;
    while (lines.size() < CountsLine && file.getChar(&c)) {
        if (pendingCr) {
            pendingCr = false;
            if (c == '\n')
                continue;
        }
        if (c == '\r' || c == '\n') {
            lines.append(std::exchange(current, {}));
            pendingCr = c == '\r';
            continue;
        }
        current.append(c);
    }
    if (file.error() != QFileDevice::NoError)
        return Refused(u"файл не читается (%1)"_s.arg(file.errorString()));
    if (lines.size() < CountsLine && !current.isEmpty())
        lines.append(current);
    return ParseBaseHeader(lines);
}
