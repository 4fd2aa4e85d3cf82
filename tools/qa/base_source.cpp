// SPDX-License-Identifier: GPL-3.0-or-later
#include "base_source.h"

#include "base_check.h"
#include "leader_table.h"
#include "safe_file.h"
#include "shipped_bases.h"
#include "text_codec.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr auto BaseFile = "base.txt";
constexpr auto QuestionsFolder = "questions";

struct Reader
{
    QString file;
    QList<SourceDiagnostic> &errors;

    void Error(int line, const QString &message) { errors.append({file, line, message}); }
};

FileResult ReadUtf8Lines(const QString &path, QStringList &lines)
{
    // A source file is read within the game's own limits: only a regular file
    // (a FIFO would hang the build, a device never end), and no larger than a
    // base may be.
    QByteArray bytes;
    if (const FileResult read = SafeFile::ReadRegularFile(path, MaxBaseBytes, bytes); !read) {
        // The words base authors know for a file that is not there.
        if (read.Failure == FileFailure::Open)
            return FileResult::SystemFailed(FileFailure::Open, u"cannot open: "_s + read.SystemText, read.SystemText);
        return read;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return FileResult::Failed(FileFailure::Malformed, u"the file is not valid UTF-8"_s);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return {};
}

// "key: value" -> key and raw value; false when the line has no key.
bool SplitKey(const QString &line, QString &key, QStringView &value)
{
    const qsizetype colon = line.indexOf(u':');
    if (colon <= 0)
        return false;
    key = line.first(colon).trimmed();
    for (const QChar c : key) {
        if (!(c.isLetterOrNumber() || c == u'-'))
            return false;
    }
    value = QStringView(line).sliced(colon + 1);
    return true;
}

bool ParseNumber(QStringView text, qint32 &value)
{
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return false;
    value = 0;
    for (const QChar c : trimmed) {
        if (c.unicode() > 127 || !TextCodec::AppendDigit(value, char(c.unicode())))
            return false;
    }
    return true;
}

bool ParseHex(QStringView text, QByteArray &bytes)
{
    QByteArray compact;
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(c.unicode())) || c.unicode() > 127)
            return false;
        compact.append(char(c.unicode()));
    }
    if (compact.size() % 2 != 0)
        return false;
    bytes = QByteArray::fromHex(compact);
    return true;
}

QString ToHex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// A text value that must also be storable in the base file.
bool StorableValue(Reader &r, int line, QStringView raw, QString &text)
{
    QString error;
    if (!ParseSourceValue(raw, text, error)) {
        r.Error(line, error);
        return false;
    }
    if (!TextCodec::EncodeText(text)) {
        QString bad;
        for (const QChar c : text) {
            if (!TextCodec::EncodeText(QString(c))) {
                bad = c.unicode() < 32 ? u"\\x%1"_s.arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
                break;
            }
        }
        r.Error(line, u"the character \"%1\" cannot be stored in a base (Windows-1251)"_s.arg(bad));
        return false;
    }
    return true;
}

struct NameList
{
    QStringList names{QString()};
    QHash<QString, qint32> index;

    void Add(const QString &name)
    {
        index.insert(name, qint32(names.size()));
        names.append(name);
    }
};

// "Name" or "#N" -> an index into the list.
bool ResolveReference(Reader &r, int line, const QString &what, QStringView raw, const NameList &list, qint32 &index)
{
    const QString text = raw.trimmed().toString();
    if (text.startsWith(u'#')) {
        if (!ParseNumber(QStringView(text).sliced(1), index)) {
            r.Error(line, u"\"%1\" is not a valid %2 number"_s.arg(text, what));
            return false;
        }
        return true;
    }
    QString name;
    QString error;
    if (!ParseSourceValue(raw, name, error)) {
        r.Error(line, error);
        return false;
    }
    const auto it = list.index.constFind(name);
    if (it == list.index.constEnd()) {
        r.Error(line, u"unknown %1 \"%2\" (not listed in base.txt)"_s.arg(what, name));
        return false;
    }
    index = *it;
    return true;
}

struct Header
{
    NameList authors;
    NameList topics;
};

