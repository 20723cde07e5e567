#include "persist/migrate.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "console/console.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/compare.h"
#include "core/cp437.h"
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
  PutBytes(file, kIndexPosition, Int32Bytes(BuiltinIndices().front()));
  const bool shortLayout = legacy.size() == kShortLegacyLength;
  for (int i = 0; i < StoredIndexCount - 1; ++i) {
    const std::int32_t index = shortLayout ? Int16At(legacy, 33 + 2 * i) : Int32At(legacy, 35 + 4 * i);
    PutBytes(file, kIndexPosition + 4 + 4 * i, Int32Bytes(index));
  }
  PutBytes(file, 155, Int16Bytes(kTexts.VersionNumber));
  return file;
}

// Centred one column left, a question wider than this would leave the row.
constexpr std::size_t kWidestQuestion = 79;

std::string DeleteQuestion(const std::vector<std::string>& paths, bool namesOnly) {
  std::string question = "Is it OK to delete ";
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (i > 0) question += " and ";
    const std::string shown = namesOnly ? std::filesystem::path(paths[i]).filename().string() : paths[i];
    question += Utf8ToCp437(shown);
  }
  return question + "? ";
}

// Asks whether the remnants of the older version may go, and deletes them on Y.
void OfferRemnants(bool offerData, bool copied) {
  const bool docFound = IsRegularFile(gPaths.DocProgramPath);
  const bool oldDocFound = IsRegularFile(gPaths.OldDocProgramPath);
  if (!offerData && !docFound && !oldDocFound) return;

  SetColor(15, 0);
  ClearScreen();
  CenterText(10, 0, "Remnants of an older version of WEXA have been detected.");
  if (copied && ConfigExists()) {
    SetColor(7);
    CenterText(12, 0, "Configuration data has just been copied from old WEXA.DAT to new WEXA.CFG.");
  }

  std::vector<std::string> named;
  if (offerData) named.push_back(gPaths.LegacyDataPath);
  if (docFound) {
    named.push_back(gPaths.DocProgramPath);
  } else if (oldDocFound) {
    named.push_back(gPaths.OldDocProgramPath);
  }
  std::string question = DeleteQuestion(named, false);
  if (question.size() > kWidestQuestion) question = DeleteQuestion(named, true);

  SetColor(15);
  ForcedChirp();
  CenterText(14, -1, question);
  std::string letters;
  if (!YesNo(kYesNoStrict, letters)) return;
  for (const auto& path : named) {
    std::error_code ec;
    std::filesystem::remove(path, ec);  // a file that cannot go stays, without a word
  }
}

}  // namespace

void MigrateLegacyData() {
  const bool dataFound = IsRegularFile(gPaths.LegacyDataPath);
  const auto legacy = dataFound ? ReadLegacyData() : std::nullopt;
  bool copied = false;
  if (!legacy) {
    gFigures.BaseYear = LastDefaultYear - 50;
    gFigures.CompareYear = LastDefaultYear;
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
  } else {
    HoldTimer(1.75f, kTimerStart);
    const auto file = ComposeFromLegacy(*legacy);
    copied = WriteWholeConfig(file);
    if (copied) {
      ReadPrinterSettings(file);
    } else {
      HoldTimer(0, kTimerCancel);  // nothing was carried over: no notice to hold
    }
  }
  // The first-run notice tells the user the file has just been created.
  gFlags.FirstRun = ConfigExists();
  // Legacy data that could not be carried over is not offered for deletion.
  OfferRemnants(dataFound && (!legacy || copied), copied);
}

}  // namespace wexa
