#include "doc/man_page.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string_view>

#include "core/ascii.h"
#include "core/cp437.h"
#include "doc/command_options.h"
#include "print/printer.h"
#include "wexa_version.h"

namespace wexa {

namespace {

// The terminal the page is laid out for, and the indent of a section's text in it.
constexpr int kPageColumns = 80;
constexpr int kSectionIndent = 7;

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsUnderline(const std::string& text) {
  const std::string t = Trimmed(text);
  return t.size() >= 3 && t.find_first_not_of('=') == std::string::npos;
}

// The ASCII stand-in of a character of the manual, for a terminal without
// it: lines as a printer without the IBM characters gets them, corners and
// crossings of boxes as "+", blocks as "#".
char StandIn(std::uint8_t code, char32_t codePoint) {
  const char substitute = DocLineSubstitute(std::string(1, static_cast<char>(code)))[0];
  if (substitute != ' ') return substitute;
  if (codePoint >= 0x2500 && codePoint <= 0x257F) return '+';
  if (codePoint >= 0x2580 && codePoint <= 0x259F) return '#';
  return '?';
}

// Texts of the manual (code page 437) as roff reads them literally, and the
// characters beyond ASCII they use, each with its ASCII stand-in.
struct RoffText {
  std::map<char32_t, char> StandIns;

  // Backslashes escaped, no line taken for a request, characters beyond
  // ASCII named by code point (so no input encoding has to be guessed).
  std::string Line(const std::string& cp437) {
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
        const char32_t codePoint = Cp437ToUnicode(code);
        StandIns.emplace(codePoint, StandIn(code, codePoint));
        out += Named(codePoint);
      }
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
  }

  static std::string Named(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "\\[u%04X]", static_cast<unsigned>(codePoint));
    return name;
  }

  // Where the output device lacks a character (as in an ASCII locale), its stand-in.
  std::string Definitions() const {
    std::string out;
    for (const auto& [codePoint, standIn] : StandIns) {
      const std::string name = Named(codePoint);
      out += ".if !c" + name + " .char " + name + " " + standIn + "\n";
    }
    return out;
  }
};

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

// A heading's words, single-spaced, with single quotes for double ones.
std::string HeadingWords(const std::string& text) {
  std::string words;
  for (char ch : Trimmed(text)) {
    if (ch == ' ' && !words.empty() && words.back() == ' ') continue;
    words += (ch == '"' || ch == kDocQuote) ? '\'' : ch;
  }
  return words;
}

// One chapter of the manual: its heading ("2. STARTING WEXA"), its title
// without the number ("STARTING WEXA") and its printed lines.
struct Chapter {
  std::string Heading;
  std::string Title;
  std::vector<DocPair> Lines;
};

std::vector<Chapter> Chapters(const std::vector<DocPair>& pairs) {
  std::vector<Chapter> chapters;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const DocPair& p = pairs[i];
    if (i + 1 < pairs.size() && IsUnderline(pairs[i + 1].Text) && !Trimmed(p.Text).empty()) {
      const std::string heading = HeadingWords(p.Text);
      const std::size_t digits = heading.find_first_not_of("0123456789");
      const bool numbered = digits > 0 && digits != std::string::npos && heading.compare(digits, 2, ". ") == 0;
      chapters.push_back({heading, numbered ? heading.substr(digits + 2) : heading, {}});
      ++i;  // the underline
      continue;
    }
    if (!chapters.empty() && p.Code > 0) chapters.back().Lines.push_back(p);
  }
  return chapters;
}

// A chapter's printed lines as the page has them. Prose (a line that starts
// in the first column) is filled, a paragraph ending where the printout
// leaves a blank line. Indented lines (screens, tables, lists of keys) stay
// as they are, in no-fill blocks indented as far as the page's width allows.
class ChapterBody {
 public:
  explicit ChapterBody(RoffText& roff) : roff_(roff) {}

