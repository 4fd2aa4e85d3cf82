// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "question_base.h"

#include <QList>
#include <QString>

// A problem or a warning about a base: where it is in the base file and which
// question it is about, so that build can name the question's source instead.
struct BaseProblem
{
    int Line = 0; // line of the base file, 0 when it is about the whole base
    QString Message;
    int Level = 0;    // the question's level, 0 when it is about no one question
    qint32 Index = 0; // 1-based within the level
};

inline constexpr int MinimumPerLevel = 10;

// text with each control character written as \xHH, for a terminal.
QString Printable(const QString &text);

// Line of the file that holds question k of level.
int QuestionLineNumber(const QuestionBase &base, int level, qint32 k);

// Every problem of content, which build refuses and check fails on: lines
// past the questions the counts promise, a level without questions, repeated questions, equal answers, empty texts, indices
// beyond their lists, leader-table fields that are not numbers. Texts that do
// not fit their labels are checked by CheckLabelFit (needs a QGuiApplication
// for fonts).
QList<BaseProblem> CheckBaseContent(const QuestionBase &base);
QList<BaseProblem> CheckLabelFit(const QuestionBase &base);
// What a playable base should still not ship with, which build and check both
// give as warnings (errors with --strict): a level with fewer than
// MinimumPerLevel questions, whose questions come round again soon.
QList<BaseProblem> CheckBaseWarnings(const QuestionBase &base);

// Hints for authors about one question, not errors: a word of the question that
// shares its stem with a word of the right answer (the question gives the answer
// away), and two answers that differ only in case, ё/е, spacing or punctuation.
QStringList QuestionWarnings(const QABase &question);
// Hints that weigh a question against the rest of the base:
// - its right answer stands as a word in another question's text or options on
//   another level (one game may draw both, and the one gives the other away);
// - it spells a name in a way the base also spells differently
//   (Шехеразада / Шахерезада, from a small list of known variants);
// - its right answer is the only one of its kind among the options (the only
//   adjective, verb or number, or the only plural adjective), as far as word
//   endings show.
struct QuestionHint
{
    int Level = 0;
    qint32 Index = 0; // 1-based within the level
    QString Message;
};
QList<QuestionHint> BaseWideWarnings(const QuestionBase &base);
// Whether one question's options show a lone kind (the third check above).
QString AnswerKindWarning(const QABase &question);

// Every hint above for every question of a base, with the line of each. These
// are for authors at build time, where a "# ok: why" comment can accept one;
// check lists them only when asked (--hints).
QList<BaseProblem> CheckQuestionWarnings(const QuestionBase &base);

// At most this many problems or warnings are listed; the rest are counted.
inline constexpr qsizetype ListedProblemsLimit = 100;
