#pragma once
// The printer channel: every printout asks for the printer, opens LPT1 or
// LPT2 and sends its bytes through here.
#include <string>
#include <string_view>
#include <vector>

#include "print/printer_port.h"

namespace wexa {

// One open port, known to the printouts only by its number.
struct PrinterChannel {
  int Number = 0;
  int Port = -1;    // the descriptor (printer_port.h)
  bool Ok = true;   // no send has failed yet
  bool LineOpen = false;  // the printout's last byte began or continued a line
};

struct PrinterChannelState {
  bool PrinterReady = false;  // the last OpenPrinter opened the port and sent the set-up bytes
  double SendSeconds = kPortSendSeconds;  // how long one send may stall
  std::vector<PrinterChannel> Channels;   // the open ones
};
extern PrinterChannelState gPrinterChannel;

// The name of the port PrinterPort stands for: "LPT1" or "LPT2".
std::string PrinterPortName();
// The emulation's printer shows box characters as the screen does.
bool HasIbmCharacterSet();
// The emulation's printer takes no control codes.
bool IsGenericPrinter();

// Asks on screen row `row` whether the printer is ready, opens the port and
// sends the set-up bytes; channel receives the open channel. Returns
// PrinterReady.
bool OpenPrinter(int row, int& channel);
// Sends the bytes unchanged; false (and the channel failed for good) when
// they could not all go out. The screen reaches the terminal first, so
// that every printout shows its progress while a slow printer takes it.
bool PrinterSend(int channel, std::string_view bytes);
// False once any send on the channel has failed (and for a closed channel).
bool PrinterOk(int channel);
// Sends each screen row of the rectangle as one printer line.
void PrintScreenRows(int channel, int margin, int firstCol, int firstRow, int lastCol, int lastRow);
// Releases the channel, completing a line the printout left unfinished (the
// text printout sends its line without an end), so that the paper moves on
// and a file ends with a line end; 0 or an unknown channel is ignored.
void ClosePrinter(int channel);
// After a send failed: says on screen row `row` that the printout stopped,
// on which of its pages when it has more than one, waits for a key and
// gives the row, the cursor and the colours back as they were.
void ReportPrintoutStopped(int row, int page = 1, int pages = 1);

// The byte a screen cell is printed as.
char ScreenRowSubstitute(int code, bool ibmCharacterSet);
// A documentation line for a printer without the IBM character set (the
// caller sends the text unchanged to one that has it).
std::string DocLineSubstitute(std::string_view text);

// The printing layer's state and every layer's below it; open channels are
// closed.
void ResetPrintState();

}  // namespace wexa
