// The documentation printout from the viewer through the printer channel:
// the bytes that reach LPT1, and a port that cannot be opened.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "core/cp437.h"
#include "core/state.h"
#include "doc/document.h"
#include "doc/documentation.h"
#include "doc/print_documentation.h"
#include "doc_fixture.h"
#include "print/printer.h"
#include "support/build_version.h"
#include "support/recording_terminal.h"
#include "support/same_stream.h"
#include "support/screens.h"
#include "support/work_dir.h"

namespace wexa::test {
namespace {

// The first two printed pages as they stand on paper, one text line for each
// line advance; the contents carry the printed page numbers.
const std::string kPage1 = std::string(21, ' ') + kBuildTitle + R"(
                                 USER'S MANUAL

                                    CONTENTS

         1    INTRODUCTION  - - - - - - - - - - - - - - - - - - - -   1
         2    STARTING WEXA   - - - - - - - - - - - - - - - - - - -   2
         3    THE MAIN SCREEN   - - - - - - - - - - - - - - - - - -   2
         4    YEARS AND AMOUNTS   - - - - - - - - - - - - - - - - -   3
         5    LATCH MODE  - - - - - - - - - - - - - - - - - - - - -   4
         6    HOT KEYS AND QUESTIONS  - - - - - - - - - - - - - - -   4
         7    TABLES  - - - - - - - - - - - - - - - - - - - - - - -   5
         8    THE DATABASE VIEW   - - - - - - - - - - - - - - - - -   6
         9    EXTENDING THE DATABASE  - - - - - - - - - - - - - - -   6
        10    THE OPTIONS MENUS   - - - - - - - - - - - - - - - - -   7
        11    PRINTING  - - - - - - - - - - - - - - - - - - - - - -   8
        12    THE DOCUMENTATION   - - - - - - - - - - - - - - - - -   9
        13    THE MATH  - - - - - - - - - - - - - - - - - - - - - -   9
        14    WHERE THE INDICES COME FROM   - - - - - - - - - - - -  10
        15    YEARS AFTER 2001  - - - - - - - - - - - - - - - - - -  11
        16    FILES   - - - - - - - - - - - - - - - - - - - - - - -  13
        17    WHEN SOMETHING GOES WRONG   - - - - - - - - - - - - -  13

 1. INTRODUCTION
 ===============

 WEXA tells what a sum of money in one year was worth in another year. You
 key in a base year, a year to compare it with and an amount of money, and
 WEXA shows what that amount comes to in the compare year, how the prices of
 the two years stand to each other as a ratio, and the same as a percentage.

 WEXA holds a consumer price index for every year from 1749 through 1990,
 with the index of 1967 equal to 100. Five early years have no index: 1782,
 1783, 1784, 1788 and 1792. You may revise the index of 1990 and add your own
 indices for the years 1991 through 2001. The years after 2001 come from a
 file of published figures that WEXA writes with one key (section 15).

 Around the main screen WEXA offers tables of comparisons in six formats, a
 paged view of the whole index database with historical events, printouts
 of the current figures, of tables, of the database and of this manual, and
 options for the printer, the printout header, the alert chirp, the colours
 and the rounding of percentages.

 A first comparison takes four steps:
   1. Type a BASE year, for example 1940. WEXA shows its index at once.
   2. Type a COMPARE year, for example 1990, or press Enter to keep the
      year offered. For the years after 2001 see section 15 first.
   3. Type an amount, for example 100.00, and press Enter.
   4. Read the results, then answer AGAIN? with Y for the next comparison
      or N to leave WEXA.

)";

// Each text line already holds the left blank that goes to the printer, since Sent adds line ends
// only. The blank line at the end belongs to the page and is one of its 52 advances, so removing
// it would upset the fill that PageEnd works out.
const char* const kPage2 = R"( Everything is done with single keystrokes. The bottom row of the screen
 always shows the keys that work at that moment, and a wrong key is answered
 with a short chirp and nothing else.

 2. STARTING WEXA
 ================

