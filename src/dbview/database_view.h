#pragma once

namespace wexa {

// The four pages of the index database with their events, shown and printed.
void DatabaseView();

}  // namespace wexa
