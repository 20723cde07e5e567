#include "persist/config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/ascii.h"
#include "core/colors.h"
#include "core/compare.h"
#include "core/index_db.h"
#include "core/run_state.h"
#include "core/state.h"
#include "core/write_all.h"
#include "persist/later_index_file.h"

namespace wexa {

ConfigState gConfig;

namespace {

// The backgrounds a colour screen can have.
constexpr int kLowestBackground = 0;
constexpr int kHighestBackground = 6;
// Far beyond any sound file; a huge or endless file is never read whole.
constexpr std::size_t kMaxConfigRead = 64 * 1024;

}  // namespace

int StoredBackground(const std::vector<std::uint8_t>& file) {
  const int stored = Int16At(file, 21);
  gConfig.BackgroundDamaged = stored < kLowestBackground || stored > kHighestBackground;
  return gConfig.BackgroundDamaged ? ColorScheme{}.Background : stored;
}

void PutBytes(std::vector<std::uint8_t>& file, int position, const std::vector<std::uint8_t>& bytes) {
  if (position < 1) return;
  const auto at = static_cast<std::size_t>(position - 1);
  if (file.size() < at + bytes.size()) file.resize(at + bytes.size(), 0);
  std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  if (!IsRegularFile(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(maxBytes);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

bool ConfigExists() { return IsRegularFile(gPaths.ConfigPath); }

bool ConfigAbsent() {
  struct stat st {};
  return lstat(gPaths.ConfigPath.c_str(), &st) != 0 && errno == ENOENT;
}

int ConfigReadError() {
  struct stat st {};
  if (stat(gPaths.ConfigPath.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (!S_ISREG(st.st_mode)) return 0;  // no file: the name is only taken
  const int fd = open(gPaths.ConfigPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  std::uint8_t first = 0;
  const int error = read(fd, &first, 1) < 0 ? errno : 0;
  close(fd);
  return error;
}

std::optional<std::vector<std::uint8_t>> ReadConfigBytes() { return ReadFileBytes(gPaths.ConfigPath, kMaxConfigRead); }

std::uint8_t ByteAt(const std::vector<std::uint8_t>& file, int position) {
  if (position < 1 || static_cast<std::size_t>(position) > file.size()) return 0;
  return file[static_cast<std::size_t>(position - 1)];
}

int Int16At(const std::vector<std::uint8_t>& file, int position) {
  const auto v = static_cast<std::uint16_t>(ByteAt(file, position) | ByteAt(file, position + 1) << 8);
  return static_cast<std::int16_t>(v);
}

std::int32_t Int32At(const std::vector<std::uint8_t>& file, int position) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | ByteAt(file, position + i);
  return static_cast<std::int32_t>(v);
}

std::vector<std::uint8_t> Int16Bytes(int value) {
  const auto v = static_cast<std::uint16_t>(value);
  return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
}

std::vector<std::uint8_t> Int32Bytes(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8 & 0xFF),
          static_cast<std::uint8_t>(v >> 16 & 0xFF), static_cast<std::uint8_t>(v >> 24)};
}

std::uint8_t ComposeOptionByte() {
  int bits = 0;
  if (!UpperContains(gPrinter.Quality, "DRAFT")) bits += 1;
  if (gPrinter.FormFeedAfter) bits += 2;
  if (gPrinter.IncludeHeader) bits += 4;
  if (!gColors.MonoMode) bits += 8;
  if (!gColors.ChirpOn) bits += 16;
  if (gFigures.ThreePlaceRounding) bits += 32;
  return static_cast<std::uint8_t>(bits);
}

std::vector<std::uint8_t> HeaderBytes(std::string_view header) {
  std::vector<std::uint8_t> bytes(kHeaderLength, 0);
  const std::size_t n = std::min(header.size(), bytes.size());
  std::copy_n(header.begin(), n, bytes.begin());
  return bytes;
}

std::vector<std::uint8_t> ComposeConfig() {
  std::vector<std::uint8_t> file(kConfigLength, 0);
  std::copy_n(kTexts.VersionTag.begin(), std::min<std::size_t>(kTexts.VersionTag.size(), 16), file.begin());
  file[16] = gPrinter.PrinterPort == 2 ? '2' : '1';
  if (UpperContains(gPrinter.Emulation, "IBM")) {
    file[17] = 'I';
  } else if (UpperContains(gPrinter.Emulation, "NONE")) {
    file[17] = 'G';
  } else {
    file[17] = 'E';
  }
  file[18] = ComposeOptionByte();
  PutBytes(file, 21, Int16Bytes(gColors.MonoMode ? 1 : gColors.Background));
  PutBytes(file, 23, Int16Bytes(gFigures.BaseYear));
  PutBytes(file, 25, Int16Bytes(gFigures.CompareYear));
  PutBytes(file, 27, Int32Bytes(gFigures.BaseCents));
  PutBytes(file, kHeaderPosition, HeaderBytes(gPrinter.Header));
  // A re-created file keeps the 1990 index only; appended years are not carried over.
  PutBytes(file, kIndexPosition, Int32Bytes(IndexTenths(LastDefaultYear)));
  PutBytes(file, 155, Int16Bytes(kTexts.VersionNumber));
  return file;
}

namespace {

// Read, write and execute for owner, group and others; never the set-id bits.
constexpr mode_t kPermissionBits = 0777;

// The mode a new file gets from the user's umask (read and put back at once).
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The new file under a fresh name of its own beside the old one: created
// exclusively (never through a link planted there), given `mode`, written
// and flushed to the disk. "" when any step fails.
std::string WriteAsideFile(const std::string& path, const std::vector<std::uint8_t>& bytes, mode_t mode) {
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return "";
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (!ok) {
    unlink(temp.c_str());
    return "";
  }
  return temp;
}

// The rename is on the disk once the directory is.
void SyncDirectoryOf(const std::string& path) {
  const std::string dir = std::filesystem::path(path).parent_path().string();
  const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                    std::optional<unsigned> permissions) {
  struct stat old {};
  const bool replacing = lstat(path.c_str(), &old) == 0;
  // Never renamed over a link, a directory or a device that holds the name.
  if (replacing && !S_ISREG(old.st_mode)) return false;
  // The user's choice of who may read the file outlives its re-creation.
  const mode_t mode = permissions ? static_cast<mode_t>(*permissions) & kPermissionBits
                      : replacing ? old.st_mode & kPermissionBits
                                  : NewFileMode();
  // Written aside and renamed, so a failed write leaves no half file behind.
  const std::string temp = WriteAsideFile(path, bytes, mode);
  if (temp.empty()) return false;
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  SyncDirectoryOf(path);
  return true;
}

bool WriteWholeConfig(const std::vector<std::uint8_t>& bytes) { return WriteWholeFile(gPaths.ConfigPath, bytes); }

std::optional<unsigned> ConfigPermissions() {
  struct stat st {};
  if (stat(gPaths.ConfigPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<unsigned>(st.st_mode & kPermissionBits);
}

bool SaveConfig() { return WriteWholeConfig(ComposeConfig()); }

bool WriteConfigBytes(int position, const std::vector<std::uint8_t>& bytes) {
  if (position < 1) return false;
  // Never through a link, never created, and no wait on a FIFO planted there.
  const int fd = open(gPaths.ConfigPath.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && lseek(fd, position - 1, SEEK_SET) == position - 1 &&
            WriteAll(fd, bytes.data(), bytes.size());
  ok = close(fd) == 0 && ok;
  return ok;
}

std::vector<std::int32_t> StoredIndices(const std::vector<std::uint8_t>& file) {
  // A short file still leaves 1990, a long one gives no years past 2001.
  const std::size_t first = kIndexPosition - 1;
  std::size_t count = 0;
  if (file.size() >= first + 4 + kVersionLength) count = (file.size() - first - kVersionLength) / 4;
  count = std::min<std::size_t>(count, StoredIndexCount);
  std::vector<std::int32_t> stored;
  for (std::size_t k = 0; k < count; ++k) stored.push_back(Int32At(file, kIndexPosition + 4 * static_cast<int>(k)));
  return stored;
}

void ReloadIndexTable() {
  // Nothing past the standard length is ever read, however long the file.
  const auto file = ReadFileBytes(gPaths.ConfigPath, kConfigLength);
  LoadIndexTable(file ? StoredIndices(*file) : std::vector<std::int32_t>{}, ReadLaterIndexFile().Tenths);
}

void ReadPrinterSettings(const std::vector<std::uint8_t>& file) {
  if (gPrinter.PrinterPort == 0) {
    const std::uint8_t port = ByteAt(file, 17);
    gPrinter.PrinterPort = port >= '0' && port <= '9' ? port - '0' : 0;
  }
  if (gPrinter.Emulation.empty()) {
    const std::uint8_t emulation = ByteAt(file, 18);
    gPrinter.Emulation = emulation == 'I'   ? "IBM Proprinter"
                         : emulation == 'E' ? "Epson dot-matrix"
                                            : "None";
  }
  if (gPrinter.Quality.empty()) {
    const std::uint8_t bits = ByteAt(file, 19);
    gPrinter.Quality = bits & 1 ? "Best" : "Draft";
    gPrinter.FormFeedAfter = bits & 2;
    gPrinter.IncludeHeader = bits & 4;
  }
}

bool ReadConfiguration() {
  const auto read = ReadConfigBytes();
  if (!read) return false;
  const std::vector<std::uint8_t>& file = *read;
  ReadPrinterSettings(file);

  const std::uint8_t bits = ByteAt(file, 19);
  gColors.MonoMode = true;
  if (!gColors.HardwareMono) {
    if (bits & 8) {
      gColors.Bright = 11;
      gColors.Highlight = 14;
      gColors.Background = StoredBackground(file);
      gColors.SavedBackground = gColors.Background;
      gColors.MonoMode = false;
    } else {
      gColors.Bright = 7;
      gColors.Highlight = 15;
      gColors.Background = 0;
    }
  }
  gColors.ChirpOn = !(bits & 16);
  gFigures.ThreePlaceRounding = bits & 32;

  // Kept as read, even outside the table: an unchanged quit then leaves the file as it was.
  gFigures.BaseYear = gFigures.LoadedBaseYear = Int16At(file, 23);
  gFigures.CompareYear = gFigures.LoadedCompareYear = Int16At(file, 25);
  gFigures.BaseCents = gFigures.LoadedCents = Int32At(file, 27);

  std::string header;
  for (int p = kHeaderPosition; p < kHeaderPosition + kHeaderLength; ++p) {
    header.push_back(static_cast<char>(ByteAt(file, p)));
  }
  header.erase(header.find_last_not_of('\0') + 1);  // npos + 1 == 0: all zeros give ""
  gPrinter.Header = header;

  LoadIndexTable(StoredIndices(file), ReadLaterIndexFile().Tenths);
  gConfig.Loaded = true;
  return true;
}

void ApplyConfigDefaults() {
  gFigures.BaseYear = gIndexDb.LastDataYear - 50;
  gFigures.CompareYear = gIndexDb.LastDataYear;
  gFigures.BaseCents = 10000;
  gPrinter.PrinterPort = 1;
  gPrinter.Emulation = "None";
  gPrinter.Quality = "Draft";
  gPrinter.Header = kTexts.Title;
  gPrinter.FormFeedAfter = false;
  gPrinter.IncludeHeader = false;
  gFigures.ThreePlaceRounding = false;
  gColors.ChirpOn = true;
}

bool SaveFigures() {
  if (!ConfigExists()) return SaveConfig();
  std::vector<std::uint8_t> bytes;
  int position = 23;
  const bool backgroundUnchosen = gConfig.BackgroundDamaged && gColors.Background == ColorScheme{}.Background;
  if (!gColors.MonoMode && !backgroundUnchosen) {
    bytes = Int16Bytes(gColors.Background);
    position = 21;
  }
  for (const auto& field : {Int16Bytes(gFigures.BaseYear), Int16Bytes(gFigures.CompareYear),
                            Int32Bytes(gFigures.BaseCents)}) {
    bytes.insert(bytes.end(), field.begin(), field.end());
  }
  return WriteConfigBytes(position, bytes);
}

void ClearPersistState() {
  gConfig = {};
  gLaterIndexFile = {};
}

void ResetPersistState() { ResetLayers<Layer::Persist>(); }

}  // namespace wexa
