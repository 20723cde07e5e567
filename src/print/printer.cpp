/*
 * Carries a printout from the readiness question to the closed port. OpenPrinter asks, registers a
 * numbered channel and sends the set-up bytes; PrinterSend then passes data to the port and
 * remembers a failure, and ClosePrinter ends an unfinished line and drops the channel. The open
 * channels live in gPrinterChannel, and callers hold only a number, with 0 meaning none. Two
 * substitution functions replace characters that a printer without the IBM character set cannot
 * show.
 */
#include "print/printer.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "console/console.h"
#include "console/widgets.h"
#include "core/glyphs.h"
#include "core/state.h"
#include "print/layer_reset.h"

namespace wexa {

PrinterChannelState gPrinterChannel;

namespace {

constexpr char kIbmBar = kBoxVertical;
constexpr char kIbmDoubleBar = kDoubleVertical;

std::vector<PrinterChannel>::iterator ChannelEntry(int channel) {
  auto& open = gPrinterChannel.Channels;
  return std::find_if(open.begin(), open.end(), [channel](const PrinterChannel& c) { return c.Number == channel; });
}

// The pointer leads into the vector, so it must not be kept across an OpenChannel or ClosePrinter,
// which add and erase entries.
PrinterChannel* FindChannel(int channel) {
  auto it = ChannelEntry(channel);
  return it == gPrinterChannel.Channels.end() ? nullptr : &*it;
}

// Takes the lowest number not in use: with 1 and 3 open the next channel is 2. Counting from 1
// keeps 0 free to mean no channel.
int FreeChannelNumber() {
  int number = 1;
  while (FindChannel(number)) ++number;
  return number;
}

std::string ExpectationLine() {
  if (IsGenericPrinter()) return "WEXA is conditioned for generic output to printer port " + PrinterPortName() + ".";
  return "WEXA expects " + std::string(KindOf(gPrinter.Emulation).Text) + " emulation on " + PrinterPortName() +
         ".  " + std::string(KindOf(gPrinter.Quality).Text) + " quality printout.";
}

// Steps 1-4: the expectation line and the readiness question.
bool AskPrinterReady(int row) {
  ClearRow(row);
  KeyHelp(KeyHelpLine::Blank);
  SetColor(kReverseColors);
  CenterText(kBottomRow, 0, ExpectationLine());
  SetColor(gColors.Highlight, gColors.Background);
  CenterText(row, -1, " Is printer " + PrinterPortName() + " ready? (Y/n): Y ");
  // The prompt ends in "Y ", so two columns back from the cursor is the Y, the default answer.
  Locate(row, CursorColumn() - 2, 1);
  // Cleared before the question, so that a refusal does not leave the true of an earlier printout
  // behind.
  gPrinterChannel.PrinterReady = false;
  return YesNo(YesNoMode::EnterYes).Yes();
}

std::string SetupBytes() {
  if (IsGenericPrinter()) return "\r\n";
  const char quality = KindOf(gPrinter.Quality).LetterQuality ? 1 : 0;
  // The last byte has the value 0 or 1, not the digit, so the string can end in a zero byte and
  // must travel with its length, never as a C string.
  return std::string("\x1b@\r\x1bx", 5) + quality;
}

// Steps 5-7: the port opened and the set-up bytes sent, or PrinterReady false.
int OpenChannel(int row) {
  ClearRow(row);
  Locate(kKeep, kKeep, 0);
  SetColor(gColors.Bright, gColors.Background);
  CenterText(row, 0, "Waiting for printer " + PrinterPortName() + ". ");
  Refresh();
  const int number = FreeChannelNumber();
  // The entry has to be in the list before the set-up bytes go out, since PrinterSend looks the
  // channel up by number. It is added even when OpenPort gives -1; OpenPrinter then removes it
  // through ClosePrinter. No separator is inserted, so CurrentDirectory must end in one.
  gPrinterChannel.Channels.push_back({number, OpenPort(gPaths.CurrentDirectory + PrinterPortName()), true});
  gPrinterChannel.PrinterReady = gPrinterChannel.Channels.back().Port >= 0 && PrinterSend(number, SetupBytes());
  gPrinterChannel.Channels.back().LineOpen = false;  // the set-up bytes are commands, not a line
  return number;
}

void WithdrawFromPrinter(int row) {
  Chirp();
  CenterText(row, 0, "Unable to access printer " + PrinterPortName() + ".  Press any key to withdraw. ");
  Locate(kKeep, kKeep, 1);
  GetKey();
}

std::string StoppedMessage(int page, int pages) {
  std::string text = "Printout to " + PrinterPortName() + " stopped";
  if (pages > 1) text += " on page " + std::to_string(page) + " of " + std::to_string(pages);
  return text + ".  Press any key. ";
}

// One screen row with the cursor and the colours, put back when the message
// that covers the row has been answered.
class RowKept {
 public:
  // The members below are initialised before this body runs, so cursor and colours are captured
  // along with the cells. Each cell takes two bytes of the buffer.
  explicit RowKept(int row) : at_(CellOffset(row, 1)) {
    std::copy_n(gConsole.ScreenBuffer.begin() + at_, cells_.size(), cells_.begin());
  }
  ~RowKept() {
    std::copy(cells_.begin(), cells_.end(), gConsole.ScreenBuffer.begin() + at_);
    Locate(row_, column_, visible_ ? 1 : 0);
    SetColor(foreground_, background_);
  }
  // A copy would put the row back a second time, over whatever had been drawn since.
  RowKept(const RowKept&) = delete;
  RowKept& operator=(const RowKept&) = delete;

