#include "options/option_bits.h"

#include <vector>

#include "console/console.h"
#include "console/widgets.h"
#include "persist/config.h"

namespace wexa {

ConfigSave SaveOptionBits() {
  if (ConfigAbsent()) return ConfigSave::NoFile;
  std::vector<FieldBytes> fields = {NumberField(kConfigOptions, ComposeOptionByte())};
  // In monochrome mode the stored colour stays, to come back with colour mode.
  if (!gColors.MonoMode) fields.push_back(NumberField(kConfigBackground, gColors.Background));
  return WriteConfigBytes(fields) ? ConfigSave::Saved : ConfigSave::Failed;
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
