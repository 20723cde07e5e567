#include "doc/print_documentation.h"

#include "console/console.h"
#include "console/widgets.h"
#include "core/picture.h"
#include "print/printer.h"

namespace wexa {

namespace {

constexpr int kPageLines = 60;  // the page end fills the page up to this count
constexpr int kPrinterRow = 21;  // the printer's question and messages, above the notices

std::string WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string PageFooter(int page) {
  return FormatUsing("&- & -", {std::string(37, ' '), std::to_string(page)}) + "\r\f";
}

// The printed pages: one for each page end, and one for printed lines after the last.
int PrintedPages(const std::vector<DocLine>& lines, int last) {
  int pages = 0;
  bool open = false;
  for (int i = 1; i <= last; ++i) {
    if (lines[i].Code == kDocPageEnd) {
      ++pages;
      open = false;
    } else if (lines[i].Code > 0) {
      open = true;
    }
  }
  return open ? pages + 1 : pages;
}

void AnnouncePrintout(int pages) {
  SetColor(kEmphasis);
  Chirp();
  for (int row = 20; row <= 24; ++row) ClearRow(row);
  CenterText(22, 0, "The printout will be " + std::to_string(pages) + " pages long.");
  CenterText(23, 0, "The table of contents will be renumbered accordingly.");
  CenterText(kLowerMessageRow, 0, "Turn off your printer's skip-over-perf feature, if need be.");
}

// The terminal gets it with the next send (PrinterSend), the last one at the closing pause.
void ShowLinesToGo(int left) {
  Locate(kBottomRow, 32);
  PrintUsing("####", {double(left)});
}

// Steps 5 and 6: the lines up to last, the count shown after each. The page
// a failed send stopped the printout on, or 0 when every line went out.
int SendLines(int channel, const std::vector<DocLine>& lines, int last, bool genericSet) {
  int total = 0;
  for (int i = 1; i <= last; ++i) total += lines[i].Code > 0 ? 1 : 0;
  int done = 0;
  DocPrintPosition at;
  for (int i = 1; i <= last; ++i) {
    const int page = at.Page;
    const std::string bytes = DocLinePrintBytes(lines[i], genericSet, at);
    if (!bytes.empty() && !PrinterSend(channel, bytes)) return page;
    if (lines[i].Code > 0) ++done;
    ShowLinesToGo(total - done);
  }
  return 0;
}

}  // namespace

std::string DocLinePrintBytes(const DocLine& line, bool genericSet, DocPrintPosition& at) {
  std::string bytes;
  if (line.Code > 0) {
    const std::string t = WithoutTrailingBlanks(line.Text);
    if (!t.empty()) bytes = " " + (genericSet ? DocLineSubstitute(t) : t) + "\r";
    bytes.append(static_cast<std::size_t>(line.Code), '\n');
    at.Count += line.Code;
  } else if (line.Code == kDocPageEnd) {
    at.Count += 1;
    bytes = "\r\n";
    if (at.Count < kPageLines) bytes.append(static_cast<std::size_t>(kPageLines - at.Count), '\n') += "\r\n";
    bytes += PageFooter(at.Page);
    at.Page += 1;
    at.Count = 6;
  }
  return bytes;
}

int LastPrintedLine(const std::vector<DocLine>& lines) {
  int last = static_cast<int>(lines.size()) - 1;
  while (last > 0 && lines[last].Code != kDocPageEnd &&
         lines[last].Text.find_first_not_of(' ') == std::string::npos) {
    --last;
  }
  return last;
}

void PrintDocumentation(const std::vector<DocLine>& lines) {
  const bool genericSet = !HasIbmCharacterSet();
  const int last = LastPrintedLine(lines);
  AnnouncePrintout(PrintedPages(lines, last));
  int channel = 0;
  if (!OpenPrinter(kPrinterRow, channel)) return;
  for (int row = 23; row <= 25; ++row) ClearRow(row);
  SetColor(kReverseColors);
  Locate(kBottomRow, 37);
  PrintText("lines to go.");
  const int stoppedOn = SendLines(channel, lines, last, genericSet);
  Pause(0.4f);
  ClosePrinter(channel);
  if (stoppedOn > 0) ReportPrintoutStopped(kPrinterRow, stoppedOn, PrintedPages(lines, last));
}

}  // namespace wexa
