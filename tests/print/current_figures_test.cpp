/*
 * Runs PrintCurrentFigures on scripted keys and checks the bytes that reach LPT1, the screens
 * shown on the way and the state left behind. The fixture draws the main screen and keeps a copy
 * of it, which ExpectScreenAsBefore compares once the printout has returned. Keys are queued on
 * term before the run, and afterwards term.Waits() holds the screens at which input was awaited.
 * LPT1 is a name in the test's own directory: a plain file collects the output, while a directory
 * or a nearly full pipe makes the opening or the sending fail.
 */
#include "print/current_figures.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/compare.h"
#include "core/index_db.h"
#include "print/grid_stream.h"
#include "print_fixture.h"
#include "support/published_later.h"
#include "support/screens.h"
#include "support/build_version.h"

namespace wexa::test {
namespace {

using namespace std::string_literals;

// With the indices 42.0 and 400.0 the amount is 100.00 x 400.0 / 42.0 = 952.38.
const std::string kLine = "$100.00 in 1940 equates to $952.38 in 1990.";

class FiguresTest : public PrintTest {
 protected:
  // The base class goes first because it resets the printing state and attaches the terminal. The
  // copy is taken last, when the main screen is complete.
  void SetUp() override {
    PrintTest::SetUp();
    LoadIndexTable({});
    DrawMainScreen();
    before_ = gConsole.ScreenBuffer;
  }

  // The main screen as the calculator leaves it at the AGAIN question.
  static void DrawMainScreen() {
    SetColor(gColors.NormalText, gColors.Background);
    ClearScreen();
    CenterText(1, 0, kBuildTitle);
    SetColor(gColors.Bright);
    const auto& grid = BuiltinLines(BuiltinFile::MainGrid);
    for (int r = 3; r <= 8; ++r) {
      Locate(r, 11);
      PrintText(grid.at(static_cast<std::size_t>(r - 3)));
    }
    SetColor(gColors.Highlight);
    const std::vector<std::tuple<int, int, std::string>> texts = {
        {5, 13, "BASE"}, {7, 13, "COMPARE"}, {5, 56, "COMPARE:BASE"}, {5, 23, "1940"}, {7, 23, "1990"},
        {5, 29, "$        100.00"}, {7, 29, "$        952.38"}, {5, 47, "  42.0"}, {7, 47, " 400.0"},
        {6, 59, "9.52:1   "}, {7, 59, " 952%"}};
    // These go over cells of the grid, so the grid has to be drawn before them.
    for (const auto& [r, c, text] : texts) {
      Locate(r, c);
      PrintText(text);
    }
    CenterText(9, 0, kTexts.BasisLine);
    KeyHelp(KeyHelpLine::Again);
    Locate(13, 49, 1);
  }

  // Runs the printout on the keys; true when it returned.
  bool Print(std::initializer_list<std::string> keys) {
    for (const std::string& key : keys) term.Press(key);
    // False means that the keys ran out while the printout still waited for one.
    return RunScript([] { PrintCurrentFigures(); });
  }

  // Besides the picture, a saved screen left on the stack or a printer channel left open counts as
  // a failure, whichever way the printout ended.
  void ExpectScreenAsBefore() const {
    EXPECT_TRUE(gConsole.ScreenBuffer == before_) << "the main screen did not come back";
    EXPECT_EQ(gScreenStack.StackDepth, 0);
    EXPECT_TRUE(gPrinterChannel.Channels.empty());
  }

