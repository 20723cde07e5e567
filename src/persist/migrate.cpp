#include "persist/migrate.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/colors.h"
#include "core/compare.h"
#include "core/index_db.h"
#include "core/state.h"
#include "persist/config.h"

namespace wexa {

namespace {

constexpr std::size_t kShortLegacyLength = 54;  // indices as int16
constexpr std::size_t kLongLegacyLength = 80;   // indices as int32

// The legacy file's content when its length makes it usable; nothing otherwise.
std::optional<std::vector<std::uint8_t>> ReadLegacyData() {
  // One byte more than the longer layout tells a longer file apart.
  auto bytes = ReadFileBytes(gPaths.LegacyDataPath, kLongLegacyLength + 1);
  if (bytes && bytes->size() != kShortLegacyLength && bytes->size() != kLongLegacyLength) return std::nullopt;
  return bytes;
}

std::vector<std::uint8_t> ComposeFromLegacy(const std::vector<std::uint8_t>& legacy) {
  std::vector<std::uint8_t> file(kConfigLength, 0);
  std::copy_n(legacy.begin(), 16, file.begin());
  std::copy_n(kTexts.VersionTag.begin(), std::min<std::size_t>(kTexts.VersionTag.size(), 7), file.begin());
  file[16] = legacy[16];
  file[17] = legacy[17];
  // Form feed and header on, chirp on, flexible rounding; quality and colour from the old file.
  file[18] = static_cast<std::uint8_t>((legacy[18] == 'L' ? 7 : 6) + (legacy[19] == 'C' ? 8 : 0));
  file[19] = 0;
  std::copy(legacy.begin() + 20, legacy.begin() + 30, file.begin() + 20);
  PutBytes(file, kHeaderPosition, HeaderBytes(kTexts.Title));
  PutBytes(file, kIndexPosition, Int32Bytes(BuiltinIndex(LastDefaultYear)));
  const bool shortLayout = legacy.size() == kShortLegacyLength;
  for (int i = 0; i < StoredIndexCount - 1; ++i) {
    const std::int32_t index = shortLayout ? Int16At(legacy, 33 + 2 * i) : Int32At(legacy, 35 + 4 * i);
    PutBytes(file, kIndexPosition + 4 + 4 * i, Int32Bytes(index));
  }
  PutBytes(file, 155, Int16Bytes(kTexts.VersionNumber));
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
  gFigures.BaseYear = kFirstStartBaseYear;
  gFigures.CompareYear = kFirstStartCompareYear;
  gFigures.BaseCents = 10000;
  SetFirstRunTable();
  gPrinter.Header = kTexts.Title;
  gPrinter.FormFeedAfter = true;
  gPrinter.IncludeHeader = true;
  gColors.ChirpOn = true;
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
