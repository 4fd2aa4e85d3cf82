// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "question_base.h"

#include <QList>
#include <QString>

// The problems kvizarion-qa check reports for a loaded base.
struct BaseProblem
{
    int Line = 0; // line of the base file, 0 when it is about the whole base
    QString Message;
};

inline constexpr int MinimumPerLevel = 10;

// text with each control character written as \xHH, for a terminal.
QString Printable(const QString &text);

// Line of the file that holds question k of level.
int QuestionLineNumber(const QuestionBase &base, int level, qint32 k);

// Every problem of content: lines past the questions the counts promise, short levels, repeated questions, equal answers,
// empty texts, indices beyond their lists, leader-table fields that are not
// numbers. Texts that do not fit their labels are checked by TextFits (needs
// a QGuiApplication for fonts).
QList<BaseProblem> CheckBaseContent(const QuestionBase &base);
QList<BaseProblem> CheckLabelFit(const QuestionBase &base);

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

// Every hint above for every question of a base, with the line of each.
QList<BaseProblem> CheckQuestionWarnings(const QuestionBase &base);

// At most this many problems or warnings are listed; the rest are counted.
inline constexpr qsizetype ListedProblemsLimit = 100;