  std::array<std::uint8_t, kScreenBytes> before_{};
};

TEST_F(FiguresTest, TheGridIsPrintedByteForByte) {
  struct Case {
    const char* what;
    PrinterEmulation emulation;
    PrintQuality quality;
    bool includeHeader, formFeed;
    std::string header;
    std::string stream;
  };
  // The s suffix keeps the zero byte that draft quality sends after ESC x; a plain literal would
  // end there. In the first case a header is set but switched off, so "Own header" must not turn
  // up in the stream.
  const std::vector<Case> cases = {
      {"Epson, best, no header, no form feed", PrinterEmulation::Epson, PrintQuality::Best, false, false, "Own header",
       "\x1b@\r\x1bx\x01"s + "\n" + GridLines(kPlainGrid) + kBasis + "\n"},
      {"IBM, draft, header, form feed", PrinterEmulation::Ibm, PrintQuality::Draft, true, true, "My Prices",
       "\x1b@\r\x1bx\x00"s + "\n" + Centred("My Prices") + GridLines(kIbmGrid) + kBasis + "\f"},
      {"generic, empty header printed as the title row", PrinterEmulation::None, PrintQuality::Draft, true, false, "",
       "\r\n\n" + Centred(kBuildTitle) + GridLines(kPlainGrid) + kBasis + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Printouts add to what the port file already holds, so the previous case's bytes have to go
    // first.
    std::filesystem::remove(File("LPT1"));
    SetPrinter(c.emulation, c.quality);
    gPrinter.IncludeHeader = c.includeHeader;
    gPrinter.FormFeedAfter = c.formFeed;
    gPrinter.Header = c.header;
    // Enter accepts the default Y of the question whether the printer is ready.
    EXPECT_TRUE(Print({"g", keys::Enter}));
    EXPECT_TRUE(SameStream(AsBytes(c.stream), ReadFile("LPT1")));
    ExpectScreenAsBefore();
  }
}

TEST_F(FiguresTest, TheChoiceShowsTheLineInABoxAndTheLabel) {
  // Without keys the run stops at the first wait, which makes the last snapshot the choice screen
  // itself.
  EXPECT_FALSE(Print({}));
  const Snapshot& s = term.Waits().back();
  // 33 characters centred as in Centred: they start in column 41 - 16 = 25, after 24 blanks.
  EXPECT_EQ(s.Trimmed(20), std::string(24, ' ') + "Current WEXA data in text format.");
  EXPECT_EQ(s.Text(5, 1, 10), " WEXA data");
  EXPECT_EQ(s.Text(6, 1, 10), " in grid  ");
  EXPECT_EQ(s.Text(7, 1, 10), " format.  ");
  // 43 characters: the line from column 41 - 21 on, its frame one column either side.
  EXPECT_EQ(s.Text(22, 19, 45), "│" + kLine + "│");
  EXPECT_EQ(s.Text(21, 19, 2), "┌─");
  EXPECT_EQ(s.Text(23, 62, 2), "─┘");
  // An attribute holds the foreground in its low four bits and the background above them, hence
  // the factor 16.
  const int normal = gColors.NormalText + 16 * gColors.Background;
  EXPECT_EQ(s.Attr(20, 25), normal);
  EXPECT_EQ(s.Attr(5, 2), normal);
  EXPECT_EQ(s.Attr(21, 19), normal);
  EXPECT_EQ(s.Attr(22, 63), normal);
  // Only the line inside the box is bright; the frame at columns 19 and 63 keeps the normal
  // colour.
  EXPECT_EQ(s.Attr(22, 20), gColors.Bright + 16 * gColors.Background);
  EXPECT_EQ(s.Text(25, 2, 18), " <G=Grid printout>");
  EXPECT_FALSE(s.cursorVisible);
}

TEST_F(FiguresTest, TheTextPrintoutSendsTheLineAloneAndAMillionKeepsItsSeparators) {
  SetPrinter(PrinterEmulation::None, PrintQuality::Draft);
  // The amount is kept in cents, so this is $1,000,000.00.
  gFigures.BaseCents = 100000000;
  EXPECT_TRUE(Print({"t", keys::Enter}));
  // 9,523,809.52 = 4000 / 420 x 1,000,000.00; the closing channel ends the line.
  EXPECT_TRUE(
      SameStream(AsBytes("\r\n$1,000,000.00 in 1940 equates to $9,523,809.52 in 1990.\r\n"), ReadFile("LPT1")));
  const Snapshot* asked = FindScreen(term.Waits(), "Is printer LPT1 ready?");
  // An ASSERT, because the pointer is dereferenced next and is null when no screen shows the text.
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->Text(5, 1, 10), std::string(10, ' '));  // the label is gone for the text printout
  ExpectScreenAsBefore();
}

// A year that WEXA.IDX gives (2025: 963.9) goes into the line as any other.
TEST_F(FiguresTest, TheTextPrintoutTakesAYearAfter2001) {
  SetPrinter(PrinterEmulation::None, PrintQuality::Draft);
  // The later years are handed straight to the table, so no WEXA.IDX is needed here. It replaces
  // the table that SetUp loaded.
  LoadIndexTable({}, PublishedLaterTenths());
  gFigures.BaseYear = 1950;
  gFigures.CompareYear = 2025;
  EXPECT_TRUE(Print({"t", keys::Enter}));
  EXPECT_TRUE(SameStream(AsBytes("\r\n$100.00 in 1950 equates to $1,336.89 in 2025.\r\n"), ReadFile("LPT1")));
}

TEST_F(FiguresTest, AnEditedLineIsShownAndPrinted) {
  SetPrinter(PrinterEmulation::Epson, PrintQuality::Draft);
  // Ins comes before the typing so that "Now " is put in front of the line instead of over its
  // first four characters. The first Enter ends the editing, the second keeps the result.
  term.Type("e").Press(keys::Ins).Type("Now ").Press(keys::Enter).Press(keys::Enter);  // insert, keep the revision
  term.Type("t").Press(keys::Enter);
  EXPECT_TRUE(RunScript([] { PrintCurrentFigures(); }));
  EXPECT_TRUE(SameStream(AsBytes("\x1b@\r\x1bx\x00"s + "Now " + kLine + "\r\n"), ReadFile("LPT1")));
  const Snapshot* editing = FindScreen(term.Waits(), "The line of text currently reads:-");
  ASSERT_NE(editing, nullptr);
  EXPECT_EQ(editing->Trimmed(10), std::string(11, ' ') + "WARNING:- IF YOU CHANGE THE NUMBERS, THEY WILL BE WRONG!");
  EXPECT_EQ(editing->Trimmed(15), std::string(11, ' ') + "are printed, not passed over.");
  EXPECT_EQ(editing->Text(7, 3, 43), kLine);
  // Back at the choice the new line of 47 characters is boxed from column 41 - 23 on.
  const Snapshot* chosen = FindScreen(term.Waits(), "│Now " + kLine + "│");
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Text(22, 17, 1), "│");
  ExpectScreenAsBefore();
}

// The text printout sends no line end of its own: the channel ends the line
// when it closes, so the next printout starts on a line of its own (the
// grid, which ends its own lines, gets nothing more: its byte-for-byte test).
TEST_F(FiguresTest, EachTextPrintoutEndsItsLineAndTheNextStartsOnANewOne) {
  SetPrinter(PrinterEmulation::Ibm, PrintQuality::Best);
  // Best quality ends the set-up in 1, so this literal holds no zero byte and needs no s suffix.
  const std::string setup = "\x1b@\r\x1bx\x01";
  EXPECT_TRUE(Print({"t", keys::Enter}));
  EXPECT_TRUE(Print({"t", keys::Enter}));
  // The set-up bytes go out again with the second printout, right after the line end that closing
  // the first one sent.
  EXPECT_TRUE(SameStream(AsBytes(setup + kLine + "\r\n" + setup + kLine + "\r\n"), ReadFile("LPT1")));
}

TEST_F(FiguresTest, AnEmptyLineIsRefusedButTheGridStillPrints) {
  SetPrinter(PrinterEmulation::None, PrintQuality::Draft);
  term.Type("e").Press(keys::CtrlBackspace).Press(keys::Enter).Press(keys::Enter);
  // The refusal uses up no key: g, straight after t, is taken as the next choice, and Enter then
  // answers the printer question.
  term.Type("t").Type("g").Press(keys::Enter);
  EXPECT_TRUE(RunScript([] { PrintCurrentFigures(); }));
  const Snapshot* refused = FindScreen(term.Waits(), "Sorry, there is no text to print!");
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->Text(22, 25, 33), "Sorry, there is no text to print!");
  EXPECT_TRUE(SameStream(AsBytes("\r\n\n" + GridLines(kPlainGrid) + kBasis + "\n"), ReadFile("LPT1")));
  ExpectScreenAsBefore();
}

