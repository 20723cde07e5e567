#pragma once
// Permissions stop nobody who runs as root. A test that needs a read-only file
// or directory to refuse a write runs its body under this guard: as root it
// hands the working directory to the unprivileged user and takes that user's
// identity until the guard ends; otherwise it changes nothing.
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>

namespace wexa::test {

class Unprivileged {
 public:
  explicit Unprivileged(const std::filesystem::path& dir) : wasRoot_(::geteuid() == 0) {
    if (!wasRoot_) return;
    active_ = ::chown(dir.c_str(), kNobody, kNobody) == 0 && ::setegid(kNobody) == 0 &&
              ::seteuid(kNobody) == 0;
  }
  ~Unprivileged() {
    if (!wasRoot_) return;
    (void)::seteuid(0);
    (void)::setegid(0);
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;

  // The guard holds: not root, or root's identity dropped.
  bool Holds() const { return !wasRoot_ || active_; }

 private:
  static constexpr uid_t kNobody = 65534;
  bool wasRoot_;
  bool active_ = false;
};

}  // namespace wexa::test