bool ReadHeader(const QString &folder, QuestionBase &base, Header &header, QList<SourceDiagnostic> &errors)
{
    Reader r{QDir(folder).filePath(QString::fromLatin1(BaseFile)), errors};
    QStringList lines;
    if (const FileResult read = ReadUtf8Lines(r.file, lines); !read) {
        r.Error(0, read.Reason);
        return false;
    }
    const qsizetype before = errors.size();
    bool haveTitle = false;
    QByteArray titleTail;
    bool haveTail = false;
    LeaderTable leaders;
    int leaderRows = 0;
    bool haveGames = false;
    QByteArray leaderHex;
    bool haveLeaderHex = false;
    QString title;

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int n = int(i + 1);
        const QString &line = lines[i];
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
            continue;
        QString key;
        QStringView value;
        if (!SplitKey(line, key, value)) {
            r.Error(n, u"expected \"key: value\""_s);
            continue;
        }
        QString text;
        if (key == u"title"_s) {
            if (haveTitle)
                r.Error(n, u"a second title"_s);
            else if (StorableValue(r, n, value, text))
                title = text;
            haveTitle = true;
        } else if (key == u"edition"_s) {
            // The edition of a base the game ships: a newer one replaces a
            // player's older copy, keeping its leader table.
            bool ok = false;
            const qint64 edition = value.toString().toLongLong(&ok);
            if (!ok || edition <= 0 || haveTail)
                r.Error(n, u"edition must be a positive number, given once and not with title-tail-hex"_s);
            else
                titleTail = ShippedBases::EditionTail(edition);
            haveTail = true;
        } else if (key == u"title-tail-hex"_s) {
            if (!ParseHex(value, titleTail) || !titleTail.startsWith(TextCodec::Separator) || titleTail.contains('\r') ||
                titleTail.contains('\n'))
                r.Error(n, u"title-tail-hex must be hexadecimal bytes starting with 13 and holding no line end"_s);
            haveTail = true;
        } else if (key == u"author"_s || key == u"topic"_s) {
            if (StorableValue(r, n, value, text)) {
                NameList &list = key == u"author"_s ? header.authors : header.topics;
                if (list.index.contains(text))
                    r.Error(n, u"%1 \"%2\" is listed twice"_s.arg(key, text));
                list.Add(text);
            }
        } else if (key == u"leader"_s) {
            const QStringList parts = value.toString().split(u'|');
            qint32 score = 0;
            qint32 time = 0;
            if (++leaderRows > 5) {
                r.Error(n, u"the leader table holds at most 5 rows"_s);
            } else if (parts.size() < 3 || !ParseNumber(parts[parts.size() - 2], score) ||
                       !ParseNumber(parts.last(), time)) {
                r.Error(n, u"expected \"leader: NAME | SCORE | TIME\" (TIME in tenths of a second)"_s);
            } else if (StorableValue(r, n, parts.mid(0, parts.size() - 2).join(u'|'), text)) {
                leaders.Entries[leaderRows] = {text, score, time};
            }
        } else if (key == u"games-played"_s) {
            if (!ParseNumber(value, leaders.GamesPlayed))
                r.Error(n, u"games-played must be a number"_s);
            haveGames = true;
        } else if (key == u"leader-line-hex"_s) {
            if (!ParseHex(value, leaderHex) || leaderHex.contains('\r') || leaderHex.contains('\n'))
                r.Error(n, u"leader-line-hex must be hexadecimal bytes holding no line end"_s);
            haveLeaderHex = true;
        } else {
            r.Error(n, u"unknown key \"%1\""_s.arg(key));
        }
    }
    if (!haveTitle)
        r.Error(0, u"no \"title:\" line"_s);
    if (haveLeaderHex && (leaderRows > 0 || haveGames))
        r.Error(0, u"leader-line-hex cannot be combined with leader or games-played lines"_s);
    if (errors.size() != before)
        return false;

    base.TitleLine = TextCodec::EncodeText(title).value() + (haveTail ? titleTail : QByteArray());
    if (haveLeaderHex)
        base.LeaderLine = leaderHex;
    else if (leaderRows > 0 || haveGames)
        base.LeaderLine = LeaderLine(leaders);
    base.AuthorCount = qint32(header.authors.names.size() - 1);
    base.AuthorNames = header.authors.names;
    base.TopicCount = qint32(header.topics.names.size() - 1);
    base.TopicNames = header.topics.names;
    return true;
}