  std::string Of(const std::vector<DocPair>& lines) {
    for (const DocPair& line : lines) {
      std::string text = line.Text;
      text.erase(text.find_last_not_of(' ') + 1);
      if (text.empty()) {
        EndParagraph();
        continue;
      }
      // A section's first paragraph needs no macro of its own.
      if (!inParagraph_ && !out_.empty()) out_ += ".PP\n";
      inParagraph_ = true;
      if (text[0] == ' ') {
        block_.push_back(text);
      } else {
        EndBlock();
        out_ += roff_.Line(text) + "\n";
      }
      if (line.Code > 1) EndParagraph();
    }
    EndParagraph();
    return out_;
  }

 private:
  void EndParagraph() {
    EndBlock();
    inParagraph_ = false;
  }

  void EndBlock() {
    if (block_.empty()) return;
    std::size_t indent = block_.front().size();
    for (const std::string& line : block_) indent = std::min(indent, line.find_first_not_of(' '));
    std::size_t widest = 0;
    for (const std::string& line : block_) widest = std::max(widest, line.size() - indent);
    // As far in as the block was, while it fits; further out than the prose when it must.
    const int shift = std::min(static_cast<int>(indent), kPageColumns - kSectionIndent - static_cast<int>(widest));
    if (shift != 0) out_ += ".RS " + std::to_string(shift) + "n\n";
    out_ += ".nf\n";
    for (const std::string& line : block_) out_ += roff_.Line(line.substr(indent)) + "\n";
    out_ += ".fi\n";
    if (shift != 0) out_ += ".RE\n";
    block_.clear();
  }

  RoffText& roff_;
  std::string out_;
  std::vector<std::string> block_;
  bool inParagraph_ = false;
};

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

std::string Options(RoffText& roff) {
  std::string out = ".SH OPTIONS\n";
  for (const CommandOption& option : CommandOptions()) {
    out += ".TP\n" + OptionLabel(option, ", ");
    std::string what(option.Summary);
    if (!what.empty()) what[0] = AsciiUpper(what[0]);
    out += roff.Line(what) + ".\n";
    if (option.Details.empty()) continue;
    for (const std::string& line : Wrapped(option.Details)) out += roff.Line(line) + "\n";
  }
  out +=
      ".PP\nA long option may be shortened as long as it stays unambiguous, options and operands may come in\n"
      "any order, and\n.B \\-\\-\nends the options.\n";
  out += ".PP\nFor example, \\fBwexa \\-\\-compare 1940 1990\\fR prints\n.PP\n.RS\n" +
         roff.Line(std::string(kCompareExample)) + "\n.RE\n";
  return out;
}

// What WEXA reads and writes besides its own manual: the files, the
// environment, the exit statuses and the neighbouring pages.
constexpr char kFixedSections[] =
    ".SH FILES\n"
    "WEXA's files one by one; all of them are in the current directory, except zsh's start-up file.\n"
    ".TP\n.B WEXA.CFG\n"
    "The printer settings, the options, the last figures, the printout header and\n"
    "the indices of 1990 to 2001, in 156 bytes. Created at the first start in a\n"
    "directory; rewritten in place when a setting changes, and rewritten whole by\n"
    "way of a temporary file beside it, \\fBWEXA.CFG.\\fIXXXXXX\\fR, which is then\n"
    "renamed over it.\n"
    ".TP\n.B WEXA.IDX\n"
    "The consumer price indices of the years after 2001, as plain text: a year and\n"
    "its published figure (1982-84 = 100) to a line, restated by WEXA on its\n"
    "1967 = 100 basis. Only read; written whole, by way of\n"
    "\\fBWEXA.IDX.\\fIXXXXXX\\fR,\n"
    "with the permissions of\n.B WEXA.CFG\n"
    "when W in the database editor is asked to write the published averages of\n"
    "2002 to 2025. A bad line is named at the start, and none of the file is used.\n"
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
    ".TP\n.B ESCDELAY\n"
    "How many milliseconds apart the bytes of one key may come, as the terminal\n"
    "sends an arrow key over a slow link; a lone Esc acts when that time has passed.\n"
    "100 when it is unset or not a whole number, and 10000 at the most.\n"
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
    "An unknown option or one that was given an argument, or\n"
    ".B \\-\\-compare\n"
    "was given a year or an amount that WEXA refuses, or not two or three operands.\n"
    ".TP\n.B 128 + n\n"
    "WEXA was ended by signal\n.IR n ,\nafter it had given the terminal back as it found it.\n"
    ".SH \"SEE ALSO\"\n"
    ".BR lp (1),\n.BR sh (1),\n.BR terminfo (5),\n.BR ncurses (3X)\n";


