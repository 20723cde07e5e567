#include "persist/migrate.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/compare.h"
#include "core/index_db.h"
#include "core/state.h"
#include "persist/config.h"
#include "persist/option_byte.h"

namespace wexa {

namespace {

constexpr std::size_t kShortLegacyLength = 54;  // indices as int16
constexpr std::size_t kLongLegacyLength = 80;   // indices as int32

// The fields of WEXA.DAT that are read; the index of 1990 in either layout is not.
constexpr ConfigField kLegacyTag{"tag", 1, 16, FieldType::Bytes};
constexpr ConfigField kLegacyPort{"printer port", 17, 1, FieldType::Character};
constexpr ConfigField kLegacyEmulation{"printer emulation", 18, 1, FieldType::Character};
constexpr ConfigField kLegacyQuality{"print quality", 19, 1, FieldType::Character};  // "L": best
constexpr ConfigField kLegacyColor{"colour mode", 20, 1, FieldType::Character};      // "C": colour
constexpr ConfigField kLegacyBackground{"background colour", 21, 2, FieldType::Int16};
constexpr ConfigField kLegacyBaseYear{"base year", 23, 2, FieldType::Int16};
constexpr ConfigField kLegacyCompareYear{"compare year", 25, 2, FieldType::Int16};
constexpr ConfigField kLegacyBaseCents{"base amount in cents", 27, 4, FieldType::Int32};
constexpr ConfigField kShortLegacyIndices{"indices of 1991 on", 33, 2 * (StoredIndexCount - 1), FieldType::Int16List};
constexpr ConfigField kLongLegacyIndices{"indices of 1991 on", 35, 4 * (StoredIndexCount - 1), FieldType::Int32List};
static_assert(kShortLegacyIndices.End() - 1 == kShortLegacyLength);
static_assert(kLongLegacyIndices.End() + 1 == kLongLegacyLength);  // two bytes after them are not read

// The legacy file's content when its length makes it usable; nothing otherwise.
std::optional<std::vector<std::uint8_t>> ReadLegacyData() {
  // One byte more than the longer layout tells a longer file apart.
  auto bytes = ReadFileBytes(gPaths.LegacyDataPath, kLongLegacyLength + 1);
  if (bytes && bytes->size() != kShortLegacyLength && bytes->size() != kLongLegacyLength) return std::nullopt;
  return bytes;
}

std::vector<std::uint8_t> ComposeFromLegacy(const std::vector<std::uint8_t>& legacy) {
  std::vector<std::uint8_t> file(kConfigLength, 0);
  PutField(file, {kConfigTag, BytesAt(legacy, kLegacyTag)});
  StampVersionTag(file);
  // Form feed and header on, chirp on, flexible rounding; quality and colour from the old file.
  OptionBits bits;
  bits.Set(OptionBit::BestQuality, NumberAt(legacy, kLegacyQuality) == 'L');
  bits.Set(OptionBit::FormFeedAfter, true);
  bits.Set(OptionBit::IncludeHeader, true);
  bits.Set(OptionBit::ColorMode, NumberAt(legacy, kLegacyColor) == 'C');
  // The 1990 index is always the built-in one; the later years come from the old file.
  const ConfigField& legacyIndices = legacy.size() == kShortLegacyLength ? kShortLegacyIndices : kLongLegacyIndices;
  std::vector<std::int32_t> indices = {BuiltinIndex(LastDefaultYear)};
  for (int k = 0; k < StoredIndexCount - 1; ++k) indices.push_back(ElementAt(legacy, legacyIndices, k));
  for (const FieldBytes& field : {
           NumberField(kConfigPort, NumberAt(legacy, kLegacyPort)),
           NumberField(kConfigEmulation, NumberAt(legacy, kLegacyEmulation)),
           NumberField(kConfigOptions, bits.byte),
           NumberField(kConfigBackground, NumberAt(legacy, kLegacyBackground)),
           NumberField(kConfigBaseYear, NumberAt(legacy, kLegacyBaseYear)),
           NumberField(kConfigCompareYear, NumberAt(legacy, kLegacyCompareYear)),
           NumberField(kConfigBaseCents, NumberAt(legacy, kLegacyBaseCents)),
           TextField(kConfigHeader, kTexts.Title),
           ListField(kConfigIndices, indices),
           NumberField(kConfigVersion, kTexts.VersionNumber),
       }) {
    PutField(file, field);
  }
  return file;
}

// The files the question names: the data file (unless its data could not be
// carried over) and at most one documentation program.
std::vector<std::string> FindRemnants(const LegacyData& legacy, bool copied) {
  std::vector<std::string> named;
  if (legacy.Found && (!legacy.Bytes || copied)) named.push_back(gPaths.LegacyDataPath);
  if (IsRegularFile(gPaths.DocProgramPath)) {
    named.push_back(gPaths.DocProgramPath);
  } else if (IsRegularFile(gPaths.OldDocProgramPath)) {
    named.push_back(gPaths.OldDocProgramPath);
  }
  return named;
}

void WriteFirstRunDefaults() {
  SetFirstRunTable();
  UseStartDefaults();
  gPrinter.FormFeedAfter = true;
  gPrinter.IncludeHeader = true;
  const auto file = ComposeConfig();
  // Read back from what was meant to be written, so an unwritable directory
  // still leaves the run with the same settings.
  WriteWholeConfig(file);
  ReadPrinterSettings(file);
}

}  // namespace

LegacyData FindLegacyData() {
  LegacyData legacy;
  legacy.Found = IsRegularFile(gPaths.LegacyDataPath);
  if (legacy.Found) legacy.Bytes = ReadLegacyData();
  return legacy;
}

FirstConfig CreateFirstConfig(const LegacyData& legacy) {
  bool copied = false;
  if (!legacy.Bytes) {
    WriteFirstRunDefaults();
  } else {
    const auto file = ComposeFromLegacy(*legacy.Bytes);
    copied = WriteWholeConfig(file);
    if (copied) ReadPrinterSettings(file);
  }
  // The first-run notice tells the user the file has just been created.
  gFlags.FirstRun = ConfigExists();
  return {copied, FindRemnants(legacy, copied)};
}

void DeleteRemnants(const std::vector<std::string>& paths) {
  for (const auto& path : paths) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
}

}  // namespace wexa
