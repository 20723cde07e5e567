#include "options/option_bits.h"

#include "console/console.h"
#include "persist/config.h"

namespace wexa {

bool SaveOptionBits() {
  if (!ConfigExists()) return false;
  bool ok = WriteConfigBytes(19, {ComposeOptionByte()});
  // In monochrome mode the stored colour stays, to come back with colour mode.
  if (!gColors.MonoMode) ok = WriteConfigBytes(21, Int16Bytes(gColors.Background)) && ok;
  return ok;
}

}  // namespace wexa