// One of the page's own sections: its heading line and its text.
struct ManSection {
  std::string HeadingLine;  // ".SH \"EXIT STATUS\""
  std::string Name;         // "EXIT STATUS"
  std::string Text;
};

// The sections of kFixedSections, in their order.
std::vector<ManSection> FixedSections() {
  std::vector<ManSection> sections;
  const std::string_view all = kFixedSections;
  std::size_t at = 0;
  while (at < all.size()) {
    const std::size_t lineEnd = std::min(all.find('\n', at), all.size());
    const std::string_view line = all.substr(at, lineEnd - at);
    if (line.starts_with(".SH ")) {
      std::string name(line.substr(4));
      std::erase(name, '"');
      sections.push_back({std::string(line), name, ""});
    } else if (!sections.empty()) {
      sections.back().Text.append(line).append("\n");
    }
    at = lineEnd + 1;
  }
  return sections;
}

// The page's own section that takes in this chapter of the manual, as FILES takes in its FILES.
const ManSection* TakenInto(const std::vector<ManSection>& sections, const Chapter& chapter) {
  for (const ManSection& section : sections) {
    if (AsciiUpper(section.Name) == AsciiUpper(chapter.Title)) return &section;
  }
  return nullptr;
}

}  // namespace

std::string ManPage(const std::vector<DocPair>& pairs) {
  const std::vector<Chapter> chapters = Chapters(pairs);
  const std::vector<ManSection> fixed = FixedSections();
  RoffText roff;
  // The first chapter, the introduction, is the description; the others
  // follow as its subsections, but for those that the page's own sections
  // take in, which point there.
  std::string description = ".SH DESCRIPTION\n";
  std::map<const ManSection*, std::string> takenIn;
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    const ManSection* into = i == 0 ? nullptr : TakenInto(fixed, chapters[i]);
    if (i > 0) description += ".SS \"" + roff.Line(chapters[i].Heading) + "\"\n";
    if (into) {
      description += "See\n.B " + into->Name + "\nbelow.\n";
      // Its text, then the section's own, as a paragraph of its own.
      const std::string body = ChapterBody(roff).Of(chapters[i].Lines);
      if (!body.empty()) takenIn[into] += body + ".PP\n";
    } else {
      description += ChapterBody(roff).Of(chapters[i].Lines);
    }
  }
  std::string sections;
  for (const ManSection& section : fixed) sections += section.HeadingLine + "\n" + takenIn[&section] + section.Text;
  const std::string options = Options(roff);

  std::string out =
      ".\\\" Made from the built-in manual at build time: do not edit.\n"
      ".TH WEXA 1 " + std::string(kReleaseDate) + " \"WEXA " + kVersion + "\" \"User Commands\"\n";
  // No word is broken, by hyphenation or after a hyphen of its own.
  out += ".nh\n.if \\n(.g .cflags 0 -\n";
  out += roff.Definitions();
  out += ".SH NAME\nwexa \\- " + std::string(kProgramSummary) + "\n";
  out += Synopsis();
  out += description;
  out += options;
  out += sections;
  return out;
}

}  // namespace wexa
