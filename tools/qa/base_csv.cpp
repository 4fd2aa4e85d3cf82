// SPDX-License-Identifier: GPL-3.0-or-later
#include "base_csv.h"

#include "safe_file.h"
#include "text_codec.h"

#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

enum Column { Level, Topic, Question, Right, Wrong1, Wrong2, Wrong3, Author, ColumnCount };

// The column names export writes and the messages use, in Column order.
const QStringList ColumnLabels = {u"level"_s,          u"topic"_s,          u"question"_s,       u"right answer"_s,
                                  u"wrong answer 1"_s, u"wrong answer 2"_s, u"wrong answer 3"_s, u"author"_s};

// A hand-made or broken file must not fill the memory with diagnostics.
constexpr qsizetype MaxCsvErrors = 1000;

// Collects the problems of one file, up to MaxCsvErrors.
struct Problems
{
    const QString &file;
    QList<SourceDiagnostic> &list;
    qsizetype count = 0;

    bool Full() const { return count >= MaxCsvErrors; }
    void Add(int line, const QString &message)
    {
        if (Full())
            return;
        list.append({file, line, message});
        if (++count == MaxCsvErrors)
            list.append({file, line, u"stopped after %1 errors"_s.arg(MaxCsvErrors)});
    }
};

// A header name without case, spaces, "_" and "-": "Right_Answer" -> "rightanswer".
QString ColumnKey(const QString &name)
{
    QString key;
    for (const QChar c : name.toLower()) {
        if (!c.isSpace() && c != u'_' && c != u'-')
            key += c;
    }
    return key;
}

// The column a header name stands for, or -1.
int ColumnOf(const QString &name)
{
    static const QHash<QString, int> columns = [] {
        QHash<QString, int> map;
        const auto add = [&map](int column, const QStringList &names) {
            for (const QString &n : names)
                map.insert(n, column);
        };
        add(Level, {u"level"_s, u"уровень"_s});
        add(Topic, {u"topic"_s, u"тема"_s});
        add(Question, {u"question"_s, u"q"_s, u"вопрос"_s});
        add(Right, {u"right"_s, u"rightanswer"_s, u"correct"_s, u"correctanswer"_s, u"верный"_s, u"верныйответ"_s,
                    u"правильный"_s, u"правильныйответ"_s});
        for (int k = 0; k < 3; ++k) {
            QStringList names;
            for (const QString &stem : {u"wrong"_s, u"wronganswer"_s, u"неверный"_s, u"неверныйответ"_s,
                                        u"неправильный"_s, u"неправильныйответ"_s}) {
                const QString name = stem + QString::number(k + 1);
                names.append(name);
            }
            add(Wrong1 + k, names);
        }
        add(Author, {u"author"_s, u"автор"_s});
        return map;
    }();
    return columns.value(ColumnKey(name), -1);
}

// What a spreadsheet program would read as a formula when a cell starts with it.
bool StartsFormula(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t';
}

// Whether text, after any apostrophes it starts with, starts like a formula:
// with a formula character, spaces before one, or a line break (a spreadsheet
// program may drop it and read what follows).
bool LooksLikeFormula(const QString &text, qsizetype &apostrophes)
{
    apostrophes = 0;
    while (apostrophes < text.size() && text.at(apostrophes) == u'\'')
        ++apostrophes;
    if (apostrophes < text.size() && (text.at(apostrophes) == u'\n' || text.at(apostrophes) == u'\r'))
        return true;
    qsizetype at = apostrophes;
    while (at < text.size() && text.at(at) == u' ')
        ++at;
    return at < text.size() && StartsFormula(text.at(at));
}

// Export puts an apostrophe in front of a text that looks like a formula (an
// apostrophe before it included, so that the mapping can be undone exactly);
// import takes one off.
QString GuardedText(const QString &text)
{
    qsizetype apostrophes = 0;
    if (!LooksLikeFormula(text, apostrophes))
        return text;
    QString guarded = text;
    guarded.prepend(u'\'');
    return guarded;
}

QString UnguardedText(const QString &cell)
{
    qsizetype apostrophes = 0;
    if (LooksLikeFormula(cell, apostrophes) && apostrophes > 0)
        return cell.sliced(1);
    return cell;
}

