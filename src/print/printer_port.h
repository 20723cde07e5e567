#pragma once
// The printer ports on the host: LPT1 and LPT2 are paths in the current
// directory (a plain file by default, or a link to a device, or a named pipe
// a spooler reads). This module alone holds the descriptors; it never
// blocks longer than a send's time limit and never dies of SIGPIPE.
#include <string>
#include <string_view>

namespace wexa {

// How long one send may wait for a stalled device or pipe.
inline constexpr double kPortSendSeconds = 10.0;

// Opens the port at path for appending, creating a plain file (mode 0644)
// when nothing is there; a link is followed only to a device or a named
// pipe. A descriptor, or -1 when the port cannot be used now: a directory,
// a named pipe without a reader, a link to nothing or into a file or a
// directory, the program's own terminal, a directory that cannot be written.
int OpenPort(const std::string& path);
// Writes every byte, completing partial writes, within `seconds` in all;
// true only when all of them went out.
bool SendToPort(int port, std::string_view bytes, double seconds);
// Releases the descriptor; -1 is ignored.
void ClosePort(int port);

}  // namespace wexa
