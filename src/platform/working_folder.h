#pragma once

#include <QString>

// The game's working folder: the per-user data folder, holding QA/ with the
// question bases, the settings file and the game counter.
namespace WorkingFolder {

// The per-user data folder of the game.
QString DefaultPath();

// Creates folder and folder/QA when missing, seeds QA/ with the shipped base
// (from seedBase, a resource path) when it holds no *.QA file, and makes the
// folder the current directory. On failure error says why.
bool Prepare(const QString &folder, const QString &seedBase, QString &error);

// The *.QA files in a folder, matched without regard to case, in listing order.
QStringList ListBases(const QString &qaFolder);

} // namespace WorkingFolder
