#pragma once
// The colour scheme every screen draws in: set up at the start, changed by
// the display options and kept in WEXA.CFG. Screens name colours by the
// roles below; which colour each role takes is decided here alone.

namespace wexa {

// The console's colours: an attribute byte is foreground + 16 x background.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kYellow = 14;
inline constexpr int kBrightWhite = 15;

// The backgrounds a screen can have, black to brown.
inline constexpr int kFirstBackground = kBlack;
inline constexpr int kLastBackground = kBrown;
// Colour mode's background until the user picks another.
inline constexpr int kDefaultBackground = kBlue;
inline constexpr int kMonoBackground = kBlack;

// What the display mode decides.
struct ModeColors {
  int Highlight;  // values, prompts and headings
  int Bright;     // boxes, frames and labels
};
inline constexpr ModeColors kColorModeColors{kYellow, kLightCyan};
inline constexpr ModeColors kMonoModeColors{kBrightWhite, kLightGrey};

// What the background decides.
struct BackgroundColors {
  int NormalText;
  int FieldText;        // entry fields and selection bars
  int FieldBackground;
  int ManualText;       // the manual's window, opened from the options
};
constexpr BackgroundColors ColorsOnBackground(int background) {
  switch (background) {
    case kBlack: return {kLightGrey, kBlack, kLightGrey, kCyan};
    case kGreen: return {kLightGreen, kYellow, kRed, kBrightWhite};
    case kCyan: return {kLightGreen, kYellow, kRed, kBlack};
    case kRed:
    case kMagenta:
    case kBrown: return {kLightGrey, kYellow, kBlue, kLightCyan};
    default: return {kLightGrey, kYellow, kRed, kBrightWhite};
  }
}

// A foreground that some background gives its plain text.
constexpr bool IsNormalText(int foreground) {
  for (int background = kFirstBackground; background <= kLastBackground; ++background) {
    if (ColorsOnBackground(background).NormalText == foreground) return true;
  }
  return false;
}

// The scheme's roles: Background, Highlight and Bright by the display mode,
// the rest by the background (SetColors); the flags beside them.
struct ColorScheme {
  int Background = kDefaultBackground;
  int Highlight = kColorModeColors.Highlight;
  int NormalText = ColorsOnBackground(kDefaultBackground).NormalText;
  int Bright = kColorModeColors.Bright;
  int FieldText = ColorsOnBackground(kDefaultBackground).FieldText;
  int FieldBackground = ColorsOnBackground(kDefaultBackground).FieldBackground;
  bool MonoMode = false;
  bool HardwareMono = false;
  bool ChirpOn = true;
  int SavedBackground = kDefaultBackground;
};
extern ColorScheme gColors;

// Monochrome or colour mode: MonoMode, Highlight and Bright, and in
// monochrome the black background (colour mode's background is the
// caller's to choose).
void SetDisplayMode(bool mono);

// Roles whose colours no scheme changes.
struct ColorPair {
  int Foreground;
  int Background;
};
// The key-help line and the bars like it: the printer's expectation line, a
// figure being keyed in, a table's home cell.
inline constexpr ColorPair kReverseColors{kBlack, kLightGrey};
// The terminal's own colours: the shell, the screens before and after WEXA's.
inline constexpr int kPlainText = kLightGrey;
inline constexpr int kPlainBackground = kBlack;
inline constexpr ColorPair kPlainColors{kPlainText, kPlainBackground};
// High intensity on any background: notices and messages that must stand out.
inline constexpr int kEmphasis = kBrightWhite;
// The notices of the start: the command line's heading, the first run's text.
inline constexpr int kNoticeText = kYellow;

// The first start's screens, whatever background is chosen: plain text on
// the default background, on black in monochrome.
inline ColorPair FirstRunColors() {
  const int background = gColors.MonoMode ? kMonoBackground : kDefaultBackground;
  return {ColorsOnBackground(background).NormalText, background};
}

}  // namespace wexa