// One CSV field, quoted when it holds a comma or a semicolon (either may be a
// spreadsheet program's separator), a quote or a line end.
QString CsvField(const QString &text)
{
    const bool plain = !text.contains(u',') && !text.contains(u';') && !text.contains(u'"') &&
                       !text.contains(u'\n') && !text.contains(u'\r');
    if (plain)
        return text;
    QString quoted = text;
    quoted.replace(u"\""_s, u"\"\""_s);
    quoted.prepend(u'"');
    quoted.append(u'"');
    return quoted;
}

// The name a question's topic or author number stands for; empty for 0 and
// for a number beyond its list.
QString NameCell(const QStringList &names, qint32 count, qint32 index)
{
    return index >= 1 && index <= count ? names.value(index) : QString();
}

// Decodes the file as UTF-8, or reports each line that is not UTF-8.
bool DecodeUtf8(const QByteArray &bytes, QString &text, Problems &problems)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return true;
    }
    const qsizetype before = problems.count;
    int line = 1;
    for (qsizetype start = 0; start <= bytes.size() && !problems.Full(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QStringDecoder lineDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder works when its result is taken as a QString.
        [[maybe_unused]] const QString decoded = lineDecoder.decode(QByteArrayView(bytes).sliced(start, end - start));
        if (lineDecoder.hasError())
            problems.Add(line, u"the line is not valid UTF-8 (save the sheet as \"CSV UTF-8\")"_s);
        start = end + 1;
    }
    if (problems.count == before)
        problems.Add(0, u"the file is not valid UTF-8 (save the sheet as \"CSV UTF-8\")"_s);
    return false;
}

// The separator the header line uses: a semicolon when it holds more
// semicolons than commas outside quotes, else a comma.
QChar DetectSeparator(QStringView text)
{
    qsizetype commas = 0;
    qsizetype semicolons = 0;
    bool quoted = false;
    bool seenText = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\n' && seenText)
            break;
        else if (c == u',')
            ++commas;
        else if (c == u';')
            ++semicolons;
        if (!c.isSpace())
            seenText = true;
    }
    return semicolons > commas ? QChar(u';') : QChar(u',');
}

struct CsvRecord
{
    int Line = 0; // the line where the record starts
    QStringList Fields;
    QString Problem; // a quoting mistake: the fields cannot be trusted

    bool IsBlank() const
    {
        return Problem.isEmpty() &&
               std::all_of(Fields.begin(), Fields.end(), [](const QString &f) { return f.trimmed().isEmpty(); });
    }
};

// Reads the records of a CSV text one at a time (RFC 4180). Line ends must
// already be "\n"; a quoted field may hold line ends and doubled quotes.
class CsvReader
{
public:
    CsvReader(QStringView text, QChar separator) : m_text(text), m_separator(separator) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }

    CsvRecord Next()
    {
        CsvRecord record;
        record.Line = m_line;
        while (true) {
            QString field;
            if (m_pos < m_text.size() && m_text[m_pos] == u'"')
                ReadQuoted(record, field);
            else
                field = TakePlain();
            record.Fields.append(field);
            if (AtEnd())
                return record;
            const QChar c = m_text[m_pos++];
            if (c == u'\n') {
                ++m_line;
                return record;
            }
            // c is the separator: another field follows, if only an empty one.
        }
    }

private:
    bool AtFieldEnd() const { return AtEnd() || m_text[m_pos] == m_separator || m_text[m_pos] == u'\n'; }

    QString TakePlain()
    {
        const qsizetype start = m_pos;
        while (!AtFieldEnd())
            ++m_pos;
        return m_text.sliced(start, m_pos - start).toString();
    }

    void ReadQuoted(CsvRecord &record, QString &field)
    {
        const int opened = m_line;
        ++m_pos; // the opening quote
        while (!AtEnd()) {
            const QChar c = m_text[m_pos++];
            if (c == u'"') {
                if (!AtEnd() && m_text[m_pos] == u'"') {
                    field += u'"';
                    ++m_pos;
                    continue;
                }
                if (!AtFieldEnd()) {
                    if (record.Problem.isEmpty())
                        record.Problem =
                            u"text after the closing quote of cell %1 (a quote inside quotes is written \"\")"_s.arg(
                                record.Fields.size() + 1);
                    field += TakePlain();
                }
                return;
            }
            if (c == u'\n')
                ++m_line;
            field += c;
        }
        record.Problem = u"the quote that opens on line %1 is never closed"_s.arg(opened);
    }

    QStringView m_text;
    QChar m_separator;
    qsizetype m_pos = 0;
    int m_line = 1;
};