// Where a question of the base came from: its block, and whether the block
// accepts the author hints ("# ok: why").
struct Origin
{
    QString File;
    int Line = 0;
    bool WarningsAllowed = false;
};
using Origins = std::array<QList<Origin>, LevelCount + 1>; // [level][index - 1]

void ReadQuestionFile(const QString &path, const Header &header, QuestionBase &base, Origins &origins,
                      QList<SourceDiagnostic> &errors,
                      QList<SourceDiagnostic> *warnings)
{
    Reader r{path, errors};
    QStringList lines;
    if (const FileResult read = ReadUtf8Lines(path, lines); !read) {
        r.Error(0, read.Reason);
        return;
    }
    lines.append(QString()); // closes the last block

    struct Block
    {
        int firstLine = 0;
        int level = 0;
        bool haveLevel = false, haveTopic = false, haveAuthor = false, haveQuestion = false;
        QStringList right, wrong;
        QABase question;
        bool broken = false;
        bool warningsAllowed = false; // an "# ok: why" comment says the hints are known and fine
    } block;

    const auto finish = [&] {
        if (block.firstLine == 0) {
            block = Block{};
            return;
        }
        const int at = block.firstLine;
        if (!block.broken) {
            QStringList missing;
            if (!block.haveLevel)
                missing << u"level"_s;
            if (!block.haveTopic)
                missing << u"topic"_s;
            if (!block.haveAuthor)
                missing << u"author"_s;
            if (!block.haveQuestion)
                missing << u"q"_s;
            if (!missing.isEmpty())
                r.Error(at, u"the question block lacks: "_s + missing.join(u", "_s));
            else if (block.right.size() != 1 || block.wrong.size() != 3)
                r.Error(at, u"a question needs one right answer (+) and three wrong ones (-); this one has %1 and %2"_s
                                .arg(block.right.size())
                                .arg(block.wrong.size()));
            else {
                block.question.Answers = {QString(), block.right[0], block.wrong[0], block.wrong[1], block.wrong[2]};
                base.LevelPools[block.level].Append(block.question);
                ++base.LevelQuestionCount[block.level];
                origins[block.level].append({path, at, block.warningsAllowed});
                if (warnings && !block.warningsAllowed) {
                    for (const QString &w : QuestionWarnings(block.question))
                        warnings->append({path, at, w});
                }
            }
        }
        block = Block{};
    };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int n = int(i + 1);
        const QString &line = lines[i];
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            finish();
            continue;
        }
        if (trimmed.startsWith(u'#')) {
            if (QStringView(trimmed).sliced(1).trimmed().startsWith(u"ok:"))
                block.warningsAllowed = true;
            continue;
        }
        if (block.firstLine == 0)
            block.firstLine = n;

        if (line.startsWith(u'+') || line.startsWith(u'-')) {
            QString text;
            if (StorableValue(r, n, QStringView(line).sliced(1), text))
                (line.startsWith(u'+') ? block.right : block.wrong).append(text);
            else
                block.broken = true;
            continue;
        }
        QString key;
        QStringView value;
        if (!SplitKey(line, key, value)) {
            r.Error(n, u"expected \"key: value\", \"+ right answer\" or \"- wrong answer\""_s);
            block.broken = true;
            continue;
        }
        bool *seen = nullptr;
        bool ok = true;
        if (key == u"level"_s) {
            seen = &block.haveLevel;
            qint32 level = 0;
            ok = ParseNumber(value, level) && level >= 1 && level <= LevelCount;
            if (!ok)
                r.Error(n, u"level must be a number from 1 to %1"_s.arg(LevelCount));
            block.level = level;
        } else if (key == u"topic"_s) {
            seen = &block.haveTopic;
            ok = ResolveReference(r, n, u"topic"_s, value, header.topics, block.question.TopicIndex);
        } else if (key == u"author"_s) {
            seen = &block.haveAuthor;
            ok = ResolveReference(r, n, u"author"_s, value, header.authors, block.question.AuthorIndex);
        } else if (key == u"q"_s) {
            seen = &block.haveQuestion;
            ok = StorableValue(r, n, value, block.question.Question);
        } else {
            r.Error(n, u"unknown key \"%1\""_s.arg(key));
            block.broken = true;
            continue;
        }
        if (*seen) {
            r.Error(n, u"\"%1\" given twice in one question"_s.arg(key));
            ok = false;
        }
        *seen = true;
        block.broken = block.broken || !ok;
    }
}

