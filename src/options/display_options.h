#pragma once
// The dialogs of the second options menu: chirp, rounding, colour mode and
// background.

namespace wexa {

void ChirpOption();
void RoundingOption();
void MonoColorOption();
void BackgroundColorOption();

}  // namespace wexa
