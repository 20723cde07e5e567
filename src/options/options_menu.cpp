#include "options/options_menu.h"

#include <string>
#include <vector>

#include "console/console.h"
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
#include "print/printer.h"

namespace wexa {

namespace {

constexpr int kMenuColumn = 28;
// First menu rows: its items from the top.
constexpr int kViewRow = 14;
constexpr int kReturnRow = 21;
enum FirstItem { kViewItem, kExtendItem, kPrinterItem, kDocumentationItem, kHeaderItem, kDosItem, kOtherItem };
// Second menu rows.
constexpr int kChirpRow = 15;
constexpr int kMonoRow = 16;
constexpr int kBackgroundRow = 17;
constexpr int kRoundingRow = 18;
constexpr int kOtherReturnRow = 19;

// ---- The second menu ----

void ShowStatus() {
  Locate(15, 59);
  SetColor(gColors.Bright, gColors.Background);
  StatusBox(true);
}

// All saved screens and the menu take the colours now in force.
void RepaintStep(const std::vector<MenuItem>& items) {
  ScreenStack(ScreenCommand::RePaint);
  DrawMenu(kChirpRow, kOtherReturnRow, kMenuColumn, items);
  StatusBox(false);
  ShowStatus();
}

void ColorModeItem(const std::vector<MenuItem>& items) {
  const bool mono = gColors.MonoMode;
  MonoColorOption();
  if (gColors.MonoMode == mono) return;
  RepaintStep(items);
  gColors.SavedBackground = gColors.Background;
}

void BackgroundItem(const std::vector<MenuItem>& items) {
  if (gColors.MonoMode) {
    SetColor(15, 0);
    Chirp();
    CenterText(kLowerMessageRow, 0, "Sorry, you cannot select a background color while in the monochrome mode.");
    return;
  }
  BackgroundColorOption();
  if (gColors.SavedBackground != gColors.Background || gFlags.RedrawRequested) RepaintStep(items);
}

// The percentage under the menu follows the new rounding at once.
void RoundingItem() {
  const bool threePlace = gFigures.ThreePlaceRounding;
  RoundingOption();
  if (gFigures.ThreePlaceRounding == threePlace) return;
  Locate(7, 59);
  SetColor(gColors.Highlight, gColors.Background);
  PrintText(PercentText(gFigures.BaseYear, gFigures.CompareYear) + "%");
}

bool PerformOtherItem(int row, const std::vector<MenuItem>& items) {
  switch (row) {
    case kChirpRow: ChirpOption(); break;
    case kMonoRow: ColorModeItem(items); break;
    case kBackgroundRow: BackgroundItem(items); break;
    case kRoundingRow: RoundingItem(); break;
    default: return true;
  }
  return false;
}

// ---- The first menu ----

// The option byte, written so that the save shows for at least half a second.
void SaveStep() {
  HoldTimer(0.5f, HoldTimerMode::Start);
  const ConfigSave saved = SaveOptionBits();
  HoldTimer(0.5f, HoldTimerMode::Finish);
  if (saved == ConfigSave::kFailed) ReportConfigFault(kLowerMessageRow, kSettingsUnsaved);
}

void OtherOptionsItem(const std::vector<MenuItem>& items) {
  ScreenStack(ScreenCommand::BoilerPlate);
  const bool chirp = gColors.ChirpOn;
  const bool mono = gColors.MonoMode;
  const bool threePlace = gFigures.ThreePlaceRounding;
  OtherOptionsMenu();
  if (gColors.MonoMode != mono || gFigures.ThreePlaceRounding != threePlace ||
      gColors.SavedBackground != gColors.Background) {
    gFlags.RedrawRequested = true;
  }
  if (gColors.ChirpOn != chirp || gFlags.RedrawRequested) SaveStep();
  if (!gFlags.RedrawRequested) DrawMenu(kViewRow, kReturnRow, kMenuColumn, items);
}

bool PerformFirstItem(int row, const std::vector<MenuItem>& items) {
  switch (row - kViewRow) {
    case kViewItem: DatabaseView(); break;
    case kExtendItem: ExtendDatabase(); break;
    case kPrinterItem: PrinterParameters(); break;
    case kDocumentationItem: ShowDocumentation(DocMode::FromMenu); break;
    case kHeaderItem: CustomizeHeader(); break;
    case kDosItem: DosShell(); break;
    case kOtherItem: OtherOptionsItem(items); break;
    default: return true;
  }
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
  if (gColors.SavedBackground != gColors.Background && !gColors.MonoMode) ScreenStack(ScreenCommand::RePaint);
  gColors.SavedBackground = gColors.Background;
  Locate(row, col, 1);
}

void OtherOptionsMenu() {
  for (int r = 19; r <= 24; ++r) ClearRow(r);
  const std::vector<MenuItem> items = ReadMenuItems(BuiltinFile::OtherOptionsMenu);
  DrawMenu(kChirpRow, kOtherReturnRow, kMenuColumn, items);
  if (gColors.MonoMode) {
    Locate(kBackgroundRow, kMenuColumn + 1);
    SetColor(7, 0);
    PrintText(std::string(1, items[kBackgroundRow - kChirpRow].Hot));
  }
  KeyHelp(KeyHelpLine::Menu);
  ShowStatus();
  MenuKeys keys;
  keys.First = kChirpRow;
  keys.Last = kOtherReturnRow;
  keys.Column = kMenuColumn;
  keys.Items = &items;
  keys.Perform = [&items](int r) { return PerformOtherItem(r, items); };
  keys.AfterAccepted = [] {
    SetColor(gColors.Bright, gColors.Background);
    StatusBox(true);
  };
  keys.KeepsHotColour = [](int r) { return r == kBackgroundRow && gColors.MonoMode; };
  RunMenuKeys(keys);
  SetColor(gColors.Bright, gColors.Background);
  StatusBox(false);
}

void ClearOptionsState() { gStatusBox = {}; }

void ResetOptionsState() { ClearOptionsAndBeneath(); }

}  // namespace wexa
