#pragma once
// The option byte of WEXA.CFG: a bit for each setting that is on or off;
// bits 64 and 128 stay 0.
#include <cstdint>

namespace wexa {

enum class OptionBit : std::uint8_t {
  None = 0,  // a setting stored outside the byte: the background colour
  BestQuality = 1,
  FormFeedAfter = 2,
  IncludeHeader = 4,
  ColorMode = 8,  // MonoMode false
  ChirpOff = 16,  // ChirpOn false
  ThreePlaceRounding = 32,
};

// Option bits as the byte holds them.
struct OptionBits {
  std::uint8_t byte = 0;

  constexpr bool Has(OptionBit bit) const { return (byte & static_cast<std::uint8_t>(bit)) != 0; }
  constexpr void Set(OptionBit bit, bool on) {
    const auto mask = static_cast<std::uint8_t>(bit);
    byte = static_cast<std::uint8_t>(on ? byte | mask : byte & ~mask);
  }
};

}  // namespace wexa
