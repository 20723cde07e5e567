#pragma once
// A fresh documentation layer with the scripted terminal attached.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "doc/document.h"
#include "doc/documentation.h"
#include "support/scripted_terminal.h"

namespace wexa::test {

class DocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDocState();
    AttachTerminal(&term);
  }
  void TearDown() override {
    AttachTerminal(nullptr);
    ResetDocState();
  }

  ScriptedTerminal term;
};

// A section heading of the document: its number, title and line (from 1).
struct Section {
  int number;
  std::string title;
  int line;
};

// Headings are the lines underlined by a line of "=" characters.
inline std::vector<Section> Sections() {
  std::vector<Section> out;
  const auto& pairs = DocumentPairs();
  for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
    const std::string& under = pairs[i + 1].Text;
    if (under.empty() || under.find_first_not_of('=') != std::string::npos) continue;
    const std::string& head = pairs[i].Text;
    const std::size_t dot = head.find(". ");
    out.push_back({std::stoi(head.substr(0, dot)), head.substr(dot + 2), static_cast<int>(i) + 1});
  }
  return out;
}

// The screen pages of the document as delivered, 23 lines each.
inline int ScreenPageCount() {
  return (static_cast<int>(DocumentPairs().size()) + kDocWindowLines - 1) / kDocWindowLines;
}
// Its printed pages: it ends with a page end, so there is one for each.
inline int PrintedPageCount() {
  const auto& pairs = DocumentPairs();
  return static_cast<int>(std::count_if(pairs.begin(), pairs.end(), [](const DocPair& p) { return p.Code == kDocPageEnd; }));
}
// The viewer's page indicator, as "Pg 2 of 34 ".
inline std::string PageIndicator(int page) {
  return "Pg " + std::to_string(page) + " of " + std::to_string(ScreenPageCount()) + " ";
}

// The DocLines of the whole document as the viewer loads them, without renumbering.
inline std::vector<DocLine> LoadedLines() {
  std::vector<DocLine> lines(1);
  for (const DocPair& p : DocumentPairs()) lines.push_back({p.Code, DocLineText(p.Text)});
  return lines;
}

}  // namespace wexa::test
