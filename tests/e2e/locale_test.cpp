// The real program under a locale whose character set is not UTF-8: box
// characters fall back to the terminal's line-drawing set or to ASCII, and no
// cell of the screen shows a character that does not belong there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "wexa_session.h"

namespace wexa::e2e {
namespace {

// One cell as tmux keeps it: a code point, and whether it is of the
// line-drawing set (between SO and SI in the captured row).
struct Cell {
  char32_t ch;
  bool lineDrawing;
};

// A row captured with its attributes, as cells; SGR sequences are dropped.
std::vector<Cell> Cells(const std::string& row) {
  std::vector<Cell> out;
  bool lineDrawing = false;
  for (std::size_t i = 0; i < row.size();) {
    const auto lead = static_cast<unsigned char>(row[i]);
    if (lead == 0x1B) {
      const std::size_t end = row.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
      i = end == std::string::npos ? row.size() : end + 1;
      continue;
    }
    if (lead == 0x0E || lead == 0x0F) {
      lineDrawing = lead == 0x0E;
      ++i;
      continue;
    }
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t ch = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < row.size(); ++k) ch = ch << 6 | (row[i + k] & 0x3F);
    out.push_back({ch, lineDrawing});
    i += length;
  }
  return out;
}

// Printable ASCII, or a letter that names a glyph of the line-drawing set.
bool Belongs(const Cell& cell) {
  if (cell.ch < 0x20 || cell.ch > 0x7E) return false;
  return !cell.lineDrawing || cell.ch == ' ' || std::string("`afgjklmnopqrstuvwxyz{|}~").find(char(cell.ch)) != std::string::npos;
}

class LocaleEndToEnd : public WexaEndToEnd {
 protected:
  void SetUp() override {
    WexaEndToEnd::SetUp();
    fs::create_directories(dir_ / "locales");
    WriteConfig();
  }
};

TEST_F(LocaleEndToEnd, Latin1LocaleShowsLineDrawingOrAsciiAndNothingElse) {
  const std::string locales = (dir_ / "locales").string();
  const std::string make = "localedef -i en_US -f ISO-8859-1 " + ShellQuote(locales + "/en_US.ISO-8859-1") +
                           " >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0) << "localedef (package locales) is needed";

  SessionOptions options;
  options.unset = {"LC_ALL", "LC_CTYPE", "LANGUAGE"};
  options.env = {{"LOCPATH", locales}, {"LANG", "en_US.ISO-8859-1"}};
  auto& s = Launch(std::string("locale charmap > charmap; ") + ShellQuote(WEXA_BINARY), options);
  ASSERT_TRUE(s.WaitFor(kBasePrompt) && s.WaitSettled(0.2)) << s.ScreenText();
  std::ifstream charmap(dir_ / "charmap");
  std::string name;
  std::getline(charmap, name);
  ASSERT_EQ(name, "ISO-8859-1") << "the program runs under the Latin-1 locale";

  const std::vector<std::string> rows = s.ScreenWithAttributes();
  ASSERT_EQ(rows.size(), 25u);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<Cell> cells = Cells(rows[r]);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      EXPECT_TRUE(Belongs(cells[c])) << "row " << r + 1 << " column " << c + 1 << " shows U+" << std::hex
                                     << static_cast<unsigned>(cells[c].ch) << "\n" << s.ScreenText();
    }
  }
  // The grid's corner and lines come from the line-drawing set or are ASCII.
  const std::vector<Cell> top = Cells(rows.at(3));
  ASSERT_GT(top.size(), 60u) << s.ScreenText();
  const Cell corner = top[10];
  EXPECT_TRUE((corner.lineDrawing && corner.ch == U'l') || corner.ch == U'+') << s.ScreenText();
  const Cell line = top[11];
  EXPECT_TRUE((line.lineDrawing && line.ch == U'q') || line.ch == U'-' || line.ch == U'=') << s.ScreenText();
  EXPECT_EQ(s.Screen().at(4).substr(12, 4), "BASE");
  s.SendKey("Escape");
  EXPECT_TRUE(s.WaitFor("Quit for sure?")) << s.ScreenText();
}

}  // namespace
}  // namespace wexa::e2e
