#pragma once
// Every byte to a descriptor the caller opened, through short writes and
// interruptions.
#include <cstddef>

namespace wexa {

// False at the first write that takes nothing: a full disk, a file size
// limit (SIGXFSZ ignored), a closed pipe.
bool WriteAll(int fd, const void* data, std::size_t size);

}  // namespace wexa
