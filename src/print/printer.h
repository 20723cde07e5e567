#pragma once
// The printer channel: every printout asks for the printer, opens LPT1 or
// LPT2 and sends its bytes through here.
#include <string>
#include <string_view>

namespace wexa {

struct PrinterChannelState {
  bool PrinterReady = false;  // the last OpenPrinter opened the port and sent the set-up bytes
};
extern PrinterChannelState gPrinterChannel;

// "LPT2" when PrinterPort is 2, otherwise "LPT1".
std::string PrinterPortName();
// The upper-cased Emulation contains "IBM".
bool HasIbmCharacterSet();

// Asks on screen row `row` whether the printer is ready, opens the port and
// sends the set-up bytes; channel receives the open channel. Returns
// PrinterReady.
bool OpenPrinter(int row, int& channel);
// Sends the bytes unchanged; false (and the channel failed for good) when
// they could not all go out.
bool PrinterSend(int channel, std::string_view bytes);
// False once any send on the channel has failed.
bool PrinterOk(int channel);
// Sends each screen row of the rectangle as one printer line.
void PrintScreenRows(int channel, int margin, int firstCol, int firstRow, int lastCol, int lastRow);
// Releases the channel; 0 or an unknown channel is ignored.
void ClosePrinter(int channel);

// The printing layer's state and every layer's below it.
void ResetPrintState();

}  // namespace wexa
