#pragma once
// The first start without WEXA.CFG: the file is created, from an older
// WEXA.DAT when usable, and the older version's remnants are offered for
// deletion.

namespace wexa {

void MigrateLegacyData();

}  // namespace wexa
