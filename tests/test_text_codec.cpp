// SPDX-License-Identifier: GPL-3.0-or-later
// The codec stores a character c as (287 - c) mod 256 and is its own inverse;
// texts pass through Windows-1251, and number fields refuse non-digits and
// values beyond the signed 32-bit range.
#include "text_codec.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TextCodec, KnownBytes)
{
    const struct { unsigned char in, out; } cases[] = {
        {'a', 0xBE}, {'b', 0xBD}, {'c', 0xBC}, {'0', 0xEF}, {' ', 0xFF}, {0xFF /* я */, ' '},
        {0x00, 0x1F}, {0x13, 0x0C}, {0x20, 0xFF},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextCodec::CodeByte(c.in), c.out) << int(c.in);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(TextCodec::CodeByte(TextCodec::CodeByte(static_cast<unsigned char>(b))), b);
}

TEST(TextCodec, TextRoundTripThroughCp1251)
{
    const QString text = u"Ёжик в тумане — «№ 1», 100°"_s;
    const auto encoded = TextCodec::EncodeText(text);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(encoded->size(), text.size());
    EXPECT_FALSE(encoded->contains(TextCodec::Separator));
    EXPECT_EQ(TextCodec::DecodeText(*encoded), text);
    EXPECT_EQ(TextCodec::EncodeText(u"abc"_s), QByteArray("\xBE\xBD\xBC"));
    // Every byte that can stand inside a field decodes to a character that
    // encodes back to the same byte; a text that would encode to a separator or
    // a line end is refused.
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        if (b != TextCodec::Separator && b != '\r' && b != '\n')
            all.append(char(b));
    }
    EXPECT_EQ(TextCodec::EncodeText(TextCodec::DecodeText(all)), all);
    for (const char structural : {TextCodec::Separator, '\r', '\n'})
        EXPECT_FALSE(TextCodec::EncodeText(TextCodec::DecodeText(QByteArrayView(&structural, 1))).has_value());
}

// The codec's own Windows-1251 table reads every byte as the system's
// converter does.
TEST(TextCodec, Cp1251AgreesWithTheSystemConverter)
{
    QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
    ASSERT_TRUE(decoder.isValid());
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        EXPECT_EQ(TextCodec::FromCp1251(QByteArrayView(&byte, 1)), decoder.decode(QByteArrayView(&byte, 1))) << b;
    }
}

TEST(TextCodec, RefusesCharactersOutsideCp1251)
{
    for (const QString &text : {u"café"_s, u"x²"_s, u"😀"_s, u"½"_s})
        EXPECT_FALSE(TextCodec::EncodeText(text).has_value()) << text.toStdString();
}

TEST(TextCodec, AppendDigit)
{
    const struct { const char *digits; bool ok; qint32 value; } cases[] = {
        {"", true, 0}, {"0", true, 0}, {"07", true, 7}, {"2147483647", true, 2147483647},
        {"2147483648", false, 214748364}, {"99999999999", false, 999999999}, {"1a", false, 1}, {"-1", false, 0},
    };
    for (const auto &c : cases) {
        qint32 value = 0;
        bool ok = true;
        for (const char *p = c.digits; *p && ok; ++p)
            ok = TextCodec::AppendDigit(value, *p);
        EXPECT_EQ(ok, c.ok) << c.digits;
        EXPECT_EQ(value, c.value) << c.digits;
    }
}
