// The documentation printout: the bytes of each line and page, the notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "core/cp437.h"
#include "doc/print_documentation.h"
#include "doc_fixture.h"
#include "support/build_version.h"
#include "support/work_dir.h"

namespace wexa::test {
namespace {

// Text is written here in UTF-8 and turned into CP437 first, so that a box character counts as one
// byte in the expected output.
DocLine Line(int code, const std::string& utf8) { return {code, DocLineText(Utf8ToCp437(utf8))}; }

// The footer ends in a carriage return and a form feed, without a line feed, so it adds nothing to
// a page's count of line feeds.
std::string Footer(int page) { return std::string(37, ' ') + "- " + std::to_string(page) + " -\r\f"; }

// What PrintDocumentation sends after the printer's set-up bytes.
std::string Printout(const std::vector<DocLine>& lines, bool genericSet) {
  std::string bytes;
  // One position serves the whole run, carrying the line count and the page number from call to
  // call; a fresh one for each line would lose the page filling. Lines count from 1, so element 0
  // is skipped.
  DocPrintPosition at;
  for (int i = 1; i <= LastPrintedLine(lines); ++i) bytes += DocLinePrintBytes(lines[i], genericSet, at);
  return bytes;
}

// The index of the first differing byte, or -1.
long FirstDifference(const std::string& a, const std::string& b) {
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    // The length checks come before the indexing, so a string that is only the start of the other
    // differs at its own end: "ab" against "abc" gives 2.
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) return static_cast<long>(i);
  }
  return -1;
}

// A positive code is the number of line feeds a line is worth, 0 marks a line for the screen only,
// and -1 ends the page without printing its text. Element 0 is a filler.
std::vector<DocLine> ThreePages() {
  std::vector<DocLine> lines(1);
  lines.push_back(Line(1, "   TITLE"));
  lines.push_back(Line(2, "A"));
  lines.push_back(Line(0, "screen only"));
  lines.push_back(Line(1, ""));
  lines.push_back(Line(1, "x╔═╗│·∙─\x7f" "é"));
  lines.push_back(Line(-1, ""));
  for (int i = 0; i < 7; ++i) lines.push_back(Line(8, ""));  // 56 advances: past 60
  lines.push_back(Line(-1, "not printed"));
  lines.push_back(Line(4, "B"));
  lines.push_back(Line(-1, "- END -"));
  lines.push_back(Line(0, ""));
  lines.push_back(Line(0, ""));
  return lines;
}

TEST(DocumentPrintout, PagesAreSentByteForByte) {
  struct Case {
    bool genericSet;
    std::string boxLine;
  };
  // Without the IBM set each character keeps its column: the double bar becomes =, the upright |,
  // the dots and the single bar -, and the corners, byte 7F and the accented letter become blanks.
  const Case cases[] = {
      {true, " x = |---  \r\n"},
      {false, " x" + Utf8ToCp437("╔═╗│·∙─") + "\x7f" + Utf8ToCp437("é") + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.genericSet ? "without the IBM set" : "with the IBM set");
    std::string expected = "    TITLE\r\n" " A\r\n\n" "\n" + c.boxLine;
    // Count 6 + 5 lines = 11, the page end 12: 48 line feeds fill the page.
    expected += "\r\n" + std::string(48, '\n') + "\r\n" + Footer(1);
    // 6 + 56 = 62 and the page end 63: no filling, the footer follows at once.
    expected += std::string(56, '\n') + "\r\n" + Footer(2);
    // B has code 4, hence four line feeds: 6 + 4 = 10, the page end makes 11, and 49 more reach
    // 60.
    expected += " B\r\n\n\n\n" "\r\n" + std::string(49, '\n') + "\r\n" + Footer(3);
    const std::string sent = Printout(ThreePages(), c.genericSet);
    EXPECT_EQ(FirstDifference(sent, expected), -1);
    EXPECT_EQ(sent.size(), expected.size());
  }
}

TEST(DocumentPrintout, TheBlankTailIsNotPrinted) {
  EXPECT_EQ(LastPrintedLine(ThreePages()), 16);
  std::vector<DocLine> lines(1);
  lines.push_back(Line(1, "text"));
  lines.push_back(Line(1, ""));
  lines.push_back(Line(0, ""));
  EXPECT_EQ(LastPrintedLine(lines), 1);
}

TEST(DocumentPrintout, TheManualFillsEveryPageToItsFooterLine) {
  std::vector<DocLine> lines = LoadedLines();
  RenumberContents(lines, "Printout");
  const std::string sent = Printout(lines, true);
  EXPECT_EQ(sent.substr(0, 23 + kBuildTitle.size()), " " + std::string(20, ' ') + kBuildTitle + "\r\n");
  std::size_t pageStart = 0;
  for (int page = 1; page <= PrintedPageCount(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::size_t footer = sent.find(Footer(page), pageStart);
    ASSERT_NE(footer, std::string::npos);
    // The count starts at 6 and is filled to 60, which takes 54 line feeds; the one before the
    // footer makes 55.
    const std::string body = sent.substr(pageStart, footer - pageStart);
    // Every page is filled to the same depth, so the footers line up.
    EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 55);
    EXPECT_EQ(body.find('\f'), std::string::npos);
    pageStart = footer + Footer(page).size();
  }
  EXPECT_EQ(pageStart, sent.size()) << "nothing after the last footer";
  for (unsigned char ch : sent) {
    EXPECT_TRUE((ch >= 32 && ch <= 126) || ch == '\r' || ch == '\n' || ch == '\f') << int(ch);
  }
}

class PrintNotices : public DocTest, protected WorkDir {
 protected:
  PrintNotices() : WorkDir("doc") {}
};

TEST_F(PrintNotices, ThePrintoutIsAnnouncedBeforeThePrinterIsAsked) {
  term.Type("n");  // no, the printer is not ready
  const std::vector<DocLine> lines = LoadedLines();
  RunScript([&lines] { PrintDocumentation(lines); });
  auto rowText = [](int row) {
    std::string s;
    for (int c = 1; c <= 80; ++c) s += char(CharAt(row, c));
    return s;
  };
  // Four characters start at column 41 - 2 = 39, with 38 blanks on either side; an odd length
  // leaves one blank fewer on the right.
  auto centred = [](const std::string& t) {
    const int first = 41 - static_cast<int>(t.size()) / 2;
    return std::string(first - 1, ' ') + t + std::string(80 - (first - 1) - t.size(), ' ');
  };
  EXPECT_EQ(rowText(22), centred("The printout will be " + std::to_string(PrintedPageCount()) + " pages long."));
  EXPECT_EQ(rowText(23), centred("The table of contents will be renumbered accordingly."));
  EXPECT_EQ(rowText(24), centred("Turn off your printer's skip-over-perf feature, if need be."));
  EXPECT_FALSE(Exists("LPT1")) << "nothing printed after No";
}

}  // namespace
}  // namespace wexa::test
