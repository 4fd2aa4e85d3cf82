// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The game's working folder: the per-user data folder, holding QA/ with the
// question bases, the settings file and the game counter.
namespace WorkingFolder {

// The per-user data folder of the game.
QString DefaultPath();

// Creates folder and folder/QA when missing, brings QA/ up to date with the
// shipped bases (ShippedBases::Sync from shippedFolders, a system folder or the
// game's own resources), and makes the folder the current directory. A shipped
// base that cannot be copied is logged; only a folder that cannot be made or
// entered fails, and error says why.
bool Prepare(const QString &folder, const QStringList &shippedFolders, QString &error);

// The *.QA files in a folder, matched without regard to case, in listing order.
QStringList ListBases(const QString &qaFolder);

} // namespace WorkingFolder