FileResult WriteUtf8(const QString &path, const QString &text)
{
    return SafeFile::WriteWhole(path, text.toUtf8());
}

// How a question names its topic or author: by name when that is unambiguous.
QString Reference(const QStringList &names, qint32 count, qint32 index)
{
    if (index >= 1 && index <= count && index < names.size()) {
        const QString &name = names.at(index);
        if (!name.isEmpty() && !name.startsWith(u'#') && names.count(name) == 1)
            return FormatSourceValue(name);
    }
    return u"#%1"_s.arg(index);
}

} // namespace

QString SourceDiagnostic::ToString() const
{
    return Line > 0 ? u"%1:%2: %3"_s.arg(File).arg(Line).arg(Message) : u"%1: %2"_s.arg(File, Message);
}

QString FormatSourceValue(const QString &text)
{
    bool plain = !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace() && !text.startsWith(u'"');
    for (const QChar c : text)
        plain = plain && c.unicode() >= 32 && c.unicode() != 127;
    if (plain)
        return text;
    QString quoted = u"\""_s;
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            quoted += u'\\' + QString(c);
        else if (c.unicode() < 32 || c.unicode() == 127)
            quoted += u"\\x%1"_s.arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            quoted += c;
    }
    return quoted + u'"';
}

bool ParseSourceValue(QStringView raw, QString &text, QString &error)
{
    const QStringView value = raw.trimmed();
    text.clear();
    for (const QChar c : value) {
        if (c.unicode() < 32 || c.unicode() == 127) {
            error = u"a control character in the text (write it as \\xHH inside quotes)"_s;
            return false;
        }
    }
    if (!value.startsWith(u'"')) {
        text = value.toString();
        return true;
    }
    if (value.size() < 2 || !value.endsWith(u'"')) {
        error = u"a quoted text must end with \""_s;
        return false;
    }
    const QStringView inner = value.sliced(1, value.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (c == u'"') {
            error = u"a quote inside a quoted text must be written \\\""_s;
            return false;
        }
        if (c != u'\\') {
            text += c;
            continue;
        }
        if (i + 1 >= inner.size()) {
            error = u"a backslash at the end of a quoted text"_s;
            return false;
        }
        const QChar next = inner[++i];
        if (next == u'"' || next == u'\\') {
            text += next;
        } else if (next == u'x' && i + 2 < inner.size()) {
            bool ok = false;
            const int code = inner.sliced(i + 1, 2).toInt(&ok, 16);
            if (!ok) {
                error = u"\\x must be followed by two hexadecimal digits"_s;
                return false;
            }
            text += QChar(code);
            i += 2;
        } else {
            error = u"unknown escape \\%1 (use \\\", \\\\ or \\xHH)"_s.arg(next);
            return false;
        }
    }
    return true;
}

