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

#include "core/colors.h"
#include "core/compare.h"
#include "core/index_db.h"
#include "core/state.h"
#include "core/write_all.h"
#include "persist/layer_reset.h"
#include "persist/option_byte.h"
#include "persist/later_index_file.h"

namespace wexa {

ConfigState gConfig;

namespace {

// Far beyond any sound file; a huge or endless file is never read whole.
constexpr std::size_t kMaxConfigRead = 64 * 1024;

}  // namespace

int StoredBackground(const std::vector<std::uint8_t>& file) {
  const int stored = NumberAt(file, kConfigBackground);
  gConfig.BackgroundDamaged = stored < kFirstBackground || stored > kLastBackground;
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

ConfigFinding FindConfig() {
  if (ConfigReadError() != 0) return ConfigFinding::Unreadable;
  struct stat st {};
  if (stat(gPaths.ConfigPath.c_str(), &st) != 0) {
    return ConfigAbsent() ? ConfigFinding::None : ConfigFinding::DanglingLink;
  }
  if (S_ISDIR(st.st_mode)) return ConfigFinding::Directory;
  if (!S_ISREG(st.st_mode)) return ConfigFinding::NotAFile;
  return StoredIndexCountOf(st.st_size) == StoredIndexCount ? ConfigFinding::Sound : ConfigFinding::Damaged;
}

namespace {

std::uint8_t ByteAt(const std::vector<std::uint8_t>& file, int position) {
  if (position < 1 || static_cast<std::size_t>(position) > file.size()) return 0;
  return file[static_cast<std::size_t>(position - 1)];
}

// `size` bytes from `position`, least significant first: of one byte its
// value, of more the signed number they make.
std::int32_t LittleEndianAt(const std::vector<std::uint8_t>& file, int position, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | ByteAt(file, position + i);
  if (size == 2) return static_cast<std::int16_t>(v);
  return static_cast<std::int32_t>(v);
}

// `size` bytes of value, least significant first; past its four, zeros.
std::vector<std::uint8_t> LittleEndianBytes(std::int32_t value, int size) {
  const auto v = static_cast<std::uint32_t>(value);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(size, 0)), 0);
  for (int i = 0; i < size && i < 4; ++i) {
    bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i) & 0xFF);
  }
  return bytes;
}

}  // namespace

int Int16At(const std::vector<std::uint8_t>& file, int position) { return LittleEndianAt(file, position, 2); }

std::int32_t Int32At(const std::vector<std::uint8_t>& file, int position) { return LittleEndianAt(file, position, 4); }

std::vector<std::uint8_t> Int16Bytes(int value) { return LittleEndianBytes(value, 2); }

std::vector<std::uint8_t> Int32Bytes(std::int32_t value) { return LittleEndianBytes(value, 4); }

std::int32_t NumberAt(const std::vector<std::uint8_t>& file, const ConfigField& field) {
  return LittleEndianAt(file, field.Position, field.Size);
}

std::int32_t ElementAt(const std::vector<std::uint8_t>& file, const ConfigField& list, int k) {
  const int size = NumberSize(list);
  return LittleEndianAt(file, list.Position + size * k, size);
}

std::vector<std::uint8_t> BytesAt(const std::vector<std::uint8_t>& file, const ConfigField& field) {
  std::vector<std::uint8_t> bytes;
  for (int p = field.Position; p < field.End(); ++p) bytes.push_back(ByteAt(file, p));
  return bytes;
}

std::string TextAt(const std::vector<std::uint8_t>& file, const ConfigField& field) {
  const std::vector<std::uint8_t> bytes = BytesAt(file, field);
  std::string text(bytes.begin(), bytes.end());
  text.erase(text.find_last_not_of('\0') + 1);  // npos + 1 == 0: all zeros give ""
  return text;
}

FieldBytes NumberField(const ConfigField& field, std::int32_t value) {
  return {field, LittleEndianBytes(value, field.Size)};
}

FieldBytes TextField(const ConfigField& field, std::string_view text) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(field.Size), 0);
  std::copy_n(text.begin(), std::min(text.size(), bytes.size()), bytes.begin());
  return {field, bytes};
}

FieldBytes ListField(const ConfigField& list, const std::vector<std::int32_t>& values) {
  const int size = NumberSize(list);
  std::vector<std::uint8_t> bytes;
  for (std::size_t k = 0; k < values.size() && static_cast<int>(bytes.size()) < list.Size; ++k) {
    const auto number = LittleEndianBytes(values[k], size);
    bytes.insert(bytes.end(), number.begin(), number.end());
  }
  bytes.resize(static_cast<std::size_t>(list.Size), 0);
  return {list, bytes};
}

