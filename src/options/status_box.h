#pragma once
// The STATUS box: the four display and sound settings at a glance.

namespace wexa {

struct StatusBoxState {
  bool Shown = false;
  int Top = 0;
  int Left = 0;
};
extern StatusBoxState gStatusBox;

void StatusBox(bool show);

}  // namespace wexa
