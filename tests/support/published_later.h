#pragma once
// WEXA.IDX as W in the database editor writes it: the published averages of
// the years after 2001 that WEXA carries, and the indices they give.
#include <cstdint>
#include <string>
#include <vector>

#include "core/builtin.h"
#include "core/later_indices.h"

namespace wexa::test {

inline std::string PublishedLaterText() {
  const auto embedded = builtin_data::Embedded(BuiltinFile::IndexFile);
  return std::string(reinterpret_cast<const char*>(embedded.bytes), embedded.size);
}

inline std::vector<std::uint8_t> PublishedLaterFile() {
  const std::string text = PublishedLaterText();
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// In tenths from 2002 on, as WEXA.IDX loads them.
inline std::vector<std::int32_t> PublishedLaterTenths() { return ParseLaterIndices(PublishedLaterText()).Tenths; }

}  // namespace wexa::test
