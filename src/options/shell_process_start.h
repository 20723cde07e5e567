#pragma once
// The start-up texts that let EXIT end the user's shell, and where the shell
// finds them: an anonymous file it inherits and opens as /dev/fd/N, or for
// zsh, which reads files of a folder only, a private folder that goes away
// however WEXA ends.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace wexa {

// Waits for a child to end, through interruptions; its wait status, or -1.
int WaitForChild(pid_t pid);

// Where WEXA keeps what the user had in a variable it sets for the shell
// (WEXA_USER_<name>), for the start-up texts to put it back.
std::string UserCopyName(std::string_view name);

// Each text first closes `descriptors`, those the texts are read through,
// and puts back the variables WEXA set as the user had them.
// For ENV (sh, dash, ksh, mksh, bash as sh or in POSIX mode, zsh as sh or
// ksh): the file the shell would have read itself, then the alias.
std::string PosixStartText(const std::vector<int>& descriptors);
// For bash's --rcfile: the user's ~/.bashrc, then the alias.
std::string BashStartText(const std::vector<int>& descriptors);
// zsh's .zshenv: it tells the sweeper that the folder may go through
// `signal` and waits until it has gone, then the user's own .zshenv (zsh then
// reads the user's other files itself), then the alias.
std::string ZshStartText(const std::vector<int>& descriptors, int signal);
// fish takes the alias on its command line (--init-command).
inline constexpr const char* kFishStart = "alias EXIT=exit";

// A start-up text in an anonymous file (memfd), which the shell inherits.
class StartText {
 public:
  StartText() = default;
  ~StartText();
  StartText(const StartText&) = delete;
  StartText& operator=(const StartText&) = delete;

  // The file, empty; false when it cannot be made or opened by its name.
  bool Open();
  // False, and the file closed, when the text cannot be written.
  bool Write(std::string_view text);
  int Descriptor() const { return fd_; }  // -1: none
  std::string Path() const;               // "/dev/fd/N"

 private:
  int fd_ = -1;
};

// A private folder in TMPDIR holding zsh's .zshenv. Where others may
// rename what TMPDIR holds, its name can come to stand for another folder at
// any time, so WEXA uses it by name only to make it: zsh gets the folder WEXA
// opened (ZDOTDIR /dev/fd/N), and the folder goes through that descriptor
// and TMPDIR's, never to a folder that took its name. A sweeper process
// removes it when zsh has read it, when WEXA lets go of it, or when WEXA
// ends by any signal.
class ZshFolder {
 public:
  ZshFolder() = default;
  ~ZshFolder();
  ZshFolder(const ZshFolder&) = delete;
  ZshFolder& operator=(const ZshFolder&) = delete;

  // The folder, empty, and the descriptor zsh signals through; false (and
  // nothing left) when they cannot be made.
  bool Open();
  // False (and nothing left) when the file or its sweeper cannot be made,
  // or the folder cannot be reached by Path().
  bool Write(std::string_view zshenv);
  std::vector<int> Descriptors() const { return {dir_, signal_}; }  // -1: none
  int Signal() const { return signal_; }
  std::string Path() const;  // "/dev/fd/N"

 private:
  bool StartSweeper();
  void Close();
  int parent_ = -1;  // TMPDIR
  int dir_ = -1;     // the folder
  int signal_ = -1;  // zsh's end of the line to the sweeper
  int sweeperEnd_ = -1;
  int hold_ = -1;
  std::string name_;
  bool file_ = false;  // WEXA made the folder's .zshenv
  pid_t sweeper_ = 0;
};

}  // namespace wexa
