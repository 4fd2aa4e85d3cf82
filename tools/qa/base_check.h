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

// Line of the file that holds question k of level.
int QuestionLineNumber(const QuestionBase &base, int level, qint32 k);

// Every problem of content: short levels, repeated questions, equal answers,
// empty texts, indices beyond their lists, leader-table fields that are not
// numbers. Texts that do not fit their labels are checked by TextFits (needs
// a QGuiApplication for fonts).
QList<BaseProblem> CheckBaseContent(const QuestionBase &base);
QList<BaseProblem> CheckLabelFit(const QuestionBase &base);
