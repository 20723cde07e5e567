#include "calc/amount_field.h"

#include <optional>
#include <string>

#include "calc/hot_keys.h"
#include "calc/latch.h"
#include "calc/main_screen.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "console/widgets.h"
#include "core/compare.h"
#include "core/picture.h"
#include "core/state.h"

namespace wexa {

namespace {

constexpr int kFieldWidth = 12;
constexpr char kFieldPicture[] = "########,.##";
// The amount's cell on the grid starts this many columns left of the field,
// and is read whole for the offer: "##########,.##".
constexpr int kLeftOfField = 2;
constexpr char kCellPicture[] = "##########,.##";

// digits never grows past nine characters nor past the highest amount.
int ValueOf(const std::string& digits) {
  int value = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9' || value > kHighestBaseCents / 10) break;
    value = value * 10 + (ch - '0');
  }
  return value;
}

// The highest amount's digits, the one amount that has nine: the eight
// digits before it reach it only with one more 0 (or with a point).
std::string HighestDigits() { return std::to_string(kHighestBaseCents); }

struct AmountEntry {
  std::string digits;
  // The offer as handed in; emptied at the first edit, which the loop notices by comparing digits
  // with it.
  std::string initial;
  bool offered = true;
  bool pointMode = false;
  bool tensTyped = false;
  bool centsTyped = false;
  // Not 0 after a latch step, which ends AmountField so that the caller can redraw the results.
  int step = 0;
  bool accepted = false;
  bool leaveAtOnce = false;

  void OrdinaryKey(char key);
  void ExtendedKey(int code);
  void Digit(char digit);
  void Point();
  void PutIntoCents(char digit);
  void DropLastDigit();
};

// After a point the cents are overwritten from the left: "1200" becomes "1230" with 3 and "1234"
// with 4.
void AmountEntry::PutIntoCents(char digit) {
  if (digits.size() < 2) return;
  if (tensTyped) {
    digits.back() = digit;
    centsTyped = true;
  } else {
    digits[digits.size() - 2] = digit;
    tensTyped = true;
  }
}

// Cash-register entry: the digit comes in as the last cent.
void AmountEntry::Digit(char digit) {
  const std::size_t n = digits.size();
  if (offered) {
    digits = digit == '0' ? std::string() : std::string(1, digit);
  } else if (pointMode) {
    PutIntoCents(digit);
  } else if (n < 8 && (digit != '0' || n >= 1)) {
    const int value = ValueOf(digits);
    if (value > 9)
      digits.push_back(digit);
    else if (value == 0 && digit != '0')
      digits = std::string(1, digit);
    else
      digits = std::string(1, digits.back()) + digit;
  } else if (digits + digit == HighestDigits()) {
    digits.push_back(digit);
  } else {
    Chirp();
  }
}

void AmountEntry::Point() {
  if (offered) {
    digits = "00";
    pointMode = true;
  } else if (!pointMode && !centsTyped) {
    if (digits.size() < 7) {
      digits += "00";
      pointMode = true;
    } else if (digits + "00" == HighestDigits()) {
      digits += "00";
    }
  }
}

void AmountEntry::DropLastDigit() {
  if (!digits.empty()) {
    digits.pop_back();
    if (gLatch.Latched) BlankResults(BlankScope::CompareAmount);
  }
  pointMode = false;
  tensTyped = false;
  centsTyped = false;
  initial.clear();
}

void AmountEntry::OrdinaryKey(char key) {
  if (const std::optional<HotKey> hotKey = FieldHotKey(key)) {
    leaveAtOnce = *hotKey == HotKey::Options && gFlags.RedrawRequested;
    return;
  }
  switch (key) {
    case '$':
    case '+':
    case ',':
    case '-':
      break;
    case '.':
      Point();
      break;
    case '\r':
      if (ValueOf(digits) > 0) {
        AcceptWithRelatch();
        accepted = true;
      } else {
        Chirp();
      }
      break;
    case '\b':
      DropLastDigit();
      break;
    default:
      if (key >= '0' && key <= '9')
        Digit(key);
      else
        Chirp();
  }
  if (centsTyped) pointMode = false;
}

void AmountEntry::ExtendedKey(int code) {
  if (code == kScanDel) {
    DropLastDigit();
    return;
  }
  int change = 0;
  if (gLatch.Latched) {
    switch (code) {
      case kScanUp: change = 100; break;
      case kScanDown: change = -100; break;
      case kScanPgUp: change = 1000; break;
      case kScanPgDn: change = -1000; break;
      case kScanHome: change = 10000; break;
      case kScanEnd: change = -10000; break;
      default: break;
    }
  }
  // A step is taken only where it keeps the amount within the limits.
  const int c = ValueOf(digits);
  if (change != 0 && WithinAmountLimits(c + change)) {
    step = change;
    digits = std::to_string(c + step);
  } else {
    Chirp();
  }
}

// The field shows the amount through its picture and never beyond its cells;
// an amount too wide for them also clears the grid cells left of the field,
// where the main screen's wider drawing of it would stand on.
void ShowAmount(int row, int col, int cents) {
  const std::string text = FormatUsing(kFieldPicture, {cents / 100.0});
  if (text.size() > kFieldWidth) {
    SetColor(gColors.Highlight, gColors.Background);
    Locate(row, col - kLeftOfField);
    PrintText(std::string(kLeftOfField, ' '));
  }
  Locate(row, col);
  SetColor(gColors.FieldText, gColors.FieldBackground);
  PrintText(FitToCell(text, kFieldWidth));
}

}  // namespace

