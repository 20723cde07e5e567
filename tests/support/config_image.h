#pragma once
// WEXA.CFG byte by byte: the file a test leaves for the program to find, or
// the one it expects the program to write. Composed from the file's layout
// alone, never from the program's own code for the file, so that the two
// check each other.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/build_version.h"

namespace wexa::test {

// The fields of the 156 bytes, by position. The defaults are the file a first
// start saves on colour hardware.
struct ConfigFields {
  std::string tag = kBuildVersionTag;  // 1-16, the rest of them 0
  char port = '1';              // 17: "1" LPT1, "2" LPT2
  char emulation = 'E';         // 18: "I" IBM, "E" Epson, "G" generic
  // 19: 1 best quality, 2 form feed, 4 header, 8 colour, 16 chirp off,
  // 32 3-place rounding. 15: best, form feed, header, colour, chirp on.
  std::uint8_t options = 15;
  std::uint8_t reserved = 0;           // 20
  int background = 1;                  // 21-22
  int baseYear = 1940;                 // 23-24
  int compareYear = 1990;              // 25-26
  std::int32_t cents = 10000;          // 27-30
  std::string header = kBuildTitle;    // 31-106, at most 76 characters, then 0
  std::vector<std::int32_t> indices = {4000};  // 107-154: 1990, 1991, ... 2001; the rest 0
  int version = kVersionNumber;        // 155-156
};

inline constexpr std::size_t kConfigFileBytes = 156;

// Little-endian, as every number of the file; position counts from 1.
inline void PutLittleEndian(std::vector<std::uint8_t>& file, int position, std::int64_t value, int size) {
  const auto u = static_cast<std::uint64_t>(value);
  for (int i = 0; i < size; ++i) file[static_cast<std::size_t>(position - 1 + i)] = static_cast<std::uint8_t>(u >> (8 * i));
}

inline std::vector<std::uint8_t> ConfigFile(const ConfigFields& f = {}) {
  std::vector<std::uint8_t> file(kConfigFileBytes, 0);
  std::copy_n(f.tag.begin(), std::min<std::size_t>(f.tag.size(), 16), file.begin());
  file[16] = static_cast<std::uint8_t>(f.port);
  file[17] = static_cast<std::uint8_t>(f.emulation);
  file[18] = f.options;
  file[19] = f.reserved;
  PutLittleEndian(file, 21, f.background, 2);
  PutLittleEndian(file, 23, f.baseYear, 2);
  PutLittleEndian(file, 25, f.compareYear, 2);
  PutLittleEndian(file, 27, f.cents, 4);
  std::copy_n(f.header.begin(), std::min<std::size_t>(f.header.size(), 76), file.begin() + 30);
  for (std::size_t k = 0; k < std::min<std::size_t>(f.indices.size(), 12); ++k) {
    PutLittleEndian(file, 107 + 4 * static_cast<int>(k), f.indices[k], 4);
  }
  PutLittleEndian(file, 155, f.version, 2);
  return file;
}

// The file an earlier run left: these figures, the rest as a first start saves it.
inline std::vector<std::uint8_t> ConfigFileBytes(int baseYear, int compareYear, int cents,
                                                 std::uint8_t options = 15, int background = 1) {
  return ConfigFile(
      {.options = options, .background = background, .baseYear = baseYear, .compareYear = compareYear, .cents = cents});
}

}  // namespace wexa::test
