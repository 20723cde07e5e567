#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "dbview/dbview_fixture.h"
#include "print/print_fixture.h"
#include "print/printer.h"
#include "support/build_version.h"
#include "support/recording_terminal.h"

namespace wexa::test {
namespace {

const char* const kEvents[10] = {
    "French and Indian War 1754-63.  Townshend Acts 1767.  Boston Tea Party 1773.",
    "Declaration of Independence 1776.  American Revolution 1775-81.  War of 1812.",
    "War of 1812 ends 1814.  Mexican-American War 1846-1848.  Civil War 1861-1865.",
    "Second Bank of the United States chartered 1816.  Black Friday Sept 24, 1869.",
    "Spanish-American War 1898-99.   The war-to-end-all-wars 1914-18.",
    "The Great Depression 1929, lasting until World War II 1939-45.",
    "World War II ends 1945.  Korean Police Action 1950-53.  Vietnam War 1965-75.",
    "Oil ban 1973-4.  USSR crumbling 1989-.  Re-united Germany 1990.  Oil War?",
    "Great Recession ends 2009.  Dodd-Frank Act 2010.  Oil price collapse 2014-16.",
    "COVID-19 pandemic 2020-23.  War in Ukraine 2022-.  Inflation tops 9% in 2022.",
};
const std::string kBasis = " Basis: 1967 Consumer Price Index = 100. ";
const std::string kFiveLineFeeds = "\n\n\n\n\n";
constexpr int kHighlightOnBlue = 14 + 16 * 1;
constexpr int kBrightOnBlue = 11 + 16 * 1;

// A table whose every index is known by a rule: 11 tenths a year from 1749.
void LoadRuleTable() {
  for (std::size_t i = 0; i < gIndexDb.IndexTable.size(); ++i) gIndexDb.IndexTable[i] = std::int32_t(11 * i);
}
std::string RuleEntry(int year) { return EntryText(year, 11 * (year - 1749)); }

// An 80-column screen row as the printer receives it.
struct Row {
  std::string cells = std::string(80, ' ');
  Row& Put(int col, const std::string& text) {
    cells.replace(col - 1, text.size(), text);
    return *this;
  }
  Row& Center(const std::string& text) { return Put(41 - int(text.size()) / 2, text); }
};

std::string Repeat(int n, const std::string& s) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The frame line with its five fields; a printer without the IBM set gets
// "|" for the double upright and "=" for every other frame character.
std::string FrameLine(bool ibm, const char* left, const char* fill, const char* join, const char* right) {
  if (!ibm) return std::string(76, '=');
  return left + Repeat(4, Repeat(14, fill) + join) + Repeat(14, fill) + right;
}

struct Printer {
  PrinterEmulation emulation;
  PrintQuality quality;
  bool includeHeader;
  std::string header;
  bool events;
  bool formFeedAfter;

  bool Ibm() const { return emulation == PrinterEmulation::Ibm; }
  std::string Init() const {
    if (emulation == PrinterEmulation::None) return "\r\n";
    return std::string("\x1b@\r\x1bx") + char(quality == PrintQuality::Draft ? 0 : 1);
  }
  void Apply() const {
    gPrinter.PrinterPort = 1;
    gPrinter.Emulation = emulation;
    gPrinter.Quality = quality;
    gPrinter.IncludeHeader = includeHeader;
    gPrinter.Header = header;
    gPrinter.FormFeedAfter = formFeedAfter;
  }