void PutField(std::vector<std::uint8_t>& file, const FieldBytes& field) {
  PutBytes(file, field.Field.Position, field.Bytes);
}

void StampVersionTag(std::vector<std::uint8_t>& file) {
  const std::string_view tag = kTexts.VersionTag.substr(0, kConfigTag.Size);
  PutBytes(file, kConfigTag.Position, std::vector<std::uint8_t>(tag.begin(), tag.end()));
}

FieldBytes PortField(int port) { return NumberField(kConfigPort, '0' + PortNumber(port)); }

std::uint8_t ComposeOptionByte() {
  OptionBits bits;
  bits.Set(OptionBit::BestQuality, KindOf(gPrinter.Quality).LetterQuality);
  bits.Set(OptionBit::FormFeedAfter, gPrinter.FormFeedAfter);
  bits.Set(OptionBit::IncludeHeader, gPrinter.IncludeHeader);
  bits.Set(OptionBit::ColorMode, !gColors.MonoMode);
  bits.Set(OptionBit::ChirpOff, !gColors.ChirpOn);
  bits.Set(OptionBit::ThreePlaceRounding, gFigures.ThreePlaceRounding);
  return bits.byte;
}

std::vector<std::uint8_t> HeaderBytes(std::string_view header) { return TextField(kConfigHeader, header).Bytes; }

namespace {

// The figures as the whole file and the quit save write them.
std::vector<FieldBytes> FigureFields() {
  return {NumberField(kConfigBaseYear, gFigures.BaseYear), NumberField(kConfigCompareYear, gFigures.CompareYear),
          NumberField(kConfigBaseCents, gFigures.BaseCents)};
}

}  // namespace

std::vector<std::uint8_t> ComposeConfig() {
  std::vector<std::uint8_t> file(kConfigLength, 0);
  StampVersionTag(file);
  std::vector<FieldBytes> fields = {
      PortField(gPrinter.PrinterPort),
      NumberField(kConfigEmulation, KindOf(gPrinter.Emulation).Letter),
      NumberField(kConfigOptions, ComposeOptionByte()),
      NumberField(kConfigBackground, gColors.MonoMode ? kDefaultBackground : gColors.Background),
      TextField(kConfigHeader, gPrinter.Header),
      // A re-created file keeps the 1990 index only; appended years are not carried over.
      ListField(kConfigIndices, {IndexTenths(LastDefaultYear)}),
      NumberField(kConfigVersion, kTexts.VersionNumber),
  };
  for (const FieldBytes& field : FigureFields()) fields.push_back(field);
  for (const FieldBytes& field : fields) PutField(file, field);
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
  gConfig.Unread = false;  // the file now holds the settings in memory
  return true;
}

bool WriteWholeConfig(const std::vector<std::uint8_t>& bytes) {
  // Never renamed over a file whose settings were never read.
  struct stat old {};
  if (gConfig.Unread && lstat(gPaths.ConfigPath.c_str(), &old) == 0) return false;
  return WriteWholeFile(gPaths.ConfigPath, bytes);
}

