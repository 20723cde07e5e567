#include "options/status_box.h"

#include "console/console.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/compare.h"

namespace wexa {

StatusBoxState gStatusBox;

namespace {

constexpr std::size_t kColorNameWidth = 7;

void ReadColorNames() {
  const auto& lines = BuiltinLines(BuiltinFile::ColorNames);
  if (lines.empty()) return;
  const std::string& list = lines.front();
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    gStatusBox.ColorNames.push_back(list.substr(start, end - start));
    start = end + 1;
  }
}

// "<name> background." padded so that every name gives the same width.
std::string BackgroundLine() {
  std::string name;
  const int b = gColors.Background;
  if (b >= 0 && static_cast<std::size_t>(b) < gStatusBox.ColorNames.size()) {
    name = gStatusBox.ColorNames[static_cast<std::size_t>(b)];
  }
  name.erase(name.find_last_not_of(' ') + 1);
  if (name.size() > kColorNameWidth) name.resize(kColorNameWidth);
  return name + " background." + std::string(kColorNameWidth - name.size(), ' ');
}

}  // namespace

void StatusBox(bool show) {
  StatusBoxState& box = gStatusBox;
  if (!show) {
    if (!box.Shown) return;
    box.Shown = false;
    DrawBox(box.Top - 1, box.Left - 2, box.Top + 4, box.Left + 21, BoxStyle::Blank);
    return;
  }
  if (!box.Shown) {
    box.Shown = true;
    box.Top = CursorRow();
    box.Left = CursorColumn();
    DrawBox(box.Top - 1, box.Left - 2, box.Top + 4, box.Left + 21, BoxStyle::Single);
    Locate(box.Top - 1, box.Left + 6);
    PrintText(" STATUS ");
    if (box.ColorNames.empty()) ReadColorNames();
  }
  Locate(box.Top, box.Left);
  PrintText(gColors.ChirpOn ? "Alert chirp is on. " : "Alert chirp is off.");
  Locate(box.Top + 2, box.Left);
  PrintText(BackgroundLine());
  Locate(box.Top + 1, box.Left);
  PrintText(gColors.MonoMode ? "Monochrome mode." : "Color mode.     ");
  Locate(box.Top + 3, box.Left);
  PrintText(gFigures.ThreePlaceRounding ? "3-place % rounding. " : "Flexible % rounding.");
}

}  // namespace wexa
