#pragma once
// The hot keys by which the main screen's fields and questions reach the
// rest of the system: O the options, P the current-figures printout, T the
// tables; in the fields also L and U for latch mode and Esc to quit.
#include <optional>
#include <string_view>

namespace wexa {

struct KeyPress;

enum class HotKey { Options, Printout, Tables, Latch, Unlatch, Quit };

// The keys each place takes, as FieldKeyChar gives them.
inline constexpr std::string_view kFieldHotKeys = "OPTLU\x1b";
inline constexpr std::string_view kTypingHotKeys = "LU\x1b";  // a year field once typing has begun
inline constexpr std::string_view kQuestionHotKeys = "OPT";   // the letters the questions hand YesNo

// The character of an ordinary key, letters in upper case; 0 for any other.
char FieldKeyChar(const KeyPress& key);

// A question on the main screen's question row, centred `offset` columns
// right of the middle.
struct Question {
  std::string_view text;
  int offset = 0;
  void Show(int foreground) const;  // on the background, cursor behind the text
};

// The fields and the questions alike: P and T open their screens only while
// the hot keys are enabled (the figures are complete), and chirp until then.

// Runs the hot key of a field's key when `taken` holds it, and says which it
// ran. Latch mode is off while a key's screen is open and comes back after
// it, unless the options asked for a redraw.
std::optional<HotKey> FieldHotKey(char key, std::string_view taken = kFieldHotKeys);

// Runs the hot key of a letter a question took; the question dims while the
// printout or the tables are open.
void QuestionHotKey(char letter, const Question& question);

// A question's bottom row offers T, O and P, and the question takes them.
void OfferQuestionHotKeys();

}  // namespace wexa
