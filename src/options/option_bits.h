#pragma once
// Writing the option byte (and the background) into the configuration file,
// and telling the user when a save of the file failed.
#include <string_view>

namespace wexa {

// How a save of settings into the configuration file ended.
enum class ConfigSave {
  Saved,
  NoFile,  // nothing holds the name: the change holds for the run only
  Failed,  // the file is there but could not be written
};

ConfigSave SaveOptionBits();

// A fault of the configuration file (a failed save, a file that cannot be
// read) told on `row` until a key, the row blank again afterwards.
void ReportConfigFault(int row, std::string_view text);

inline constexpr std::string_view kSettingsUnsaved = "The settings could not be saved in WEXA.CFG.  Press any key.";

}  // namespace wexa
