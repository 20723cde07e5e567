#include "options/header.h"

#include "options_fixture.h"

namespace wexa::test {
namespace {

using HeaderTest = OptionsTest;

TEST_F(HeaderTest, AChangedHeaderFillsBytes31To106Only) {
  const std::string title = "WEXA (Worthmeter) version 4.01 (1990)";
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
    StoreHeader(title);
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

}  // namespace
}  // namespace wexa::test
