// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>

// The prize ladder as the menu panel writes it: value of question 1..15 with
// comma thousands separators. [0] unused.
inline constexpr std::array<int, 16> LadderValues{0,    100,   200,   300,   500,    1000,   2000,   4000,
                                                  8000, 16000, 32000, 64000, 125000, 250000, 500000, 1000000};

// The guaranteed sums and the top prize stand out in white.
constexpr bool IsLandmarkQuestion(int question) { return question % 5 == 0; }

// 1000000 -> "1,000,000".
QString GroupedThousands(quint64 value);
QString LadderValueText(int question);
