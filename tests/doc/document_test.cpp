// The built-in manual as data: its shape, its contents pages, its figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "core/compare.h"
#include "core/index_db.h"
#include "core/later_indices.h"
#include "core/picture.h"
#include "doc/document.h"
#include "doc_fixture.h"
#include "support/published_later.h"

namespace wexa::test {
namespace {

// A printed page whose codes add up to 52 brings the count to 6 + 52 + 1 = 59, the highest value
// below 60; one advance more would reach the limit.
constexpr int kPrintedPageRoom = 52;  // count 6 + lines + the page end stay below 60

TEST(DocumentData, KeepsItsShapeAndEveryLineFitsTheWindow) {
  const auto& pairs = DocumentPairs();
  ASSERT_FALSE(pairs.empty());
  int pageEnds = 0;
  int advances = 0;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + pairs[i].Text);
    EXPECT_LE(pairs[i].Text.size(), 78u);
    // Each screen page but the last ends in its "- more -" line.
    const bool pageBottom = (i + 1) % 23 == 0 && i + 1 < pairs.size();
    EXPECT_EQ(pageBottom, pairs[i].Text.ends_with("   - more -"));
    EXPECT_GE(pairs[i].Code, -1);
    // A code above zero is the number of line feeds a pair costs on paper, so pairs with code 0 or
    // -1 leave the sum as it is.
    if (pairs[i].Code > 0) advances += pairs[i].Code;
    if (pairs[i].Code == kDocPageEnd) {
      ++pageEnds;
      EXPECT_LE(advances, kPrintedPageRoom) << "printed page " << pageEnds << " runs over";
      advances = 0;
    }
  }
  EXPECT_GT(pageEnds, 1);
  // The room of a printed page is compared when its page end is met, so lines after the last page
  // end would go unmeasured. This check rules such a tail out.
  EXPECT_EQ(pairs.back().Code, kDocPageEnd);
  EXPECT_EQ(pairs.back().Text, std::string(35, ' ') + "- END -");
}

TEST(DocumentData, ContentsRowsCarryTheirPlaceholderAndNameEverySection) {
  const auto& pairs = DocumentPairs();
  const auto sections = Sections();
  std::vector<std::string> rows;
  // Contents rows are looked for on the first screen page, 23 lines, so a "><" further down is not
  // taken for one. The indexing needs a document of at least 23 lines.
  for (std::size_t i = 0; i < 23; ++i) {
    if (pairs[i].Text.find("><") != std::string::npos) rows.push_back(pairs[i].Text);
  }
  ASSERT_FALSE(sections.empty());
  // This has to stop the test on a difference, because the loop below uses the row number as an
  // index into the sections.
  ASSERT_EQ(rows.size(), sections.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(rows[k]);
    EXPECT_EQ(rows[k].size(), 70u);
    EXPECT_EQ(rows[k].substr(68), "><");
    const std::string number = std::to_string(sections[k].number);
    // The number is right-aligned to end at offset 8 with four blanks after it, which puts the
    // title at offset 13. Section 7 is read from offset 8 and section 12 from offset 7.
    EXPECT_EQ(rows[k].substr(9 - number.size(), number.size() + 4), number + "    ");
    EXPECT_EQ(rows[k].substr(13, sections[k].title.size()), sections[k].title);
    EXPECT_EQ(sections[k].number, static_cast<int>(k) + 1);
  }
}

TEST(DocumentData, PageListsFollowTheLineCodes) {
  const auto& pairs = DocumentPairs();
  std::vector<int> screen, printed;
  for (const Section& s : Sections()) {
    screen.push_back((s.line - 1) / 23 + 1);
    int ends = 0;
    // Page ends are counted strictly before the heading, so a heading with two of them above it
    // stands on printed page 3.
    for (int i = 0; i < s.line - 1; ++i) ends += pairs[i].Code == kDocPageEnd ? 1 : 0;
    printed.push_back(ends + 1);
  }
  EXPECT_EQ(ContentsPages("Screen"), screen);
  EXPECT_EQ(ContentsPages("Printout"), printed);
}

