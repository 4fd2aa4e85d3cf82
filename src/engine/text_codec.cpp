#include "text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <limits>

namespace TextCodec {

namespace {
constexpr const char *Cp1251Name = "windows-1251";
}

QByteArray CodeBytes(QByteArrayView bytes)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<char>(CodeByte(static_cast<unsigned char>(bytes[i])));
    return out;
}

QString FromCp1251(QByteArrayView bytes)
{
    QStringDecoder decoder(Cp1251Name, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

std::optional<QByteArray> ToCp1251(const QString &text)
{
    QStringEncoder encoder(Cp1251Name, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || bytes.size() != text.size())
        return std::nullopt;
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
    return CodeBytes(*bytes);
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
