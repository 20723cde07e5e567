#include "editors/extend_db.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/screen_stack.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/cp437.h"
#include "core/glyphs.h"
#include "core/index_db.h"
#include "core/later_indices.h"
#include "core/picture.h"
#include "core/state.h"
#include "persist/config.h"
#include "persist/later_index_file.h"

namespace wexa {

namespace {

constexpr char kProbeName[] = "JUNK.T$T";
constexpr std::string_view kHeading = "EXTENDING THE DATABASE";
constexpr std::string_view kIntroEnd = "-1";
// A centred text this long still ends left of column 80, so the cursor stays on its row.
constexpr std::size_t kWidestMessage = 78;
constexpr int kRowOffset = 8;  // stored index i is on screen row 8 + i
constexpr int kNewValueColumn = 44;
constexpr int kMarkColumn = 51;
constexpr std::size_t kMaxEntryDigits = 5;
// The hint beside the box: right of the change marks (columns 51-58), below REVISED.
constexpr int kHintRow = 10;
constexpr int kHintColumn = 60;

// Ordinary key codes of the editing keys.
constexpr int kFillKey = 'P';  // fills in the published annual averages
constexpr int kFillKeyLower = 'p';
constexpr int kLaterFileKey = 'W';  // writes WEXA.IDX with those of the years after
constexpr int kLaterFileKeyLower = 'w';
constexpr int kNoteRow = 23;  // below the box and its limits

constexpr std::string_view kWriteFailed = " could not be written.  Press any key. ";
constexpr std::string_view kReadFailed = " could not be read.  Press any key. ";

struct IndexRow {
  int year = 0;
  std::int32_t fileValue = 0;
  std::int32_t newValue = 0;
  bool Revised() const { return newValue != fileValue; }
};

// The digits being keyed into the current row: a value in tenths.
struct Entry {
  std::string digits;
  bool fresh = true;        // still the stored value: the first key replaces it
  bool point = false;       // the last digit only holds the place of the tenths
  bool tenthKeyed = false;  // a tenths digit has been keyed after the point

  long long Value() const {
    long long v = 0;
    for (char d : digits) v = v * 10 + (d - '0');
    return v;
  }
};

struct Editor {
  std::array<IndexRow, StoredIndexCount> rows{};
  int current = 1;
  int previous = 1;
  Entry entry;
  bool finished = false;