// The first character of text that a base cannot store, readable, or empty.
QString UnstorableCharacter(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        QString one(c);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            one += text.at(i + 1);
        if (TextCodec::EncodeText(one))
            continue;
        if (c.unicode() < 32)
            return u"\\x%1"_s.arg(int(c.unicode()), 2, 16, QLatin1Char('0'));
        return one;
    }
    return QString();
}

// The level in a cell: 1..LevelCount, or 0 when the cell holds no such number.
int ParseLevel(const QString &cell)
{
    const QString text = cell.trimmed();
    if (text.isEmpty() || text.size() > 2)
        return 0;
    for (const QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return 0;
    }
    const int level = text.toInt();
    return level >= 1 && level <= LevelCount ? level : 0;
}

// Topic or author names numbered in the order they first appear.
struct NameNumbers
{
    QStringList &names;
    qint32 &count;
    QHash<QString, qint32> index;

    qint32 NumberOf(const QString &name)
    {
        if (name.trimmed().isEmpty())
            return 0;
        const auto it = index.constFind(name);
        if (it != index.constEnd())
            return *it;
        names.append(name);
        count = qint32(names.size() - 1);
        index.insert(name, count);
        return count;
    }
};

} // namespace

bool ParseBaseCsv(const QByteArray &bytes, const QString &file, const QString &title, QuestionBase &base,
                  QList<SourceDiagnostic> &errors)
{
    base.Clear();
    base.AuthorNames = QStringList{QString()};
    base.TopicNames = QStringList{QString()};
    Problems problems{file, errors};

    const auto encodedTitle = TextCodec::EncodeText(title);
    if (encodedTitle)
        base.TitleLine = *encodedTitle;
    else
        problems.Add(0, u"the title \"%1\" (the file's name) holds \"%2\", which a base cannot store (Windows-1251)"_s
                            .arg(title, UnstorableCharacter(title)));

    QString text;
    if (!DecodeUtf8(bytes, text, problems))
        return false;
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');

    CsvReader reader(text, DetectSeparator(text));
    CsvRecord header;
    while (!reader.AtEnd() && header.Fields.isEmpty()) {
        header = reader.Next();
        if (header.IsBlank())
            header = CsvRecord{};
    }
    if (header.Fields.isEmpty()) {
        problems.Add(0, u"the file is empty; the first row must name the columns: "_s + ColumnLabels.join(u", "_s));
        return false;
    }
    if (!header.Problem.isEmpty()) {
        problems.Add(header.Line, header.Problem);
        return false;
    }

    // Where each column is in a row; unnamed columns must stay empty.
    std::array<qsizetype, ColumnCount> at;
    at.fill(-1);
    QList<qsizetype> unnamed;
    for (qsizetype i = 0; i < header.Fields.size(); ++i) {
        const QString name = header.Fields[i].trimmed();
        const int column = ColumnOf(name);
        if (name.isEmpty())
            unnamed.append(i);
        else if (column < 0)
            problems.Add(header.Line,
                         u"unknown column \"%1\" (the columns are: %2)"_s.arg(name, ColumnLabels.join(u", "_s)));
        else if (at[column] >= 0)
            problems.Add(header.Line, u"the column \"%1\" is given twice"_s.arg(ColumnLabels[column]));
        else
            at[column] = i;
    }
    QStringList missing;
    for (int column = 0; column < ColumnCount; ++column) {
        if (column != Author && at[column] < 0)
            missing << ColumnLabels[column];
    }
    if (!missing.isEmpty())
        problems.Add(header.Line, u"the header lacks the column(s): "_s + missing.join(u", "_s));
    const bool headerOk = problems.count == 0;

    NameNumbers topics{base.TopicNames, base.TopicCount, {}};
    NameNumbers authors{base.AuthorNames, base.AuthorCount, {}};
    qint64 questions = 0;
    while (!reader.AtEnd() && !problems.Full()) {
        const CsvRecord row = reader.Next();
        if (!row.Problem.isEmpty()) {
            problems.Add(row.Line, row.Problem);
            continue;
        }
        if (row.IsBlank())
            continue;
        if (row.Fields.size() != header.Fields.size()) {
            problems.Add(row.Line,
                         u"the row has %1 cell(s), the header %2"_s.arg(row.Fields.size()).arg(header.Fields.size()));
            continue;
        }
        const qsizetype before = problems.count;

        int level = 0;
        if (at[Level] >= 0) {
            level = ParseLevel(row.Fields[at[Level]]);
            if (level == 0)
                problems.Add(row.Line, u"the level must be a number from 1 to %1, not \"%2\""_s.arg(LevelCount).arg(
                                           row.Fields[at[Level]].trimmed()));
        }
        std::array<QString, ColumnCount> texts;
        for (int column = Topic; column < ColumnCount; ++column) {
            if (at[column] < 0)
                continue;
            const QString cell = UnguardedText(row.Fields[at[column]]);
            const bool mayBeEmpty = column == Topic || column == Author;
            if (!mayBeEmpty && cell.trimmed().isEmpty())
                problems.Add(row.Line, u"the %1 cell is empty"_s.arg(ColumnLabels[column]));
            else if (cell.contains(u'\n'))
                problems.Add(row.Line,
                             u"the %1 cell holds a line break, which a base cannot store"_s.arg(ColumnLabels[column]));
            else if (const QString bad = UnstorableCharacter(cell); !bad.isEmpty())
                problems.Add(row.Line, u"the %1 cell holds \"%2\", which a base cannot store (Windows-1251)"_s.arg(
                                           ColumnLabels[column], bad));
            texts[column] = cell;
        }
        for (const qsizetype i : unnamed) {
            if (!row.Fields[i].trimmed().isEmpty())
                problems.Add(row.Line, u"cell %1 holds \"%2\" but its column has no name in the header"_s.arg(
                                           QString::number(i + 1), row.Fields[i].trimmed()));
        }
        if (!headerOk || problems.count != before)
            continue;
        if (questions >= MaxBaseQuestions) {
            problems.Add(row.Line, u"more than %1 questions; a base holds at most that many"_s.arg(MaxBaseQuestions));
            break;
        }

        QABase q;
        q.Question = texts[Question];
        q.Answers = {QString(), texts[Right], texts[Wrong1], texts[Wrong2], texts[Wrong3]};
        q.TopicIndex = topics.NumberOf(texts[Topic]);
        q.AuthorIndex = authors.NumberOf(texts[Author]);
        base.LevelPools[level].Append(q);
        ++base.LevelQuestionCount[level];
        ++questions;
    }
    if (problems.count == 0 && questions == 0)
        problems.Add(header.Line, u"no questions: the header row is followed by no row"_s);
    return problems.count == 0;
}

