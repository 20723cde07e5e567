#include "calc/program.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "calc/cycle.h"
#include "calc/hot_keys.h"
#include "calc/latch.h"
#include "calc/layer_reset.h"
#include "calc/main_screen.h"
#include "calc/migration.h"
#include "console/console.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/compare.h"
#include "core/cp437.h"
#include "core/later_indices.h"
#include "core/state.h"
#include "doc/first_run.h"
#include "options/option_bits.h"
#include "persist/config.h"
#include "persist/later_index_file.h"

namespace wexa {

namespace {

constexpr std::size_t kWidestNotice = 80;
constexpr std::string_view kPressAnyKey = "  Press any key.";

// The argument words joined by spaces; "" when none holds any text.
std::string CommandLineText(const std::vector<std::string>& args) {
  std::string text;
  bool any = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += ' ';
    text += args[i];
    any = any || !args[i].empty();
  }
  return any ? text : std::string();
}

void CommandLineNotice(const std::string& commandText) {
  SetColor(kNoticeText, kPlainBackground);
  ClearScreen();
  // The command line comes from outside: it is shown in code page 437 and
  // cut to the width of the screen.
  std::string heading = "COMMAND " + Utf8ToCp437(commandText);
  if (heading.size() > 80) heading.resize(80);
  CenterText(8, 0, heading);
  SetColor(kPlainText);
  Locate(10, 1, 1);
  Chirp();
  // The notice's lines, then after the end marker the line that asks for a key.
  const std::vector<std::string> notice = BuiltinList(BuiltinFile::CmdlineNotice);
  int row = 10;
  for (const std::string& line : notice) {
    Locate(row++, 2);
    PrintText(line);
  }
  const auto& lines = BuiltinLines(BuiltinFile::CmdlineNotice);
  if (notice.size() + 1 < lines.size()) CenterText(row, -1, lines[notice.size() + 1]);
  GetKey();
  Locate(1, 1, 0);
  ClearScreen();
}

// False when the figures could not be written; the user has been told.
bool SaveFiguresOrSay() {
  if (SaveFigures()) return true;
  ReportConfigFault(kQuestionRow, "The figures could not be saved in WEXA.CFG.  Press any key.");
  return false;
}

// Why what holds the name cannot be read as the file.
std::string UnreadableReason(ConfigFinding found) {
  switch (found) {
    case ConfigFinding::Directory: return std::generic_category().message(EISDIR);
    case ConfigFinding::DanglingLink: return "Link to nowhere";
    case ConfigFinding::NotAFile: return "Not a regular file";
    default: return std::generic_category().message(ConfigReadError());
  }
}

// What the start tells of the file it found; "" when the file is sound or
// the start creates it. The reason is given when the row has room for it.
std::string StartNotice(ConfigFinding found) {
  if (found == ConfigFinding::None || found == ConfigFinding::Sound) return "";
  if (found == ConfigFinding::Damaged) {
    return "WEXA.CFG is damaged: Extend/revise database re-creates it." + std::string(kPressAnyKey);
  }
  const std::string tail = ": defaults in use." + std::string(kPressAnyKey);
  std::string text = "WEXA.CFG cannot be read (" + Utf8ToCp437(UnreadableReason(found)) + ")" + tail;
  if (text.size() > kWidestNotice) text = "WEXA.CFG cannot be read" + tail;
  return text;
}

// Told once, over the notice row of the first main screen, then the notice
// comes back.
void ShowStartNotice(const std::string& text) {
  ReportConfigFault(kBottomRow, text);
  SetColor(gColors.NormalText, gColors.Background);
  CenterText(kBottomRow, 0, kTexts.NoticeLine);
}

// The two questions of the quit prompt. With changed figures: Y saves them
// and quits, N quits without saving. Otherwise: Y quits, N goes back.
enum class QuitQuestion { SaveFigures, QuitForSure };

void AskQuitQuestion(QuitQuestion kind) {
  const bool saving = kind == QuitQuestion::SaveFigures;
  const Question question{saving ? "SAVE CURRENT FIGURES? (Y/n):  Y" : "Quit for sure? (Y/N): ", 0};
  do {
    question.Show(gColors.Highlight);
    if (saving) Locate(CursorRow(), CursorColumn() - 1);  // on the final "Y"
    ForcedChirp();
    const YesNoAnswer answer = YesNo(YesNoMode::Letters, kQuestionHotKeys);
    switch (answer.kind) {
      case YesNoKind::Yes:
        // A failed save is not a quit: the question comes back.
        if (!saving || SaveFiguresOrSay()) gFlags.QuitRequested = true;
        break;
      case YesNoKind::Letter:
        QuestionHotKey(answer.letter, question);
        break;
      case YesNoKind::No:
        // Quit without saving, or back to the main screen.
        if (saving) gFlags.QuitRequested = true;
        return;
    }
  } while (!gFlags.QuitRequested && !gFlags.RedrawRequested);
}

// The closing lines: the row of each and the pause after it.
struct ClosingLine {
  int Row;
  float PauseAfter;  // seconds
};
constexpr ClosingLine kClosingLines[] = {{3, 0.3f}, {5, 0.5f}, {7, 0.7f}, {9, 1.5f}};

}  // namespace

