// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "file_result.h"

#include <QString>

// The player's words for why one of the game's files could not be written or
// read: the cause itself when the player can act on it (a full disk, a file or
// folder without write permission, another copy of the game holding the file),
// the system's own words otherwise.
namespace FailureWords {

QString Cause(const FileResult &result);

} // namespace FailureWords
