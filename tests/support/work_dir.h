#pragma once
// A fresh, empty working directory for one test: made and entered on
// construction, left and removed on destruction.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace wexa::test {

using Bytes = std::vector<std::uint8_t>;

class WorkDir {
 public:
  explicit WorkDir(const std::string& tag) : previous_(std::filesystem::current_path()) {
    dir_ = std::filesystem::temp_directory_path() /
           ("wexa-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  ~WorkDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    // A test may have taken the write permission away.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  const std::filesystem::path& Path() const { return dir_; }
  std::filesystem::path File(const std::string& name) const { return dir_ / name; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
  void WriteFile(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(File(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // `name` made a named pipe, as a printer port a spooler reads; its reading
  // end, which never blocks, holding `pipeBytes` when given; -1 on failure.
  int PipeReader(const std::string& name = "LPT1", int pipeBytes = 0) const {
    if (::mkfifo(File(name).c_str(), 0644) != 0) return -1;
    const int fd = ::open(File(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && pipeBytes > 0 && ::fcntl(fd, F_SETPIPE_SZ, pipeBytes) != pipeBytes) {
      ::close(fd);
      return -1;
    }
    return fd;
  }
  Bytes ReadFile(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
  static inline int counter_ = 0;
};

}  // namespace wexa::test