 WEXA runs in a text terminal of at least 80 columns by 25 rows; a larger
 window is fine, a smaller one makes WEXA ask for a larger one. Colours are
 used when the terminal has them; otherwise WEXA runs in monochrome mode.

 Start WEXA from the directory where its files are to be kept:
      cd ~/prices
      wexa

 WEXA keeps its settings, your last figures and your own indices in the file
 WEXA.CFG in the current directory, and the printer ports LPT1 and LPT2 are
 files there too (section 11). Different directories can hold different
 set-ups.

 WEXA has three command-line options, which need no terminal and write no
 file: -h or --help prints a short usage, -V or --version the version, and
 --compare BASE COMPARE [AMOUNT] the main screen's results on one line
 (AMOUNT is 100.00 if left out). An unknown option, or a figure the screen
 would refuse, is named on standard error with exit status 2. Any other words
 show a notice that all is set up within the program; a key then starts it.

 The first time WEXA starts in a directory it finds no WEXA.CFG and creates
 one. If the directory holds a data file WEXA.DAT from an older version of
 WEXA, its settings, figures and indices are taken over, and WEXA asks
 whether the older version's files may be deleted. Then a notice says that
 WEXA.CFG has just been created, and this manual is shown once. Press Esc to
 leave the manual and reach the main screen. On later starts the manual
 opens only from the options menu (section 12).

 On a terminal without colours WEXA shows two test lines on the main screen,
 "This line should be of normal intensity." and "This line should be at high
 intensity.", until you key in the first year. If both look the same, bright
 and normal text cannot be told apart on your terminal.

 To leave WEXA press Esc in any field of the main screen (or N at the AGAIN
 question). WEXA asks "Quit for sure? (Y/N):" when the figures are as they
 were read from WEXA.CFG. When you have changed them it asks instead "SAVE
 CURRENT FIGURES? (Y/n):  Y"; Y or Enter saves them, so the next start offers
 them again, and N leaves without saving. A short closing screen follows.

 3. THE MAIN SCREEN
 ==================

 The main screen shows the program title on the top row, the grid of the
 comparison in the middle, and the keys of the moment on the bottom row.

)";

// The main-screen grid that opens page 3, as the data holds it.
const char* const kGridLines[] = {
    "  ╔═════════╤══════╤════════════════╤════════╦══════════════╗",
    "  ║ BASE    │ 1940 │$        100.00 │   42.0 ║ COMPARE:BASE ║",
    "  ╠═════════╪══════╪════════════════╪════════╣    9.52:1    ║",
    "  ║ COMPARE │ 1990 │$        952.38 │  400.0 ║     952%     ║",
    "  ╚═════════╧══════╧════════════════╧════════╩══════════════╝",
};
// The same for a printer without the IBM set: "═" gives "=", both uprights
// "|", every other frame character a blank (the trailing ones too).
const char* const kGridLinesSubstituted[] = {
    "   ========= ====== ================ ======== ============== ",
    "  | BASE    | 1940 |$        100.00 |   42.0 | COMPARE:BASE |",
    "   ========= ====== ================ ========     9.52:1    |",
    "  | COMPARE | 1990 |$        952.38 |  400.0 |     952%     |",
    "   ========= ====== ================ ======== ============== ",
};

// A line with text goes out after one blank and ends with 13 10; a blank
// line is one 10.
std::string Sent(const std::string& paper) {
  // For example, "A\n\nB\n" becomes "A\r\n\nB\r\n": the blank line gets no carriage return. Text
  // after the last newline would be dropped, so the page texts have to end with one.
  std::string bytes;
  std::size_t from = 0;
  for (std::size_t end; (end = paper.find('\n', from)) != std::string::npos; from = end + 1) {
    const std::string line = paper.substr(from, end - from);
    bytes += line.empty() ? "\n" : line + "\r\n";
  }
  return bytes;
}

