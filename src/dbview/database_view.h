#pragma once

namespace wexa {

// The four pages of the index database with their events, shown and printed.
void DatabaseView();

// This subsystem's state and every layer's below it.
void ResetDbviewState();

}  // namespace wexa
