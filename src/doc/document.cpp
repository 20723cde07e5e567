/*
 * Turns the built-in manual data into lines and fills in the page numbers of its contents.
 * DocumentPairs parses the data once and keeps it for the run; DocLineText shapes a text for the
 * viewer's array, and RenumberContents overwrites the "><" marks in that array with numbers from
 * ContentsPages. Line n of the array must come from pair n - 1, since the marks are looked up in
 * the pairs.
 */
#include "doc/document.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/builtin.h"

namespace wexa {

DocumentState gDocument;

namespace {

// A data line is its code, one blank and the text; "0.1" ends the document.
bool ParsePair(const std::string& line, DocPair& pair) {
  const std::size_t start = line.find_first_not_of(' ');
  // An empty line, or one of blanks only, stops the reading just as the end marker does.
  if (start == std::string::npos) return false;
  const std::size_t blank = std::min(line.find(' ', start), line.size());
  const std::string_view code(line.data() + start, blank - start);
  if (code == "0.1") return false;
  pair.Code = kDocScreenOnly;
  // from_chars leaves the value alone when the code is no number, so such a line stays
  // kDocScreenOnly.
  std::from_chars(code.data(), code.data() + code.size(), pair.Code);
  pair.Text = blank < line.size() ? line.substr(blank + 1) : std::string();
  return true;
}

std::string Lowered(std::string_view word) {
  std::string s(word);
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

}  // namespace

const std::vector<DocPair>& DocumentPairs() {
  static const std::vector<DocPair> pairs = [] {
    std::vector<DocPair> out;
    DocPair pair;
    for (const std::string& line : BuiltinLines(BuiltinFile::Manual)) {
      if (!ParsePair(line, pair)) break;
      out.push_back(pair);
    }
    return out;
  }();
  return pairs;
}

std::string DocLineText(std::string_view text) {
  std::string t(text.substr(0, kDocLineWidth));
  std::replace(t.begin(), t.end(), kDocQuote, '"');
  t.resize(kDocLineWidth, ' ');
  return t;
}

std::vector<int> ContentsPages(std::string_view which) {
  const std::string word = Lowered(which);
  const std::size_t list = word == "screen" ? 0 : word == "printout" ? 1 : 2;
  std::vector<int> pages;
  std::size_t seen = 0;  // lists passed, each closed by a 0
  for (long n : BuiltinNumbers(BuiltinFile::ManualPages)) {
    if (n == 0) {
      // With the numbers 3 5 0 2 4 0, "printout" is list 1: the first 0 raises seen to 1, 2 and 4
      // are taken, and the second 0 ends the loop.
      if (seen++ == list) break;
    } else if (seen == list) {
      pages.push_back(static_cast<int>(n));
    }
  }
  return list < 2 ? pages : std::vector<int>{};
}

void RenumberContents(std::vector<DocLine>& lines, std::string_view which) {
  const std::string word = Lowered(which);
  if (word != "screen" && word != "printout") return;
  const std::vector<int> pages = ContentsPages(word);
  const auto& data = DocumentPairs();
  std::size_t k = 0;
  // The data, not DocLines, is searched, so renumbering can be repeated.
  for (std::size_t line = 1; line <= kDocWindowLines && line <= data.size() && line < lines.size();
       ++line) {
    const std::size_t at = data[line - 1].Text.find("><");
    if (at == std::string::npos || at + 2 > kDocLineWidth || k >= pages.size()) continue;
    std::string number = std::to_string(pages[k++]);
    // Two characters replace two, so the line keeps its width: 7 becomes " 7" and 12 stays "12".
    if (number.size() < 2) number.insert(0, 1, ' ');
    lines[line].Text.replace(at, 2, number.substr(number.size() - 2));
  }
}

}  // namespace wexa