// The count of six lines, the page's advances and the page end's own: line
// feeds fill the page to 60, then the footer.
std::string PageEnd(int page, int advances) {
  // Page 1 has 51 advances, so 60 - (6 + 51 + 1) leaves 2 line feeds; page 2 with 52 leaves 1. At
  // 53 nothing is left to fill. More than that would make the number negative, and the cast below
  // would turn it into a huge length that std::string refuses with an exception.
  const int fill = 60 - (6 + advances + 1);
  return "\r\n" + std::string(static_cast<std::size_t>(fill), '\n') + "\r\n" + std::string(37, ' ') + "- " +
         std::to_string(page) + " -\r\f";
}

// The set-up bytes and the first two printed pages: 51 and 52 advances.
std::string FirstTwoPages(const std::string& setup) {
  // The set-up bytes go out once, ahead of page 1, and are not repeated for page 2. They take no
  // part in the line count either.
  return setup + Sent(kPage1) + PageEnd(1, 51) + Sent(kPage2) + PageEnd(2, 52);
}
// The length is given because such a sequence may hold a zero byte: the draft set-up in the cases
// below ends in one, and a string made from the bare literal would stop before it, at 5 bytes
// instead of 6.
const std::string kEpsonBest("\x1b@\r\x1bx\x01", 6);

// This is a function and not a constant, so the page count is worked out when a test asks for it
// and not while the program's static objects are still being set up.
std::string PagesAnnounced() { return "The printout will be " + std::to_string(PrintedPageCount()) + " pages long."; }

// The viewer's key-help line from column 10 of row 25.
const std::string kViewerKeys = "<PgDn PgUp>  <End Home>     <P=Printout>";

