#include "persist/later_index_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "core/state.h"
#include "persist/config.h"

namespace wexa {

LaterIndexFileState gLaterIndexFile;

namespace {

LaterIndices CannotBeRead(int error) {
  return LaterIndexFileFault("cannot be read (" + std::generic_category().message(error) + ")");
}

// "is over 64 KB", from the limit itself.
std::string OverTheLimit() { return "is over " + std::to_string(kLaterIndexFileLimit / 1024) + " KB"; }

// Why nothing of what holds the name can be read as the file; "" when it can.
std::string NoFileToRead(const struct stat& name, const struct stat& target) {
  if (S_ISLNK(name.st_mode) && !S_ISREG(target.st_mode)) return "links to no regular file";
  if (S_ISDIR(target.st_mode)) return "is a directory";
  if (!S_ISREG(target.st_mode)) return "is not a regular file";
  if (static_cast<unsigned long long>(target.st_size) > kLaterIndexFileLimit) return OverTheLimit();
  return "";
}

LaterIndices ReadIt() {
  const std::string& path = gPaths.LaterIndexPath;
  struct stat name {};
  // Nothing found under the name (a path too long to look it up included) is no file.
  if (lstat(path.c_str(), &name) != 0) return {};
  struct stat target {};
  if (stat(path.c_str(), &target) != 0) {
    return S_ISLNK(name.st_mode) ? LaterIndexFileFault("links to no regular file") : CannotBeRead(errno);
  }
  if (const std::string why = NoFileToRead(name, target); !why.empty()) return LaterIndexFileFault(why);
  // No wait on a pipe put there since: only what is still a regular file is read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return CannotBeRead(errno);
  struct stat opened {};
  std::string why = fstat(fd, &opened) == 0 ? NoFileToRead(opened, opened) : "is not a regular file";
  std::string text;
  int error = 0;
  if (why.empty()) {
    // One byte past the limit tells a file that grew over it since.
    text.resize(kLaterIndexFileLimit + 1);
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = errno;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    if (got > kLaterIndexFileLimit) why = OverTheLimit();
  }
  close(fd);
  if (!why.empty()) return LaterIndexFileFault(why);
  if (error != 0) return CannotBeRead(error);
  return ParseLaterIndices(text);
}

}  // namespace

LaterIndices ReadLaterIndexFile() {
  LaterIndices read = ReadIt();
  gLaterIndexFile.Fault = read.Fault;
  return read;
}

bool LaterIndexFileThere() {
  struct stat st {};
  return lstat(gPaths.LaterIndexPath.c_str(), &st) == 0 || errno != ENOENT;
}

bool WriteLaterIndexFile(const std::vector<std::uint8_t>& bytes) {
  return WriteWholeFile(gPaths.LaterIndexPath, bytes, ConfigPermissions());
}

}  // namespace wexa
