#include "doc/man_page.h"

#include <cstdint>
#include <cstdio>

#include "core/ascii.h"
#include "core/cp437.h"
#include "doc/command_options.h"
#include "wexa_version.h"

namespace wexa {

namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsUnderline(const std::string& text) {
  const std::string t = Trimmed(text);
  return t.size() >= 3 && t.find_first_not_of('=') == std::string::npos;
}

// A text as roff reads it literally: backslashes escaped, no line taken for a request.
std::string RoffLine(const std::string& cp437) {
  std::string out;
  for (char ch : cp437) {
    const auto code = static_cast<std::uint8_t>(ch);
    if (ch == '\\') {
      out += "\\e";
    } else if (ch == kDocQuote) {
      out += '"';
    } else if (code >= 32 && code < 127) {
      out += ch;
    } else {
      // Named by code point, so no input encoding has to be guessed.
      char name[16];
      std::snprintf(name, sizeof name, "\\[u%04X]", static_cast<unsigned>(Cp437ToUnicode(code)));
      out += name;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// A text in lines of at most 78 characters, broken between words.
std::vector<std::string> Wrapped(std::string_view text) {
  constexpr std::size_t kWidest = 78;
  std::vector<std::string> lines(1);
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.find(' ', from);
    if (to == std::string_view::npos) to = text.size();
    const std::string_view word = text.substr(from, to - from);
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > kWidest) lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back().append(word);
    from = to + 1;
  }
  return lines;
}

// An option's name as roff prints a minus sign.
std::string RoffName(std::string_view name) {
  std::string out;
  for (char ch : name) out += ch == '-' ? std::string("\\-") : std::string(1, ch);
  return out;
}

// "BASE COMPARE [AMOUNT]": the operands in italics, the brackets upright.
std::string RoffOperands(std::string_view operands) {
  std::string out;
  bool italic = false;
  for (char ch : operands) {
    const bool word = ch != '[' && ch != ']' && ch != ' ';
    if (word != italic && ch != ' ') {
      out += word ? "\\fI" : "\\fR";
      italic = word;
    }
    out += ch;
  }
  return italic ? out + "\\fR" : out;
}

std::string SectionHeading(const std::string& text) {
  std::string words;
  for (char ch : Trimmed(text)) {
    if (ch == ' ' && !words.empty() && words.back() == ' ') continue;
    words += (ch == '"' || ch == kDocQuote) ? '\'' : ch;
  }
  return RoffLine(words);
}

// One chapter of the manual: its heading and its printed lines as roff
// no-fill text, laid out as in the printout.
struct Chapter {
  std::string Heading;
  std::string Body;
};

std::vector<Chapter> Chapters(const std::vector<DocPair>& pairs) {
  std::vector<Chapter> chapters;
  bool lastBlank = true;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const DocPair& p = pairs[i];
    if (i + 1 < pairs.size() && IsUnderline(pairs[i + 1].Text) && !Trimmed(p.Text).empty()) {
      chapters.push_back({SectionHeading(p.Text), ""});
      lastBlank = true;
      ++i;  // the underline
      continue;
    }
    if (chapters.empty() || p.Code <= 0) continue;
    std::string& body = chapters.back().Body;
    std::string text = p.Text;
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty()) {
      if (!lastBlank) body += "\n";
      lastBlank = true;
      continue;
    }
    body += RoffLine(text) + "\n";
    lastBlank = false;
    if (p.Code > 1) {
      body += "\n";
      lastBlank = true;
    }
  }
  return chapters;
}

// A no-fill section: the manual's lines as they stand, then filling again
// for the sections after it.
std::string NoFillSection(const std::string& heading, const std::string& body) {
  return ".SH \"" + heading + "\"\n.nf\n" + body + ".fi\n";
}

// An option in bold with its operands: "-h | --help" in the synopsis, "-h, --help" in the list.
std::string OptionLabel(const CommandOption& option, std::string_view between) {
  std::string out;
  if (!option.ShortName.empty()) out.append("\\fB").append(RoffName(option.ShortName)).append("\\fR").append(between);
  out.append("\\fB").append(RoffName(option.LongName)).append("\\fR");
  if (!option.Operands.empty()) out.append(" ").append(RoffOperands(option.Operands));
  return out.append("\n");
}

std::string Synopsis() {
  std::string out = ".SH SYNOPSIS\n.B wexa\n";
  for (const CommandOption& option : CommandOptions()) out += ".br\n.B wexa\n" + OptionLabel(option, " | ");
  return out;
}

std::string Options() {
  std::string out = ".SH OPTIONS\n";
  for (const CommandOption& option : CommandOptions()) {
    out += ".TP\n" + OptionLabel(option, ", ");
    std::string what(option.Summary);
    if (!what.empty()) what[0] = AsciiUpper(what[0]);
    out += RoffLine(what) + ".\n";
    if (option.Details.empty()) continue;
    for (const std::string& line : Wrapped(option.Details)) out += RoffLine(line) + "\n";
  }
  out += ".PP\nFor example, \\fBwexa \\-\\-compare 1940 1990\\fR prints\n.PP\n.RS\n" +
         RoffLine(std::string(kCompareExample)) + "\n.RE\n";
  return out;
}

