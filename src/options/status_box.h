#pragma once
// The STATUS box: the four display and sound settings at a glance.
#include <string>
#include <vector>

namespace wexa {

struct StatusBoxState {
  bool Shown = false;
  int Top = 0;
  int Left = 0;
  std::vector<std::string> ColorNames;  // read on the first draw
};
extern StatusBoxState gStatusBox;

void StatusBox(bool show);

}  // namespace wexa
