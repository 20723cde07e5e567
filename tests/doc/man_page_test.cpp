// The man page made from the document.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "doc/command_options.h"
#include "doc/man_page.h"
#include "doc_fixture.h"
#include "wexa_version.h"

namespace wexa::test {
namespace {

// The version as the program shows it, and the day it was released.
const std::string kHead =
    ".\\\" Made from the built-in manual at build time: do not edit.\n"
    ".TH WEXA 1 " + std::string(kReleaseDate) + " \"WEXA " + kVersion + "\" \"User Commands\"\n"
    ".SH NAME\nwexa \\- what a sum of money was worth, year by year since 1749\n"
    ".SH SYNOPSIS\n.B wexa\n";

// The text of a section: from its heading line to the next heading.
std::string SectionText(const std::string& page, const std::string& heading) {
  const std::size_t at = page.find(heading + "\n");
  if (at == std::string::npos) return "";
  const std::size_t end = page.find("\n.SH ", at + 1);
  return page.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

TEST(ManPage, ChaptersKeepThePrintedLinesAndRoffReadsThemLiterally) {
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
  const std::string page = ManPage(pairs);
  EXPECT_EQ(page.rfind(kHead, 0), 0u) << page;
  // The first chapter is the description; the others follow the usual sections.
  EXPECT_EQ(SectionText(page, ".SH \"DESCRIPTION\""),
            ".SH \"DESCRIPTION\"\n.nf\n"
            "Text with \\e in it\n"
            "\\&.starts with a dot\n\n"
            "\\&'starts with a quote\n"
            "box \\[u2550]\\[u2551] \\[u263A]\\[u2302]\n"
            "say \"hi\"\n"
            ".fi\n");
  EXPECT_EQ(SectionText(page, ".SH \"2. NEXT\""), ".SH \"2. NEXT\"\n.nf\nlast\n\n.fi\n");
  EXPECT_EQ(page.find("INTRO"), std::string::npos) << "no heading of its own";
  EXPECT_LT(page.find(".SH \"SEE ALSO\""), page.find(".SH \"2. NEXT\""));
}

TEST(ManPage, TheUsualSectionsComeFirstAndInTheirOrder) {
  const std::string page = ManPage(DocumentPairs());
  std::size_t last = 0;
  for (const char* heading : {".SH NAME", ".SH SYNOPSIS", ".SH \"DESCRIPTION\"", ".SH OPTIONS", ".SH FILES",
                              ".SH ENVIRONMENT", ".SH \"EXIT STATUS\"", ".SH \"SEE ALSO\"", ".SH \"2. "}) {
    const std::size_t at = page.find(std::string("\n") + heading);
    ASSERT_NE(at, std::string::npos) << heading;
    EXPECT_GT(at, last) << heading;
    last = at;
  }
  for (const CommandOption& option : CommandOptions()) {
    std::string name;
    for (char ch : option.LongName) name += ch == '-' ? std::string("\\-") : std::string(1, ch);
    EXPECT_NE(SectionText(page, ".SH SYNOPSIS").find(name), std::string::npos) << name;
    EXPECT_NE(SectionText(page, ".SH OPTIONS").find(name), std::string::npos) << name;
  }
  const std::string files = SectionText(page, ".SH FILES");
  for (const char* file : {"WEXA.CFG", "WEXA.DAT", "LPT1", "LPT2", "JUNK.T$T", "ZAREZIZ.EXE", "W312DOC.EXE", "TMPDIR"}) {
    EXPECT_NE(files.find(file), std::string::npos) << file;
  }
  const std::string environment = SectionText(page, ".SH ENVIRONMENT");
  for (const char* variable :
       {".B TERM\n", ".B SHELL\n", ".B ENV\n", ".B TMPDIR\n", " LANG\n", " LC_ALL ", " LC_CTYPE ", " TERMINFO "}) {
    EXPECT_NE(environment.find(variable), std::string::npos) << variable;
  }
  const std::string status = SectionText(page, ".SH \"EXIT STATUS\"");
  for (const char* code : {".B 0\n", ".B 1\n", ".B 2\n", ".B 128 + n\n"}) {
    EXPECT_NE(status.find(code), std::string::npos) << code;
  }
}

TEST(ManPage, TheManualBecomesAPageWithEveryChapter) {
  const std::string page = ManPage(DocumentPairs());
  const std::vector<Section> sections = Sections();
  ASSERT_FALSE(sections.empty());
  EXPECT_NE(SectionText(page, ".SH \"DESCRIPTION\"").find("WEXA tells what a sum of money"), std::string::npos);
  for (std::size_t i = 1; i < sections.size(); ++i) {
    const std::string heading = ".SH \"" + std::to_string(sections[i].number) + ". " + sections[i].title + "\"\n";
    EXPECT_NE(page.find(heading), std::string::npos) << heading;
  }
  EXPECT_EQ(page.find("><"), std::string::npos) << "no contents placeholders";
  EXPECT_EQ(page.find("- more -"), std::string::npos) << "no screen-only lines";
  EXPECT_EQ(page.find("- END -"), std::string::npos);
  for (unsigned char ch : page) EXPECT_LT(ch, 128) << "plain ASCII roff";
}

// mandoc's checker finds nothing above its style remarks (skipped where it is missing).
TEST(ManPage, MandocFindsNothingToWarnAbout) {
  if (std::system("command -v mandoc >/dev/null 2>&1") != 0) GTEST_SKIP() << "mandoc is not installed";
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("wexa-man-" + std::to_string(::getpid()) + ".1");
  std::ofstream(file, std::ios::binary) << ManPage(DocumentPairs());
  std::string report;
  if (FILE* lint = ::popen(("mandoc -T lint -W warning " + file.string() + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, lint)) report += buffer;
    EXPECT_EQ(::pclose(lint), 0) << report;
  }
  std::filesystem::remove(file);
  EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace wexa::test