// What WEXA reads and writes besides its own manual: the files, the
// environment, the exit statuses and the neighbouring pages.
constexpr char kFixedSections[] =
    ".SH FILES\n"
    "All of them are in the current directory, except zsh's start-up file.\n"
    ".TP\n.B WEXA.CFG\n"
    "The printer settings, the options, the last figures, the printout header and\n"
    "the indices of 1990 to 2001, in 156 bytes. Created at the first start in a\n"
    "directory; rewritten in place when a setting changes, and rewritten whole by\n"
    "way of a temporary file beside it, \\fBWEXA.CFG.\\fIXXXXXX\\fR, which is then\n"
    "renamed over it.\n"
    ".TP\n.B WEXA.DAT\n"
    "The data file of an older version: read once, at the start that creates\n"
    ".BR WEXA.CFG ,\nand deleted then if the user agrees.\n"
    ".TP\n.BR ZAREZIZ.EXE \", \" W312DOC.EXE\n"
    "The documentation programs of an older version: deleted with\n.B WEXA.DAT\nif the user agrees.\n"
    ".TP\n.BR LPT1 \", \" LPT2\n"
    "The printer ports. A printout is added at the end of the file, which is created\n"
    "when missing; a link to a printer device, or a named pipe that a spooler reads,\n"
    "is written to as it is.\n"
    ".TP\n.B JUNK.T$T\n"
    "Made and removed at once by the database editor, to test whether the directory\n"
    "can be written\n(\\fBJUNK.T$T.\\fIXXXXXX\\fR when a file of that name is there already).\n"
    ".TP\n\\fB$TMPDIR/wexa\\-shell\\-\\fIXXXXXX\\fR\n"
    "A private directory with the start-up file of zsh when Access DOS runs it,\n"
    "removed as soon as zsh has read it. Other shells get their start-up text through\n"
    "an inherited descriptor or their command line, so nothing is written for them.\n"
    ".SH ENVIRONMENT\n"
    ".TP\n.B TERM\n"
    "The type of the terminal. WEXA does not start on a terminal that terminfo does\n"
    "not know or that cannot position the cursor.\n"
    ".BR \\-\\-help \", \" \\-\\-version \" and \" \\-\\-compare\n"
    "need no terminal.\n"
    ".TP\n.BR LC_ALL \", \" LC_CTYPE \", \" LANG\n"
    "The character set of the terminal, in this order. In a UTF-8 locale the screens\n"
    "show their boxes and symbols; in another one, line drawing and look-alike\n"
    "characters. When none of them names a locale, WEXA takes a UTF-8 one where the\n"
    "system has it.\n"
    ".TP\n.B SHELL\n"
    "The command interpreter that Access DOS runs;\n.B /bin/sh\n"
    "when it is unset or not the full path of an executable file.\n"
    ".TP\n.B ENV\n"
    "Handed on to that shell: a POSIX shell reads the file it names after WEXA's own\n"
    "start-up file.\n"
    ".TP\n.B TMPDIR\n"
    "Where Access DOS keeps zsh's start-up file, in a private directory that goes once\n"
    "zsh has read it;\n.B /tmp\n"
    "when it is unset or not the full path of a directory. When no directory can be\n"
    "made there, or others may write in TMPDIR and it lacks the sticky bit, zsh starts\n"
    "with its own start-up files only, and EXIT does not return from it: type exit.\n"
    ".TP\n.BR TERMINFO \", \" TERMINFO_DIRS\n"
    "Where the description of the terminal is looked up; the curses library reads\n"
    "these and the other variables that\n.BR ncurses (3X)\nlists.\n"
    ".SH \"EXIT STATUS\"\n"
    ".TP\n.B 0\n"
    "WEXA was left by its quit question, or it answered\n"
    ".BR \\-\\-help \", \" \\-\\-version \" or \" \\-\\-compare .\n"
    ".TP\n.B 1\n"
    "The terminal was refused (there is none, terminfo does not know it, or it cannot\n"
    "position the cursor), or an answer could not be written to standard output.\n"
    ".TP\n.B 2\n"
    ".B \\-\\-compare\n"
    "was given a year or an amount that WEXA refuses, or not two or three operands.\n"
    ".TP\n.B 128 + n\n"
    "WEXA was ended by signal\n.IR n ,\nafter it had given the terminal back as it found it.\n"
    ".SH \"SEE ALSO\"\n"
    ".BR lp (1),\n.BR sh (1),\n.BR terminfo (5),\n.BR ncurses (3X)\n";

}  // namespace

std::string ManPage(const std::vector<DocPair>& pairs) {
  const std::vector<Chapter> chapters = Chapters(pairs);
  std::string out =
      ".\\\" Made from the built-in manual at build time: do not edit.\n"
      ".TH WEXA 1 " + std::string(kReleaseDate) + " \"WEXA " + kVersion + "\" \"User Commands\"\n"
      ".SH NAME\nwexa \\- " + std::string(kProgramSummary) + "\n";
  out += Synopsis();
  // The first chapter is the introduction.
  out += NoFillSection("DESCRIPTION", chapters.empty() ? std::string() : chapters.front().Body);
  out += Options();
  out += kFixedSections;
  for (std::size_t i = 1; i < chapters.size(); ++i) out += NoFillSection(chapters[i].Heading, chapters[i].Body);
  return out;
}

}  // namespace wexa
