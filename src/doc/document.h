#pragma once
// The built-in manual: its lines as the data holds them, the array the viewer
// shows and prints, and the contents' page numbers.
#include <string>
#include <string_view>
#include <vector>

#include "core/glyphs.h"

namespace wexa {

inline constexpr int kDocLineWidth = 78;
inline constexpr int kDocWindowLines = 23;  // one screen page
inline constexpr int kDocScreenOnly = 0;    // shown, never printed
inline constexpr int kDocPageEnd = -1;      // ends a printed page

// One pair of the document data: a line code and its text (code page 437).
struct DocPair {
  int Code = 0;
  std::string Text;
};

// The document data up to its end marker, in order.
const std::vector<DocPair>& DocumentPairs();

struct DocLine {
  int Code = kDocScreenOnly;
  std::string Text = std::string(kDocLineWidth, ' ');  // always 78 characters
};

struct DocumentState {
  std::vector<DocLine> DocLines;  // 0 to the allocated count while the viewer is open; 0 unused
  // Counted on the first opening and kept for the run (0 until then).
  int LineCount = 0;
  int AllocatedCount = 0;
  int ProgressEndColumn = 0;
};
extern DocumentState gDocument;

inline constexpr char kDocQuote = kOmega;  // a double quote in a document line

// The text as a DocLine holds it: kDocQuote stands for a double quote, the
// width is 78.
std::string DocLineText(std::string_view text);

// The page numbers of the contents entries, without the closing 0:
// "Screen" or "Printout" (any case); any other word gives none.
std::vector<int> ContentsPages(std::string_view which);

// Puts the screen or the printout page numbers where the contents rows of
// the first screen page hold "><". Any other word leaves the lines as they are.
void RenumberContents(std::vector<DocLine>& lines, std::string_view which);

}  // namespace wexa