  IndexRow& Row(int i) { return rows[static_cast<std::size_t>(i - 1)]; }
  const IndexRow& Row(int i) const { return rows[static_cast<std::size_t>(i - 1)]; }
};

// "File " + the path (ConfigPath unless named) + tail; a path too long for
// one row loses its start.
std::string FileMessage(std::string_view tail, const std::string& fullPath = gPaths.ConfigPath) {
  std::string path = Utf8ToCp437(fullPath);
  const std::size_t room = kWidestMessage - 5 - tail.size();
  if (path.size() > room) path = "..." + path.substr(path.size() - (room - 3));
  return "File " + path + std::string(tail);
}

// A question on row 25 with the cursor `back` columns left of its end.
bool AskOnLastRow(const std::string& text, int back, YesNoMode mode) {
  CenterText(kBottomRow, 0, text);
  Locate(kBottomRow, CursorColumn() - back, 1);
  Chirp();
  return YesNo(mode).Yes();
}

void ReportFileFailure(std::string_view tail, const std::string& path = gPaths.ConfigPath) {
  ClearRow(kBottomRow);
  SetColor(gColors.Highlight, gColors.Background);
  CenterText(kBottomRow, 0, FileMessage(tail, path));
  Chirp();
  GetKey();
}

// Writes a whole new file from the settings in memory; true when it worked.
bool RecreateConfig() {
  if (SaveConfig()) {
    gFlags.RedrawRequested = true;
    return true;
  }
  ReportFileFailure(kWriteFailed);
  return false;
}

// ---- Introduction and finding the file --------------------------------------

// A cleared screen under the title and the heading; the colours left normal.
void HeadingScreen(bool highlighted) {
  SetColor(gColors.NormalText, gColors.Background);
  ClearScreenUnderTitle();
  if (highlighted) SetColor(gColors.Highlight);
  CenterText(3, 0, kHeading);
  SetColor(gColors.NormalText, gColors.Background);
}

void IntroductionScreen() {
  HeadingScreen(true);
  CenterText(kBottomRow, 0, kTexts.NoticeLine);
  Locate(5, 1, 1);
  SetColor(gColors.Bright);
  int row = 5;
  for (const std::string& line : BuiltinLines(BuiltinFile::ExtendIntro)) {
    if (line == kIntroEnd) break;
    Locate(row++, 5);
    PrintText(line);
  }
  CenterText(row + 1, 0, "Press any key to continue. ");
  GetKey();
}

enum class Found { No, Yes, Created };

bool OfferToCreate() {
  if (!AskOnLastRow(FileMessage(" not found.  Create it?  (Y/n):  Y"), 1, YesNoMode::EnterYes)) return false;
  return RecreateConfig();
}

bool OfferRetry() {
  if (!AskOnLastRow("Unable to access the default drive.  Try again?  (Y/n):  Y", 1, YesNoMode::EnterYes)) {
    return false;
  }
  ClearRow(kBottomRow);
  Locate(kKeep, kKeep, 0);
  SetColor(gColors.Bright);
  CenterText(kBottomRow, 0, "Attempting to access the default drive.");
  return true;
}

Found FindConfigFile() {
  HeadingScreen(false);
  do {
    if (ConfigExists()) return Found::Yes;
    bool driveOk = true;
    TestDrive(driveOk);
    if (driveOk) return OfferToCreate() ? Found::Created : Found::No;
  } while (OfferRetry());
  return Found::No;
}

// The file's bytes when its length holds exactly the stored indices;
// otherwise the offer to re-create it, and nothing.
std::optional<std::vector<std::uint8_t>> ValidateConfigFile() {
  auto file = ReadConfigBytes();
  if (!file) {
    ReportFileFailure(kReadFailed);
    return std::nullopt;
  }
  const long count = StoredIndexCountOf(static_cast<long>(file->size()));
  if (count == StoredIndexCount) return file;
  SetColor(gColors.Highlight, gColors.Background);
  const bool yes = count == 0
                       ? AskOnLastRow(FileMessage(" is empty.  Re-create it?  (Y/n):  Y"), 1, YesNoMode::EnterYes)
                       : AskOnLastRow(FileMessage(" has been corrupted.  Re-create it?  (Y/N):  "), 1,
                                      YesNoMode::Strict);
  if (yes) RecreateConfig();
  return std::nullopt;
}

// ---- The editing screen -----------------------------------------------------

void LoadRows(Editor& ed, const std::vector<std::uint8_t>& file) {
  for (int i = 1; i <= StoredIndexCount; ++i) {
    IndexRow& row = ed.Row(i);
    row.year = LastDefaultYear + i - 1;
    row.fileValue = row.newValue = ElementAt(file, kConfigIndices, i - 1);
  }
}

// WEXA.IDX as the W key writes it: the published averages WEXA carries.
std::vector<std::uint8_t> PublishedLaterFile() {
  const builtin_data::EmbeddedFile file = builtin_data::Embedded(BuiltinFile::IndexFile);
  return {file.bytes, file.bytes + file.size};
}

// The years that file gives, as "2002-2025".
std::string PublishedLaterYears() {
  const std::vector<std::uint8_t> file = PublishedLaterFile();
  const std::vector<std::int32_t> tenths = ParseLaterIndices(std::string(file.begin(), file.end())).Tenths;
  const auto first = std::find_if(tenths.begin(), tenths.end(), [](std::int32_t t) { return t > 0; });
  return std::to_string(kFirstLaterYear + (first - tenths.begin())) + "-" +
         std::to_string(kFirstLaterYear + static_cast<int>(tenths.size()) - 1);
}

void DrawPublishedHint() {
  SetColor(gColors.NormalText, gColors.Background);
  int row = kHintRow;
  // A line's "&" stands for the years W writes; the other lines print as they are.
  const std::string years = PublishedLaterYears();
  for (const std::string& line : BuiltinLines(BuiltinFile::ExtendHint)) {
    Locate(row++, kHintColumn, 0);
    PrintUsing(line, {years});
  }
}

void DrawEditingScreen(const Editor& ed) {
  SetColor(gColors.Bright, gColors.Background);
  CenterText(5, 0, FileMessage(" contains the following:"));
  DrawBox(6, 25, 21, 53, BoxStyle::Single);
  Locate(7, 28, 0);
  PrintLine("YEAR   INDEX   NEW VALUE");
  Locate(8, 25);
  PrintText(kBoxLeftTee + std::string(27, kBoxHorizontal) + kBoxRightTee);
  for (int i = 1; i <= StoredIndexCount; ++i) {
    const IndexRow& row = ed.Row(i);
    Locate(i + kRowOffset, 28);
    SetColor(gColors.Highlight, gColors.Background);
    PrintUsing(kYearIndexPicture, {static_cast<double>(row.year), row.fileValue / 10.0});
    Locate(i + kRowOffset, kNewValueColumn);
    SetColor(gColors.Bright);
    PrintUsing(kIndexPicture, {row.newValue / 10.0});
  }
  Locate(22, 29);
  SetColor(gColors.NormalText);
  PrintLine("LIMITS: 1.0 to 9999.9");
  SetColor(gColors.NormalText, gColors.Background);
  CenterText(24, 0, "EDITING KEYS   <0>-<9>   <.>   <Backspace>");
  KeyHelp(KeyHelpLine::ExtendDatabase);
  DrawPublishedHint();
}

void LoadEntry(Editor& ed) {
  const long long value = ed.Row(ed.current).newValue;
  ed.entry = Entry{std::to_string(value < 0 ? -value : value)};
}

void ShowEntry(const Editor& ed) {
  SetColor(kReverseColors);
  Locate(ed.current + kRowOffset, kNewValueColumn);
  PrintUsing(kIndexPicture, {ed.entry.Value() / 10.0});
  Locate(ed.current + kRowOffset, kNewValueColumn + 5, 1);  // on the tenths digit
}

// A row's NEW VALUE, highlighted when it differs from the file.
void ShowNewValue(const Editor& ed, int i) {
  const IndexRow& row = ed.Row(i);
  SetColor(row.Revised() ? gColors.Highlight : gColors.Bright, gColors.Background);
  Locate(i + kRowOffset, kNewValueColumn, 0);
  PrintUsing(kIndexPicture, {row.newValue / 10.0});
}

// ---- Editing keys -----------------------------------------------------------

void KeyZero(Entry& e) {
  if (e.fresh) {
    e.digits.assign(1, '0');
    e.fresh = false;
  } else if (e.point) {
    e.tenthKeyed = true;  // the placeholder 0 stays as the tenths digit
  } else if (e.Value() > 0 && e.digits.size() < kMaxEntryDigits) {
    e.digits += '0';
  } else {
    Chirp();
  }
}

void KeyDigit(Entry& e, char digit) {
  if (e.fresh) {
    e.digits.assign(1, digit);
    e.fresh = false;
  } else if (e.point) {
    if (e.digits.empty()) e.digits.assign(1, '0');
    e.digits.back() = digit;
    e.tenthKeyed = true;
  } else if (e.Value() == 0) {
    e.digits.assign(1, digit);
  } else if (e.digits.size() < kMaxEntryDigits) {
    e.digits += digit;
  } else {
    Chirp();
  }
}

void KeyPoint(Entry& e) {
  if (e.fresh) {
    e.digits.assign(1, '0');
    e.fresh = false;
    e.point = true;
  } else if (e.digits.size() < kMaxEntryDigits && !e.tenthKeyed) {
    e.digits += '0';
    e.point = true;
  }
}

void KeyBackspace(Entry& e) {
  if (e.digits.empty()) return;
  e.digits.pop_back();
  e.fresh = false;
  e.tenthKeyed = false;
}

void KeyEnter(Editor& ed) {
  const long long value = ed.entry.Value();
  if (value == 0 || value >= kLeastAddedIndexTenths) {
    ed.Row(ed.current).newValue = static_cast<std::int32_t>(value);
    ++ed.current;
    return;
  }
  SetColor(gColors.Highlight, gColors.Background);
  Chirp();
  CenterText(23, 0, "Minimum non-zero index is 1.0.  Press any key. ");
  GetKey();
  ClearRow(23);
}

// Gives the last revised row back its file value and moves there.
void KeyTab(Editor& ed) {
  for (int i = StoredIndexCount; i >= 1; --i) {
    IndexRow& row = ed.Row(i);
    if (!row.Revised()) continue;
    row.newValue = row.fileValue;
    ed.current = i;
    return;
  }
}

// Every row takes its published annual average, as if keyed and accepted there.
void KeyPublished(Editor& ed) {
  const std::vector<long> published = BuiltinNumbers(BuiltinFile::PublishedIndices);
  for (int i = 1; i <= StoredIndexCount && i <= static_cast<int>(published.size()); ++i) {
    ed.Row(i).newValue = static_cast<std::int32_t>(published[static_cast<std::size_t>(i - 1)]);
    ShowNewValue(ed, i);
  }
  LoadEntry(ed);
}

// Writes WEXA.IDX with the published averages of the years after 2001, after
// a question; a file already there is replaced only after one that says so.
void KeyWriteLaterFile() {
  const std::string years = PublishedLaterYears();
  ClearRow(kBottomRow);
  SetColor(gColors.Highlight, gColors.Background);
  const bool yes =
      LaterIndexFileThere()
          ? AskOnLastRow("WEXA.IDX is there.  Replace it with the averages of " + years + "?  (Y/N):  ", 1,
                         YesNoMode::Strict)
          : AskOnLastRow("Write the averages of " + years + " into WEXA.IDX?  (Y/n):  Y", 1, YesNoMode::EnterYes);
  ClearRow(kBottomRow);
  if (yes) {
    if (WriteLaterIndexFile(PublishedLaterFile())) {
      // The main screen takes the new years when the editor has closed.
      gFlags.RedrawRequested = true;
      SetColor(gColors.Bright, gColors.Background);
      CenterText(kNoteRow, 0, "WEXA.IDX holds " + years + " now; they are in use once you leave.");
    } else {
      ReportFileFailure(kWriteFailed, gPaths.LaterIndexPath);
      ClearRow(kBottomRow);
    }
  }
  KeyHelp(KeyHelpLine::ExtendDatabase);
}

void OrdinaryKey(Editor& ed, int code) {
  Entry& e = ed.entry;
  switch (code) {
    case '0': KeyZero(e); break;
    case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
      KeyDigit(e, static_cast<char>(code));
      break;
    case '.': KeyPoint(e); break;
    case '+': case ',': case '-': break;
    case kCodeBackspace: KeyBackspace(e); break;
    case kCodeEnter: KeyEnter(ed); break;
    case kCodeTab: KeyTab(ed); break;
    case kCodeEsc: ed.finished = true; break;
    case kFillKey: case kFillKeyLower: KeyPublished(ed); break;
    case kLaterFileKey: case kLaterFileKeyLower: KeyWriteLaterFile(); break;
    default: Chirp(); break;
  }
  if (e.tenthKeyed) e.point = false;
}

void ExtendedKey(Editor& ed, int code) {
  switch (code) {
    case kScanDown: ++ed.current; break;
    case kScanUp: --ed.current; break;
    case kScanHome: ed.current = 1; break;
    case kScanEnd: ed.current = StoredIndexCount; break;
    case kScanPgUp: ed.current = ed.current == 1 ? StoredIndexCount : 1; break;
    case kScanPgDn: ed.current = ed.current == StoredIndexCount ? 1 : StoredIndexCount; break;
    case kScanDel: KeyBackspace(ed.entry); break;
    case kScanLeft: case kScanRight: break;
    default: Chirp(); break;
  }
}

void EditKeys(Editor& ed) {
  ed.current = 1;
  LoadEntry(ed);
  while (!ed.finished) {
    ed.previous = ed.current;
    ShowEntry(ed);
    const KeyPress key = GetKey();
    if (key.kind == KeyKind::Ordinary) {
      OrdinaryKey(ed, key.code);
    } else if (key.kind == KeyKind::Extended) {
      ExtendedKey(ed, key.code);
    } else {
      ed.finished = true;  // no keyboard: nothing more can be keyed
    }
    if (ed.current < 1) ed.current = StoredIndexCount;
    if (ed.current > StoredIndexCount) ed.current = 1;
    if (ed.current != ed.previous) {
      ShowNewValue(ed, ed.previous);  // a value keyed without Enter is dropped here
      LoadEntry(ed);
    }
  }
}

// ---- Finishing --------------------------------------------------------------

// Marks the revised rows; false when there are none.
bool MarkRevisions(const Editor& ed) {
  SetColor(gColors.Highlight);
  bool any = false;
  for (int i = 1; i <= StoredIndexCount; ++i) {
    if (!ed.Row(i).Revised()) continue;
    Locate(i + kRowOffset, kMarkColumn);
    PrintText(std::string(6, kBulletDot) + ' ' + kSquareRoot);
    any = true;
  }
  return any;
}

void SaveRevisions(const Editor& ed) {
  std::vector<std::int32_t> values;
  for (const IndexRow& row : ed.rows) values.push_back(row.newValue);
  if (WriteConfigBytes({ListField(kConfigIndices, values)})) {
    gFlags.RedrawRequested = true;
  } else {
    ReportFileFailure(kWriteFailed);
  }
}

void FinishEditing(const Editor& ed) {
  ShowNewValue(ed, ed.current);
  if (!MarkRevisions(ed)) return;
  Locate(7, 55);
  PrintLine("REVISED");
  Locate(8, 54);
  SetColor(gColors.Bright);
  PrintLine(std::string(9, kBoxHorizontal));
  ClearRow(kLowerMessageRow);
  KeyHelp(KeyHelpLine::Blank);
  SetColor(gColors.Highlight, gColors.Background);
  Chirp();
  CenterText(kBottomRow, 0, "  SAVE REVISIONS?  (Y/n):  Y  ");
  Locate(kBottomRow, CursorColumn() - 3, 1);  // on the Y
  if (YesNo(YesNoMode::EnterYes).Yes()) SaveRevisions(ed);
}

void EditIndices(const std::vector<std::uint8_t>& file) {
  Editor ed;
  LoadRows(ed, file);
  DrawEditingScreen(ed);
  EditKeys(ed);
  FinishEditing(ed);
}

}  // namespace

void TestDrive(bool& flag) {
  std::string name = gPaths.CurrentDirectory + kProbeName;
  // Made only where nothing holds the name, never through a link.
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) {
    name += ".XXXXXX";  // the user's own file keeps the name; probe beside it
    fd = ::mkstemp(name.data());
  }
  if (fd < 0) {
    flag = false;
    return;
  }
  struct stat made {};
  const bool known = ::fstat(fd, &made) == 0;
  if (::close(fd) != 0) flag = false;
  // Deleted only while the name still leads to the file made here.
  struct stat now {};
  if (known && ::lstat(name.c_str(), &now) == 0 && now.st_dev == made.st_dev && now.st_ino == made.st_ino) {
    if (::unlink(name.c_str()) != 0) flag = false;
  }
}

void ExtendDatabase() {
  ScreenStack(ScreenCommand::Save);
  IntroductionScreen();
  // A redraw already requested means the main screen is rebuilt first: no editing now.
  if (FindConfigFile() == Found::Yes && !gFlags.RedrawRequested) {
    if (const auto file = ValidateConfigFile()) EditIndices(*file);
  }
  ScreenStack(gFlags.RedrawRequested ? ScreenCommand::Forget : ScreenCommand::Restore);
}

}  // namespace wexa
