/*
 * Reads a four-digit year at the cursor, either typed or, in latch mode, stepped with the arrow
 * and paging keys. YearField runs the loop: the first key goes to FirstKey, which may accept, step
 * or begin to replace the offered year, and later keys go to EditingKey. Both change the entry's
 * text, and the loop then judges it, through CheckYear when unlatched and StepToDataYear when
 * latched. The latch state and the quit and redraw flags are shared with the hot keys, which can
 * change them in the middle of an entry.
 */
#include "calc/year_field.h"

#include <optional>
#include <string>

#include "calc/hot_keys.h"
#include "calc/latch.h"
#include "calc/main_screen.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "console/widgets.h"
#include "core/index_db.h"
#include "core/state.h"

namespace wexa {

namespace {

// Only a four-digit year can be offered: the field checks a year once it has
// four digits, and shows no more than four.
std::string OfferedText(int year) { return year >= 1000 && year <= 9999 ? std::to_string(year) : std::string(); }

// text holds at most five characters (a latch step may add a sign or a fifth
// digit), so its value always fits.
int ValueOf(const std::string& text) {
  // Empty text counts as 0, so a step from an empty field starts there: Up gives 1, PgDn gives
  // -10.
  int value = 0;
  for (char ch : text)
    if (ch >= '0' && ch <= '9') value = value * 10 + (ch - '0');
  return !text.empty() && text[0] == '-' ? -value : value;
}

// Right-aligned in four columns, so "19" shows as two blanks and 19; longer text is cut to its
// first four characters.
std::string Cell(const std::string& text) {
  return text.size() >= 4 ? text.substr(0, 4) : std::string(4 - text.size(), ' ') + text;
}

// Whether years of the table can begin with 20.
bool TableBeyond1999() { return gIndexDb.LastDataYear > 1999; }

int ExtendedKey(const KeyPress& key) { return key.kind == KeyKind::Extended ? key.code : 0; }

// What the first key leads to: Proceed judges the text and ends first-key mode, Wait reads another
// first key, and Reject does the same after a chirp.
enum class Outcome { Proceed, Wait, Reject };

struct YearEntry {
  int row = 0;
  int col = 0;
  std::string text;
  Direction direction = Direction::Up;
  bool latchCheck = false;  // validate in latch mode whatever the length of text

  void ShowCell() const {
    Locate(row, col);
    SetColor(gColors.FieldText, gColors.FieldBackground);
    PrintText(Cell(text));
  }
  void CursorOnLastDigit() const { Locate(row, col + 3, 1); }

