#pragma once
// The bytes of a well-formed WEXA.CFG, as a user's earlier run left it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace wexa::test {

// Option byte 15 is best quality, form feed, header, colour mode, chirp on
// and flexible rounding.
inline std::vector<std::uint8_t> ConfigFileBytes(int baseYear, int compareYear, int cents,
                                                 std::uint8_t options = 15, int background = 1) {
  std::vector<std::uint8_t> f(156, 0);
  auto put = [&f](int position, long long value, int size) {
    for (int i = 0; i < size; ++i) f[position - 1 + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  const std::string tag = "WEXA401";
  std::copy(tag.begin(), tag.end(), f.begin());
  f[16] = '1';
  f[17] = 'E';
  f[18] = options;
  put(21, background, 2);
  put(23, baseYear, 2);
  put(25, compareYear, 2);
  put(27, cents, 4);
  const std::string header = "WEXA (Worthmeter) version 4.01 (1990)";
  std::copy(header.begin(), header.end(), f.begin() + 30);
  put(107, 4000, 4);
  put(155, 401, 2);
  return f;
}

}  // namespace wexa::test
