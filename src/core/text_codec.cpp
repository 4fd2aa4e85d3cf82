// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_codec.h"

#include <QHash>
#include <QStringDecoder>

#include <array>
#include <limits>

namespace TextCodec {

namespace {

// Windows-1251 as two lookup tables, built once from Qt's converter: every byte
// has a character, and the reverse table holds exactly those characters.
struct Cp1251Tables
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, unsigned char> fromUnicode;

    Cp1251Tables()
    {
        QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString ch = decoder.decode(QByteArrayView(&byte, 1));
            toUnicode[b] = ch.size() == 1 ? ch.at(0).unicode() : char16_t(0xFFFD);
            fromUnicode.insert(toUnicode[b], static_cast<unsigned char>(b));
        }
    }
};

const Cp1251Tables &Tables()
{
    static const Cp1251Tables tables;
    return tables;
}

} // namespace

QByteArray CodeBytes(QByteArrayView bytes)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<char>(CodeByte(static_cast<unsigned char>(bytes[i])));
    return out;
}

QString FromCp1251(QByteArrayView bytes)
{
    const auto &table = Tables().toUnicode;
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(table[static_cast<unsigned char>(bytes[i])]);
    return text;
}

std::optional<QByteArray> ToCp1251(const QString &text)
{
    const auto &table = Tables().fromUnicode;
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto it = table.constFind(text.at(i).unicode());
        if (it == table.constEnd())
            return std::nullopt;
        bytes[i] = static_cast<char>(*it);
    }
    return bytes;
}

bool IsCp1251(const QString &text)
{
    return ToCp1251(text).has_value();
}

QString DecodeText(QByteArrayView encoded)
{
    return FromCp1251(CodeBytes(encoded));
}

std::optional<QByteArray> EncodeText(const QString &text)
{
    auto bytes = ToCp1251(text);
    if (!bytes)
        return std::nullopt;
    QByteArray encoded = CodeBytes(*bytes);
    // A few control characters would come out as a separator or a line end and
    // break the line's structure.
    for (const char b : encoded) {
        if (b == Separator || b == '\r' || b == '\n')
            return std::nullopt;
    }
    return encoded;
}

QByteArray EncodeNumber(qint64 value)
{
    return CodeBytes(QByteArray::number(value));
}

bool AppendDigit(qint32 &value, char digit) noexcept
{
    if (digit < '0' || digit > '9')
        return false;
    const qint64 next = qint64(value) * 10 + (digit - '0');
    if (next > std::numeric_limits<qint32>::max())
        return false;
    value = static_cast<qint32>(next);
    return true;
}

} // namespace TextCodec
