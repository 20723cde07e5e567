#pragma once
// What many screens share: the start-up texts, and as state the file paths,
// the main-loop flags and the printer settings.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/printer_kinds.h"
#include "wexa_version.h"

namespace wexa {

// The characters of the given literals one after another, as one literal.
template <std::size_t... sizes>
constexpr auto JoinLiterals(const char (&... parts)[sizes]) {
  std::array<char, (sizes + ...) - sizeof...(sizes) + 1> joined{};
  std::size_t at = 0;
  ((std::copy_n(parts, sizes - 1, joined.begin() + at), at += sizes - 1), ...);
  return joined;
}
inline constexpr auto kTitleLiteral = JoinLiterals("WEXA (Worthmeter) version ", kVersion, " (1990)");
inline constexpr auto kVersionTagLiteral = JoinLiterals("WEXA", kVersionDigits);

// The start-up texts: fixed when the program is built.
struct ProgramTexts {
  std::string_view Title;
  std::string_view NoticeLine;
  std::string_view RightsLine;
  std::string_view BasisLine;
  std::string_view VersionTag;
  int VersionNumber;
};
inline constexpr ProgramTexts kTexts{
    .Title = {kTitleLiteral.data(), kTitleLiteral.size() - 1},
    .NoticeLine = "Free to use and to share.  No warranty of any kind.",
    .RightsLine = "Price indices from public records; the figures are estimates.",
    .BasisLine = " Basis: 1967 Consumer Price Index = 100. ",
    .VersionTag = {kVersionTagLiteral.data(), kVersionTagLiteral.size() - 1},
    .VersionNumber = kVersionNumber,
};

struct FilePaths {
  std::string CurrentDirectory;  // the working directory, ending in "/"
  std::string ConfigPath;        // WEXA.CFG
  std::string LaterIndexPath;    // WEXA.IDX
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
  std::optional<PrinterEmulation> Emulation;  // empty = not yet set
  std::optional<PrintQuality> Quality;        // empty = not yet set
  bool IncludeHeader = false;
  bool FormFeedAfter = false;
  std::string Header;
};
extern PrinterSettings gPrinter;

// The port a PrinterPort setting stands for: 2 is LPT2, any other LPT1.
constexpr int PortNumber(int printerPort) { return printerPort == 2 ? 2 : 1; }

// The core's state (paths, flags, printer settings, colours, index database,
// figures) back to its start-up values.
void ResetCoreState();

}  // namespace wexa
