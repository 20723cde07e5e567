/*
 * Asks for a display or sound setting and changes it in the program's shared state. Three dialogs
 * flip a flag after one boxed yes/no question; the background panel loops instead, redrawing
 * itself in the colour just keyed in. Except for a stored black background, which is replaced in
 * the file at once, saving is left to the options menu, which compares the settings before and
 * after.
 */
#include "options/display_options.h"

#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/compare.h"
#include "core/glyphs.h"
#include "core/state.h"
#include "persist/config.h"

namespace wexa {

namespace {


// The boxed title and question of a yes/no dialog; true on Y.
bool AskInBox(int top, int bottom, const std::string& title, const std::string& question) {
  ScreenStack(ScreenCommand::Save);
  KeyHelp(KeyHelpLine::Blank);
  SetColor(gColors.Bright, gColors.Background);
  DrawBox(top, 21, bottom, 60, BoxStyle::FilledDouble);
  CenterText(top + 1, 0, title);
  SetColor(gColors.Highlight);
  CenterText(top + 2, 0, question);
  const bool yes = YesNo(YesNoMode::Strict).Yes();
  ScreenStack(ScreenCommand::Restore);
  return yes;
}

// The background stored with colour mode, never black.
void TakeStoredBackground() {
  // The default goes in first, so a missing or unreadable file still leaves a usable colour.
  gColors.Background = kDefaultBackground;
  if (!ConfigExists()) return;
  const auto file = ReadConfigBytes();
  if (file) gColors.Background = StoredBackground(*file);
  // Black is replaced in memory and in the file, so that the next switch to colour does not read
  // it again.
  if (gColors.Background == kBlack) {
    gColors.Background = kDefaultBackground;
    WriteConfigBytes({NumberField(kConfigBackground, kDefaultBackground)});
  }
}

// ---- The background panel ----

void DrawBackgroundPanel() {
  SetColor(gColors.Bright, gColors.Background);
  DrawBox(10, 22, 24, 60, BoxStyle::FilledSingle);
  Locate(11, 29);
  PrintText("Select from the following");
  DrawBox(12, 25, 20, 57, BoxStyle::FullBlock);
  Locate(21, 27);
  PrintUsing("The current color is number #.", {static_cast<double>(gColors.Background)});
  Locate(22, 3);
  PrintText("Colors of typical");
  Locate(23, 3);
  PrintText("interactive field" + std::string(4, kBoxHorizontal) + kRightTriangle);
  // Colour c is shown on row 13 + c: colour 3 on row 16, and 0 to 6 fill rows 13 to 19 inside the
  // frame on rows 12 and 20.
  for (int c = kFirstBackground; c <= kLastBackground; ++c) {
    Locate(13 + c, 26);
    SetColor(gColors.Bright, c);
    PrintUsing("   SAMPLE BACKGROUND COLOR #   ", {static_cast<double>(c)});
  }
  SetColors();
  Locate(23, 26);
  SetColor(gColors.FieldText, gColors.FieldBackground);
  PrintText("Key-in a color number 0 to 6:");
}

// Reads keys until one the panel accepts; true when the dialog is finished.
bool ReadBackgroundKey() {
  for (;;) {
    Locate(23, 53, 1);
    const KeyPress key = GetKey();
    if (key.kind == KeyKind::Ordinary && key.text[0] >= '0' + kFirstBackground &&
        key.text[0] <= '0' + kLastBackground) {
      gColors.Background = key.text[0] - '0';
      return false;
    }
    if (key.kind == KeyKind::Ordinary && key.code == kCodeEnter) return true;
    if (key.kind == KeyKind::None || (key.kind == KeyKind::Ordinary && key.code == kCodeEsc)) {
      // Giving up returns to SavedBackground, the colour the options menu measures changes
      // against, not to the colour tried last.
      gColors.Background = gColors.SavedBackground;
      return true;
    }
    Chirp();
  }
}

}  // namespace

void ChirpOption() {
  const bool on = gColors.ChirpOn;
  if (AskInBox(15, 18, "Alert chirp on/off option.",
               on ? "Switch chirp off? (Y/N): " : "Switch chirp on? (Y/N): ")) {
    gColors.ChirpOn = !on;
  }
}

void RoundingOption() {
  const bool threePlace = gFigures.ThreePlaceRounding;
  if (AskInBox(15, 18, "Flexible/3-place rounding option.",
               threePlace ? "Switch to flexible? (Y/N): " : "Switch 3-place? (Y/N): ")) {
    gFigures.ThreePlaceRounding = !threePlace;
  }
}

void MonoColorOption() {
  const bool mono = gColors.MonoMode;
  if (AskInBox(16, 19, "Monochrome/color option.",
               mono ? "Switch to color? (Y/N): " : "Switch to monochrome? (Y/N): ")) {
    SetDisplayMode(!mono);
    // mono is the mode before the question, so the stored colour is fetched only when colour mode
    // has just come on.
    if (mono) TakeStoredBackground();
  }
}

void BackgroundColorOption() {
  ScreenStack(ScreenCommand::Save);
  KeyHelp(KeyHelpLine::Accept);
  bool finished = false;
  while (!finished) {
    DrawBackgroundPanel();
    const int old = gColors.Background;
    finished = ReadBackgroundKey();
    // Keying in the current colour again only redraws the panel. A new one repaints the saved
    // screens, and the flag stays set even if Esc then takes the colour back.
    if (!finished && gColors.Background != old) {
      ScreenStack(ScreenCommand::RePaint);
      gFlags.RedrawRequested = true;
    }
  }
  ScreenStack(ScreenCommand::Restore);
}

}  // namespace wexa
