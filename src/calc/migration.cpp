#include "calc/migration.h"

#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/widgets.h"
#include "core/cp437.h"
#include "persist/config.h"
#include "persist/migrate.h"

namespace wexa {

namespace {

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
void OfferRemnants(const FirstConfig& made) {
  if (made.Remnants.empty()) return;

  SetColor(kEmphasis, kPlainBackground);
  ClearScreen();
  CenterText(10, 0, "Remnants of an older version of WEXA have been detected.");
  if (made.Copied && ConfigExists()) {
    SetColor(kPlainText);
    CenterText(12, 0, "Configuration data has just been copied from old WEXA.DAT to new WEXA.CFG.");
  }

  std::string question = DeleteQuestion(made.Remnants, false);
  if (question.size() > kWidestQuestion) question = DeleteQuestion(made.Remnants, true);

  SetColor(kEmphasis);
  ForcedChirp();
  CenterText(14, -1, question);
  if (YesNo(YesNoMode::Strict).Yes()) DeleteRemnants(made.Remnants);
}

}  // namespace

void MigrateLegacyData() {
  const LegacyData legacy = FindLegacyData();
  if (legacy.Bytes) HoldTimer(1.75f, HoldTimerMode::Start);
  const FirstConfig made = CreateFirstConfig(legacy);
  if (legacy.Bytes && !made.Copied) HoldTimer(0, HoldTimerMode::Cancel);  // nothing was carried over: no notice to hold
  OfferRemnants(made);
}

}  // namespace wexa
