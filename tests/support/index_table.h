#pragma once
// The index database as a test wants it, its four fields agreeing.
#include <cstdint>
#include <vector>

namespace wexa::test {

// The table 1749 to lastYear (1990 or later): the built-in indices to 1990,
// then `stored` for 1990, 1991, ... as WEXA.CFG orders them (none: 1990
// keeps its built-in index), 0 for the years after them. The last year with
// data is the last one with an index above 0, 1990 at the least, in figures
// and as the text the prompts show.
void SetIndexTable(int lastYear, const std::vector<std::int32_t>& stored = {});

}  // namespace wexa::test