 private:
  int at_;
  std::array<std::uint8_t, kScreenCols * 2> cells_{};
  int row_ = gConsole.Row;
  int column_ = gConsole.Column;
  bool visible_ = gConsole.CursorVisible;
  int foreground_ = gConsole.Foreground;
  int background_ = gConsole.BackgroundColor;
};

}  // namespace

std::string PrinterPortName() { return "LPT" + std::to_string(PortNumber(gPrinter.PrinterPort)); }

bool HasIbmCharacterSet() { return KindOf(gPrinter.Emulation).IbmCharacterSet; }

bool IsGenericPrinter() { return KindOf(gPrinter.Emulation).Generic; }

bool OpenPrinter(int row, int& channel) {
  channel = 0;
  if (!AskPrinterReady(row)) return false;
  channel = OpenChannel(row);
  if (gPrinterChannel.PrinterReady) {
    ClearRow(row);
    CenterText(row, 0, "PRINTING ");
    Refresh();  // the sends that follow may take a while
    return true;
  }
  ClosePrinter(channel);
  channel = 0;
  WithdrawFromPrinter(row);
  return false;
}

bool PrinterSend(int channel, std::string_view bytes) {
  PrinterChannel* open = FindChannel(channel);
  // A failed channel refuses all later sends at once, so a printout does not wait out the time
  // limit again for each line.
  if (!open || !open->Ok) return false;
  // A slow printer may hold the send for seconds: the terminal shows first
  // what the printout has drawn so far (its progress, the page it sends).
  Refresh();
  open->Ok = SendToPort(open->Port, bytes, gPrinterChannel.SendSeconds);
  // Text ending in "\r" still counts as an open line; a following "\n" or "\f" completes it. Empty
  // input leaves the flag as it was.
  if (open->Ok && !bytes.empty()) open->LineOpen = bytes.back() != '\n' && bytes.back() != '\f';
  return open->Ok;
}

bool PrinterOk(int channel) {
  const PrinterChannel* open = FindChannel(channel);
  return open && open->Ok;
}

void PrintScreenRows(int channel, int margin, int firstCol, int firstRow, int lastCol, int lastRow) {
  const bool ibm = HasIbmCharacterSet();
  for (int row = firstRow; row <= lastRow; ++row) {
    // A negative margin counts as 0. A margin of 10 and 60 columns make a line of 72 bytes, CR and
    // LF included.
    std::string line(static_cast<std::size_t>(std::max(margin, 0)), ' ');
    for (int col = firstCol; col <= lastCol; ++col) line += ScreenRowSubstitute(CharAt(row, col), ibm);
    line += "\r\n";
    // Nothing is returned, so the caller learns of a failure through PrinterOk.
    if (!PrinterSend(channel, line)) return;
  }
}

void ClosePrinter(int channel) {
  auto it = ChannelEntry(channel);
  if (it == gPrinterChannel.Channels.end()) return;
  // The line end must go out while the port is still open. PrinterSend neither adds nor erases
  // entries, so the iterator stays valid, and on a failed channel it returns at once.
  if (it->LineOpen) PrinterSend(channel, "\r\n");
  ClosePort(it->Port);
  gPrinterChannel.Channels.erase(it);
}

void ReportPrintoutStopped(int row, int page, int pages) {
  // Must come before the first colour change and ClearRow, as it captures the state that its
  // destructor puts back on return.
  const RowKept kept(row);
  SetColor(gColors.Bright, gColors.Background);
  ClearRow(row);
  Chirp();
  CenterText(row, 0, StoppedMessage(page, pages));
  Locate(kKeep, kKeep, 1);
  GetKey();
}

char ScreenRowSubstitute(int code, bool ibmCharacterSet) {
  code &= 0xFF;
  // Codes below 32 become blanks even with the IBM character set, because a printer would take
  // them as control codes.
  if (code < 32) return ' ';
  if (code < 128 || ibmCharacterSet) return static_cast<char>(code);
  if (const char ch = static_cast<char>(code); ch == kIbmBar || ch == kIbmDoubleBar) return '|';
  return '=';
}

std::string DocLineSubstitute(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    switch (ch) {
      case kIbmBar:
      case kIbmDoubleBar:
        out += '|';
        break;
      case kBoxHorizontal:
      case kBulletDot:
      case kMiddleDot:
        out += '-';
        break;
      case kDoubleHorizontal:
        out += '=';
        break;
      default:
        // Codes above 127 end as a blank whether char is signed or not: they are either negative
        // or greater than 126. Each character gives exactly one, so columns stay aligned.
        out += ch >= 32 && ch <= 126 ? ch : ' ';
    }
  }
  return out;
}

void ClearPrintState() {
  // Closes the ports directly, without completing open lines; ClosePrinter would erase entries
  // from the vector during the loop. The assignment below also puts SendSeconds back to its
  // default.
  for (const PrinterChannel& open : gPrinterChannel.Channels) ClosePort(open.Port);
  gPrinterChannel = {};
}

void ResetPrintState() { ClearPrintAndBeneath(); }

}  // namespace wexa