void QuitPrompt() {
  ClearRow(kQuestionRow);
  OfferQuestionHotKeys();
  gFlags.QuitRequested = false;
  // An amount of $0.00 can outlive a redraw; it is never offered for saving.
  const bool offerSave = gFlags.FiguresChanged && gFigures.BaseCents != 0;
  AskQuitQuestion(offerSave ? QuitQuestion::SaveFigures : QuitQuestion::QuitForSure);
}

void ExitScreen() {
  Locate(kKeep, kKeep, 0);
  SetColor(kEmphasis, gColors.Background);
  ClearScreen();
  const auto& lines = BuiltinLines(BuiltinFile::ExitLines);
  std::size_t next = 0;
  for (const ClosingLine& step : kClosingLines) {
    if (next < lines.size()) CenterText(step.Row, -1, lines[next++]);
    Pause(step.PauseAfter);
    if (step.Row == 3) SetColor(gColors.Highlight);
    if (step.Row == 5) SetColor(gColors.Bright);
  }
  SetColor(kPlainColors);
  ClearScreen();
}

int RunWexa(const std::vector<std::string>& args) {
  BuildFilePaths();
  const std::string commandText = CommandLineText(args);
  if (!commandText.empty()) CommandLineNotice(commandText);
  DisplaySetup();
  // Only a name that nothing holds makes a first run: whatever holds it is never replaced.
  const ConfigFinding found = FindConfig();
  if (found == ConfigFinding::None) MigrateLegacyData();
  if (gFlags.FirstRun) FirstRunNotice();

  std::string untold = StartNotice(found);
  bool laterUntold = true;
  do {
    gFlags.RedrawRequested = false;
    DrawMainScreen();
    if (!untold.empty()) ShowStartNotice(std::exchange(untold, ""));
    if (std::exchange(laterUntold, false) && !gLaterIndexFile.Fault.empty()) {
      ShowStartNotice(Utf8ToCp437(LaterIndexNotice(gLaterIndexFile.Fault, kPressAnyKey, kWidestNotice)));
    }
    gFlags.HotKeysEnabled = true;
    InteractiveCycle();
    if (gFlags.RedrawRequested) {
      gCycle.MonoBoxCleared = false;
    } else if (gFlags.QuitRequested) {
      QuitPrompt();
    }
    if (gFlags.RedrawRequested) gFlags.QuitRequested = false;
  } while (!gFlags.QuitRequested);

  ExitScreen();
  ClearScreen();
  Refresh();
  return 0;
}

void ClearCalcState() {
  gMainScreen = {};
  gLatch = {};
  gCycle = {};
}

void ResetRunState() { ClearCalcAndBeneath(); }

}  // namespace wexa
