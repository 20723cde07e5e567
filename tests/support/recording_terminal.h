#pragma once
// The scripted terminal that also keeps every distinct screen the program
// presents (with its time), not only those at key waits.
#include <cstdint>
#include <vector>

#include "support/scripted_terminal.h"

namespace wexa::test {

class RecordingTerminal : public ScriptedTerminal {
 public:
  void Present(const std::uint8_t* screen, int row, int col, bool cursorVisible) override {
    ScriptedTerminal::Present(screen, row, col, cursorVisible);
    if (shown.empty() || shown.back().bytes != Current().bytes) shown.push_back(Current());
  }
  std::vector<Snapshot> shown;
};

}  // namespace wexa::test
