/*
 * Draws a small framed box with one text line per display setting, and blanks it again. The first
 * show takes its place from the cursor and keeps it in the shared state; later shows rewrite only
 * the lines there, and hiding blanks that same rectangle.
 */
#include "options/status_box.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "options/options_menu.h"
#include "persist/config.h"

namespace wexa {

StatusBoxState gStatusBox;

namespace {

constexpr std::size_t kColorNameWidth = 7;

// Name b of the built-in list "Black,Blue,...", "" past its end.
std::string_view ColorName(int b) {
  const auto& lines = BuiltinLines(BuiltinFile::ColorNames);
  if (b < 0 || lines.empty()) return {};
  std::string_view rest = lines.front();
  // Each pass drops one name and its comma: for 1, "Black,Blue,..." becomes "Blue,...", cut at the
  // next comma below.
  for (; b > 0; --b) {
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return {};
    rest.remove_prefix(comma + 1);
  }
  return rest.substr(0, rest.find(','));
}

// "<name> background." padded so that every name gives the same width.
std::string BackgroundLine() {
  std::string name(ColorName(gColors.Background));
  name.erase(name.find_last_not_of(' ') + 1);
  if (name.size() > kColorNameWidth) name.resize(kColorNameWidth);
  // "Blue" gets three trailing spaces, 19 characters in all, so a shorter name overwrites a longer
  // one completely.
  return name + " background." + std::string(kColorNameWidth - name.size(), ' ');
}

// A line per setting, below the top frame line.
void DrawBoxFrame(const StatusBoxState& box, BoxStyle style) {
  // With Top 5 and four settings the text fills rows 5 to 8 and bottom is 9.
  const int bottom = box.Top + static_cast<int>(DisplaySettings().size());
  DrawBox(box.Top - 1, box.Left - 2, bottom, box.Left + 21, style);
}

}  // namespace

void StatusBox(bool show) {
  StatusBoxState& box = gStatusBox;
  if (!show) {
    if (!box.Shown) return;
    box.Shown = false;
    DrawBoxFrame(box, BoxStyle::Blank);
    return;
  }
  if (!box.Shown) {
    box.Shown = true;
    box.Top = CursorRow();
    box.Left = CursorColumn();
    DrawBoxFrame(box, BoxStyle::Single);
    Locate(box.Top - 1, box.Left + 6);
    PrintText(" STATUS ");
  }
  // Composed afresh from the settings in memory, so a repeated show picks up changes.
  const OptionBits bits{ComposeOptionByte()};
  int row = box.Top;
  for (const DisplaySetting& s : DisplaySettings()) {
    Locate(row++, box.Left);
    if (s.bit == OptionBit::None) {
      PrintText(BackgroundLine());
    } else {
      PrintText(bits.Has(s.bit) ? s.whenSet : s.whenClear);
    }
  }
}

}  // namespace wexa
