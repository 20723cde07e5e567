#include "options/header.h"

#include <algorithm>

#include "options_fixture.h"
#include "support/same_stream.h"
#include "support/build_version.h"

namespace wexa::test {
namespace {

using HeaderTest = OptionsTest;


TEST_F(HeaderTest, AChangedHeaderFillsBytes31To106Only) {
  const std::string full(76, 'H');
  struct Case {
    const char* name;
    std::string header;
    std::string stored;  // bytes 31-106 before the zeros
  };
  const Case cases[] = {
      {"cleared", "", ""},
      {"exactly 76 characters, no zero", full, full},
      {"off-centre with spaces", "  Prices  ", "  Prices  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteConfig();
    const Bytes before = ReadFile("WEXA.CFG");
    gPrinter.Header = c.header;
    StoreHeader(kBuildTitle);
    Bytes expected = before;
    for (int i = 0; i < 76; ++i) {
      expected[30 + i] = i < static_cast<int>(c.stored.size()) ? static_cast<std::uint8_t>(c.stored[i]) : 0;
    }
    const Bytes after = ReadFile("WEXA.CFG");
    EXPECT_EQ(after, expected);
    for (int p : ChangedPositions(before, after)) EXPECT_TRUE(p >= 31 && p <= 106) << p;
  }
}

TEST_F(HeaderTest, NothingIsWrittenUnchangedOrWithoutAFile) {
  WriteConfig();
  Bytes file = ReadFile("WEXA.CFG");
  file[60] = 0xEE;  // a byte an unneeded write would put right
  WriteFile("WEXA.CFG", file);
  gPrinter.Header = "Same";
  StoreHeader("Same");
  EXPECT_EQ(ReadFile("WEXA.CFG"), file);

  std::filesystem::remove(File("WEXA.CFG"));
  gPrinter.Header = "New";
  StoreHeader("Old");
  EXPECT_FALSE(Exists("WEXA.CFG"));
  EXPECT_EQ(gPrinter.Header, "New");
}

// ---- The header screen over the line editor --------------------------------

const std::string kStudy = "ACME PRICE STUDY";

class CustomizeHeaderTest : public OptionsTest {
 protected:
  // A run that starts with `header`: read from WEXA.CFG as at start-up, or
  // held in memory only when there is no file.
  void StartWith(const std::string& header, bool withFile) {
    StartAgain();
    if (withFile) {
      Bytes file = ConfigFileBytes(1940, 1990, 10000);
      for (int i = 0; i < 76; ++i) file[30 + i] = i < int(header.size()) ? std::uint8_t(header[i]) : 0;
      WriteFile("WEXA.CFG", file);
      ASSERT_TRUE(ReadConfiguration());
      ASSERT_EQ(gPrinter.Header, header);
    } else {
      gPrinter.Header = header;
    }
  }
  // The header screen over the patterned caller, kept in `caller`; true
  // when it returned.
  bool Customize(const std::vector<std::string>& keys) {
    DrawCaller();
    caller = gConsole.ScreenBuffer;
    for (const std::string& k : keys) term.Press(k);
    return RunScript([] { CustomizeHeader(); });
  }
  decltype(gConsole.ScreenBuffer) caller{};
};

// The text as file bytes 31-106: its characters, then zeros.
Bytes HeaderField(const std::string& text) {
  Bytes field(text.begin(), text.end());
  field.resize(76, 0);
  return field;
}

TEST_F(CustomizeHeaderTest, KeptEditsStoreBytes31To106AndNothingElseDoes) {
  using namespace keys;
  struct Case {
    const char* name;
    std::string start;
    std::vector<std::string> keys;
    std::string header;  // after the screen
    bool asked;          // " Keep this revision? (Y/n): Y "
  };
  const Case cases[] = {
      {"Alt+D loads the title, Y keeps it", kStudy, {AltD, Enter, "Y"}, kBuildTitle, true},
      {"typed at the end, Enter asks from the start", kStudy, {End, " ", "1", "9", "9", "0", Enter, "y"},
       kStudy + " 1990", true},
      {"cleared with Ctrl+End, Enter keeps it", kStudy, {CtrlEnd, Enter, Enter}, "", true},
      {"edited, then Ctrl+Home restores it", kStudy, {"X", Ins, "Y", CtrlHome, Enter}, kStudy, false},
      {"Alt+D over the title changes nothing", kBuildTitle, {Right, "z", AltD, Enter}, kBuildTitle, false},
      {"edited, then Esc", kStudy, {"X", AltD, Esc}, kStudy, false},
      {"edited, then n", kStudy, {AltD, Enter, "n"}, kStudy, true},
  };
  for (bool withFile : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withFile ? ", with WEXA.CFG" : ", without WEXA.CFG"));
      StartWith(c.start, withFile);
      const Bytes before = withFile ? ReadFile("WEXA.CFG") : Bytes{};
      ASSERT_TRUE(Customize(c.keys));
      EXPECT_EQ(gPrinter.Header, c.header);
      EXPECT_EQ(FindScreen(term.Waits(), " Keep this revision? (Y/n): Y ", {.row = 25}) != nullptr, c.asked);
      EXPECT_EQ(gConsole.ScreenBuffer, caller) << "the caller's screen comes back";
      EXPECT_EQ(gScreenStack.StackDepth, 0);
      if (!withFile) {
        EXPECT_FALSE(Exists("WEXA.CFG"));
        continue;
      }
      Bytes expected = before;
      if (c.header != c.start) {
        const Bytes field = HeaderField(c.header);
        std::copy(field.begin(), field.end(), expected.begin() + 30);
      }
      EXPECT_TRUE(SameStream(expected, ReadFile("WEXA.CFG")));
    }
  }
}

