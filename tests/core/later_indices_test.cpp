// WEXA.IDX as text: which files give years, what each bad one is told, and
// the restatement of the published figures on WEXA's basis.
#include "core/later_indices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/compare.h"
#include "core/index_db.h"
#include "core/picture.h"
#include "core/state.h"
#include "support/published_later.h"

namespace wexa {
namespace {

using test::PublishedLaterText;

struct FileCase {
  const char* name;
  std::string text;
  std::vector<std::int32_t> tenths;  // from 2002 on, when sound
  std::string fault;                 // "" when sound
};

TEST(LaterIndexFile, EachFileGivesItsYearsOrItsFirstFault) {
  const std::vector<FileCase> cases = {
      {"nothing at all", "", {}, ""},
      {"comments and blank lines only", "# none yet\n\n   \n\t# indented\n", {}, ""},
      {"one year", "2002 179.9\n", {5386}, ""},
      {"no final line end, CR LF lines, tabs and a comment after the figure",
       "2002\t179.9\r\n2003   184.0  # as published\r\n2004 188.9", {5386, 5509, 5656}, ""},
      {"any order; a year left out has no data", "2005 195.3\n2002 179.9\n", {5386, 0, 0, 5847}, ""},
      {"three decimals, a whole figure, a leading point", "2002 207.342\n2003 180\n2004 .5", {6208, 5389, 15}, ""},
      {"one word", "2002\n", {}, "WEXA.IDX line 1: not a year and an index"},
      {"three words", "# head\n2002 179.9 180.0\n", {}, "WEXA.IDX line 2: not a year and an index"},
      {"a word for a year", "twenty 179.9\n", {}, "WEXA.IDX line 1: not a year and an index"},
      {"a word for a figure", "2002 high\n", {}, "WEXA.IDX line 1: not a year and an index"},
      {"two points", "2002 1.7.9\n", {}, "WEXA.IDX line 1: not a year and an index"},
      {"a point alone", "2002 .\n", {}, "WEXA.IDX line 1: not a year and an index"},
      {"a year of WEXA.CFG", "\n\n1995 152.4\n", {}, "WEXA.IDX line 3: 1995 goes in WEXA.CFG (O, E)"},
      {"a built-in year", "1940 14.0\n", {}, "WEXA.IDX line 1: 1940 is before 2002"},
      {"after 2099", "2100 400\n", {}, "WEXA.IDX line 1: 2100 is after 2099"},
      {"a year of many digits", "99999999999999999999 400\n", {}, "WEXA.IDX line 1: the year is after 2099"},
      {"a year twice", "2018 251.107\n2019 255.657\n2019 255.657\n", {}, "WEXA.IDX line 3: 2019 is there twice"},
      {"0", "2002 0\n", {}, "WEXA.IDX line 1: the index is 0"},
      {"0.000", "2002 0.000\n", {}, "WEXA.IDX line 1: the index is 0"},
      {"negative", "2002 -179.9\n", {}, "WEXA.IDX line 1: the index is negative"},
      {"four decimals", "2002 179.9001\n", {}, "WEXA.IDX line 1: more than 3 decimals"},
      {"past the bound", "2002 3339.984\n", {}, "WEXA.IDX line 1: the index is above 3339.983"},
      {"far past the bound", "2002 123456789012345678901234567890\n", {}, "WEXA.IDX line 1: the index is above 3339.983"},
      {"too small to restate", "2002 0.016\n", {}, "WEXA.IDX line 1: the index is below 0.318"},
      {"an index below the editor's least", "2002 0.317\n", {}, "WEXA.IDX line 1: the index is below 0.318"},
      {"the first bad line is named", "2002 0\n2002 x\n", {}, "WEXA.IDX line 1: the index is 0"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LaterIndices read = ParseLaterIndices(c.text);
    EXPECT_EQ(read.Fault, c.fault);
    EXPECT_EQ(read.Tenths, c.tenths) << "a bad line costs the whole file";
  }
  // The limits themselves, and the last year the file may hold.
  const LaterIndices limits = ParseLaterIndices("2002 0.318\n2099 3339.983\n");
  ASSERT_EQ(limits.Tenths.size(), 98u);
  EXPECT_EQ(limits.Tenths.front(), 10);
  EXPECT_EQ(limits.Tenths.back(), 99999);
}

TEST(LaterIndexFile, NoticesFitTheBottomRow) {
  // The longest line faults, on the last line a 64 KB file can have.
  const std::string longest = "WEXA.IDX line 65536: the index is above 3339.983";
  EXPECT_EQ(LaterIndexNotice(longest, "  Press any key.", 80),
            "WEXA.IDX line 65536: the index is above 3339.983; file not used.  Press any key.");
  EXPECT_LE(LaterIndexNotice("WEXA.IDX line 65536: 1995 goes in WEXA.CFG (O, E)", "  Press any key.", 80).size(),
            80u);
  // A system's reason goes when it makes the row too long.
  EXPECT_EQ(LaterIndexNotice("WEXA.IDX cannot be read (Permission denied)", "  Press any key.", 80),
            "WEXA.IDX cannot be read (Permission denied); file not used.  Press any key.");
  EXPECT_EQ(LaterIndexNotice("WEXA.IDX cannot be read (" + std::string(40, 'x') + ")", "  Press any key.", 80),
            "WEXA.IDX cannot be read; file not used.  Press any key.");
  EXPECT_EQ(LaterIndexFileFault("is over 64 KB").Fault, "WEXA.IDX is over 64 KB");
}

// The published averages of 2002-2025 and their tenths on the 1967 basis,
// as the sources' table gives them.
TEST(LaterIndexFile, BuiltInAveragesRestateToThePublishedTenths) {
  const std::vector<std::int32_t> tenths = {5386, 5509, 5656, 5847, 6036, 6208, 6446, 6423,
                                            6529, 6735, 6874, 6975, 7088, 7096, 7186, 7339,
                                            7518, 7654, 7749, 8113, 8762, 9123, 9392, 9639};
  const std::string text = PublishedLaterText();
  const LaterIndices read = ParseLaterIndices(text);
  EXPECT_EQ(read.Fault, "");
  EXPECT_EQ(read.Tenths, tenths);
  // The rule at its edges: 0.509 and 0.479 tenths.
  EXPECT_EQ(RestatedTenths(17), 1);
  EXPECT_EQ(RestatedTenths(16), 0);
  // Its comments name the limits the rules hold it to.
  EXPECT_NE(text.find(FigureText(LowestLaterFigure()) + " to " + FigureText(HighestLaterFigure())),
            std::string::npos);
}

// At the bound every figure of the main screen still shows whole, against
// the smallest index of the table and for the largest amount.
class LaterIndexBound : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreState(); }
};

TEST_F(LaterIndexBound, EveryFigureAtTheBoundShowsWhole) {
  const std::int32_t widest = RestatedTenths(HighestLaterFigure());
  EXPECT_EQ(widest, 99999);
  EXPECT_EQ(RestatedTenths(HighestLaterFigure() + 1), 100000);
  EXPECT_EQ(FormatUsing(kIndexPicture, {widest / 10.0}), "9999.9");
  LoadIndexTable({}, {widest});
  ASSERT_EQ(gIndexDb.LastDataYear, 2002);
  const double amount = CompareAmount(1750, 2002, 1000000.00);  // 23.7 to 9999.9
  EXPECT_EQ(FormatUsing("$##########,.##", {amount}), "$421,936,708.86");
  EXPECT_EQ(FormatUsing("##########,", {amount}), "421,936,709");
  EXPECT_EQ(RatioText(1750, 2002), " 422:1   ");
  EXPECT_EQ(RatioText(2002, 1750), "   1:422 ");
  EXPECT_EQ(PercentText(1750, 2002), "42194");
}

}  // namespace
}  // namespace wexa
