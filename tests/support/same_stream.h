#pragma once
// Byte streams (printer output, files) compared whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace wexa::test {

using Bytes = std::vector<std::uint8_t>;  // as in work_dir.h

inline Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Streams compared whole; a mismatch names the first offset that differs.
inline ::testing::AssertionResult SameStream(const Bytes& expected, const Bytes& actual) {
  const std::size_t n = std::min(expected.size(), actual.size());
  std::size_t at = 0;
  while (at < n && expected[at] == actual[at]) ++at;
  if (at == n && expected.size() == actual.size()) return ::testing::AssertionSuccess();
  auto byteAt = [](const Bytes& b, std::size_t i) { return i < b.size() ? std::to_string(b[i]) : std::string("end"); };
  return ::testing::AssertionFailure() << "streams differ at offset " << at << ": expected " << byteAt(expected, at)
                                       << ", got " << byteAt(actual, at) << " (lengths " << expected.size() << " and "
                                       << actual.size() << ")";
}

}  // namespace wexa::test
