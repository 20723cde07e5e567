// The printout of a marked range, byte by byte. Every index is 100.0, so a
// dollar table of $100 holds 100.00 in every cell but the "self" ones and
// each printed line can be written out from the layout alone.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "console/screen_stack.h"
#include "core/cp437.h"
#include "print/printer.h"
#include "support/recording_terminal.h"
#include "support/build_version.h"
#include "tables/table_generation.h"
#include "tables/table_print.h"
#include "tables/tables_fixture.h"

namespace wexa::test {
namespace {

// A screen row as a generic printer gets it: "|" for the vertical line,
// "=" for every other frame character, padded to 80 columns, CR LF.
std::string PrinterLine(const std::string& utf8) {
  std::string line;
  for (unsigned char ch : Utf8ToCp437(utf8)) {
    line.push_back(ch == 179 ? '|' : ch >= 128 ? '=' : static_cast<char>(ch));
  }
  line.resize(80, ' ');
  return line + "\r\n";
}

std::string Centred(const std::string& text) { return std::string(40 - text.size() / 2, ' ') + text; }

std::string Heads() {
  std::string years;
  for (int y = 1937; y <= 1943; ++y) years += (y > 1937 ? "   " : "") + std::string(" ") + std::to_string(y) + " ";
  return PrinterLine("   ┌────────┬──────────────────────────────────────────────────────────────┐") +
         PrinterLine("   │ COMPARE│                           BASE YEARS                         │") +
         PrinterLine("   │  YEARS │  " + years + "│") +
         PrinterLine("   │ ────── ├────────┬────────┬────────┬────────┬────────┬────────┬────────┤");
}

std::string Row(int year) {
  std::string row = "   │  " + std::to_string(year) + "  │";
  for (int c = 1937; c <= 1943; ++c) row += std::string(" ") + (c == year ? " self " : "100.00") + " │";
  return PrinterLine(row);
}

std::string Foot() {
  return PrinterLine("   └────────┴────────┴────────┴────────┴────────┴────────┴────────┴────────┘") +
         PrinterLine(Centred("The value of each BASE year is set at $100.00."));
}

// The stream for the rows high down to low: pages of at most 48 rows, each
// with the header row when chosen and the four heading rows; a printout of
// several pages numbers them, one page ends with a form feed when asked.
std::string ExpectedPrintout(int high, int low, bool header, bool formFeed) {
  std::string out = "\r\n";  // the generic printer's set-up
  const int pages = (high - low) / 48 + 1;
  int year = high;
  for (int page = 1; page <= pages; ++page) {
    if (header) out += PrinterLine(Centred(kBuildTitle));
    out += Heads();
    for (int n = 0; n < 48 && year >= low; ++n) out += Row(year--);
    out += Foot();
    if (pages > 1) {
      out += "\r\n" + std::string(38, ' ') + "- " + std::to_string(page) + " -\r\f";
    } else if (formFeed) {
      out += "\r\f";
    }
  }
  return out;
}

class TablePrintTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    std::fill(gIndexDb.IndexTable.begin(), gIndexDb.IndexTable.end(), 1000);
    gPrinter.Emulation = PrinterEmulation::None;
    gTableView.TableFormat = 0;
    gTableView.BaseAmountText = " $100.00";
  }

  // The table on screen, then the range printed through a channel the
  // readiness question opened; false when there is no channel to print to.
  bool Print(int high, int low) { return Print(high, low, term); }
  bool Print(int high, int low, ScriptedTerminal& on) {
    AttachTerminal(&on);
    ShowTable();
    on.Press(keys::Enter);
    RunScript([&] {
      int channel = 0;
      const bool ready = OpenPrinter(24, channel);
      ScreenStack(ScreenCommand::Restore);  // the question's row drawn over, as the print run restores it
      if (ready) {
        printed_ = PrintTablePages(channel, high, low);
        ClosePrinter(channel);
      }
    });
    AttachTerminal(&term);
    return FindScreen(on.Waits(), "Is printer LPT1 ready?") != nullptr;
  }
  // The table at its home position, as browsing shows it first.
  static void ShowTable() {
    RunScript(PrepareTable);
    PlaceHome();
    DrawColumnHeadings();
    ScreenStack(ScreenCommand::Save);
  }
  std::string Printed() const {
    const Bytes b = ReadFile("LPT1");
    return {b.begin(), b.end()};
  }

