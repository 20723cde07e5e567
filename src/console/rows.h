#pragma once
// The screen rows many screens share. A row that belongs to one screen's own
// layout keeps its number where that screen draws it.

namespace wexa {

inline constexpr int kTitleRow = 1;  // the title, or the header a printout sends from it

// The main screen's rows below the grid, written by its fields and its cycle.
inline constexpr int kPromptRow = 9;     // the active field's prompt; BasisLine at the AGAIN question
inline constexpr int kStepHelpRow = 10;  // the latch step help
inline constexpr int kMessageRow = 11;   // the fields' messages, on two rows
inline constexpr int kSecondMessageRow = 12;
inline constexpr int kQuestionRow = 13;  // the loading message, the AGAIN and quit questions

// Notices, the editing keys, the menus' notes, the printer question.
inline constexpr int kLowerMessageRow = 24;
// The key-help line, or a question, notice or printing status in its place.
inline constexpr int kBottomRow = 25;

}  // namespace wexa
