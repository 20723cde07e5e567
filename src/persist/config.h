#pragma once
// The configuration file WEXA.CFG: settings, figures, header and indices in
// the fields of config_layout.h. Every access opens the file, reads or
// writes, and closes it again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persist/config_layout.h"

namespace wexa {

struct ConfigState {
  bool Loaded = false;  // the whole file has been read once in this run
  // The background field named no colour (0-6) and the default background
  // stands in for it; the quit save then leaves it as it is.
  bool BackgroundDamaged = false;
  // A file was found that could not be read: the settings in memory are not
  // its own, so no save writes to it until a reading succeeds.
  bool Unread = false;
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

// What holds the name ConfigPath as a run starts.
enum class ConfigFinding {
  None,          // nothing: the start creates the file
  Sound,         // a file that can be read and holds the stored indices
  Damaged,       // a file that can be read, of a length that holds other than StoredIndexCount indices
  Unreadable,    // a file that cannot be read, for the reason ConfigReadError() gives
  Directory,
  DanglingLink,  // a link that leads nowhere
  NotAFile,      // a device, a pipe or a socket
};
ConfigFinding FindConfig();

// Little-endian numbers of file bytes by 1-based position; bytes past the
// end count as 0, so a short file never reads outside its content.
int Int16At(const std::vector<std::uint8_t>& file, int position);
std::int32_t Int32At(const std::vector<std::uint8_t>& file, int position);

// A field's value as its type reads it: a character or bit set as the byte,
// an integer with its sign; bytes past the end of a short file count as 0.
std::int32_t NumberAt(const std::vector<std::uint8_t>& file, const ConfigField& field);
// Element k (from 0) of an Int16List or Int32List field.
std::int32_t ElementAt(const std::vector<std::uint8_t>& file, const ConfigField& list, int k);
// A field's bytes as they stand.
std::vector<std::uint8_t> BytesAt(const std::vector<std::uint8_t>& file, const ConfigField& field);
// A Text field without the bytes 0 that end it; "" when it holds none else.
std::string TextAt(const std::vector<std::uint8_t>& file, const ConfigField& field);

// A field's new bytes, exactly its size: for a whole file or an in-place write.
struct FieldBytes {
  ConfigField Field;
  std::vector<std::uint8_t> Bytes;
};
// A number in a Character, BitSet, Int16 or Int32 field.
FieldBytes NumberField(const ConfigField& field, std::int32_t value);
// A Text field: the first characters that fit, then zeros.
FieldBytes TextField(const ConfigField& field, std::string_view text);
// A list field: these values from its first element on, then zeros.
FieldBytes ListField(const ConfigField& list, const std::vector<std::int32_t>& values);
// The printer port field: the digit of the port the setting stands for.
FieldBytes PortField(int port);
// The version tag over the start of the tag field; the rest of it stays.
void StampVersionTag(std::vector<std::uint8_t>& file);

// Places bytes into file content at 1-based position, lengthening it as needed.
void PutBytes(std::vector<std::uint8_t>& file, int position, const std::vector<std::uint8_t>& bytes);
void PutField(std::vector<std::uint8_t>& file, const FieldBytes& field);

// The option bits composed from the current settings.
std::uint8_t ComposeOptionByte();
// The header field's bytes: the header's first characters, then zeros.
std::vector<std::uint8_t> HeaderBytes(std::string_view header);
// A complete file from the current settings.
std::vector<std::uint8_t> ComposeConfig();
// Creates (or replaces) the file with ComposeConfig(); false when it fails.
bool SaveConfig();
// Creates (or replaces) the file at path with these bytes, never leaving a
// partly written file behind, with the given permission bits, or else a
// replaced file's own or those of a new file. False when it fails or
// something other than a file holds the name (a link to one included).
bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                    std::optional<unsigned> permissions = std::nullopt);
// WriteWholeFile at ConfigPath, a replaced file's permissions kept; false
// also when a file there could not be read.
bool WriteWholeConfig(const std::vector<std::uint8_t>& bytes);
// The permission bits of the file at ConfigPath; nothing without one.
std::optional<unsigned> ConfigPermissions();

// Overwrites fields of the existing file in place, in one opening; false
// when the file is missing, is a link, cannot be read (now or at the first
// reading) or a write fails. Never shortens it.
bool WriteConfigBytes(const std::vector<FieldBytes>& fields);
// The same for bytes from a 1-based position.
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

// The background field as a colour (0-6); a damaged value gives the
// default blue for the run and sets gConfig.BackgroundDamaged, so the file
// keeps its bytes until a colour is chosen.
int StoredBackground(const std::vector<std::uint8_t>& file);

void ReadPrinterSettings(const std::vector<std::uint8_t>& file);
// The first reading of the whole file: settings, figures, header, colour
// scheme, then LoadIndexTable over the same bytes and WEXA.IDX's years;
// sets gConfig.Loaded.
// False (and nothing changed, the table included) when there is no readable
// file; a file there that cannot be read sets gConfig.Unread.
bool ReadConfiguration();
// What every start without a file's settings shares: the default figures
// for the indices in memory, the title as the header, the chirp on.
void UseStartDefaults();
// The settings without a file.
void ApplyConfigDefaults();

// The quit save: the figures (and the background in colour mode) in place,
// or a whole new file when it has disappeared.
bool SaveFigures();

// The persistence layer's state and every layer's below it.
void ResetPersistState();

}  // namespace wexa
