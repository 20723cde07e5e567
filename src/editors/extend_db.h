#pragma once

namespace wexa {

// The database extension editor: revises 1990 and appends 1991-2001.
void ExtendDatabase();

}  // namespace wexa
