#pragma once

namespace wexa {

// The base amount field at (5, 32), cents in and out.
void AmountField(int& cents, int year);

}  // namespace wexa
