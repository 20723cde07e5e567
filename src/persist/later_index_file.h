#pragma once
// WEXA.IDX in the current directory, beside WEXA.CFG: read whenever the
// indices are loaded, written only whole and only by the database editor.
#include <cstdint>
#include <string>
#include <vector>

#include "core/later_indices.h"

namespace wexa {

struct LaterIndexFileState {
  // What kept the last reading's years out; "" when the file was sound or absent.
  std::string Fault;
};
extern LaterIndexFileState gLaterIndexFile;

// The years of the file at LaterIndexPath, or the fault that keeps every one
// of them out: no file, a directory, a link to anything but a regular file, a
// file over kLaterIndexFileLimit, one that cannot be read, or a bad line. No
// file at all gives no years and no fault. Sets gLaterIndexFile.Fault.
LaterIndices ReadLaterIndexFile();

// Anything holds the name: a file, a link, a directory.
bool LaterIndexFileThere();

// Creates or replaces the file whole with these bytes and WEXA.CFG's
// permission bits; false when it fails or a link, a directory or a device
// holds the name.
bool WriteLaterIndexFile(const std::vector<std::uint8_t>& bytes);

}  // namespace wexa
