#include "calc/hot_keys.h"

#include "calc/latch.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "console/widgets.h"
#include "core/ascii.h"
#include "core/state.h"
#include "options/options_menu.h"
#include "print/current_figures.h"
#include "tables/choose_table.h"

namespace wexa {

namespace {

struct HotKeyEntry {
  char letter;
  HotKey key;
  void (*open)();     // the screen it opens; none for the latch keys and Esc
  bool needsFigures;  // waits for the hot keys to be enabled
  bool dimsQuestion;  // a question dims while the screen is open
};

constexpr HotKeyEntry kHotKeys[] = {
    {'O', HotKey::Options, OptionsMenu, false, false},
    {'P', HotKey::Printout, PrintCurrentFigures, true, true},
    {'T', HotKey::Tables, ChooseTable, true, true},
    {'L', HotKey::Latch, nullptr, false, false},
    {'U', HotKey::Unlatch, nullptr, false, false},
    {static_cast<char>(kCodeEsc), HotKey::Quit, nullptr, false, false},
};

const HotKeyEntry* EntryFor(char key, std::string_view taken) {
  if (key == 0 || taken.find(key) == std::string_view::npos) return nullptr;
  for (const HotKeyEntry& entry : kHotKeys) {
    if (entry.letter == key) return &entry;
  }
  return nullptr;
}

// Opens the entry's screen between `leave` and `back`, or chirps while it
// must wait for the figures.
template <class Leave, class Back>
void OpenScreen(const HotKeyEntry& entry, Leave leave, Back back) {
  if (entry.needsFigures && !gFlags.HotKeysEnabled) {
    Chirp();
    return;
  }
  leave();
  entry.open();
  back();
}

}  // namespace

char FieldKeyChar(const KeyPress& key) {
  if (key.kind != KeyKind::Ordinary || key.text.size() != 1) return 0;
  return AsciiUpper(key.text[0]);
}

void Question::Show(int foreground) const {
  SetColor(foreground, gColors.Background);
  CenterText(kQuestionRow, offset, text);
}

std::optional<HotKey> FieldHotKey(char key, std::string_view taken) {
  const HotKeyEntry* entry = EntryFor(key, taken);
  if (entry == nullptr) return std::nullopt;
  if (entry->open != nullptr) {
    const bool wasLatched = gLatch.Latched;
    OpenScreen(
        *entry, [&] { if (wasLatched) ToggleLatch(); },
        [&] { if (wasLatched && !gFlags.RedrawRequested) ToggleLatch(); });
    return entry->key;
  }
  // L toggles latch mode; U and Esc switch it off.
  if (entry->key == HotKey::Latch || gLatch.Latched) ToggleLatch();
  if (entry->key == HotKey::Quit) gFlags.QuitRequested = true;
  return entry->key;
}

void QuestionHotKey(char letter, const Question& question) {
  const HotKeyEntry* entry = EntryFor(letter, kQuestionHotKeys);
  if (entry == nullptr || entry->open == nullptr) return;
  const bool dims = entry->dimsQuestion;
  OpenScreen(
      *entry, [&] { if (dims) question.Show(gColors.NormalText); },
      [&] { if (dims) question.Show(gColors.Highlight); });
}

void OfferQuestionHotKeys() {
  gFlags.HotKeysEnabled = true;
  KeyHelp(KeyHelpLine::Again);
}

}  // namespace wexa