// Each test runs in a work directory where the printer port is an ordinary file, so the bytes sent
// can be read back. The base set-up comes first, then the file paths, then port 1, which makes
// LPT1 the target.
class DocPrintout : public DocTest, protected WorkDir {
 protected:
  DocPrintout() : WorkDir("docprint") {}
  void SetUp() override {
    DocTest::SetUp();
    BuildFilePaths();
    gPrinter.PrinterPort = 1;
  }
  std::string Lpt1() const {
    // The string is built from the iterator range and so keeps zero bytes, which the draft set-up
    // contains.
    const Bytes bytes = ReadFile("LPT1");
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(DocPrintout, PFromTheViewerSendsThePagesWithFootersToLpt1) {
  struct Case {
    PrinterEmulation emulation;
    PrintQuality quality;
    std::string setup;
    bool substituted;
  };
  // The last member tells whether frame characters are replaced. Only the IBM emulation sends them
  // as they are; Epson and no emulation both get the substitutes, although their set-up bytes
  // differ.
  const Case cases[] = {
      {PrinterEmulation::Epson, PrintQuality::Best, kEpsonBest, true},
      {PrinterEmulation::Ibm, PrintQuality::Draft, std::string("\x1b@\r\x1bx\x00", 6), false},
      {PrinterEmulation::None, PrintQuality::Draft, "\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KindOf(c.emulation).Text);
    // Every case starts from fresh state, so the paths are built again and the old LPT1 is
    // removed. Otherwise the output of the case before could be taken for this one's.
    ResetDocState();
    BuildFilePaths();
    std::filesystem::remove(File("LPT1"));
    ScriptedTerminal t;
    AttachTerminal(&t);
    gPrinter.Emulation = c.emulation;
    gPrinter.Quality = c.quality;
    t.Type("p").Press(keys::Enter).Press(keys::Esc);  // print, the printer is ready, leave
    // The keys have to be queued before the run, because the viewer, the question about the
    // printer and the way out all read from the same script.
    RunScript([] { ShowDocumentation(DocMode::FromMenu); });

    std::string expected = FirstTwoPages(c.setup);
    // Page 3 is checked only as far as the grid: its heading row, then five grid lines. This shows
    // that text goes on correctly after a footer and that the frame characters are treated as the
    // emulation asks.
    expected += " " + std::string(12, ' ') + "YEAR       AMOUNT        INDEX       RATIO\r\n";
    for (int i = 0; i < 5; ++i) {
      const std::string grid = c.substituted ? kGridLinesSubstituted[i] : Utf8ToCp437(kGridLines[i]);
      // The fifth grid line is followed by an extra line feed, which stands for the blank line
      // below the grid. The blanks at the end of a substituted line are sent too and are part of
      // the comparison.
      expected += " " + grid + (i < 4 ? "\r\n" : "\r\n\n");
    }
    const std::string sent = Lpt1();
    // Only the start of the stream is compared, up to the length of the expected bytes. If less
    // was sent, substr returns the shorter text and the comparison fails without an exception.
    EXPECT_TRUE(SameStream(AsBytes(expected), AsBytes(sent.substr(0, expected.size()))));
    const int pages = PrintedPageCount();
    // Each page ends in one form feed, so their number is the number of pages; the pages after the
    // third are checked only by this count and by the last footer.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '\f'), pages);
    const std::string lastFooter = std::string(37, ' ') + "- " + std::to_string(pages) + " -\r\f";
    EXPECT_TRUE(sent.ends_with(lastFooter)) << "the printout ends with the last page's footer";
    EXPECT_TRUE(gPrinterChannel.Channels.empty()) << "the channel is closed";
  }
  // The terminals of the cases were local to the loop, so the fixture's own terminal is attached
  // again before the test ends.
  AttachTerminal(&term);
}

// A slow printer keeps the printout going for minutes: the count of lines to
// go reaches the terminal after every line, not only at the end.
TEST_F(DocPrintout, TheLinesToGoCountDownOnTheTerminalWhilePrinting) {
  gPrinter.Emulation = PrinterEmulation::None;
  gPrinter.Quality = PrintQuality::Draft;
  RecordingTerminal t;
  AttachTerminal(&t);
  t.Type("p").Press(keys::Enter).Press(keys::Esc);
  RunScript([] { ShowDocumentation(DocMode::FromMenu); });
  AttachTerminal(&term);
  std::vector<int> shown;
  // The number stands in columns 32 to 35 of the bottom row and the words start at column 37.
  // Screens without the words, or with the number still blank, are passed over; std::stoi would
  // throw on four blanks.
  for (const Snapshot& s : t.shown) {
    const std::string count = s.Text(25, 32, 4);
    if (s.Text(25, 37, 12) != "lines to go." || count == "    ") continue;
    shown.push_back(std::stoi(count));
  }
  const std::vector<DocLine> lines = LoadedLines();
  const int last = LastPrintedLine(lines);
  const int total = static_cast<int>(std::count_if(lines.begin() + 1, lines.begin() + last + 1,
                                                   [](const DocLine& l) { return l.Code > 0; }));
  // The count stands at the total until the first printed line has gone.
  std::vector<int> expected;
  for (int left = lines[1].Code > 0 ? total - 1 : total; left >= 0; --left) expected.push_back(left);
  EXPECT_EQ(shown, expected) << "one screen for each printed line, counting down";
}

TEST_F(DocPrintout, APortThatCannotBeOpenedPrintsNothingAndTheViewerComesBack) {
  // A directory named LPT1 stands where the port's file would be. It cannot be opened for writing,
  // whatever rights the user running the test has.
  std::filesystem::create_directory(File("LPT1"));
  gPrinter.Emulation = PrinterEmulation::Epson;
  gPrinter.Quality = PrintQuality::Best;
  // PgDn comes first so that the viewer is on page 2 when the printout is asked for; coming back
  // to page 1 would then show up as an error. The x answers the failure message and Esc leaves the
  // viewer.
  term.Press(keys::PgDn).Type("p").Press(keys::Enter).Type("x").Press(keys::Esc);
  RunScript([] { ShowDocumentation(DocMode::FromMenu); });

  const Snapshot* failed =
      FindScreen(term.Waits(), "Unable to access printer LPT1.  Press any key to withdraw.", {.row = 21});
  ASSERT_NE(failed, nullptr);
  // The failure message takes row 21 only, so the announcement of the page count is still to be
  // seen below it.
  EXPECT_NE(failed->Trimmed(22).find(PagesAnnounced()), std::string::npos);

  // The next wait that shows the viewer's key-help line is the viewer come back.
  const Snapshot* viewer = FindScreen(term.Waits(), kViewerKeys, {.row = 25, .col = 10, .from = failed + 1});
  ASSERT_NE(viewer, nullptr);
  const Snapshot& back = *viewer;
  EXPECT_EQ(back.Text(25, 56, 11), PageIndicator(2));
  EXPECT_FALSE(back.cursorVisible) << "the withdrawal's cursor does not stay in the window";
  // The window shows page 2 again where the printout's notices stood.
  for (int row = 20; row <= 24; ++row) {
    // A viewer page is 23 lines in rows 2 to 24, and the pairs count from 0, so page 2 starts at
    // pair 23. Row 20 shows pair 41 and row 24 pair 45.
    EXPECT_EQ(back.Text(row, 2, 78), Cp437ToUtf8(DocLineText(DocumentPairs()[23 + row - 2].Text))) << row;
  }
  EXPECT_TRUE(std::filesystem::is_directory(File("LPT1")));
  EXPECT_TRUE(std::filesystem::is_empty(File("LPT1"))) << "nothing printed";
  EXPECT_TRUE(gPrinterChannel.Channels.empty());
}

// A spooler that stops reading: the printout ends at the send that stalls,
// the channel is closed and the viewer is back.
TEST_F(DocPrintout, APrinterThatStopsTakingBytesEndsThePrintout) {
  gPrinter.Emulation = PrinterEmulation::Epson;
  gPrinter.Quality = PrintQuality::Best;
  // A send that gets nowhere gives up after this time, so a short limit keeps the test quick.
  gPrinterChannel.SendSeconds = 0.2;
  const int reader = PipeReader("LPT1", 4096);  // less than two pages
  ASSERT_GE(reader, 0);
  term.Type("p").Press(keys::Enter).Type("x").Press(keys::Esc);
  EXPECT_TRUE(RunScript([] { ShowDocumentation(DocMode::FromMenu); }));
  // The buffer is twice the size asked for the pipe, so a single read can take all that was left
  // in it.
  std::string taken(8192, '\0');
  // The read comes after the run, so nothing empties the pipe while the printout is going on, and
  // that is what brings it to a stall. The descriptor is closed before the first check that could
  // end the test early.
  const ssize_t n = ::read(reader, taken.data(), taken.size());
  ::close(reader);
  ASSERT_GT(n, 0);
  taken.resize(static_cast<std::size_t>(n));
  // The stream may break off in the middle of a line, so the expected bytes are cut to the length
  // that arrived. Two pages are enough to compare with because the pipe holds less than that.
  EXPECT_EQ(taken, FirstTwoPages(kEpsonBest).substr(0, taken.size())) << "what went out is the printout's start";
  EXPECT_TRUE(gPrinterChannel.Channels.empty()) << "the channel is closed";
  const Snapshot* asked = FindScreen(term.Waits(), "Is printer LPT1 ready?");
  ASSERT_NE(asked, nullptr);
  // The pipe holds less than two pages: the printout stops on the second.
  const Snapshot& told = asked[1];
  // The screen right after the question about the printer must already be this message, with no
  // other wait between them.
  const std::string stopped = "Printout to LPT1 stopped on page 2 of " + std::to_string(PrintedPageCount()) + ".  Press any key.";
  // The eleven blanks are part of the comparison, so the place of the message is checked as well
  // as its wording.
  EXPECT_EQ(told.Trimmed(21), std::string(11, ' ') + stopped);
  EXPECT_NE(told.Trimmed(22).find(PagesAnnounced()), std::string::npos);
  const Snapshot* viewer = FindScreen(term.Waits(), kViewerKeys, {.row = 25, .col = 10, .from = asked + 1});
  ASSERT_NE(viewer, nullptr) << "the viewer waits for a key again";
  // No page key was pressed here, so the viewer returns to page 1, although the printout had
  // reached its own page 2: printed pages and viewer pages are counted apart.
  EXPECT_EQ(viewer->Text(25, 56, 11), PageIndicator(1));
}

}  // namespace
}  // namespace wexa::test
