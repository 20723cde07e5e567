#pragma once

namespace wexa {

// The base amount field at (kBaseRow, kAmountFieldColumn), cents in and out.
void AmountField(int& cents, int year);

}  // namespace wexa
