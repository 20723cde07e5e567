#include "doc/man_page.h"

#include <cstdint>
#include <cstdio>

#include "core/cp437.h"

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

std::string Heading(const std::string& text) {
  std::string words;
  for (char ch : Trimmed(text)) {
    if (ch == ' ' && !words.empty() && words.back() == ' ') continue;
    words += (ch == '"' || ch == kDocQuote) ? '\'' : ch;
  }
  return ".SH \"" + RoffLine(words) + "\"\n.nf\n";
}

}  // namespace

std::string ManPage(const std::vector<DocPair>& pairs) {
  std::string out =
      ".\\\" Made from the built-in manual at build time: do not edit.\n"
      ".TH WEXA 1 \"\" \"WEXA 4.01\" \"User Commands\"\n"
      ".SH NAME\nwexa \\- what a sum of money was worth, year by year since 1749\n"
      ".SH SYNOPSIS\n.B wexa\n";
  bool inSection = false;
  bool lastBlank = true;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const DocPair& p = pairs[i];
    if (i + 1 < pairs.size() && IsUnderline(pairs[i + 1].Text) && !Trimmed(p.Text).empty()) {
      out += Heading(p.Text);
      inSection = true;
      lastBlank = true;
      ++i;  // the underline
      continue;
    }
    if (!inSection || p.Code <= 0) continue;
    std::string text = p.Text;
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty()) {
      if (!lastBlank) out += "\n";
      lastBlank = true;
      continue;
    }
    out += RoffLine(text) + "\n";
    lastBlank = false;
    if (p.Code > 1) {
      out += "\n";
      lastBlank = true;
    }
  }
  return out;
}

}  // namespace wexa