TEST_F(FiguresTest, WithdrawingSendsNothingAndAsksNothing) {
  // Up and x are no choices and must be passed over until Esc. The two cases that start with g and
  // t get as far as the printer question and decline it, in either letter case.
  const std::vector<std::vector<std::string>> cases = {
      {keys::Esc},
      {keys::Up, "x", keys::Esc},
      {"g", "n"},
      {"t", "N"},
  };
  for (const auto& keys : cases) {
    SCOPED_TRACE(keys.front());
    // Assigned to the same object, so the attached pointer stays good, while the screens of the
    // case before are dropped and can't be found by mistake.
    term = ScriptedTerminal();
    for (const std::string& key : keys) term.Press(key);
    EXPECT_TRUE(RunScript([] { PrintCurrentFigures(); }));
    EXPECT_FALSE(Exists("LPT1"));
    // Only the cases of two keys reach the question; those that end in Esc have one or three.
    EXPECT_EQ(FindScreen(term.Waits(), "ready? (Y/n)") != nullptr, keys.size() == 2);
    ExpectScreenAsBefore();
  }
}

TEST_F(FiguresTest, APrinterThatCannotBeOpenedBringsTheMainScreenBack) {
  // A directory can't be opened for writing, not even by root.
  std::filesystem::create_directory(File("LPT1"));
  EXPECT_TRUE(Print({"g", keys::Enter, "x"}));
  EXPECT_NE(FindScreen(term.Waits(), "Unable to access printer LPT1.  Press any key to withdraw. "), nullptr);
  ExpectScreenAsBefore();
}

