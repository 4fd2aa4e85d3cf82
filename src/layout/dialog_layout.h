// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the elements of the five smaller windows lie, in their own pixels.

#include <QColor>
#include <QRect>
#include <QSize>

#include <array>

namespace PhoneLayout {
inline constexpr QSize Window{576, 228};
inline constexpr QRect Title{12, 7, 148, 25};
inline constexpr std::array<int, 3> KeyColumns{10, 64, 118};
inline constexpr std::array<int, 4> KeyRows{42, 79, 116, 153};
inline constexpr QSize Key{51, 35};
inline constexpr QRect Keypad{4, 37, 171, 187};
inline constexpr QRect Number{32, 192, 113, 26};
inline constexpr QRect Speech{192, 24, 369, 193};
inline constexpr QRect Timer{526, 5, 26, 30};
} // namespace PhoneLayout

namespace AudienceLayout {
inline constexpr QSize Window{205, 280};
inline constexpr QRect Title{12, 7, 148, 25};
inline constexpr std::array<int, 4> GaugeColumns{5, 55, 105, 155};
inline constexpr int GaugeTop = 43;
inline constexpr QSize Gauge{45, 202};
} // namespace AudienceLayout

namespace NameLayout {
inline constexpr QSize Window{459, 183};
inline constexpr QRect Greeting{15, 6, 433, 59};
inline constexpr QRect Entry{125, 82, 209, 21};
inline constexpr QRect NameUp{348, 56, 25, 35};
inline constexpr QRect NameDown{348, 93, 25, 35};
inline constexpr QRect BaseCaption{135, 122, 120, 19};
inline constexpr QRect BaseTitle{58, 142, 226, 24};
inline constexpr QRect BaseUp{277, 142, 30, 12};
inline constexpr QRect BaseDown{277, 155, 30, 12};
inline constexpr QRect Ok{351, 137, 51, 35};
} // namespace NameLayout

namespace Top5Layout {
inline constexpr QSize Window{442, 235};
inline constexpr QRect Title{12, 7, 148, 26};
inline constexpr QRect GamesPlayed{342, 3, 96, 16};
inline constexpr QRect NotSaved{166, 9, 170, 18};
inline constexpr int HeadTop = 32;
inline constexpr int HeadHeight = 16;
inline constexpr std::array<int, 5> RowTops{49, 77, 105, 133, 161};
inline constexpr int RowHeight = 26;
inline constexpr QRect Ok{196, 192, 51, 35};
} // namespace Top5Layout

namespace AboutLayout {
inline constexpr QSize Window{290, 223};
inline constexpr QRect Viewport{24, 55, 247, 125};
inline constexpr QRect Ok{130, 195, 36, 19};
inline constexpr QRect HelpLink{196, 196, 70, 17};
inline constexpr QSize Pages{246, 375};
inline constexpr int PageHeight = 125;
inline constexpr QRgb StripColour = qRgb(252, 250, 202);
} // namespace AboutLayout

namespace HelpLayout {
inline constexpr QSize Window{600, 460};
inline constexpr QRect Title{16, 6, 568, 36};
inline constexpr QRect Text{14, 46, 572, 356};
inline constexpr QRect Ok{274, 414, 51, 35};
} // namespace HelpLayout
