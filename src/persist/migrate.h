#pragma once
// Creating WEXA.CFG at the first start, from an older WEXA.DAT when usable.
// The caller is handed what was found of the older version and says which
// of its files go.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wexa {

// The older version's data file as the first start finds it.
struct LegacyData {
  bool Found = false;                              // a WEXA.DAT is there
  std::optional<std::vector<std::uint8_t>> Bytes;  // its content, when its length makes it usable
};
LegacyData FindLegacyData();

struct FirstConfig {
  bool Copied = false;                // the legacy data went into the new WEXA.CFG
  std::vector<std::string> Remnants;  // the older files that may go, as the question names them
};
// Writes WEXA.CFG from the legacy data when usable, from the first-run
// defaults otherwise, and reads its printer settings back; FirstRun tells
// whether the file now exists.
FirstConfig CreateFirstConfig(const LegacyData& legacy);

// Deletes the given files; one that cannot go stays, without a word.
void DeleteRemnants(const std::vector<std::string>& paths);

}  // namespace wexa