// The pipe has room for the set-up bytes and the first line feed, then its
// reader stops reading.
TEST_F(FiguresTest, APrinterThatStallsMidPrintoutStopsItAndBringsTheMainScreenBack) {
  SetPrinter(PrinterEmulation::Epson, PrintQuality::Best);
  struct Case {
    const char* key;
    std::string fits;  // what of the printout still fits after the set-up bytes
  };
  // A pipe takes a short write whole or not at all: the text line does not fit.
  for (const Case& c : {Case{"g", "\n"}, Case{"t", ""}}) {
    SCOPED_TRACE(c.key);
    std::filesystem::remove(File("LPT1"));
    const int reader = PipeReader();
    ASSERT_GE(reader, 0);
    // A non-blocking open for writing fails on a pipe without a reader, so the reader has to be
    // there first.
    const int filler = ::open(File("LPT1").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(filler, 0);
    // One page of pipe, all but 7 bytes of it taken.
    ASSERT_EQ(::fcntl(filler, F_SETPIPE_SZ, 4096), 4096);
    // The 7 bytes left are the six of the set-up (ESC @ CR ESC x 1) and one more, which the grid's
    // first line feed takes.
    const std::string taken(4096 - 7, '.');
    ASSERT_EQ(::write(filler, taken.data(), taken.size()), static_cast<ssize_t>(taken.size()));
    // Counted with reader and filler already open, so a difference afterwards is a descriptor the
    // printout didn't close.
    const int descriptors = OpenDescriptors();
    // The x is for the message that the printout stopped; without it the run would end waiting
    // there.
    EXPECT_TRUE(Print({c.key, keys::Enter, "x"}));
    EXPECT_EQ(OpenDescriptors(), descriptors);
    ExpectScreenAsBefore();
    EXPECT_TRUE(gPrinterChannel.PrinterReady);  // the open went well; a later send failed
    EXPECT_EQ(FindScreen(term.Waits(), "Unable to access printer"), nullptr);
    const Snapshot* told = FindScreen(term.Waits(), "Printout to LPT1 stopped.");
    ASSERT_NE(told, nullptr) << "the stop is told";
    EXPECT_EQ(told->Trimmed(24), std::string(19, ' ') + "Printout to LPT1 stopped.  Press any key.");
    // The 41 characters fill columns 20 to 60, and the cursor waits after one blank.
    EXPECT_EQ(told->col, 62);
    EXPECT_TRUE(told->cursorVisible);
    EXPECT_EQ(term.KeysLeft(), 0u) << "the key answered the message";
    std::string drained(8192, '\0');
    const ssize_t n = ::read(reader, drained.data(), drained.size());
    // 4089 filler bytes and 6 of set-up make 4095; the grid's line feed makes it 4096, while the
    // text line adds nothing.
    ASSERT_EQ(n, static_cast<ssize_t>(4095 + c.fits.size()));
    drained.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(drained.substr(4089), "\x1b@\r\x1bx\x01"s + c.fits);
    ::close(filler);
    ::close(reader);
  }
}

}  // namespace
}  // namespace wexa::test
