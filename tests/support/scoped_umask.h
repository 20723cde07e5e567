#pragma once
// The process's umask set for one test and put back however the test ends,
// so a failing assertion leaves the next test of the same process unchanged.
#include <sys/stat.h>

namespace wexa::test {

class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : before_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(before_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t before_;
};

}  // namespace wexa::test
