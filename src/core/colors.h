#pragma once
// The colour scheme every screen draws in: set up at the start, changed by
// the display options and kept in WEXA.CFG.

namespace wexa {

struct ColorScheme {
  int Background = 1;
  int Highlight = 14;
  int NormalText = 7;
  int Bright = 11;
  int FieldText = 14;
  int FieldBackground = 4;
  bool MonoMode = false;
  bool HardwareMono = false;
  bool ChirpOn = true;
  int SavedBackground = 1;
};
extern ColorScheme gColors;

}  // namespace wexa