QByteArray FormatBaseCsv(const QuestionBase &base)
{
    QString text(QChar(0xFEFF)); // lets spreadsheet programs recognise UTF-8
    text += ColumnLabels.join(u',') + u"\r\n"_s;
    for (int level = 1; level <= LevelCount; ++level) {
        const QuestionPool &pool = base.LevelPools[level];
        for (qint32 k = 1; k <= base.LevelQuestionCount[level]; ++k) {
            const QABase q = pool.At(k);
            QStringList row;
            row << QString::number(level);
            row << NameCell(base.TopicNames, base.TopicCount, q.TopicIndex);
            row << q.Question;
            for (int a = 1; a <= 4; ++a)
                row << q.Answers[a];
            row << NameCell(base.AuthorNames, base.AuthorCount, q.AuthorIndex);
            for (QString &cell : row)
                cell = CsvField(GuardedText(cell));
            text += row.join(u',') + u"\r\n"_s;
        }
    }
    return text.toUtf8();
}

QString CsvTitle(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

FileResult ReadCsvFile(const QString &path, QByteArray &bytes)
{
    return SafeFile::ReadRegularFile(path, MaxBaseBytes, bytes);
}

FileResult WriteBaseCsv(const QString &path, const QuestionBase &base)
{
    return SafeFile::WriteWhole(path, FormatBaseCsv(base));
}
