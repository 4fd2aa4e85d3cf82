// SPDX-License-Identifier: GPL-3.0-or-later
#include "leader_table.h"

#include "text_codec.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {
constexpr int TableRows = 5;
// Five rows of name, score and time, then the games count: 16 fields.
constexpr int LineFields = TableRows * 3 + 1;
}

// Each of entries 2..6 is compared with every entry before it and swapped on a strictly higher
// score, or an equal score with a strictly shorter time. Scores 12, 9, 9, 5, 3 plus a new 9 of no
// shorter time end as 12, 9, 9, 9, 5, 3.
void LeaderTable::InsertAndSort(const BestTable &result)
{
    Entries[6] = result;
    for (int i = 2; i <= 6; ++i) {
        for (int j = 1; j < i; ++j) {
            if (Entries[j].Score < Entries[i].Score)
                std::swap(Entries[j], Entries[i]);
            if (Entries[j].Score == Entries[i].Score && Entries[j].Time > Entries[i].Time)
                std::swap(Entries[j], Entries[i]);
        }
    }
}

LeaderLineParse ParseLeaderLine(QByteArrayView line)
{
    LeaderLineParse parse;
    LeaderTable &table = parse.Table;
    // Fields are counted from 1 at each separator; bytes past the 16th field are dropped.
    std::array<QByteArray, LineFields + 1> fields;
    int field = 1;
    for (const char raw : line) {
        if (raw == TextCodec::Separator) {
            ++field;
            continue;
        }
        if (field <= LineFields)
            fields[field].append(raw);
    }
    // An empty field reads as 0 with no problem recorded; the first byte AppendDigit refuses makes
    // the whole field 0.
    const auto number = [&](int f) {
        const QByteArray digits = TextCodec::CodeBytes(fields[f]);
        qint32 value = 0;
        for (const char d : digits) {
            if (!TextCodec::AppendDigit(value, d)) {
                parse.Problems << u"field %1 of the leader table is not a number: \"%2\""_s.arg(f).arg(
                    TextCodec::FromCp1251(digits));
                return 0;
            }
        }
        return value;
    };
    for (int row = 1; row <= TableRows; ++row) {
        // Row r's name, score and time are fields 3r-2, 3r-1 and 3r: row 2 uses fields 4, 5 and 6.
        const int first = (row - 1) * 3 + 1;
        table.Entries[row].Name = TextCodec::DecodeText(fields[first]);
        table.Entries[row].Score = number(first + 1);
        table.Entries[row].Time = number(first + 2);
    }
    table.GamesPlayed = number(LineFields);
    return parse;
}

QByteArray LeaderLine(const LeaderTable &table)
{
    QByteArray line;
    // Each character that cannot be encoded on its own becomes '?', so the whole name then
    // encodes; an empty name is written if it still fails.
    const auto name = [](const QString &text) {
        QString storable = text;
        for (QChar &c : storable) {
            if (!TextCodec::EncodeText(QString(c)))
                c = u'?';
        }
        return TextCodec::EncodeText(storable).value_or(QByteArray());
    };
    for (int row = 1; row <= TableRows; ++row) {
        const BestTable &e = table.Entries[row];
        line += name(e.Name) + TextCodec::Separator + TextCodec::EncodeNumber(e.Score) + TextCodec::Separator +
                TextCodec::EncodeNumber(e.Time) + TextCodec::Separator;
    }
    // The count ends the line, with no separator after it.
    line += TextCodec::EncodeNumber(table.GamesPlayed);
    return line;
}
