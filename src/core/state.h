#pragma once
// State that many screens share: start-up texts, file paths, the main-loop
// flags and the printer settings.
#include <filesystem>
#include <string>

#include "wexa_version.h"

namespace wexa {

struct ProgramTexts {
  std::string Title = std::string("WEXA (Worthmeter) version ") + kVersion + " (1990)";
  std::string NoticeLine = "Free to use and to share.  No warranty of any kind.";
  std::string RightsLine = "Price indices from public records; the figures are estimates.";
  std::string BasisLine = " Basis: 1967 Consumer Price Index = 100. ";
  std::string VersionTag = std::string("WEXA") + kVersionDigits;
  int VersionNumber = kVersionNumber;
};
extern ProgramTexts gTexts;

struct FilePaths {
  std::string CurrentDirectory;  // the working directory, ending in "/"
  std::string ConfigPath;        // WEXA.CFG
  std::string LegacyDataPath;    // WEXA.DAT
  std::string DocProgramPath;    // ZAREZIZ.EXE
  std::string OldDocProgramPath; // W312DOC.EXE
};
extern FilePaths gPaths;

// Fills gPaths from the current working directory.
void BuildFilePaths();

struct MainLoopFlags {
  bool RedrawRequested = false;
  bool QuitRequested = false;
  bool FirstRun = false;
  bool FiguresChanged = false;
  bool HotKeysEnabled = false;
};
extern MainLoopFlags gFlags;

struct PrinterSettings {
  int PrinterPort = 0;      // 0 = not yet set (treated as LPT1)
  std::string Emulation;    // "" = not yet set
  std::string Quality;      // "" = not yet set
  bool IncludeHeader = false;
  bool FormFeedAfter = false;
  std::string Header;
};
extern PrinterSettings gPrinter;

// The core's state (paths, flags, printer settings, index database, figures)
// back to its start-up values.
void ResetCoreState();

}  // namespace wexa
