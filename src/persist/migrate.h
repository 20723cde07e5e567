#pragma once
// Creating WEXA.CFG at the first start, from an older WEXA.DAT when usable.

namespace wexa {

void MigrateLegacyData();

}  // namespace wexa
