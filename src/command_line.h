// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's command line: its own options and Qt's standard ones, with help
// in Russian. It is read before the application (and its connection to the
// display) exists, so --help, --help-all and --version answer without one.

struct Options
{
    bool InWindow = false;
    bool Mute = false; // this run only; M and the remembered choice are apart
};

// Reads the command line. False when the program is to end at once with
// exitCode: help or version printed (0), or a wrong command line (2). Qt's own
// options are accepted here and left in argv for the application to act on.
bool ReadCommandLine(int argc, char *argv[], Options &options, int &exitCode);