std::optional<unsigned> ConfigPermissions() {
  struct stat st {};
  if (stat(gPaths.ConfigPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<unsigned>(st.st_mode & kPermissionBits);
}

bool SaveConfig() { return WriteWholeConfig(ComposeConfig()); }

bool WriteConfigBytes(const std::vector<FieldBytes>& fields) {
  for (const FieldBytes& field : fields) {
    if (field.Bytes.size() != static_cast<std::size_t>(field.Field.Size)) return false;
  }
  // A file whose settings were never read keeps them.
  if (gConfig.Unread) return false;
  // Never through a link, never created, and no wait on a FIFO planted there;
  // opened for reading too, so a file WEXA cannot read is never written.
  const int fd = open(gPaths.ConfigPath.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  for (const FieldBytes& field : fields) {
    const off_t at = field.Field.Position - 1;
    ok = ok && lseek(fd, at, SEEK_SET) == at && WriteAll(fd, field.Bytes.data(), field.Bytes.size());
  }
  ok = close(fd) == 0 && ok;
  return ok;
}

bool WriteConfigBytes(int position, const std::vector<std::uint8_t>& bytes) {
  if (position < 1) return false;
  const ConfigField span{"bytes", position, static_cast<int>(bytes.size()), FieldType::Bytes};
  return WriteConfigBytes(std::vector<FieldBytes>{{span, bytes}});
}

std::vector<std::int32_t> StoredIndices(const std::vector<std::uint8_t>& file) {
  // A short file still leaves 1990, a long one gives no years past 2001.
  const long count = std::clamp<long>(StoredIndexCountOf(static_cast<long>(file.size())), 0, StoredIndexCount);
  std::vector<std::int32_t> stored;
  for (int k = 0; k < count; ++k) stored.push_back(ElementAt(file, kConfigIndices, k));
  return stored;
}

void ReloadIndexTable() {
  // Nothing past the standard length is ever read, however long the file.
  const auto file = ReadFileBytes(gPaths.ConfigPath, kConfigLength);
  LoadIndexTable(file ? StoredIndices(*file) : std::vector<std::int32_t>{}, ReadLaterIndexFile().Tenths);
}

void ReadPrinterSettings(const std::vector<std::uint8_t>& file) {
  if (gPrinter.PrinterPort == 0) {
    const std::int32_t port = NumberAt(file, kConfigPort);
    gPrinter.PrinterPort = port >= '0' && port <= '9' ? port - '0' : 0;
  }
  if (!gPrinter.Emulation) gPrinter.Emulation = EmulationFromLetter(NumberAt(file, kConfigEmulation));
  if (!gPrinter.Quality) {
    const OptionBits bits{static_cast<std::uint8_t>(NumberAt(file, kConfigOptions))};
    gPrinter.Quality = QualityFromLetterQuality(bits.Has(OptionBit::BestQuality));
    gPrinter.FormFeedAfter = bits.Has(OptionBit::FormFeedAfter);
    gPrinter.IncludeHeader = bits.Has(OptionBit::IncludeHeader);
  }
}

bool ReadConfiguration() {
  const auto read = ReadConfigBytes();
  if (!read) {
    if (ConfigExists()) gConfig.Unread = true;
    return false;
  }
  gConfig.Unread = false;
  const std::vector<std::uint8_t>& file = *read;
  ReadPrinterSettings(file);

  const OptionBits bits{static_cast<std::uint8_t>(NumberAt(file, kConfigOptions))};
  if (gColors.HardwareMono) {
    gColors.MonoMode = true;
  } else if (bits.Has(OptionBit::ColorMode)) {
    SetDisplayMode(false);
    gColors.Background = StoredBackground(file);
    gColors.SavedBackground = gColors.Background;
  } else {
    SetDisplayMode(true);
  }
  gColors.ChirpOn = !bits.Has(OptionBit::ChirpOff);
  gFigures.ThreePlaceRounding = bits.Has(OptionBit::ThreePlaceRounding);

  // Kept as read, even outside the table: an unchanged quit then leaves the file as it was.
  gFigures.BaseYear = gFigures.LoadedBaseYear = NumberAt(file, kConfigBaseYear);
  gFigures.CompareYear = gFigures.LoadedCompareYear = NumberAt(file, kConfigCompareYear);
  gFigures.BaseCents = gFigures.LoadedCents = NumberAt(file, kConfigBaseCents);
  gPrinter.Header = TextAt(file, kConfigHeader);

  LoadIndexTable(StoredIndices(file), ReadLaterIndexFile().Tenths);
  gConfig.Loaded = true;
  return true;
}

void UseStartDefaults() {
  UseDefaultFigures(gIndexDb.LastDataYear);
  gPrinter.Header = kTexts.Title;
  gColors.ChirpOn = true;
}

void ApplyConfigDefaults() {
  UseStartDefaults();
  gPrinter.PrinterPort = 1;
  gPrinter.Emulation = PrinterEmulation::None;
  gPrinter.Quality = PrintQuality::Draft;
  gPrinter.FormFeedAfter = false;
  gPrinter.IncludeHeader = false;
  gFigures.ThreePlaceRounding = false;
}

bool SaveFigures() {
  if (!ConfigExists()) return SaveConfig();
  std::vector<FieldBytes> fields = FigureFields();
  const bool backgroundUnchosen = gConfig.BackgroundDamaged && gColors.Background == ColorScheme{}.Background;
  if (!gColors.MonoMode && !backgroundUnchosen) fields.push_back(NumberField(kConfigBackground, gColors.Background));
  return WriteConfigBytes(fields);
}

void ClearPersistState() {
  gConfig = {};
  gLaterIndexFile = {};
}

void ResetPersistState() { ClearPersistAndBeneath(); }

}  // namespace wexa
