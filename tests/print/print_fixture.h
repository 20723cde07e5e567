#pragma once
// A fresh printing layer in an empty directory of the test's own, with the
// scripted terminal attached; printer ports are the files there.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/console.h"
#include "core/state.h"
#include "print/printer.h"
#include "support/same_stream.h"
#include "support/scripted_terminal.h"
#include "support/work_dir.h"

namespace wexa::test {

class PrintTest : public ::testing::Test, protected WorkDir {
 protected:
  PrintTest() : WorkDir("print") {}
  void SetUp() override {
    ResetPrintState();
    BuildFilePaths();
    AttachTerminal(&term);
    gPrinterChannel.SendSeconds = 0.3;  // a stalled port fails fast
  }
  void TearDown() override { ResetPrintState(); }

  static void SetPrinter(PrinterEmulation emulation, PrintQuality quality, int port = 1) {
    gPrinter.Emulation = emulation;
    gPrinter.Quality = quality;
    gPrinter.PrinterPort = port;
  }

  // Row r of the model's screen, as code page 437 bytes.
  static std::string ScreenRow(int r) {
    std::string text;
    for (int c = 1; c <= 80; ++c) text.push_back(static_cast<char>(CharAt(r, c)));
    return text;
  }

  ScriptedTerminal term;
};

// How many descriptors the process holds.
inline int OpenDescriptors() {
  int count = 0;
  if (DIR* dir = ::opendir("/proc/self/fd")) {
    while (::readdir(dir)) ++count;
    ::closedir(dir);
  }
  return count;
}

}  // namespace wexa::test
