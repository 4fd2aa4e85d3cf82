// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_codec.h"

#include <QHash>

#include <array>
#include <limits>

namespace TextCodec {

namespace {

// The upper half of Windows-1251 from 0x80 to 0xBF (0xC0..0xFF are А..я in
// order, the lower half is ASCII). 0x98, which the code page leaves
// undefined, stands for the C1 control U+0098, as the system's converters
// read it.
constexpr std::array<char16_t, 64> Cp1251Upper = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Windows-1251 as two lookup tables, built once from the table above (a
// fixed table: the system's converter would load its whole conversion
// library at start for 256 characters): every byte has a character, and the
// reverse table holds exactly those characters.
struct Cp1251Tables
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, unsigned char> fromUnicode;

    Cp1251Tables()
    {
        for (int b = 0; b < 256; ++b) {
            toUnicode[b] = b < 0x80 ? char16_t(b) : b < 0xC0 ? Cp1251Upper[b - 0x80] : char16_t(0x0410 + (b - 0xC0));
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
