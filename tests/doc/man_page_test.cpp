// The man page made from the document.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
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
    ".nh\n.if \\n(.g .cflags 0 -\n";
const std::string kName =
    ".SH NAME\nwexa \\- what a sum of money was worth, year by year since 1749\n"
    ".SH SYNOPSIS\n.B wexa\n";

// The text of a section: from its heading line to the next heading.
std::string SectionText(const std::string& page, const std::string& heading) {
  const std::size_t at = page.find(heading + "\n");
  if (at == std::string::npos) return "";
  const std::size_t end = page.find("\n.SH ", at + 1);
  return page.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

TEST(ManPage, ProseIsFilledAndIndentedLinesStayAsTheyAre) {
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
      {1, Utf8ToCp437("   box ═║ ☺⌂")},
      {1, "     say \xEAhi\xEA  "},
      {1, "prose again"},
      {-1, ""},
      {1, "2. NEXT"},
      {2, "======="},
      {4, "last"},
      {1, "3. FILES"},
      {2, "========"},
      {1, "the manual's own"},
      {2, "  FILE   its line"},
      {-1, "- END -"},
  };
  const std::string page = ManPage(pairs);
  EXPECT_EQ(page.rfind(kHead, 0), 0u) << page;
  EXPECT_NE(page.find(kName), std::string::npos) << page;
  // The introduction is the description, the other chapters its subsections.
  EXPECT_EQ(SectionText(page, ".SH DESCRIPTION"),
            ".SH DESCRIPTION\n"
            "Text with \\e in it\n"
            "\\&.starts with a dot\n"
            ".PP\n"
            "\\&'starts with a quote\n"
            ".RS 3n\n.nf\n"
            "box \\[u2550]\\[u2551] \\[u263A]\\[u2302]\n"
            "  say \"hi\"\n"
            ".fi\n.RE\n"
            "prose again\n"
            ".SS \"2. NEXT\"\n"
            "last\n"
            ".SS \"3. FILES\"\n"
            "See\n.B FILES\nbelow.\n");
  // The manual's FILES comes first in the page's FILES.
  EXPECT_EQ(SectionText(page, ".SH FILES").rfind(".SH FILES\nthe manual's own\n.RS 2n\n.nf\nFILE   its line\n.fi\n.RE\n.PP\n", 0),
            0u)
      << SectionText(page, ".SH FILES");
  // Where the terminal has no box characters, stand-ins take their place.
  for (const char* definition :
       {".if !c\\[u2550] .char \\[u2550] =\n", ".if !c\\[u2551] .char \\[u2551] |\n",
        ".if !c\\[u263A] .char \\[u263A] ?\n", ".if !c\\[u2302] .char \\[u2302] ?\n"}) {
    EXPECT_LT(page.find(definition), page.find(".SH NAME")) << definition;
  }
  EXPECT_EQ(page.find("INTRO"), std::string::npos) << "no heading of its own";
  EXPECT_EQ(page.find(".SH \"2."), std::string::npos);
}

// A no-fill block keeps its indent while the page's 80 columns hold it, and
// is taken in (even to the left of the prose) where they would not.
TEST(ManPage, ABlockIsIndentedAsFarAsItFits) {
  const struct {
    int indent;
    int width;  // without the indent
    std::string request;
  } cases[] = {
      {2, 10, ".RS 2n\n"}, {2, 72, ".RS 1n\n"}, {3, 73, ""}, {1, 77, ".RS -4n\n"},
  };
  for (const auto& c : cases) {
    const std::string line = std::string(c.indent, ' ') + std::string(c.width, 'x');
    const std::string page = ManPage({{1, "1. INTRO"}, {2, "========"}, {1, "prose"}, {2, line}});
    EXPECT_NE(page.find("prose\n" + c.request + ".nf\n" + std::string(c.width, 'x') + "\n"), std::string::npos)
        << c.indent << " " << c.width << "\n" << page;
  }
}