  bool printed_ = false;
};

::testing::AssertionResult SameStream(const std::string& expected, const std::string& actual) {
  const auto diff = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  if (diff.first == expected.end() && diff.second == actual.end()) return ::testing::AssertionSuccess();
  const std::size_t at = static_cast<std::size_t>(diff.first - expected.begin());
  return ::testing::AssertionFailure() << "streams differ at offset " << at << " (line "
                                       << std::count(expected.begin(), diff.first, '\n') + 1 << "): expected \""
                                       << expected.substr(at, 20) << "\", got \"" << actual.substr(at, 20)
                                       << "\" (lengths " << expected.size() << " and " << actual.size() << ")";
}

TEST_F(TablePrintTest, PagesOfAMarkedRange) {
  struct Case {
    const char* name;
    int high, low;
    bool header, formFeed;
  };
  const Case cases[] = {
      {"48 rows: one page, no footer", 1990, 1943, true, false},
      {"48 rows, form feed, no header", 1990, 1943, false, true},
      {"49 rows: two pages", 1990, 1942, true, false},
      {"49 rows, no header", 1990, 1942, false, true},
      {"within the first 17 years", 1760, 1750, false, true},
      {"19 rows in two chunks", 1960, 1942, true, false},
      {"every year", 1990, 1749, true, true},
      {"one row", 1940, 1940, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(File("LPT1"));
    gPrinter.IncludeHeader = c.header;
    gPrinter.FormFeedAfter = c.formFeed;
    ASSERT_TRUE(Print(c.high, c.low)) << "the printout did not start";
    EXPECT_TRUE(printed_);
    EXPECT_TRUE(SameStream(ExpectedPrintout(c.high, c.low, c.header, c.formFeed), Printed()));
    EXPECT_EQ(Model().Trimmed(1).find_first_not_of(' '), 22u) << "row 1 holds the header again";
  }
}

// With WEXA.IDX's years the rows run to 2025: a range there prints as any other.
TEST_F(TablePrintTest, TheLatestPageEndsAt2025) {
  LoadIndexTable(std::vector<std::int32_t>(12, 1000), std::vector<std::int32_t>(24, 1000));
  std::fill(gIndexDb.IndexTable.begin(), gIndexDb.IndexTable.end(), 1000);
  gPrinter.IncludeHeader = true;
  for (const int low : {1978, 1977}) {
    SCOPED_TRACE(low);
    std::filesystem::remove(File("LPT1"));
    ASSERT_TRUE(Print(2025, low)) << "the printout did not start";
    EXPECT_TRUE(SameStream(ExpectedPrintout(2025, low, true, false), Printed()));
  }
}

TEST_F(TablePrintTest, EachKindOfTablePrintsItsOwnCells) {
  struct Case {
    int format;
    std::string row, caption;
  };
  std::string ratios = "|  1940  |";
  for (int k = 0; k < 7; ++k) ratios += "   1:1   |";  // compare years 1984 to 1990 across
  const Case cases[] = {
      {2, "|  1940  | 100     | 100     | 100     |  self   | 100     | 100     | 100     |",
       "COMPARE YEAR costs as a percentage of BASE YEAR costs."},
      {5, ratios, "COMPARE YEAR:BASE YEAR ratios"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    std::filesystem::remove(File("LPT1"));
    gTableView.TableFormat = c.format;
    ASSERT_TRUE(Print(1940, 1940)) << "the printout did not start";
    const std::string printed = Printed();
    EXPECT_NE(printed.find(PrinterLine(c.row)), std::string::npos) << printed;
    EXPECT_NE(printed.find(PrinterLine(Centred(c.caption))), std::string::npos);
  }
}

// A slow printer keeps a long range going for minutes: the PRINTING row
// and each chunk the printout draws reach the terminal as they are sent.
TEST_F(TablePrintTest, EachChunkReachesTheTerminalAsItIsSent) {
  RecordingTerminal shown;
  ASSERT_TRUE(Print(1990, 1942, shown)) << "the printout did not start";
  for (const int top : {1990, 1972, 1954, 1942}) {  // 18, 18, 12 rows, then a new page
    const bool sent = std::any_of(shown.shown.begin(), shown.shown.end(), [top](const Snapshot& s) {
      return s.Trimmed(25).find("PRINTING") != std::string::npos &&
             s.Text(7, 6, 6) == " " + std::to_string(top) + " ";
    });
    EXPECT_TRUE(sent) << "the chunk from " << top;
  }
}

TEST_F(TablePrintTest, NineteenRowsComeFromTwoScreens) {
  ASSERT_TRUE(Print(1960, 1942)) << "the printout did not start";
  const Snapshot s = Model();
  EXPECT_EQ(s.Text(7, 6, 6), " 1942 ") << "the second screen starts 18 years lower";
  EXPECT_EQ(s.Text(24, 6, 6), " 1925 ");
}

TEST_F(TablePrintTest, TheFirstYearsArePrintedFromTheLowestScreen) {
  ASSERT_TRUE(Print(1760, 1750)) << "the printout did not start";
  const Snapshot s = Model();
  EXPECT_EQ(s.Text(7, 6, 6), " 1766 ");
  EXPECT_EQ(s.Text(24, 6, 6), " 1749 ");
}

TEST_F(TablePrintTest, AHeaderLongerThanTheFrameStaysOffTheBottomLine) {
  gPrinter.Header = std::string(76, 'H');
  ASSERT_TRUE(Print(1990, 1989)) << "the printout did not start";
  const std::string bottom = PrinterLine("   └────────┴────────┴────────┴────────┴────────┴────────┴────────┴────────┘");
  EXPECT_NE(Printed().find(bottom), std::string::npos);
}

// The stop is told on the status row with the page it came on; a spooler
// that stops reading stalls the send until its time is up.
TEST_F(TablePrintTest, APrinterThatStopsEndsThePrintoutAndSaysOnWhichPage) {
  struct Case {
    const char* what;
    int pipeBytes;  // 0: the reader goes away after the set-up bytes
    const char* told;
  };
  const Case cases[] = {
      {"a printer that goes away", 0, "Printout to LPT1 stopped on page 1 of 6.  Press any key."},
      {"a spooler that stops reading after the first page", 8192,
       "Printout to LPT1 stopped on page 2 of 6.  Press any key."},
  };
  gPrinterChannel.SendSeconds = 0.2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(File("LPT1"));
    const int reader = PipeReader("LPT1", c.pipeBytes);
    ASSERT_GE(reader, 0);
    term = {};
    AttachTerminal(&term);
    ShowTable();
    term.Press(keys::Enter).Type("x");
    bool opened = false;
    const bool returned = RunScript([&] {
      int channel = 0;
      opened = OpenPrinter(24, channel);
      ScreenStack(ScreenCommand::Restore);
      if (c.pipeBytes == 0) ::close(reader);  // the printer goes away after the set-up bytes
      if (opened) printed_ = PrintTablePages(channel, 1990, 1749);
      ClosePrinter(channel);
    });
    if (c.pipeBytes > 0) ::close(reader);
    ASSERT_TRUE(FindScreen(term.Waits(), "Is printer LPT1 ready?")) << "the printout did not start";
    ASSERT_TRUE(opened);
    EXPECT_FALSE(printed_);
    EXPECT_TRUE(returned) << "the key answered the message";
    const Snapshot* told = FindScreen(term.Waits(), "Printout to LPT1 stopped");
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->Trimmed(25), std::string(12, ' ') + c.told);
  }
}

}  // namespace
}  // namespace wexa::test
