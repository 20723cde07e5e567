#pragma once

namespace wexa {

// The database extension editor: revises 1990 and appends 1991-2001 in the
// index block of WEXA.CFG, creating or re-creating the file
// first when it is missing or damaged. Sets RedrawRequested whenever the file
// was written.
void ExtendDatabase();

// Probes whether the current directory can be written by creating and
// deleting the file "JUNK.T$T". The caller sets flag to true; any failure sets
// it to false. A file already holding that name is never touched: the probe
// then uses a fresh name beside it.
void TestDrive(bool& flag);

}  // namespace wexa