TEST(ManPage, TheManualStandsUnderDescriptionAndSeeAlsoIsLast) {
  const std::string page = ManPage(DocumentPairs());
  std::size_t last = 0;
  for (const char* heading : {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", ".SS \"2. ", ".SH OPTIONS", ".SH FILES",
                              ".SH ENVIRONMENT", ".SH \"EXIT STATUS\"", ".SH \"SEE ALSO\""}) {
    const std::size_t at = page.find(std::string("\n") + heading);
    ASSERT_NE(at, std::string::npos) << heading;
    EXPECT_GT(at, last) << heading;
    last = at;
  }
  EXPECT_EQ(page.find("\n.SH ", last + 1), std::string::npos) << "nothing after SEE ALSO";
  EXPECT_EQ(page.find(".SH FILES"), page.rfind(".SH FILES")) << "one FILES";
  for (const CommandOption& option : CommandOptions()) {
    std::string name;
    for (char ch : option.LongName) name += ch == '-' ? std::string("\\-") : std::string(1, ch);
    EXPECT_NE(SectionText(page, ".SH SYNOPSIS").find(name), std::string::npos) << name;
    EXPECT_NE(SectionText(page, ".SH OPTIONS").find(name), std::string::npos) << name;
  }
  const std::string files = SectionText(page, ".SH FILES");
  for (const char* file : {"WEXA.CFG", "WEXA.IDX", "WEXA.DAT", "LPT1", "LPT2", "JUNK.T$T", "ZAREZIZ.EXE", "W312DOC.EXE", "TMPDIR",
                           "WEXA keeps its files in the directory it was started in"}) {
    EXPECT_NE(files.find(file), std::string::npos) << file;
  }
  const std::string environment = SectionText(page, ".SH ENVIRONMENT");
  for (const char* variable :
       {".B TERM\n", ".B ESCDELAY\n", ".B SHELL\n", ".B ENV\n", ".B TMPDIR\n", " LANG\n", " LC_ALL ", " LC_CTYPE ", " TERMINFO "}) {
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
  EXPECT_NE(SectionText(page, ".SH DESCRIPTION").find("WEXA tells what a sum of money"), std::string::npos);
  for (std::size_t i = 1; i < sections.size(); ++i) {
    const std::string heading = ".SS \"" + std::to_string(sections[i].number) + ". " + sections[i].title + "\"\n";
    EXPECT_NE(page.find(heading), std::string::npos) << heading;
  }
  EXPECT_EQ(page.find("><"), std::string::npos) << "no contents placeholders";
  EXPECT_EQ(page.find("- more -"), std::string::npos) << "no screen-only lines";
  EXPECT_EQ(page.find("- END -"), std::string::npos);
  for (unsigned char ch : page) EXPECT_LT(ch, 128) << "plain ASCII roff";
}

// The output of a shell command, and its exit status.
std::pair<std::string, int> Output(const std::string& command) {
  std::string out;
  int status = -1;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    status = ::pclose(pipe);
  }
  return {out, status};
}

// The page written to a file of its own while a test reads it.
class ManPageFile : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(file_, std::ios::binary) << ManPage(DocumentPairs()); }
  void TearDown() override { std::filesystem::remove(file_); }
  const std::filesystem::path file_ =
      std::filesystem::temp_directory_path() / ("wexa-man-" + std::to_string(::getpid()) + ".1");
};

// As man shows it in an 80-column terminal, in UTF-8 and in ASCII: no line
// is wider, no word is broken at its end, and groff misses no character.
TEST_F(ManPageFile, ManShowsItWithinEightyColumnsInEveryLocale) {
  if (std::system("command -v man >/dev/null 2>&1 && command -v groff >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "man or groff is not installed";
  }
  for (const std::string locale : {"C.UTF-8", "C"}) {
    const auto [text, status] = Output("env -u MANOPT -u MANPAGER -u PAGER LC_ALL=" + locale +
                                       " MANWIDTH=80 man -l " + file_.string() + " 2>&1");
    ASSERT_EQ(status, 0) << text;
    std::size_t widest = 0;
    std::size_t lines = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line); ++lines) {
      // Characters, not bytes: a UTF-8 continuation byte starts none.
      widest = std::max<std::size_t>(widest, std::count_if(line.begin(), line.end(), [](char ch) {
                                       return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
                                     }));
      line.erase(line.find_last_not_of(' ') + 1);
      const bool broken = line.size() > 1 && line.back() == '-' && std::isalnum(static_cast<unsigned char>(line[line.size() - 2]));
      EXPECT_FALSE(broken) << locale << ": " << line;
    }
    EXPECT_GT(lines, 300u) << locale;
    EXPECT_LE(widest, 80u) << locale;
    EXPECT_EQ(text.find("\u2010"), std::string::npos) << locale << ": no hyphenation";
    const bool ascii = std::all_of(text.begin(), text.end(), [](char ch) { return (ch & 0x80) == 0; });
    EXPECT_EQ(ascii, locale == "C") << locale << ": box characters in UTF-8, stand-ins in ASCII";
  }
  for (const char* device : {"ascii", "utf8"}) {
    const auto [warnings, status] =
        Output(std::string("groff -man -T") + device + " -ww -z " + file_.string() + " 2>&1");
    EXPECT_EQ(status, 0) << device;
    EXPECT_EQ(warnings, "") << device;
  }
}

// mandoc's checker finds nothing above its style remarks (skipped where it is missing).
TEST_F(ManPageFile, MandocFindsNothingToWarnAbout) {
  if (std::system("command -v mandoc >/dev/null 2>&1") != 0) GTEST_SKIP() << "mandoc is not installed";
  const auto [report, status] = Output("mandoc -T lint -W warning " + file_.string() + " 2>&1");
  EXPECT_EQ(status, 0) << report;
  EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace wexa::test
