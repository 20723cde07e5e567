#include "print/printer.h"
#include "editors/line_editor.h"

#include "core/state.h"

namespace wexa {

PrinterChannelState gPrinterChannel;

std::string PrinterPortName() { return gPrinter.PrinterPort == 2 ? "LPT2" : "LPT1"; }

bool HasIbmCharacterSet() { return false; }

bool OpenPrinter(int, int& channel) {
  channel = 0;
  gPrinterChannel.PrinterReady = false;
  return false;
}

bool PrinterSend(int, std::string_view) { return false; }

bool PrinterOk(int) { return false; }

void PrintScreenRows(int, int, int, int, int, int) {}

void ClosePrinter(int) {}

void ResetPrintState() {
  ResetEditorsState();
  gPrinterChannel = {};
}

}  // namespace wexa
