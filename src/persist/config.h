#pragma once
// The configuration file WEXA.CFG: 156 bytes of settings, figures, header and
// indices. Every access opens the file, reads or writes, and closes it again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wexa {

inline constexpr int kConfigLength = 156;
inline constexpr int kHeaderPosition = 31;  // bytes 31-106
inline constexpr int kHeaderLength = 76;
inline constexpr int kIndexPosition = 107;  // bytes 107-154
inline constexpr int kVersionLength = 2;    // bytes 155-156

struct ConfigState {
  bool Loaded = false;  // the whole file has been read once in this run
  // Bytes 21-22 named no colour (0-6) and the default background stands in
  // for them; the quit save then leaves them as they are.
  bool BackgroundDamaged = false;
};
extern ConfigState gConfig;

// A regular file exists at path (a directory or device never counts).
bool IsRegularFile(const std::string& path);
// At most maxBytes of a regular file; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::size_t maxBytes);

// A regular file exists at ConfigPath.
bool ConfigExists();
// Nothing at all holds the name ConfigPath: no file, link or directory. A
// change of the settings then holds for the run only, without a word.
bool ConfigAbsent();
// The error (an errno value) that keeps a file at ConfigPath from being
// read, a path too long for the system included; 0 when it can be read or
// there is no file to read.
int ConfigReadError();
// The whole file (at most 64 KiB of it), or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadConfigBytes();

// Little-endian fields of file bytes by 1-based position; bytes past the end
// count as 0, so a short file never reads outside its content.
std::uint8_t ByteAt(const std::vector<std::uint8_t>& file, int position);
int Int16At(const std::vector<std::uint8_t>& file, int position);
std::int32_t Int32At(const std::vector<std::uint8_t>& file, int position);

// Places bytes into file content at 1-based position, lengthening it as needed.
void PutBytes(std::vector<std::uint8_t>& file, int position, const std::vector<std::uint8_t>& bytes);

// Byte 19 composed from the current settings.
std::uint8_t ComposeOptionByte();
// Bytes 31-106: the header's first 76 characters, then zeros.
std::vector<std::uint8_t> HeaderBytes(std::string_view header);
// A complete 156-byte file from the current settings.
std::vector<std::uint8_t> ComposeConfig();
// Creates (or replaces) the file with ComposeConfig(); false when it fails.
bool SaveConfig();
// Creates (or replaces) the file at path with these bytes, never leaving a
// partly written file behind, with the given permission bits, or else a
// replaced file's own or those of a new file. False when it fails or
// something other than a file holds the name (a link to one included).
bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                    std::optional<unsigned> permissions = std::nullopt);
// WriteWholeFile at ConfigPath, a replaced file's permissions kept.
bool WriteWholeConfig(const std::vector<std::uint8_t>& bytes);
// The permission bits of the file at ConfigPath; nothing without one.
std::optional<unsigned> ConfigPermissions();

// Overwrites bytes of the existing file in place, from 1-based position;
// false when the file is missing, is a link or the write fails. Never
// shortens it.
bool WriteConfigBytes(int position, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> Int16Bytes(int value);
std::vector<std::uint8_t> Int32Bytes(std::int32_t value);

// The indices of 1990 on that the file holds: only whole ones standing
// before the version number count, at most StoredIndexCount.
std::vector<std::int32_t> StoredIndices(const std::vector<std::uint8_t>& file);
// LoadIndexTable over the stored indices of the file at ConfigPath (the
// built-in table alone when there is no readable file) and the years of
// WEXA.IDX.
void ReloadIndexTable();

// Bytes 21-22 as a background colour (0-6); a damaged value gives the
// default blue for the run and sets gConfig.BackgroundDamaged, so the file
// keeps its bytes until a colour is chosen.
int StoredBackground(const std::vector<std::uint8_t>& file);

void ReadPrinterSettings(const std::vector<std::uint8_t>& file);
// The first reading of the whole file: settings, figures, header, colour
// scheme, then LoadIndexTable over the same bytes and WEXA.IDX's years;
// sets gConfig.Loaded.
// False (and nothing changed, the table included) when there is no readable
// file.
bool ReadConfiguration();
// The settings without a file.
void ApplyConfigDefaults();

// The quit save: the figures (and the background in colour mode) in place,
// or a whole new file when it has disappeared.
bool SaveFigures();

// The persistence layer's state and every layer's below it.
void ResetPersistState();

}  // namespace wexa
