// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Texts that come from files are cut before they reach a label or a message:
// laying out megabytes of text would freeze a window for minutes. The limits
// are far above anything a label can show, so a real text is never cut.
namespace ShownText {

inline constexpr qsizetype QuestionLength = 1000;
inline constexpr qsizetype AnswerLength = 300;
// Titles, topics, authors, player names, file names.
inline constexpr qsizetype NameLength = 255;

// text, or its first limit - 1 characters and "…" when it is longer.
inline QString Cut(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    return text.first(limit - 1) + QChar(0x2026);
}

} // namespace ShownText