  // One page's 22 printer lines, written out from the page's layout.
  std::string Page(int page, int lastYear, int pages = 4) const {
    const std::string side = Ibm() ? "\xBA" : "|";
    std::vector<Row> body(17);
    body[0].Put(5, "YEAR   INDEX").Put(35, "WEXA DATABASE").Put(66, PageLabel(page, pages));
    body[1].Put(3, FrameLine(Ibm(), "\xC9", "\xCD", "\xCB", "\xBB"));
    for (int r = 2; r <= 14; ++r) {
      for (int col = 3; col <= 78; col += 15) body[r].Put(col, side);
    }
    for (int k = 0; k < 65; ++k) {
      const int year = 1749 + 65 * (page - 1) + k;
      body[2 + k % 13].Put(k / 13 * 15 + 5, year <= lastYear ? RuleEntry(year) : std::string(12, ' '));
    }
    body[15].Put(3, FrameLine(Ibm(), "\xC8", "\xCD", "\xCA", "\xBC"));
    body[16].Center(kBasis);

    std::string out = includeHeader ? "\n" + Row().Center(header.empty() ? kBuildTitle : header).cells + "\r\n" : "\n\n";
    for (const Row& row : body) out += "  " + row.cells.substr(2, 76) + "\r\n";
    if (events) {
      for (int e = 0; e < 2; ++e) out += Row().Center(kEvents[2 * (page - 1) + e]).cells + "\r\n";
    } else {
      out += "\n\n";
    }
    return out + "\r\n";
  }
};

class PrintPageTest : public DbviewTest {
 protected:
  void SetUp() override {
    DbviewTest::SetUp();
    gPrinter.Emulation = PrinterEmulation::Ibm;
  }
  Bytes Printed() const { return ReadFile("LPT1"); }
  int TimesAsked(const std::string& question) const {
    return int(std::count_if(term.Waits().begin(), term.Waits().end(),
                             [&](const Snapshot& s) { return s.Shows(question); }));
  }
  // The printout is over: both questions were asked once and the view waits on `page`.
  void ExpectOverOnPage(int page, int pages = 4) const {
    EXPECT_EQ(TimesAsked("Include the events? (Y/N):"), 1);
    EXPECT_EQ(TimesAsked("Is printer LPT1 ready?"), 1);
    EXPECT_EQ(term.Waits().back().Text(4, 66, 12), PageLabel(page, pages));
    EXPECT_FALSE(gDbview.PrintAllPages);
  }
};

TEST_F(PrintPageTest, ThisPagePrintsTheScreenPage) {
  struct Case {
    int page;
    Printer printer;
  };
  const Case cases[] = {
      {1, {PrinterEmulation::None, PrintQuality::Draft, false, "", false, false}},
      {4, {PrinterEmulation::None, PrintQuality::Best, true, "", true, true}},
      {2, {PrinterEmulation::Ibm, PrintQuality::Best, true, "ACME PRICE STUDY", true, false}},
      {3, {PrinterEmulation::Epson, PrintQuality::Draft, false, "ACME PRICE STUDY", false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(KindOf(c.printer.emulation).Text) + " page " + std::to_string(c.page));
    StartAgain();
    LoadRuleTable();
    c.printer.Apply();
    term.Press(keys::Enter, c.page - 1).Type("pT").Type(c.printer.events ? "y" : "n").Type("y").Press(keys::Esc);
    EXPECT_TRUE(RunView());

    const std::string page = c.printer.Page(c.page, 1990);
    EXPECT_TRUE(SameStream(AsBytes(c.printer.Init() + page + (c.printer.formFeedAfter ? "\f" : "")), Printed()));
    EXPECT_EQ(TimesAsked("Include the events? (Y/N):"), 1);
    const Snapshot* asked = FindScreen(term.Waits(), "Include the events? (Y/N):");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->Text(24, 26, 28), "Include the events? (Y/N):  ");
    EXPECT_EQ(asked->Attr(24, 26), kHighlightOnBlue);
    EXPECT_EQ(asked->col, 53) << "on the second closing space";
    EXPECT_TRUE(asked->cursorVisible);
    EXPECT_EQ(asked->Attr(21, 10), kBrightOnBlue) << "the events stand out while printing";
    EXPECT_EQ(asked->Attr(22, 10), kBrightOnBlue);
    const Snapshot* before = FindScreen(term.Waits(), PageLabel(c.page), kOnPageLabel);
    ASSERT_TRUE(before);
    EXPECT_EQ(term.Waits().back().bytes, before->bytes) << "the page comes back as it was";
  }
}

// Two pages to a sheet: five line feeds after pages 1 and 3, a form feed
// after page 2; the events question and the readiness question once.
TEST_F(PrintPageTest, AllFourPagesShareOneChannelAndComeBackToTheStartPage) {
  for (const bool formFeedAfter : {false, true}) {
    SCOPED_TRACE(formFeedAfter);
    StartAgain();
    LoadRuleTable();
    const Printer printer{PrinterEmulation::None, PrintQuality::Draft, true, "", true, formFeedAfter};
    printer.Apply();
    gColors.ChirpOn = false;  // only the signal of a finished run sounds
    term.Press(keys::Enter, 2).Type("PAYY").Press(keys::Esc);
    EXPECT_TRUE(RunView());

    const std::string sheet1 = printer.Page(1, 1990) + kFiveLineFeeds + printer.Page(2, 1990) + "\f";
    const std::string sheet2 = printer.Page(3, 1990) + kFiveLineFeeds + printer.Page(4, 1990);
    EXPECT_TRUE(SameStream(AsBytes(printer.Init() + sheet1 + sheet2 + (formFeedAfter ? "\f" : "")), Printed()));
    ExpectOverOnPage(3);
    EXPECT_FALSE(term.Tones().empty()) << "the end of the run is signalled";
  }
}

// Past 2008 the fifth page goes alone on a third sheet: five line feeds after
// pages 1 and 3, a form feed after pages 2 and 4, and after page 5 a form feed
// when the printer parameters ask for one.
TEST_F(PrintPageTest, AllFivePagesPutTheFifthOnASheetOfItsOwn) {
  struct Case {
    Printer printer;
    int startPage;
  };
  const Case cases[] = {
      {{PrinterEmulation::None, PrintQuality::Draft, true, "", true, false}, 5},
      {{PrinterEmulation::Epson, PrintQuality::Best, false, "ACME PRICE STUDY", false, true}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startPage);
    StartAgain();
    LoadTableTo(2025);
    LoadRuleTable();
    c.printer.Apply();
    gColors.ChirpOn = false;  // only the signal of a finished run sounds
    term.Press(keys::Enter, c.startPage - 1).Type("PA").Type(c.printer.events ? "y" : "n").Type("Y").Press(keys::Esc);
    EXPECT_TRUE(RunView());

    auto page = [&](int p) { return c.printer.Page(p, 2025, 5); };
    const std::string sheet1 = page(1) + kFiveLineFeeds + page(2) + "\f";
    const std::string sheet2 = page(3) + kFiveLineFeeds + page(4) + "\f";
    const std::string sheet3 = page(5) + (c.printer.formFeedAfter ? "\f" : "");
    EXPECT_TRUE(SameStream(AsBytes(c.printer.Init() + sheet1 + sheet2 + sheet3), Printed()));
    ExpectOverOnPage(c.startPage, 5);
    EXPECT_FALSE(term.Tones().empty()) << "the end of the run is signalled";
  }
}

// A slow printer keeps the run going for minutes: every page it prints,
// with the PRINTING row, reaches the terminal as it is sent.
TEST_F(PrintPageTest, EveryPageOfARunReachesTheTerminalAsItIsSent) {
  Printer{PrinterEmulation::None, PrintQuality::Draft, false, "", false, false}.Apply();
  RecordingTerminal shown;
  shown.Press(keys::Enter, 2).Type("PANY").Press(keys::Esc);
  AttachTerminal(&shown);
  EXPECT_TRUE(RunView());
  AttachTerminal(&term);
  for (int page = 1; page <= DatabasePageCount(); ++page) {
    const std::string label = "Page " + std::to_string(page) + " of";
    const bool sent = std::any_of(shown.shown.begin(), shown.shown.end(), [&](const Snapshot& s) {
      return s.Trimmed(25).find("PRINTING") != std::string::npos && s.Text(4, 66, 9) == label;
    });
    EXPECT_TRUE(sent) << label;
  }
}

// No at the readiness question, or a port that cannot be opened: nothing is
// sent and the view is back on the page the request came from.
TEST_F(PrintPageTest, WithdrawnOrFailedOpenPrintsNothing) {
  struct Case {
    const char* choice;
    bool portIsDirectory;
    const char* keys;  // the answers from the events question on
  };
  for (const Case& c : {Case{"T", false, "yn"}, Case{"A", false, "yn"}, Case{"A", true, "ny "}}) {
    SCOPED_TRACE(std::string(c.choice) + (c.portIsDirectory ? " to a directory" : ""));
    StartAgain();
    if (c.portIsDirectory) std::filesystem::create_directory(File("LPT1"));
    Printer{PrinterEmulation::None, PrintQuality::Draft, false, "", false, true}.Apply();
    term.Press(keys::Enter).Type("p").Type(c.choice).Type(c.keys).Press(keys::Esc);
    EXPECT_TRUE(RunView());
    if (!c.portIsDirectory) {
      EXPECT_FALSE(Exists("LPT1"));
    }
    ExpectOverOnPage(2);
  }
}

// A spooler that takes the first pipe-full and goes away: the run stops at
// the failed send, the channel is closed, and the view is back on the page
// the run started from without asking again.
TEST_F(PrintPageTest, APrinterLostMidwayEndsTheRunOfAllPages) {
  Printer{PrinterEmulation::None, PrintQuality::Draft, true, "", true, false}.Apply();
  gColors.ChirpOn = false;  // only the signal of a finished run sounds
  const int pipeSize = 4096;  // less than the four pages
  const int reader = PipeReader("LPT1", pipeSize);
  ASSERT_GE(reader, 0);
  std::atomic<bool> viewDone = false;
  std::thread spooler([&] {
    int queued = 0;  // a line that would not fit waits whole, so "full" is within a line of the size
    while (!viewDone && queued < pipeSize - 100) {
      ::ioctl(reader, FIONREAD, &queued);
      ::usleep(1000);
    }
    ::close(reader);
  });
  const int descriptors = OpenDescriptors();
  term.Press(keys::Enter, 2).Type("PAYYx").Press(keys::Esc);
  const bool ended = RunView();
  viewDone = true;
  spooler.join();
  EXPECT_TRUE(ended);
  EXPECT_EQ(OpenDescriptors(), descriptors - 1) << "the port is closed (and the spooler's end)";
  ExpectOverOnPage(3);
  EXPECT_TRUE(term.Tones().empty()) << "a broken run is not signalled as finished";
  // The pipe holds two pages and a part of the third: the run stops on that one.
  const Snapshot* told = FindScreen(term.Waits(), "Printout to LPT1 stopped");
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(told->Trimmed(24), std::string(12, ' ') + "Printout to LPT1 stopped on page 3 of 4.  Press any key.");
  EXPECT_TRUE(told->cursorVisible);
  EXPECT_EQ(told, &term.Waits().back() - 1) << "the key answers the message, Esc leaves the view";
}

}  // namespace
}  // namespace wexa::test
