// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "question_base.h"

#include <QList>
#include <QString>

#include <array>

// The readable source of a question base: a folder holding base.txt (title,
// authors, topics, leader table) and questions/*.txt (question blocks), all
// UTF-8. See content/README.md for the format.

struct SourceDiagnostic
{
    QString File;
    int Line = 0;
    QString Message;

    QString ToString() const;
};

// Where each question of a base read from source was written:
// [level][index - 1] is the file and the first line of its block.
struct SourcePlace
{
    QString File;
    int Line = 0;
};
using SourcePlaces = std::array<QList<SourcePlace>, LevelCount + 1>;

// Reads a source folder into base (TitleLine and LeaderLine included). Returns
// false with every problem found, each naming its file and line. With warnings,
// also collects the author hints of every question (QuestionWarnings) whose block
// has no "# ok: why" comment. With places, says where each question was written.
bool ReadBaseSource(const QString &folder, QuestionBase &base, QList<SourceDiagnostic> &errors,
                    QList<SourceDiagnostic> *warnings = nullptr, SourcePlaces *places = nullptr);

// Writes base as source into folder, which must be missing or empty. Building
// the result gives the same bytes as SerializeQuestionBase of base.
FileResult WriteBaseSource(const QString &folder, const QuestionBase &base);

// One value of the source format: plain text, or a quoted text with \" \\ and
// \xHH escapes for texts that plain text cannot carry.
QString FormatSourceValue(const QString &text);
bool ParseSourceValue(QStringView raw, QString &text, QString &error);