void AmountField(int& cents, int year) {
  AmountEntry entry;
  // An offer outside the limits cannot be edited; the first key replaces it.
  if (cents >= 0 && cents <= kHighestBaseCents) entry.digits = std::to_string(cents);
  const int row = CursorRow();
  const int col = CursorColumn();

  SetColor(gColors.Highlight, gColors.Background);
  CenterText(kPromptRow, 0, "Enter an amount for BASE YEAR " + std::to_string(year) + "  " + kBaseAmountLimits);
  if (!gLatch.Latched) {
    Locate(row, col - kLeftOfField);
    SetColor(gColors.NormalText);
    CenterText(kMessageRow, 0, DollarText(kCellPicture) + " has been pre-determined.");
    CenterText(kSecondMessageRow, 0, "Press <Enter> to accept.  Otherwise revise the figure.");
  }
  entry.initial = entry.digits;

  do {
    ShowAmount(row, col, cents);
    const int end = col + kFieldWidth;
    Locate(row, entry.pointMode && !entry.tensTyped ? end - 2 : end - 1, 1);

    const KeyPress key = GetKey();
    if (const char ch = FieldKeyChar(key))
      entry.OrdinaryKey(ch);
    else
      entry.ExtendedKey(key.code);
    if (entry.leaveAtOnce) {
      ClearRow(kMessageRow);
      ClearRow(kSecondMessageRow);
      return;
    }

    Locate(kKeep, kKeep, 0);
    if (!entry.initial.empty() && entry.digits != entry.initial) {
      entry.tensTyped = false;
      entry.centsTyped = false;
      entry.initial.clear();
    }
    if (entry.initial.empty() && entry.offered) {
      entry.offered = false;
      ClearRow(kMessageRow);
      ClearRow(kSecondMessageRow);
      if (entry.step == 0) {
        gFlags.HotKeysEnabled = false;
        KeyHelp(KeyHelpLine::AmountField);
        BlankResults(BlankScope::CompareAmount);
      }
    }
    cents = ValueOf(entry.digits);
  } while (entry.step == 0 && !entry.accepted && !gFlags.QuitRequested && !gFlags.RedrawRequested);

  ClearRow(kMessageRow);
  ClearRow(kSecondMessageRow);
}

}  // namespace wexa
