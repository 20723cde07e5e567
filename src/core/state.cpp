/*
 * Owns globals that many screens share, derives the file paths from the working directory, and
 * puts the core's state back to start-up values.
 */
#include "core/state.h"

#include <filesystem>
#include <system_error>

#include "core/colors.h"
#include "core/compare.h"
#include "core/index_db.h"
#include "core/layer_reset.h"
#include "core/later_indices.h"

namespace wexa {

FilePaths gPaths;
MainLoopFlags gFlags;
PrinterSettings gPrinter;
ColorScheme gColors;

void BuildFilePaths() {
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  // A failed lookup doesn't throw; the paths turn relative, as in "./WEXA.CFG".
  if (ec) cwd = ".";
  const std::string dir = (cwd / "").string();  // always ends in "/"
  gPaths.CurrentDirectory = dir;
  gPaths.ConfigPath = dir + "WEXA.CFG";
  gPaths.LaterIndexPath = dir + std::string(kLaterIndexFileName);
  gPaths.LegacyDataPath = dir + "WEXA.DAT";
  gPaths.DocProgramPath = dir + "ZAREZIZ.EXE";
  gPaths.OldDocProgramPath = dir + "W312DOC.EXE";
}

void ClearCoreState() {
  // The paths stay empty until BuildFilePaths runs again.
  gPaths = {};
  gFlags = {};
  gPrinter = {};
  gColors = {};
  // Leaves 242 zero entries, meaning no data for 1749 to 1990.
  gIndexDb = {};
  gFigures = {};
}

void ResetCoreState() { ClearCoreAndBeneath(); }

}  // namespace wexa