bool ReadBaseSource(const QString &folder, QuestionBase &base, QList<SourceDiagnostic> &errors,
                    QList<SourceDiagnostic> *warnings, SourcePlaces *places)
{
    base.Clear();
    Header header;
    if (!ReadHeader(folder, base, header, errors))
        return false;
    const QDir questions(QDir(folder).filePath(QString::fromLatin1(QuestionsFolder)));
    const QStringList files = questions.entryList({u"*.txt"_s}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        errors.append({questions.path(), 0, u"no question files (*.txt)"_s});
    Origins origins;
    for (const QString &name : files)
        ReadQuestionFile(questions.filePath(name), header, base, origins, errors, warnings);
    if (warnings && errors.isEmpty()) {
        // The hints that weigh a question against the whole base, where its block has them.
        for (const QuestionHint &hint : BaseWideWarnings(base)) {
            const Origin &origin = origins[hint.Level].at(hint.Index - 1);
            if (!origin.WarningsAllowed)
                warnings->append({origin.File, origin.Line, hint.Message});
        }
    }
    if (places) {
        for (int level = 1; level <= LevelCount; ++level) {
            (*places)[level].clear();
            for (const Origin &origin : origins[level])
                (*places)[level].append({origin.File, origin.Line});
        }
    }
    return errors.isEmpty();
}

FileResult WriteBaseSource(const QString &folder, const QuestionBase &base)
{
    QDir dir(folder);
    if (dir.exists() && !dir.isEmpty())
        return FileResult::Failed(FileFailure::Write, folder + u": the folder exists and is not empty"_s);
    if (!dir.mkpath(QString::fromLatin1(QuestionsFolder)))
        return FileResult::Failed(FileFailure::Write, folder + u": cannot create the folder"_s);

    QString head = u"# Question base source. Build it with: kvizarion-qa build FOLDER -o FILE.QA\n\n"_s;
    const qsizetype sep = base.TitleLine.indexOf(TextCodec::Separator);
    const QByteArray titleBytes = sep < 0 ? base.TitleLine : base.TitleLine.first(sep);
    head += u"title: "_s + FormatSourceValue(TextCodec::DecodeText(titleBytes)) + u'\n';
    if (sep >= 0) {
        const QByteArray tail = base.TitleLine.sliced(sep);
        const qint64 edition = ShippedBases::Edition(base.TitleLine);
        if (edition > 0 && tail == ShippedBases::EditionTail(edition))
            head += u"edition: %1\n"_s.arg(edition);
        else
            head += u"title-tail-hex: "_s + ToHex(tail) + u'\n';
    }

    if (!base.LeaderLine.isEmpty()) {
        const LeaderLineParse parse = ParseLeaderLine(base.LeaderLine);
        head += u'\n';
        if (parse.Problems.isEmpty() && LeaderLine(parse.Table) == base.LeaderLine) {
            for (int row = 1; row <= 5; ++row) {
                const BestTable &e = parse.Table.Entries[row];
                head += u"leader: %1 | %2 | %3\n"_s.arg(FormatSourceValue(e.Name)).arg(e.Score).arg(e.Time);
            }
            head += u"games-played: %1\n"_s.arg(parse.Table.GamesPlayed);
        } else {
            head += u"leader-line-hex: "_s + ToHex(base.LeaderLine) + u'\n';
        }
    }
    head += u'\n';
    for (qint32 i = 1; i <= base.AuthorCount; ++i)
        head += u"author: "_s + FormatSourceValue(base.AuthorNames.value(i)) + u'\n';
    head += u'\n';
    for (qint32 i = 1; i <= base.TopicCount; ++i)
        head += u"topic: "_s + FormatSourceValue(base.TopicNames.value(i)) + u'\n';
    if (FileResult written = WriteUtf8(dir.filePath(QString::fromLatin1(BaseFile)), head); !written)
        return written;

    for (int level = 1; level <= LevelCount; ++level) {
        if (base.LevelQuestionCount[level] == 0)
            continue;
        QString text;
        for (qint32 k = 1; k <= base.LevelQuestionCount[level]; ++k) {
            const QABase q = base.LevelPools[level].At(k);
            if (k > 1)
                text += u'\n';
            text += u"level: %1\n"_s.arg(level);
            text += u"topic: "_s + Reference(base.TopicNames, base.TopicCount, q.TopicIndex) + u'\n';
            text += u"author: "_s + Reference(base.AuthorNames, base.AuthorCount, q.AuthorIndex) + u'\n';
            text += u"q: "_s + FormatSourceValue(q.Question) + u'\n';
            text += u"+ "_s + FormatSourceValue(q.Answers[1]) + u'\n';
            for (int a = 2; a <= 4; ++a)
                text += u"- "_s + FormatSourceValue(q.Answers[a]) + u'\n';
        }
        const QString name = u"%1/level-%2.txt"_s.arg(QString::fromLatin1(QuestionsFolder)).arg(level, 2, 10, QLatin1Char('0'));
        if (FileResult written = WriteUtf8(dir.filePath(name), text); !written)
            return written;
    }
    // A source needs a question file; a base without questions gets one that says so.
    if (base.TotalQuestions() == 0) {
        const QString name = QString::fromLatin1(QuestionsFolder) + u"/level-01.txt"_s;
        if (FileResult written = WriteUtf8(dir.filePath(name), u"# This base holds no questions.\n"_s); !written)
            return written;
    }
    return {};
}
