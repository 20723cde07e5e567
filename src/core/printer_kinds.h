#pragma once
// The printer emulations and print qualities: each with the text the printer's
// expectation line names it by and the way WEXA.CFG keeps it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace wexa {

// In the order of the printer parameters' columns.
enum class PrinterEmulation { Epson, Ibm, None };
enum class PrintQuality { Best, Draft };

struct EmulationKind {
  PrinterEmulation Emulation;
  std::string_view Text;
  char Letter;           // the emulation as WEXA.CFG keeps it
  bool IbmCharacterSet;  // box characters go to the printer as they are
  bool Generic;          // no control codes: the set-up is CR LF alone
};
inline constexpr std::array kEmulationKinds{
    EmulationKind{PrinterEmulation::Epson, "Epson dot-matrix", 'E', false, false},
    EmulationKind{PrinterEmulation::Ibm, "IBM Proprinter", 'I', true, false},
    EmulationKind{PrinterEmulation::None, "None", 'G', false, true},
};

struct QualityKind {
  PrintQuality Quality;
  std::string_view Text;
  bool LetterQuality;  // ESC "x" 1 to the printer, and value 1 in WEXA.CFG's option byte
};
inline constexpr std::array kQualityKinds{
    QualityKind{PrintQuality::Best, "Best", true},
    QualityKind{PrintQuality::Draft, "Draft", false},
};

// What a setting not yet read counts as when it is written or used.
inline constexpr PrinterEmulation kUnreadEmulation = PrinterEmulation::Epson;
inline constexpr PrintQuality kUnreadQuality = PrintQuality::Best;

constexpr const EmulationKind& KindOf(PrinterEmulation emulation) {
  return kEmulationKinds[static_cast<std::size_t>(emulation)];
}
constexpr const QualityKind& KindOf(PrintQuality quality) { return kQualityKinds[static_cast<std::size_t>(quality)]; }
constexpr const EmulationKind& KindOf(std::optional<PrinterEmulation> emulation) {
  return KindOf(emulation.value_or(kUnreadEmulation));
}
constexpr const QualityKind& KindOf(std::optional<PrintQuality> quality) {
  return KindOf(quality.value_or(kUnreadQuality));
}

// The letter WEXA.CFG keeps, read back: one no emulation writes stands for the generic printer.
constexpr PrinterEmulation EmulationFromLetter(std::uint8_t letter) {
  for (const EmulationKind& k : kEmulationKinds) {
    if (static_cast<std::uint8_t>(k.Letter) == letter) return k.Emulation;
  }
  return PrinterEmulation::None;
}

constexpr PrintQuality QualityFromLetterQuality(bool letterQuality) {
  for (const QualityKind& k : kQualityKinds) {
    if (k.LetterQuality == letterQuality) return k.Quality;
  }
  return PrintQuality::Draft;
}

// Each row stands at its enumerator's place, and what WEXA.CFG keeps of it
// reads back as that row.
constexpr bool KindsAreSound() {
  for (std::size_t i = 0; i < kEmulationKinds.size(); ++i) {
    const EmulationKind& k = kEmulationKinds[i];
    if (static_cast<std::size_t>(k.Emulation) != i) return false;
    if (EmulationFromLetter(static_cast<std::uint8_t>(k.Letter)) != k.Emulation) return false;
  }
  for (std::size_t i = 0; i < kQualityKinds.size(); ++i) {
    const QualityKind& k = kQualityKinds[i];
    if (static_cast<std::size_t>(k.Quality) != i || QualityFromLetterQuality(k.LetterQuality) != k.Quality) return false;
  }
  return true;
}
static_assert(KindsAreSound());

}  // namespace wexa
