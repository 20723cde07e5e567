/*
 * Copies the chosen mode's colours into gColors; NormalText and the field colours stay as they
 * were.
 */
#include "core/colors.h"

namespace wexa {

void SetDisplayMode(bool mono) {
  const ModeColors& colors = mono ? kMonoModeColors : kColorModeColors;
  gColors.MonoMode = mono;
  gColors.Highlight = colors.Highlight;
  gColors.Bright = colors.Bright;
  if (mono) gColors.Background = kMonoBackground;
}

}  // namespace wexa
