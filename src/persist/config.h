#pragma once
// The configuration file WEXA.CFG: 156 bytes of settings, figures, header and
// indices. Every access opens the file, reads or writes, and closes it again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wexa {

inline constexpr int kConfigLength = 156;

struct ConfigState {
  bool Loaded = false;  // the whole file has been read once in this run
};
extern ConfigState gConfig;

bool ConfigExists();
// The whole file, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadConfigBytes();

// Byte 19 composed from the current settings.
std::uint8_t ComposeOptionByte();
// A complete 156-byte file from the current settings.
std::vector<std::uint8_t> ComposeConfig();
// Creates (or replaces) the file with ComposeConfig(); false when it fails.
bool SaveConfig();

// Overwrites bytes of the existing file in place, from 1-based position;
// false when the file is missing or the write fails. Never shortens it.
bool WriteConfigBytes(int position, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> Int16Bytes(int value);
std::vector<std::uint8_t> Int32Bytes(std::int32_t value);

void ReadPrinterSettings(const std::vector<std::uint8_t>& file);
// The first reading of the whole file; false when there is none.
bool ReadConfiguration();
// The settings without a file.
void ApplyConfigDefaults();

// The quit save: the figures (and the background in colour mode) in place,
// or a whole new file when it has disappeared.
bool SaveFigures();

}  // namespace wexa
