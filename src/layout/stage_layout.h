// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the main window's elements lie on its 800 x 600 stage and on the
// 255 x 600 menu panel. The pictures are painted to fit these boxes, and the
// previews lay sample texts into them.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

namespace StageLayout {

inline constexpr QSize Stage{800, 600};

// Text boxes of the main window.
inline constexpr QRect HostText{192, 8, 601, 345};
inline constexpr QRect QuestionText{64, 366, 665, 78};
inline constexpr std::array<QRect, 4> AnswerText{{{88, 462, 289, 51}, {456, 462, 289, 51},
                                                   {88, 515, 289, 51}, {456, 515, 289, 51}}};
inline constexpr std::array<QPoint, 4> AnswerLetter{{{64, 474}, {433, 474}, {64, 526}, {433, 526}}};
inline constexpr QRect TitleText{0, 155, 193, 86};
inline constexpr QRect TimerText{60, 96, 72, 49};
inline constexpr QRect TopicText{32, 565, 729, 19};
inline constexpr QRect AuthorText{32, 581, 729, 19};
inline constexpr QRect ScoreText{432, 0, 357, 84};
// A short notice below the title when the sound is switched off or on.
inline constexpr QRect SoundNotice{8, 250, 180, 44};
// Inside an answer frame: the text keeps clear of the letter at its left and
// of the gold border above and below.
inline constexpr QMargins AnswerTextMargins{8, 4, 2, 2};
// The host's words begin below the winnings when they are long enough to reach
// up to them.
inline constexpr int HostTextClearOfWinnings = 84;
// The areas that take a click or a press for answers A..D.
inline constexpr std::array<QRect, 4> AnswerClick{{{56, 462, 321, 51}, {424, 462, 321, 51},
                                                    {56, 515, 321, 51}, {424, 515, 321, 51}}};
// The base line at the top left grows from here with its text.
inline constexpr QPoint BaseSummary{0, 0};

// The answer frames are exactly the boxes of the answer highlight pictures, so
// that a highlight covers its frame; the question frame spans the same width.
inline constexpr std::array<QRect, 4> AnswerFrame{{{31, 465, 368, 48}, {401, 465, 368, 48},
                                                    {31, 517, 368, 48}, {401, 517, 368, 48}}};
inline constexpr qreal AnswerTip = 22;
inline constexpr QRect QuestionFrame{31, 358, 738, 94};
inline constexpr qreal QuestionTip = 30;

// The title emblem: a medallion whose lower half holds the countdown's dial.
inline constexpr QPoint EmblemCentre{96, 97};
inline constexpr int EmblemRadius = 59;
inline constexpr QPoint DialCentre{96, 120};
inline constexpr int DialRadius = 31;

// The menu panel, in its own coordinates; it rests open at x = 545 and parked
// at x = 795, where 5 pixels of it show.
inline constexpr QSize Panel{255, 600};
inline constexpr QPoint PanelOpen{545, 0};
inline constexpr int PanelParkedLeft = 795;
inline constexpr QRect NameText{19, 1, 143, 26};
inline constexpr int NamePlateMargin = 4; // the name stays off the plate's rounded ends
inline constexpr QRect AboutButton{183, 2, 33, 25};
inline constexpr QRect CloseButton{216, 2, 33, 25};
inline constexpr QRect AboutText{187, 3, 25, 24};
inline constexpr QRect CloseText{220, 3, 25, 24};
inline constexpr QRect Clock{40, 28, 105, 21};
inline constexpr QRect NewGameButton{24, 51, 209, 25};
inline constexpr QRect NewGameText{24, 49, 209, 29};
inline constexpr QRect NewNameButton{24, 87, 209, 25};
inline constexpr QRect LoadGauge{150, 117, 100, 20};
inline constexpr QPoint LoadText{7, 119};
inline constexpr qreal ButtonTip = 10;

// Lifelines: the click areas (the symbols are painted centred in them) and the
// used marks laid over them.
inline constexpr std::array<QRect, 3> LifelineButton{{{40, 144, 57, 33}, {104, 144, 57, 33}, {168, 144, 57, 33}}};
inline constexpr std::array<QRect, 3> LifelineUsedMark{{{40, 140, 56, 39}, {105, 140, 56, 39}, {173, 140, 56, 39}}};

// The ladder: the mark of question k (1..15) lies at x 71, y 548 - 25 (k - 1).
inline constexpr QSize LadderMark{17, 23};
inline constexpr int LadderMarkLeft = 71;
constexpr int LadderMarkTop(int question) { return 548 - 25 * (question - 1); }
inline constexpr QRect GamesText{156, 582, 75, 14};

} // namespace StageLayout