TEST(DocumentData, RenumberingPutsEitherListInAndCanBeRepeated) {
  const std::vector<DocLine> loaded = LoadedLines();
  struct Case {
    std::vector<std::string> words;
    std::vector<int> pages;  // empty: the placeholders stay
  };
  // Words are applied in order to the same lines, so the last one decides which list shows, and
  // capitals make no difference. A second renumbering must therefore work on rows that already
  // hold numbers instead of "><". An unknown word such as "Paper" changes nothing.
  const Case cases[] = {
      {{"Screen"}, ContentsPages("Screen")},
      {{"PRINTOUT"}, ContentsPages("Printout")},
      {{"printout", "screen", "Printout", "Screen"}, ContentsPages("Screen")},
      {{"Screen", "Printout"}, ContentsPages("Printout")},
      {{"Paper"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<DocLine> lines = loaded;
    for (const std::string& w : c.words) RenumberContents(lines, w);
    SCOPED_TRACE(c.words.back());
    std::size_t k = 0;
    // LoadedLines puts an empty element at index 0, so the index equals the line number and the
    // comparison starts at 1.
    for (std::size_t i = 1; i < lines.size(); ++i) {
      // The rows are recognised in the untouched copy, because renumbering has overwritten the
      // placeholder in the other one.
      if (i <= 23 && loaded[i].Text.find("><") != std::string::npos) {
        std::string shown = c.pages.empty() ? "><" : std::to_string(c.pages.at(k++));
        // The field is two characters wide: page 7 is expected as " 7", while 12 and the "><"
        // placeholder fill it already.
        if (shown.size() < 2) shown.insert(shown.begin(), ' ');
        EXPECT_EQ(lines[i].Text.substr(68, 2), shown) << "line " << i;
        EXPECT_EQ(lines[i].Text.substr(0, 68), loaded[i].Text.substr(0, 68));
      } else {
        EXPECT_EQ(lines[i].Text, loaded[i].Text) << "line " << i << " is no contents row";
      }
    }
  }
}

// The lines of the manual's worked example that begins with `opening`.
std::string ExampleText(const std::string& opening) {
  const auto& pairs = DocumentPairs();
  std::string text;
  bool in = false;
  for (const DocPair& p : pairs) {
    // A match at position 0 means the line begins with the opening. If no line does, the result
    // stays empty, which callers assert against before they search it for figures.
    if (p.Text.rfind(opening, 0) == 0) in = true;
    if (in && p.Code == 0) break;  // the blank line after the example
    if (in) text += p.Text + "\n";
  }
  return text;
}

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

using Document = DocTest;

TEST_F(Document, WorkedExamplesShowWhatTheProgramComputes) {
  // Amounts, ratios and percentages depend on the index table in the global state, so the test
  // loads the built-in indices itself.
  LoadIndexTable({});
  struct Example {
    std::string opening;
    int base, compare, cents;
    std::string amount, ratio, percent, threePlace;
  };
  const Example examples[] = {
      {"Example 1: 1940 to 1990, $100.00", 1940, 1990, 10000, "$952.38", "9.52:1", "952%", ""},
      {"Example 2: 1990 to 1967, $100.00", 1990, 1967, 10000, "$25.00", "1:4.00", "25.0%", ""},
      {"Example 3: 1900 to 1990, five cents", 1900, 1990, 5, "$0.80", "16.0:1", "1600%", ""},
      {"Example 4: 1749 to 1990, $1.00", 1749, 1990, 100, "$14.87", "14.9:1", "1487%", "1490%"},
      {"Example 5: 1920 to 1933, $100.00", 1920, 1933, 10000, "$64.67", "1:1.55", "64.7%", ""},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.opening);
    const std::string text = ExampleText(e.opening);
    ASSERT_FALSE(text.empty()) << "the manual has this example";
    for (const std::string& figure : {e.amount, e.ratio, e.percent, e.threePlace}) {
      if (!figure.empty()) {
        EXPECT_NE(text.find(figure), std::string::npos) << figure << " in\n" << text;
      }
    }
    const double amount = CompareAmount(e.base, e.compare, e.cents / 100.0);
    // The picture pads with blanks and carries no dollar sign, so the text is trimmed and the sign
    // put in front before it is compared with the manual's figure.
    std::string shown = Trim(FormatUsing("##########,.##", {amount}));
    EXPECT_EQ("$" + shown, e.amount);
    EXPECT_EQ(Trim(RatioText(e.base, e.compare)), e.ratio);
    gFigures.ThreePlaceRounding = false;
    EXPECT_EQ(Trim(PercentText(e.base, e.compare)) + "%", e.percent);
    if (!e.threePlace.empty()) {
      // PercentText reads this global switch, so it is set before the call and taken back after
      // it; otherwise the next example would be rounded to three places too. In example 4 it turns
      // 1487% into 1490%.
      gFigures.ThreePlaceRounding = true;
      EXPECT_EQ(Trim(PercentText(e.base, e.compare)) + "%", e.threePlace);
      gFigures.ThreePlaceRounding = false;
    }
  }
}

TEST_F(Document, ThePublishedAveragesExampleShowsWhatTheProgramComputes) {
  // The CPI-U annual averages of 1990-2001 on the 1967 basis, in tenths.
  LoadIndexTable({3913, 4078, 4201, 4326, 4437, 4563, 4698, 4805, 4880, 4988, 5156, 5302});
  const std::string text = ExampleText("With them, $100.00 of 1940 is");
  ASSERT_FALSE(text.empty()) << "the manual has this example";
  EXPECT_NE(text.find("$1,262.38 in 2001"), std::string::npos) << text;
  EXPECT_EQ(Trim(FormatUsing("##########,.##", {CompareAmount(1940, 2001, 100.00)})), "1,262.38");
  LoadIndexTable({});
}

// The section on the years after 2001: its example, its table of the
// averages WEXA writes into WEXA.IDX, and the limits of a figure.
TEST_F(Document, TheLaterYearsSectionShowsWhatTheProgramWrites) {
  const std::string file = PublishedLaterText();
  const LaterIndices later = ParseLaterIndices(file);
  ASSERT_EQ(later.Fault, "");
  LoadIndexTable({}, later.Tenths);
  const std::string example = ExampleText("  $100.00 of 1950 is");
  // The three figures come from one quotient of about 13.3689: $100.00 grows to $1,336.89, the
  // ratio rounds to 13.4:1 and the percentage to 1337%.
  EXPECT_NE(example.find("$1,336.89 in 2025"), std::string::npos) << example;
  EXPECT_NE(example.find("13.4:1"), std::string::npos) << example;
  EXPECT_NE(example.find("1337%"), std::string::npos) << example;
  EXPECT_EQ(Trim(FormatUsing("##########,.##", {CompareAmount(1950, 2025, 100.00)})), "1,336.89");
  EXPECT_EQ(Trim(RatioText(1950, 2025)), "13.4:1");
  EXPECT_EQ(Trim(PercentText(1950, 2025)), "1337");

  // Every year of the file stands in the table as "year  figure  index".
  std::string manual;
  for (const DocPair& p : DocumentPairs()) manual += p.Text + "\n";
  int year = kFirstLaterYear;
  for (std::size_t line = 0; line < file.size();) {
    const std::size_t end = file.find('\n', line);
    const std::string text = file.substr(line, end - line);
    line = end + 1;
    if (text.empty() || text[0] == '#') continue;
    // The figure starts at offset 5, after a four-digit year and one separator. The year itself is
    // not read but counted along, so the data lines have to be in order without gaps.
    const std::string figure = text.substr(5);
    const std::string index = Trim(FormatUsing(kIndexPicture, {IndexTenths(year) / 10.0}));
    std::string entry = std::to_string(year) + "  " + figure;
    // The index column starts at offset 15. A five-character figure makes an entry of 4 + 2 + 5 =
    // 11 characters, which four blanks fill up.
    entry.resize(15, ' ');
    EXPECT_NE(manual.find(entry + index), std::string::npos) << entry + index;
    ++year;
  }
  // The counter stands one past the last year found, so 2026 proves that the data ran through 2025
  // and that the loop did not skip it all.
  EXPECT_EQ(year, 2026);
  const std::string limits = "from " + FigureText(LowestLaterFigure()) + " to " + FigureText(HighestLaterFigure());
  EXPECT_NE(manual.find(limits), std::string::npos) << limits;
  LoadIndexTable({});
}

// The text of the manual's section with this title, its lines joined by
// blanks, so that a figure may run over a line end.
std::string SectionText(const std::string& title) {
  const auto& pairs = DocumentPairs();
  const auto sections = Sections();
  std::string text;
  for (std::size_t k = 0; k < sections.size(); ++k) {
    if (sections[k].title != title) continue;
    // The end is exclusive: the line of the next heading, or one past the last line for the final
    // section. An unknown title gives an empty text.
    const int end = k + 1 < sections.size() ? sections[k + 1].line : static_cast<int>(pairs.size()) + 1;
    for (int line = sections[k].line; line < end; ++line) text += pairs[line - 1].Text + " ";
  }
  return text;
}

std::vector<std::smatch> Matches(const std::string& text, const std::regex& pattern) {
  // The matches hold iterators into the text, not copies, so the string passed in must outlive
  // them; callers keep it in a local variable. The pattern may be a temporary.
  return {std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()};
}

int Decimals(const std::string& figure) {
  const std::size_t point = figure.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(figure.size() - point - 1);
}

// A figure as the manual writes it: as many decimals as `like` has.
std::string Written(double value, const std::string& like) {
  const int decimals = Decimals(like);
  char buffer[64];
  // The precision is taken from the manual's own figure: compared with "6.8745", a value is
  // written with four decimals.
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// A year whose index in tenths is this one; 0 when there is none.
int YearWithTenths(std::int32_t tenths) {
  for (int year = FirstYear; year <= gIndexDb.LastDataYear; ++year) {
    if (IndexTenths(year) == tenths) return year;
  }
  return 0;
}

// The quotient of two indices as ratios and percentages start from it.
double SingleRatio(int base, int compare) {
  // Narrowing to float is part of the result. For 26.9 / 391.3 the exact quotient times 100000 is
  // about 6874.5208, but the float gives the 6874.52108 that the manual quotes.
  return static_cast<float>(static_cast<double>(IndexValue(compare)) / IndexValue(base));
}

// The rounding examples of the section on the math, read from the manual's
// own figures: the manual holds them as WEXA computes them, step by step.
TEST_F(Document, RoundingExamplesShowWhatTheComparisonComputes) {
  const std::string text = SectionText("THE MATH");
  ASSERT_FALSE(text.empty());
  gFigures.ThreePlaceRounding = false;

  // "269 / 4000 x 100.00 = 6.7250000000000005 shows $6.73"
  LoadIndexTable({});
  const auto amounts = Matches(text, std::regex(R"((\d+) / (\d+) x (\d+\.\d\d) = ([\d.]+) shows (\$[\d,]+\.\d\d))"));
  // Without this check a reworded manual that no longer fits the pattern would leave the loop
  // empty and the test passing.
  EXPECT_FALSE(amounts.empty()) << text;
  for (const std::smatch& m : amounts) {
    SCOPED_TRACE(m.str());
    // The numerator is the index of the year compared to, the denominator that of the base year.
    // If several years share an index, the first one serves, since the amount depends on the index
    // alone.
    const int compare = YearWithTenths(std::stoi(m[1]));
    const int base = YearWithTenths(std::stoi(m[2]));
    ASSERT_TRUE(compare && base) << "indices of the table";
    const double amount = CompareAmount(base, compare, std::stod(m[3]));
    char exact[32];  // all the digits that tell this double from its neighbours
    std::snprintf(exact, sizeof exact, "%.17g", amount);
    EXPECT_EQ(m.str(4), exact);
    EXPECT_EQ("$" + Trim(FormatUsing("##########,.##", {amount})), m.str(5));
  }

  // "1990 to 1749: 1 / R = 14.869889, V = 148.69889, rounded 149, shown 1:14.9"
  const auto ratios = Matches(
      text, std::regex(R"((\d{4}) to (\d{4}): 1 / R = ([\d.]+), V = ([\d.]+), rounded (\d+), shown ([\d.]*\d:[\d.]*\d))"));
  EXPECT_FALSE(ratios.empty()) << text;
  for (const std::smatch& m : ratios) {
    SCOPED_TRACE(m.str());
    const int base = std::stoi(m[1]);
    const int compare = std::stoi(m[2]);
    // The inverse is narrowed to float a second time, after the quotient itself, and the quoted
    // digits follow from both steps.
    const double inverse = static_cast<float>(1.0 / SingleRatio(base, compare));
    EXPECT_EQ(Written(inverse, m[3]), m.str(3));
    EXPECT_EQ(Written(inverse * 10, m[4]), m.str(4));
    // Ten times the inverse keeps three digits here: 148.69889 rounds to 149, which is shown as
    // 14.9.
    EXPECT_EQ(std::to_string(RoundEven(inverse * 10)), m.str(5));
    EXPECT_EQ(Trim(RatioText(base, compare)), m.str(6));
  }

  // "1990 to 1749   26.9 / 391.3  6.8745%   6874.52108   6875  687.5   6.88%":
  // the indices (a 1990 other than the built-in one is taken as revised),
  // the exact percentage, P, P rounded and divided, and what is shown.
  const auto percents = Matches(
      text, std::regex(R"((\d{4}) to (\d{4})\s+(\d+\.\d) / (\d+\.\d)\s+([\d.]+)%\s+([\d.]+)\s+(\d+)\s+([\d.]+)\s+([\d.]+%))"));
  EXPECT_FALSE(percents.empty()) << text;
  for (const std::smatch& m : percents) {
    SCOPED_TRACE(m.str());
    const int base = std::stoi(m[1]);
    const int compare = std::stoi(m[2]);
    // Rounding to the nearest integer matters because a decimal such as 391.3 has no exact double,
    // and a plain cast could cut its product with 10 one tenth short.
    const auto tenths = [](const std::string& index) { return static_cast<std::int32_t>(std::lround(std::stod(index) * 10)); };
    // The first stored index is that of 1990. With 1990 as the base it comes from the fourth
    // field, as the compared year the third; with neither, the list stays empty and the built-in
    // indices apply.
    std::vector<std::int32_t> stored;
    if (base == LastDefaultYear) stored = {tenths(m[4])};
    if (compare == LastDefaultYear) stored = {tenths(m[3])};
    LoadIndexTable(stored);
    EXPECT_EQ(Trim(FormatUsing("####.#", {IndexValue(compare)})), m.str(3));
    EXPECT_EQ(Trim(FormatUsing("####.#", {IndexValue(base)})), m.str(4));
    EXPECT_EQ(Written(100.0 * IndexTenths(compare) / IndexTenths(base), m[5]), m.str(5));
    const double p = SingleRatio(base, compare) * 100000;
    EXPECT_EQ(Written(p, m[6]), m.str(6));
    const long long rounded = RoundEven(p);
    EXPECT_EQ(std::to_string(rounded), m.str(7));
    // The divisor follows from the decimals quoted: "687.5" has one, so 6875 is divided by 10.
    // Rounding in two steps shows in the result: 6.8745% becomes 6.875 and then 6.88%, where a
    // single rounding would give 6.87%.
    EXPECT_EQ(Written(rounded / std::pow(10.0, Decimals(m[8])), m[8]), m.str(8));
    EXPECT_EQ(Trim(PercentText(base, compare)) + "%", m.str(9));
  }
  // The loop leaves the table of its last example behind, so the built-in indices are put back for
  // whatever runs next.
  LoadIndexTable({});
}

}  // namespace
}  // namespace wexa::test
