#include "options/option_bits.h"

#include "console/console.h"
#include "console/widgets.h"
#include "persist/config.h"

namespace wexa {

ConfigSave SaveOptionBits() {
  if (ConfigAbsent()) return ConfigSave::kNoFile;
  bool ok = WriteConfigBytes(19, {ComposeOptionByte()});
  // In monochrome mode the stored colour stays, to come back with colour mode.
  if (!gColors.MonoMode) ok = WriteConfigBytes(21, Int16Bytes(gColors.Background)) && ok;
  return ok ? ConfigSave::kSaved : ConfigSave::kFailed;
}

void ReportConfigFault(int row, std::string_view text) {
  ClearRow(row);
  SetColor(gColors.Highlight, gColors.Background);
  CenterText(row, 0, text);
  ForcedChirp();
  GetKey();
  ClearRow(row);
}

}  // namespace wexa
