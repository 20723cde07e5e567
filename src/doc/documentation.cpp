/*
 * Shows the manual in a window of 23 lines that the keys move over an array of lines.
 * ShowDocumentation counts the document on the first opening, loads it into gDocument, sets the
 * contents' page numbers for the screen, draws the frame and runs the key loop until Esc or the
 * end of input. The lines are freed on leaving, while the counts stay for the next opening. Line
 * numbers start at 1 throughout.
 */
#include "doc/documentation.h"

#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/glyphs.h"
#include "core/state.h"
#include "doc/document.h"
#include "doc/layer_reset.h"
#include "doc/print_documentation.h"
#include "print/printer.h"

namespace wexa {

namespace {

constexpr int kProgressRow = 14;
constexpr int kProgressStep = 20;  // one face for every twenty lines
constexpr char kSolidFace = 2;
constexpr char kOpenFace = 1;

// The faces show progress, so each is sent to the terminal as it appears.
void ShowFace(int row, int col, char face) {
  Locate(row, col);
  PrintText(std::string(1, face));
  Refresh();
}

void ShowReadinScreen(DocMode mode) {
  Locate(1, 1, 0);
  // The screen saved here is restored at the end of ShowDocumentation, under the same condition.
  if (mode == DocMode::FromMenu) {
    ScreenStack(ScreenCommand::Save);
    SetColor(gColors.NormalText, gColors.Background);
  } else {
    SetColor(FirstRunColors());
  }
  ClearScreenUnderTitle();
  SetColor(kEmphasis);
  CenterText(13, 0, "READIN'");
}

// First opening only: the lines are counted, a solid face for every twenty.
void CountDocument() {
  Locate(kProgressRow, 25);
  const int count = static_cast<int>(DocumentPairs().size());
  for (int i = 1; i <= count; ++i) {
    if (i % kProgressStep == 0) ShowFace(kProgressRow, CursorColumn(), kSolidFace);
  }
  gDocument.LineCount = count;
  // The column just after the last solid face, from which LoadDocLines walks back.
  gDocument.ProgressEndColumn = CursorColumn();
  // Rounded up to whole window pages: 50 lines give 72 / 23 = 3 pages, so 69 lines.
  gDocument.AllocatedCount = (count + kDocWindowLines - 1) / kDocWindowLines * kDocWindowLines;
}

// Fills DocLines; the faces open from right to left as the lines come in.
void LoadDocLines() {
  const auto& pairs = DocumentPairs();
  // One element more than the count, because element 0 is unused. Lines past LineCount keep the
  // default 78 blanks and fill up the last page.
  gDocument.DocLines.assign(static_cast<std::size_t>(gDocument.AllocatedCount) + 1, DocLine{});
  int column = gDocument.ProgressEndColumn;
  for (int i = 1; i <= gDocument.LineCount && i <= static_cast<int>(pairs.size()); ++i) {
    gDocument.DocLines[i].Code = pairs[i - 1].Code;
    gDocument.DocLines[i].Text = DocLineText(pairs[i - 1].Text);
    // The column is lowered before drawing, so the first open face lands on the last solid one.
    if (i % kProgressStep == 0) ShowFace(kProgressRow, --column, kOpenFace);
  }
}

void DrawViewerFrame(DocMode mode) {
  SetColor(kReverseColors);
  ClearScreen();
  KeyHelp(KeyHelpLine::Documentation);
  if (!gColors.MonoMode) SetColor(mode == DocMode::FirstRun ? FirstRunColors().Background : gColors.Background);
  Locate(1, 2);
  PrintText(std::string(kDocLineWidth, kLowerHalfBlock));  // a bar over the window in its colour
}

void SetWindowColors(DocMode mode) {
  if (mode == DocMode::FirstRun) {
    const ColorPair first = FirstRunColors();
    SetColor(gColors.MonoMode ? first.Foreground : kEmphasis, first.Background);
    return;
  }
  SetColor(ColorsOnBackground(gColors.Background).ManualText, gColors.Background);
}

// The viewer's position: top is the document line in the window's first row, kept from 1 to
// lastTop. A shownPage of 0 matches no page and so forces the page label to be written.
struct Viewer {
  DocMode mode = DocMode::FirstRun;
  int pages = 1;
  int lastTop = 1;
  int top = 1;
  int shownPage = 0;
  std::string pagePicture;
};

void DrawWindow(Viewer& v) {
  const auto& lines = gDocument.DocLines;
  for (int line = v.top; line <= v.top + kDocWindowLines - 1; ++line) {
    Locate(2 + (line - v.top), 2);
    PrintText(line < static_cast<int>(lines.size()) ? lines[line].Text : std::string(kDocLineWidth, ' '));
  }
  // The page is that of the top line: tops 1 to 23 give page 1, and 24 gives page 2.
  const int page = (v.top + kDocWindowLines - 1) / kDocWindowLines;
  if (page == v.shownPage) return;
  Locate(kBottomRow, 56);
  SetColor(kReverseColors);
  PrintUsing(v.pagePicture, {std::string(" ").append(std::to_string(page))});
  // The label was written in reverse colours; without this the next window would be drawn in them.
  SetWindowColors(v.mode);
  v.shownPage = page;
}

void MoveWindow(Viewer& v, int scan) {
  const int page = (v.top + kDocWindowLines - 1) / kDocWindowLines;
  switch (scan) {
    case kScanDown: v.top += 1; break;
    case kScanUp: v.top -= 1; break;
    // Paging goes to page starts, even from mid-page: from top 30, on page 2, PgDn goes to 47 and
    // PgUp to 1.
    case kScanPgDn: v.top = page * kDocWindowLines + 1; break;
    case kScanPgUp: v.top = (page - 2) * kDocWindowLines + 1; break;
    case kScanHome: v.top = 1; break;
    case kScanEnd: v.top = v.lastTop; break;
    default: break;
  }
  // Catches each overshoot: PgUp on page 1 computes -22 and ends at 1.
  v.top = std::clamp(v.top, 1, v.lastTop);
}

void PrintFromViewer(Viewer& v) {
  // The contents carry printout page numbers only while printing; the viewer needs the screen's
  // numbers back afterwards.
  RenumberContents(gDocument.DocLines, "Printout");
  PrintDocumentation(gDocument.DocLines);
  Locate(kKeep, kKeep, 0);  // a withdrawn printout leaves the cursor shown
  RenumberContents(gDocument.DocLines, "Screen");
  KeyHelp(KeyHelpLine::Documentation);
  SetWindowColors(v.mode);
  v.shownPage = 0;
  ForcedChirp();
}

void BrowseDocument(DocMode mode) {
  Viewer v;
  v.mode = mode;
  // With 69 lines this gives 3 pages and a lastTop of 47. With none it still gives one page, which
  // DrawWindow fills with blanks.
  v.pages = (gDocument.AllocatedCount - 1) / kDocWindowLines + 1;
  v.pagePicture = "Pg& of " + std::to_string(v.pages) + " ";
  v.lastTop = (v.pages - 1) * kDocWindowLines + 1;
  SetWindowColors(mode);
  for (;;) {
    DrawWindow(v);
    const KeyPress key = GetKey();
    if (key.kind == KeyKind::None) return;  // no keyboard: nothing more to show
    if (key.kind == KeyKind::Extended) {
      MoveWindow(v, key.code);
    } else if (key.code == kCodeEsc) {
      return;
    } else if (key.text == "P" || key.text == "p") {
      PrintFromViewer(v);
    }
  }
}

}  // namespace

void ShowDocumentation(DocMode mode) {
  ShowReadinScreen(mode);
  if (gDocument.LineCount == 0) CountDocument();
  LoadDocLines();
  RenumberContents(gDocument.DocLines, "Screen");
  DrawViewerFrame(mode);
  BrowseDocument(mode);
  if (mode == DocMode::FromMenu) ScreenStack(ScreenCommand::Restore);
  gDocument.DocLines.clear();
  // Clearing alone would keep the vector's memory allocated.
  gDocument.DocLines.shrink_to_fit();
}

// Zeroes LineCount too, so the next opening counts the document again.
void ClearDocState() { gDocument = {}; }

void ResetDocState() { ClearDocAndBeneath(); }

}  // namespace wexa
