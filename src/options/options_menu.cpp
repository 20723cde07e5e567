/*
 * Runs the two options menus, the second opened from an item of the first. The shared key loop
 * hands the chosen row to a perform function, whose true result leaves the menu. The second menu
 * works from the kSettings table; when it closes, the first compares the settings with those
 * before, saves them, and closes too if the main screen must be rebuilt. SavedBackground is the
 * colour that background changes are measured against throughout.
 */
#include "options/options_menu.h"

#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/main_grid.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/compare.h"
#include "core/state.h"
#include "dbview/database_view.h"
#include "doc/documentation.h"
#include "editors/extend_db.h"
#include "options/display_options.h"
#include "options/dos_shell.h"
#include "options/header.h"
#include "options/layer_reset.h"
#include "options/menu.h"
#include "options/option_bits.h"
#include "options/printer_parameters.h"
#include "options/status_box.h"
#include "persist/config.h"
#include "print/printer.h"

namespace wexa {

namespace {

constexpr int kMenuColumn = 28;
// First menu rows: its items from the top.
constexpr int kViewRow = 14;
constexpr int kReturnRow = 21;
// Offsets from kViewRow, so their order must be that of the menu's rows: OtherItem, 6, is row 20,
// and row 21 falls through to Return.
enum FirstItem { ViewItem, ExtendItem, PrinterItem, DocumentationItem, HeaderItem, DosItem, OtherItem };

// ---- The second menu ----

// Its rows: a setting on each from the first, then " Return.".
constexpr int kSettingsRow = 15;
constexpr int kSettingCount = 4;
constexpr int kOtherReturnRow = kSettingsRow + kSettingCount;

void ShowStatus() {
  Locate(15, 59);
  SetColor(gColors.Bright, gColors.Background);
  StatusBox(true);
}

// All saved screens and the menu take the colours now in force.
void RepaintStep(const std::vector<MenuItem>& items) {
  ScreenStack(ScreenCommand::RePaint);
  DrawMenu(kSettingsRow, kOtherReturnRow, kMenuColumn, items);
  StatusBox(false);
  ShowStatus();
}

void ColorModeItem(const std::vector<MenuItem>& items) {
  const bool mono = gColors.MonoMode;
  MonoColorOption();
  if (gColors.MonoMode == mono) return;
  RepaintStep(items);
  // The colour that came with the new mode becomes the reference, so it does not count as a
  // background change of its own; the mode's flipped bit already reports the change.
  gColors.SavedBackground = gColors.Background;
}

void BackgroundItem(const std::vector<MenuItem>& items) {
  BackgroundColorOption();
  // The flag is tested too, because a colour tried and then given up with Esc leaves both colours
  // equal while the saved screens still show the tried one.
  if (gColors.SavedBackground != gColors.Background || gFlags.RedrawRequested) RepaintStep(items);
}

// The percentage under the menu follows the new rounding at once.
void RoundingItem(const std::vector<MenuItem>&) {
  const bool threePlace = gFigures.ThreePlaceRounding;
  RoundingOption();
  if (gFigures.ThreePlaceRounding == threePlace) return;
  Locate(kPercentRow, kResultColumn.figure);
  SetColor(gColors.Highlight, gColors.Background);
  PrintText(PercentText(gFigures.BaseYear, gFigures.CompareYear) + "%");
}

// Both STATUS texts of a setting have the same length, padded with blanks where needed, so either
// one covers the other when printed in its place.
constexpr DisplaySetting kSettings[kSettingCount] = {
    {kSettingsRow, OptionBit::ChirpOff, "Alert chirp is off.", "Alert chirp is on. ",
     [](const std::vector<MenuItem>&) { ChirpOption(); }, false, ""},
    {kSettingsRow + 1, OptionBit::ColorMode, "Color mode.     ", "Monochrome mode.", ColorModeItem, true, ""},
    {kSettingsRow + 2, OptionBit::None, "", "", BackgroundItem, true,
     "Sorry, you cannot select a background color while in the monochrome mode."},
    {kSettingsRow + 3, OptionBit::ThreePlaceRounding, "3-place % rounding. ", "Flexible % rounding.", RoundingItem,
     true, ""},
};

// Checked at compile time because SettingOn finds a setting by its row alone; an entry out of
// order would open the wrong dialog.
constexpr bool OnConsecutiveRows() {
  for (int i = 0; i < kSettingCount; ++i) {
    if (kSettings[i].row != kSettingsRow + i) return false;
  }
  return true;
}
static_assert(OnConsecutiveRows(), "every setting on its row, in order");

// Row 17 gives index 2, the background; row 19 gives 4, past the table, and the null result stands
// for Return.
const DisplaySetting* SettingOn(int row) {
  const int i = row - kSettingsRow;
  return i >= 0 && i < kSettingCount ? &kSettings[i] : nullptr;
}

bool RefusedNow(const DisplaySetting& s) { return !s.monoRefusal.empty() && gColors.MonoMode; }

// Only Return leaves this menu. Unlike the first menu it does not look at RedrawRequested, so
// several settings can be changed before the main screen is rebuilt.
bool PerformOtherItem(int row, const std::vector<MenuItem>& items) {
  const DisplaySetting* s = SettingOn(row);
  if (s == nullptr) return true;  // " Return."
  if (RefusedNow(*s)) {
    SetColor(kEmphasis, kMonoBackground);
    Chirp();
    CenterText(kLowerMessageRow, 0, s->monoRefusal);
  } else {
    s->item(items);
  }
  return false;
}

// The settings of the second menu that the option byte holds, as they stand.
OptionBits SecondMenuBits() {
  // The byte is composed from the settings in force, and only the bits named in the table are
  // copied, so a difference elsewhere in it cannot pass for a change made here.
  const OptionBits all{ComposeOptionByte()};
  OptionBits bits;
  for (const DisplaySetting& s : kSettings) bits.Set(s.bit, all.Has(s.bit));
  return bits;
}

// A setting changed in the second menu: its bit flipped, or for the
// background the colour differs from SavedBackground.
bool Changed(const DisplaySetting& s, OptionBits flipped) {
  return s.bit == OptionBit::None ? gColors.SavedBackground != gColors.Background : flipped.Has(s.bit);
}

// ---- The first menu ----

// The option byte, written so that the save shows for at least half a second.
void SaveStep() {
  HoldTimer(0.5f, HoldTimerMode::Start);
  const ConfigSave saved = SaveOptionBits();
  HoldTimer(0.5f, HoldTimerMode::Finish);
  // NoFile stays silent: without a file the settings simply hold for the run.
  if (saved == ConfigSave::Failed) ReportConfigFault(kLowerMessageRow, kSettingsUnsaved);
}

void OtherOptionsItem(const std::vector<MenuItem>& items) {
  ScreenStack(ScreenCommand::BoilerPlate);
  const OptionBits before = SecondMenuBits();
  OtherOptionsMenu();
  // The exclusive or leaves the bits that differ: 5 before and 4 after give 1. A setting switched
  // and switched back gives 0 and counts as unchanged.
  const OptionBits flipped{static_cast<std::uint8_t>(before.byte ^ SecondMenuBits().byte)};
  bool changed = false;
  for (const DisplaySetting& s : kSettings) {
    if (!Changed(s, flipped)) continue;
    changed = true;
    if (s.rebuildsMainScreen) gFlags.RedrawRequested = true;
  }
  // The flag alone is enough to save, as after a background tried and given up.
  if (changed || gFlags.RedrawRequested) SaveStep();
  // With the flag set PerformFirstItem leaves the menu, so drawing it again would be wasted.
  if (!gFlags.RedrawRequested) DrawMenu(kViewRow, kReturnRow, kMenuColumn, items);
}

bool PerformFirstItem(int row, const std::vector<MenuItem>& items) {
  switch (row - kViewRow) {
    case ViewItem: DatabaseView(); break;
    case ExtendItem: ExtendDatabase(); break;
    case PrinterItem: PrinterParameters(); break;
    case DocumentationItem: ShowDocumentation(DocMode::FromMenu); break;
    case HeaderItem: CustomizeHeader(); break;
    case DosItem: DosShell(); break;
    case OtherItem: OtherOptionsItem(items); break;
    default: return true;
  }
  // An item that asks for a new main screen closes the menu, whichever item it was.
  return gFlags.RedrawRequested;
}

}  // namespace

void OptionsMenu() {
  const int row = CursorRow();
  const int col = CursorColumn();
  SetColor(gColors.Bright, gColors.Background);
  StatusBox(false);
  ScreenStack(ScreenCommand::Save);
  ClearRow(kLowerMessageRow);
  const std::vector<MenuItem> items = ReadMenuItems(BuiltinFile::OptionsMenu);
  DrawMenu(kViewRow, kReturnRow, kMenuColumn, items);
  KeyHelp(KeyHelpLine::Menu);
  MenuKeys keys;
  keys.First = kViewRow;
  keys.Last = kReturnRow;
  keys.Column = kMenuColumn;
  keys.Items = &items;
  keys.Perform = [&items](int r) { return PerformFirstItem(r, items); };
  RunMenuKeys(keys);
  ScreenStack(ScreenCommand::Restore);
  // Done after the restore, so that the screen just put back takes the new colour too; the next
  // line then makes that colour the reference for the next visit.
  if (gColors.SavedBackground != gColors.Background && !gColors.MonoMode) ScreenStack(ScreenCommand::RePaint);
  gColors.SavedBackground = gColors.Background;
  Locate(row, col, 1);
}

std::span<const DisplaySetting> DisplaySettings() { return kSettings; }

void OtherOptionsMenu() {
  for (int r = 19; r <= 24; ++r) ClearRow(r);
  const std::vector<MenuItem> items = ReadMenuItems(BuiltinFile::OtherOptionsMenu);
  DrawMenu(kSettingsRow, kOtherReturnRow, kMenuColumn, items);
  // A refused item's hot letter is printed again in the plain colours to mark it as unavailable.
  // KeepsHotColour below makes the same test, so moving the cursor over the row does not bring the
  // usual colour back.
  for (const DisplaySetting& s : kSettings) {
    if (!RefusedNow(s)) continue;
    Locate(s.row, kMenuColumn + 1);
    SetColor(kPlainColors);
    PrintText(std::string(1, items[static_cast<std::size_t>(s.row - kSettingsRow)].Hot));
  }
  KeyHelp(KeyHelpLine::Menu);
  ShowStatus();
  MenuKeys keys;
  keys.First = kSettingsRow;
  keys.Last = kOtherReturnRow;
  keys.Column = kMenuColumn;
  keys.Items = &items;
  keys.Perform = [&items](int r) { return PerformOtherItem(r, items); };
  // Performing a setting does not itself refresh the STATUS box in every case, so it is shown
  // again after each accepted key that stays in the menu.
  keys.AfterAccepted = [] {
    SetColor(gColors.Bright, gColors.Background);
    StatusBox(true);
  };
  keys.KeepsHotColour = [](int r) {
    const DisplaySetting* s = SettingOn(r);
    return s != nullptr && RefusedNow(*s);
  };
  RunMenuKeys(keys);
  SetColor(gColors.Bright, gColors.Background);
  StatusBox(false);
}

void ClearOptionsState() { gStatusBox = {}; }

void ResetOptionsState() { ClearOptionsAndBeneath(); }

}  // namespace wexa
