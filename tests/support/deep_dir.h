#pragma once
// A directory so deep below the current one that its full path is longer
// than the system takes (PATH_MAX): made and entered level by level, since
// no single call can name it whole, and left and removed the same way.
#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace wexa::test {

class DeepDir {
 public:
  DeepDir() {
    while (std::filesystem::current_path().string().size() <= PATH_MAX) {
      if (!std::filesystem::create_directory(kLevel) || ::chdir(kLevel) != 0) return;
      ++depth_;
    }
  }
  ~DeepDir() {
    for (; depth_ > 0; --depth_) {
      std::error_code ec;
      // Names relative to the level, so each stays short.
      for (const auto& entry : std::filesystem::directory_iterator(".", ec)) {
        std::filesystem::remove_all(entry.path().filename(), ec);
      }
      if (::chdir("..") != 0) return;
      std::filesystem::remove(kLevel, ec);
    }
  }
  DeepDir(const DeepDir&) = delete;
  DeepDir& operator=(const DeepDir&) = delete;

  // The current directory is the deep one.
  bool Entered() const { return std::filesystem::current_path().string().size() > PATH_MAX; }

 private:
  static constexpr const char* kLevel =
      "level-of-a-path-longer-than-the-system-takes-level-of-a-path-longer-than-the-system-takes-"
      "level-of-a-path-longer-than-the-system-takes-level-of-a-path-longer-than-the-system-takes";
  int depth_ = 0;
};

}  // namespace wexa::test
