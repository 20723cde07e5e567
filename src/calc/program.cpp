#include "calc/program.h"
#include "calc/latch.h"

#include <string>
#include <system_error>
#include <utility>

#include "calc/cycle.h"
#include "calc/main_screen.h"
#include "calc/migration.h"
#include "console/console.h"
#include "console/widgets.h"
#include "core/builtin.h"
#include "core/compare.h"
#include "core/cp437.h"
#include "core/later_indices.h"
#include "core/run_state.h"
#include "core/state.h"
#include "doc/first_run.h"
#include "options/option_bits.h"
#include "options/options_menu.h"
#include "persist/config.h"
#include "persist/later_index_file.h"
#include "print/current_figures.h"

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
  SetColor(14, 0);
  ClearScreen();
  // The command line comes from outside: it is shown in code page 437 and
  // cut to the width of the screen.
  std::string heading = "COMMAND " + Utf8ToCp437(commandText);
  if (heading.size() > 80) heading.resize(80);
  CenterText(8, 0, heading);
  SetColor(7);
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

void ShowQuestion(const std::string& text, int foreground) {
  SetColor(foreground, gColors.Background);
  CenterText(kQuestionRow, 0, text);
}

void PrintFromQuestion(const std::string& text) {
  ShowQuestion(text, gColors.NormalText);
  PrintCurrentFigures();
}

// False when the figures could not be written; the user has been told.
bool SaveFiguresOrSay() {
  if (SaveFigures()) return true;
  ReportConfigFault(kQuestionRow, "The figures could not be saved in WEXA.CFG.  Press any key.");
  return false;
}

// A fault of a file told once, over the notice row of the first main
// screen; then the notice comes back.
void StartUpNotice(const std::string& text) {
  ReportConfigFault(kBottomRow, text);
  SetColor(gColors.NormalText, gColors.Background);
  CenterText(kBottomRow, 0, kTexts.NoticeLine);
}

// The system's reason is given when the row has room for it.
void UnreadableNotice(int error) {
  const std::string reason = Utf8ToCp437(std::generic_category().message(error));
  const std::string tail = ": defaults in use.  Press any key.";
  std::string text = "WEXA.CFG cannot be read (" + reason + ")" + tail;
  if (text.size() > kWidestNotice) text = "WEXA.CFG cannot be read" + tail;
  StartUpNotice(text);
}

// The two questions of the quit prompt. With changed figures: Y saves them
// and quits, N quits without saving. Otherwise: Y quits, N goes back.
enum class QuitQuestion { SaveFigures, QuitForSure };

void AskQuitQuestion(QuitQuestion question) {
  const bool saving = question == QuitQuestion::SaveFigures;
  const std::string text = saving ? "SAVE CURRENT FIGURES? (Y/n):  Y" : "Quit for sure? (Y/N): ";
  do {
    ShowQuestion(text, gColors.Highlight);
    if (saving) Locate(CursorRow(), CursorColumn() - 1);  // on the final "Y"
    std::string letters = "OP";
    ForcedChirp();
    const bool yes = YesNo(YesNoMode::Letters, letters);
    if (yes) {
      // A failed save is not a quit: the question comes back.
      if (!saving || SaveFiguresOrSay()) gFlags.QuitRequested = true;
    } else if (letters == "O") {
      OptionsMenu();
    } else if (letters == "P") {
      PrintFromQuestion(text);
    } else {
      // N: quit without saving, or back to the main screen.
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
  KeyHelp(KeyHelpLine::Again);
  gFlags.QuitRequested = false;
  // An amount of $0.00 can outlive a redraw; it is never offered for saving.
  const bool offerSave = gFlags.FiguresChanged && gFigures.BaseCents != 0;
  AskQuitQuestion(offerSave ? QuitQuestion::SaveFigures : QuitQuestion::QuitForSure);
}

void ExitScreen() {
  Locate(kKeep, kKeep, 0);
  SetColor(15, gColors.Background);
  ClearScreen();
  const auto& lines = BuiltinLines(BuiltinFile::ExitLines);
  std::size_t next = 0;
  for (const ClosingLine& step : kClosingLines) {
    if (next < lines.size()) CenterText(step.Row, -1, lines[next++]);
    Pause(step.PauseAfter);
    if (step.Row == 3) SetColor(gColors.Highlight);
    if (step.Row == 5) SetColor(gColors.Bright);
  }
  SetColor(7, 0);
  ClearScreen();
}

int RunWexa(const std::vector<std::string>& args) {
  BuildFilePaths();
  const std::string commandText = CommandLineText(args);
  if (!commandText.empty()) CommandLineNotice(commandText);
  DisplaySetup();
  // A file that is there but cannot be read is no first run: it is never replaced.
  const int readError = ConfigReadError();
  if (readError == 0 && !ConfigExists()) MigrateLegacyData();
  if (gFlags.FirstRun) FirstRunNotice();

  bool untold = true;
  do {
    gFlags.RedrawRequested = false;
    DrawMainScreen();
    if (std::exchange(untold, false)) {
      if (readError != 0) UnreadableNotice(readError);
      const std::string& laterFault = gLaterIndexFile.Fault;
      if (!laterFault.empty()) StartUpNotice(Utf8ToCp437(LaterIndexNotice(laterFault, kPressAnyKey, kWidestNotice)));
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

void ResetRunState() { ResetLayers<Layer::Calc>(); }

}  // namespace wexa
