// The man page made from the document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp437.h"
#include "doc/man_page.h"
#include "doc_fixture.h"
#include "wexa_version.h"

namespace wexa::test {
namespace {

// The version as the program shows it, and the day it was released.
const std::string kHead =
    ".\\\" Made from the built-in manual at build time: do not edit.\n"
    ".TH WEXA 1 " + std::string(kReleaseDate) + " \"WEXA 4.01\" \"User Commands\"\n"
    ".SH NAME\nwexa \\- what a sum of money was worth, year by year since 1749\n"
    ".SH SYNOPSIS\n.B wexa\n";

TEST(ManPage, SectionsKeepThePrintedLinesAndRoffReadsThemLiterally) {
  const std::vector<DocPair> pairs = {
      {1, "     TITLE"},
      {1, "        1    INTRO  ><"},
      {1, "1. INTRO"},
      {2, "========"},
      {0, ""},
      {1, "Text with \\ in it"},
      {2, ".starts with a dot"},
      {0, "              - more -"},
      {1, "'starts with a quote"},
      {1, Utf8ToCp437("box ═║ ☺⌂")},
      {1, "say \xEAhi\xEA  "},
      {-1, ""},
      {1, "2. NEXT"},
      {2, "======="},
      {4, "last"},
      {-1, "- END -"},
  };
  const std::string expected = kHead +
                               ".SH \"1. INTRO\"\n.nf\n"
                               "Text with \\e in it\n"
                               "\\&.starts with a dot\n\n"
                               "\\&'starts with a quote\n"
                               "box \\[u2550]\\[u2551] \\[u263A]\\[u2302]\n"
                               "say \"hi\"\n"
                               ".SH \"2. NEXT\"\n.nf\n"
                               "last\n\n";
  EXPECT_EQ(ManPage(pairs), expected);
}

TEST(ManPage, TheManualBecomesAPageWithEverySection) {
  const std::string page = ManPage(DocumentPairs());
  ASSERT_EQ(page.rfind(kHead, 0), 0u);
  for (const Section& s : Sections()) {
    const std::string heading = ".SH \"" + std::to_string(s.number) + ". " + s.title + "\"\n";
    EXPECT_NE(page.find(heading), std::string::npos) << heading;
  }
  EXPECT_EQ(page.find("><"), std::string::npos) << "no contents placeholders";
  EXPECT_EQ(page.find("- more -"), std::string::npos) << "no screen-only lines";
  EXPECT_EQ(page.find("- END -"), std::string::npos);
  for (unsigned char ch : page) EXPECT_LT(ch, 128) << "plain ASCII roff";
}

}  // namespace
}  // namespace wexa::test