  Outcome FirstKey(const KeyPress& key);
  Outcome AfterHotKey(HotKey key);
  Outcome FirstCharacter(char key);
  Outcome FirstExtendedKey(int code);
  void EditingKey(const KeyPress& key);
  void Step(int by, Direction towards);
};

void YearEntry::Step(int by, Direction towards) {
  // The result need not have four characters: 9999 and PgUp give "10009". latchCheck lets the loop
  // judge it all the same.
  text = std::to_string(ValueOf(text) + by);
  direction = towards;
  latchCheck = true;
}

Outcome YearEntry::FirstKey(const KeyPress& key) {
  const char ch = FieldKeyChar(key);
  // Hot keys come first because FirstCharacter would reject their letters and Esc.
  if (const std::optional<HotKey> hotKey = FieldHotKey(ch)) return AfterHotKey(*hotKey);
  if (ch == '\r') {
    // This unlatches before the loop judges the text, so an accepted year passes through CheckYear
    // and is not stepped. With no year offered, Enter merely opens an empty field for typing.
    AcceptWithRelatch();
    return Outcome::Proceed;
  }
  if (ch != 0) return FirstCharacter(ch);
  return FirstExtendedKey(ExtendedKey(key));
}

Outcome YearEntry::AfterHotKey(HotKey key) {
  switch (key) {
    case HotKey::Latch:
      // Once latched, the offered year is judged at once, without waiting for a step.
      if (!gLatch.Latched) return Outcome::Wait;
      latchCheck = true;
      return Outcome::Proceed;
    case HotKey::Quit:
      return Outcome::Proceed;
    case HotKey::Options:
      if (gFlags.RedrawRequested) return Outcome::Proceed;
      // The options screen may have been drawn over the field, so the cell, its colours and the
      // cursor are set again.
      ShowCell();
      CursorOnLastDigit();
      return Outcome::Wait;
    default:
      return Outcome::Wait;
  }
}

// The first digit typed replaces the offered year; only 1 (or 2 when the
// table reaches beyond 1999) can begin a year.
Outcome YearEntry::FirstCharacter(char key) {
  switch (key) {
    case '0':
      // No year begins with 0, so this key just empties the field for typing.
      text.clear();
      break;
    case '1':
      text.assign(1, '1');
      break;
    case '2':
      if (!TableBeyond1999()) return Outcome::Reject;
      text.assign(1, '2');
      break;
    case '\b':
      if (text.size() > 3) text.resize(3);
      break;
    default:
      return Outcome::Reject;
  }
  // The results belong to the year just changed. Rejected keys have returned above and leave them
  // standing.
  BlankResults(BlankScope::All);
  return Outcome::Proceed;
}

Outcome YearEntry::FirstExtendedKey(int code) {
  switch (code) {
    case kScanDel:
      if (text.size() > 3) text.resize(3);
      BlankResults(BlankScope::All);
      return Outcome::Proceed;
    case kScanUp:
    case kScanDown:
    case kScanPgUp:
    case kScanPgDn:
      // Without latch mode there is nothing to step, and the key is refused with a chirp.
      if (!gLatch.Latched) return Outcome::Reject;
      switch (code) {
        case kScanUp: Step(1, Direction::Up); break;
        case kScanDown: Step(-1, Direction::Down); break;
        case kScanPgUp: Step(10, Direction::Up); break;
        default: Step(-10, Direction::Down); break;
      }
      return Outcome::Proceed;
    case kScanLeft:
    case kScanRight:
      return gLatch.Latched ? Outcome::Wait : Outcome::Reject;
    default:
      return Outcome::Reject;
  }
}

void YearEntry::EditingKey(const KeyPress& key) {
  const std::size_t typed = text.size();
  const char ch = FieldKeyChar(key);
  if (ch >= '0' && ch <= '9') {
    if (DigitContinuesYear(text, ch, TableBeyond1999()))
      text.push_back(ch);
    else
      Chirp();
    return;
  }
  // O, P and T are not taken once the typing has begun.
  if (FieldHotKey(ch, kTypingHotKeys)) return;
  switch (ch) {
    case '\r':
      // Enter does nothing here: a year is judged as soon as its fourth digit is typed, and a
      // shorter one cannot be accepted.
      return;
    case '\b':
      if (typed > 0) text.pop_back();
      return;
    default:
      break;
  }
  switch (ExtendedKey(key)) {
    case kScanDel:
      if (typed > 0) text.pop_back();
      return;
    case kScanLeft:
    case kScanRight:
      return;
    default:
      Chirp();
  }
}

}  // namespace

// Tells whether the digit may follow the text typed so far. After "1" come 7, 8 or 9; after "2"
// only 0, and only when the table goes beyond 1999; from the third digit on, any digit will do
// until there are four.
bool DigitContinuesYear(std::string_view text, char digit, bool beyond1999) {
  const std::size_t typed = text.size();
  if (digit < '0' || digit > '9' || typed >= 4) return false;
  if (typed > 1) return true;  // the century is settled
  switch (digit) {
    case '0': return text == "2" && beyond1999;
    case '1': return typed == 0;
    case '2': return typed == 0 && beyond1999;
    case '7':
    case '8':
    case '9': return text == "1";
    default: return false;  // 3 to 6 begin no year and follow no first digit
  }
}

YearCheck CheckYear(long long year) {
  // Both range tests must precede the lookup: they keep the index inside the table and the
  // narrowing to int harmless.
  if (year < FirstYear) return {YearVerdict::TooEarly, "Too early."};
  if (year > gIndexDb.LastDataYear) return {YearVerdict::BeyondTheRange, "Beyond the range of years."};
  if (IndexValue(static_cast<int>(year)) > 0) return {};
  return {YearVerdict::NoData, "There is no data for " + std::to_string(year) + "."};
}

void YearField(int& year, const std::string& prompt) {
  YearEntry entry;
  // The caller places the cursor on the field's first column. It is read before anything is
  // printed, since the prompt moves it.
  entry.row = CursorRow();
  entry.col = CursorColumn();
  entry.text = OfferedText(year);

  SetColor(gColors.Highlight, gColors.Background);
  CenterText(kPromptRow, 0, prompt);
  if (!gLatch.Latched) {
    SetColor(gColors.NormalText);
    if (!entry.text.empty()) {
      CenterText(kMessageRow, 0, "Year " + entry.text + " has been pre-selected.");
      CenterText(kSecondMessageRow, 0, "Press <Enter> to accept.  Otherwise revise the figure.");
    }
    SetColor(gColors.Bright);
    CenterText(kQuestionRow, 0, "There is no data for years 1782-84, 1788 and 1792.");
  }
  entry.ShowCell();

  bool firstKeyMode = true;
  bool accepted = false;
  while (!accepted && !gFlags.RedrawRequested && !gFlags.QuitRequested) {
    // Cleared for each key, so that a step or L counts for that key alone.
    entry.latchCheck = false;
    if (firstKeyMode) {
      if (!gLatch.Latched && gFlags.HotKeysEnabled) KeyHelp(KeyHelpLine::YearField);
      entry.CursorOnLastDigit();
      const Outcome outcome = entry.FirstKey(GetKey());
      if (outcome == Outcome::Reject) Chirp();
      if (outcome != Outcome::Proceed) continue;
      ClearRow(kMessageRow);
      ClearRow(kSecondMessageRow);
      firstKeyMode = false;
    } else {
      KeyHelp(KeyHelpLine::Latched);
      entry.CursorOnLastDigit();
      entry.EditingKey(GetKey());
    }

    Locate(entry.row, entry.col, 0);
    entry.ShowCell();
    // Unfinished text goes back for another key; a latch step is judged at any length.
    if (entry.text.size() != 4 && !(entry.latchCheck && gLatch.Latched)) continue;

    const int value = ValueOf(entry.text);
    if (entry.text.size() == 4) year = value;
    if (gLatch.Latched) {
      // A latched year ends the call after every step, which lets the caller bring the results up
      // to date. From "1999", Up hands over 2000 with the direction in which to look for data.
      year = StepToDataYear(value, entry.direction);
      entry.text = std::to_string(year);
      accepted = true;
      continue;
    }
    // Leaving for the quit prompt or a redraw: no message to acknowledge.
    if (gFlags.QuitRequested || gFlags.RedrawRequested) continue;
    const YearCheck check = CheckYear(value);
    if (check.Verdict == YearVerdict::Taken) {
      accepted = true;
      continue;
    }
    // The two refusals of the range have always ended with a blank.
    const std::string message =
        check.Words + (check.Verdict == YearVerdict::NoData ? "  Press any key." : "  Press any key. ");

    // After a refusal the field is empty and stays in editing mode, so the offered year does not
    // return and Enter cannot accept it.
    entry.text.clear();
    SetColor(gColors.Bright, gColors.Background);
    CenterText(kMessageRow, 0, message);
    entry.CursorOnLastDigit();
    Chirp();
    GetKey();
    Locate(kKeep, kKeep, 0);
    ClearRow(kMessageRow);
  }

  // While latched the prompt stays, as the field is still being stepped; Enter has unlatched by
  // now, so accepting clears it.
  if (!gLatch.Latched) ClearRow(kPromptRow);
  SetColor(gColors.Bright, gColors.Background);
}

}  // namespace wexa