TEST_F(CustomizeHeaderTest, TheScreenExplainsAndAltDShowsTheTitleInTheField) {
  using namespace keys;
  StartWith(kStudy, true);
  term.Then([this] {
    const Snapshot& s = term.Current();
    EXPECT_NE(s.Row(1).find(kBuildTitle), std::string::npos);
    EXPECT_EQ(s.Text(3, 10, 60), "Compose a header as you want it to appear on your printouts.");
    EXPECT_EQ(s.Text(6, 10, 16), "of this program.");
    EXPECT_NE(s.Row(8).find("The line of text currently reads:-"), std::string::npos);
    EXPECT_EQ(s.Text(12, 3, 76), kStudy + std::string(60, ' ')) << "the field on row 12";
    EXPECT_EQ(s.col, 3);
    EXPECT_NE(s.Row(25).find("<Alt-D> Default header."), std::string::npos) << s.Row(25);
  });
  term.Press(End).Press(AltD);
  term.Then([this] {
    const Snapshot& s = term.Current();
    EXPECT_EQ(s.Text(12, 3, 76), kBuildTitle + std::string(76 - kBuildTitle.size(), ' '));
    EXPECT_EQ(s.col, 3) << "Alt+D puts the cursor at the start";
    EXPECT_NE(s.Row(9).find(kStudy), std::string::npos) << "the old header stays above";
    EXPECT_EQ(s.Text(11, 3, 8), "Overtype");
  });
  term.Press(Esc);
  ASSERT_TRUE(Customize({}));
  EXPECT_EQ(gPrinter.Header, kStudy);
}

TEST_F(CustomizeHeaderTest, TheMenusItemStoresTheHeaderAndTheMenuComesBack) {
  using namespace keys;
  StartWith(kStudy, true);
  const Bytes before = ReadFile("WEXA.CFG");
  DrawCaller();
  caller = gConsole.ScreenBuffer;
  term.Type("c").Press(CtrlBackspace).Type("Prices").Press(Enter).Press(Enter).Press(Esc);
  ASSERT_TRUE(RunScript([] { OptionsMenu(); }));
  const Snapshot* back = FindScreen(term.Waits(), "┼ Customize table header.  ┼", {.row = 18, .last = true});
  ASSERT_NE(back, nullptr) << "the menu, its item still selected";
  EXPECT_EQ(back->Text(12, 35, 12), "OPTIONS MENU");
  EXPECT_EQ(gPrinter.Header, "Prices");
  Bytes expected = before;
  const Bytes field = HeaderField("Prices");
  std::copy(field.begin(), field.end(), expected.begin() + 30);
  EXPECT_TRUE(SameStream(expected, ReadFile("WEXA.CFG")));
  EXPECT_EQ(gConsole.ScreenBuffer, caller);
  EXPECT_FALSE(gFlags.RedrawRequested);
}

}  // namespace
}  // namespace wexa::test
