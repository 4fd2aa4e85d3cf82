// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The per-character codec of the game's files. A character byte c is stored as
// (287 - c) mod 256; the mapping is its own inverse, so one function both encodes
// and decodes. Texts in memory are QString; on disk they are Windows-1251 bytes
// passed through this codec.
namespace TextCodec {

// The byte that field separators use inside a line. Never encoded.
inline constexpr char Separator = 0x13;

constexpr unsigned char CodeByte(unsigned char c) noexcept
{
    return static_cast<unsigned char>(287 - c);
}

QByteArray CodeBytes(QByteArrayView bytes);

// Windows-1251 bytes <-> text. Every byte 0..255 has a character and back.
QString FromCp1251(QByteArrayView bytes);
// Empty when the text holds a character Windows-1251 cannot store.
std::optional<QByteArray> ToCp1251(const QString &text);
bool IsCp1251(const QString &text);

// Encoded field -> text, and text -> encoded field. Encoding fails for a
// character Windows-1251 cannot store and for the control characters that would
// encode to a separator or a line end.
QString DecodeText(QByteArrayView encoded);
std::optional<QByteArray> EncodeText(const QString &text);
QByteArray EncodeNumber(qint64 value);

// Appends one decimal digit to an unsigned number field. Fails on a character
// that is not a digit and on a value beyond the signed 32-bit range, leaving
// value unchanged.
bool AppendDigit(qint32 &value, char digit) noexcept;

} // namespace TextCodec
