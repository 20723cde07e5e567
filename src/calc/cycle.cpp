#include "calc/cycle.h"

#include <string>

#include "calc/amount_field.h"
#include "calc/hot_keys.h"
#include "calc/latch.h"
#include "calc/main_screen.h"
#include "calc/year_field.h"
#include "console/console.h"
#include "console/widgets.h"
#include "core/compare.h"
#include "core/index_db.h"
#include "core/state.h"
#include "options/status_box.h"

namespace wexa {

CycleState gCycle;

namespace {

bool CycleEnds() { return gFlags.QuitRequested || gFlags.RedrawRequested; }

// EditingBaseYear picks the target, so that flag has to match the field in hand.
void StoreEditedYear(int year) {
  (gLatch.EditingBaseYear ? gFigures.BaseYear : gFigures.CompareYear) = year;
}

// The STATUS box goes once per run, the intensity test box once per drawing.
void ClearStartBoxes() {
  if (!gCycle.StatusBoxCleared) {
    gCycle.StatusBoxCleared = true;
    SetColor(gColors.NormalText, gColors.Background);
    StatusBox(false);
  }
  if (!gCycle.MonoBoxCleared) {
    gCycle.MonoBoxCleared = true;
    if (gColors.MonoMode) {
      for (int row = kMonoBoxTop; row <= kMonoBoxBottom; ++row) ClearRow(row);
    }
  }
}

// Runs after the flags name the new field, because ToggleLatch draws its frame around the field
// they name.
void Relatch() {
  if (gLatch.RelatchPending) {
    gLatch.RelatchPending = false;
    ToggleLatch();
  }
}

std::string YearPrompt(const char* lead) {
  return std::string(lead) + std::to_string(FirstYear) + "-" + gIndexDb.LastDataYearText;
}

// The BASE and COMPARE year fields of one pass, field by field.
struct YearPass {
  int row = kBaseRow;
  std::string prompt = YearPrompt("Key-in the BASE year ");
  int year = gMainScreen.PreselectedBaseYear;
  int prev = year;
  // Compared with the year on quitting, to decide whether the figures count as changed.
  int loaded = gFigures.LoadedBaseYear;
  bool goOn = true;
  bool compareDone = false;

  void ShowLatchStep();
  void AcceptYear();
  void MoveToCompare();
  void FinishCompare();
  void KeepYearOnQuit() const;
};

// A latch step: the results follow the year at once.
void YearPass::ShowLatchStep() {
  // With prev moved along, accepting a stepped year is no change in AcceptYear, and the results
  // and hot keys stay.
  prev = year;
  StoreEditedYear(year);
  BlankResults(BlankScope::All);
  SetColor(gColors.Highlight, gColors.Background);
  PrintCompareAmount();
  PrintIndexAt(row, year);
  PrintRatioAndPercent();
}

void YearPass::AcceptYear() {
  SetColor(gColors.Highlight, gColors.Background);
  // Printed first, since MoveToCompare puts the COMPARE field's row and year in these members.
  PrintYearAt(row, year);
  PrintIndexAt(row, year);
  goOn = true;
  if (year != prev) {
    // T and P wait until the pass is complete again.
    BlankResults(BlankScope::CompareAmount);
    gFlags.HotKeysEnabled = false;
    KeyHelp(KeyHelpLine::AmountField);
  }
  if (gLatch.EditingBaseYear)
    MoveToCompare();
  else
    FinishCompare();
  // Only now does gFigures hold the accepted year.
  SetColor(gColors.Highlight, gColors.Background);
  PrintRatioAndPercent();
}

void YearPass::MoveToCompare() {
  gLatch.EditingBaseYear = false;
  row = kCompareRow;
  gFigures.BaseYear = year;
  gMainScreen.PreselectedBaseYear = year;
  if (gFigures.LoadedBaseYear != gFigures.BaseYear) gFlags.FiguresChanged = true;
  year = gMainScreen.PreselectedCompareYear;
  prev = year;
  loaded = gFigures.LoadedCompareYear;
  prompt = YearPrompt("Key-in the year to COMPARE ");
}

void YearPass::FinishCompare() {
  ClearRow(kQuestionRow);
  ClearRow(14);
  gFigures.CompareYear = year;
  gMainScreen.PreselectedCompareYear = year;
  if (gFigures.LoadedCompareYear != gFigures.CompareYear) gFlags.FiguresChanged = true;
  compareDone = true;
}

// A year reached by latch steps is kept when the user quits.
void YearPass::KeepYearOnQuit() const {
  // A half-typed year without data must not get into the figures.
  if (!HasData(year)) return;
  if (year != loaded) gFlags.FiguresChanged = true;
  StoreEditedYear(year);
  SetColor(gColors.Highlight, gColors.Background);
  PrintCompareAmount();
}

// Runs the BASE and COMPARE year fields of one pass; true when the COMPARE
// year was accepted outside latch mode.
bool YearPhase() {
  gLatch.EditingBaseYear = true;
  YearPass pass;
  do {
    if (pass.goOn) {
      pass.goOn = false;
      Relatch();
      EditingKeysLine(false);
    }
    do {
      Locate(pass.row, kYearColumn.figure);
      YearField(pass.year, pass.prompt);
      if (!CycleEnds()) {
        ClearStartBoxes();
        if (gLatch.Latched)
          pass.ShowLatchStep();
        else
          pass.AcceptYear();
      } else if (gFlags.QuitRequested) {
        pass.KeepYearOnQuit();
      }
    } while (gLatch.Latched && !CycleEnds());
  } while (!CycleEnds() && !pass.compareDone);
  return pass.goOn;
}

// The amount field; false when it ended with Esc.
bool AmountPhase() {
  gLatch.EditingAmount = true;
  EditingKeysLine(true);
  Relatch();
  do {
    Locate(kBaseRow, kAmountFieldColumn);
    AmountField(gFigures.BaseCents, gFigures.BaseYear);
    SetColor(gColors.Highlight, gColors.Background);
    PrintAmountAt(kBaseRow, gFigures.BaseCents / 100.0);
    BlankResults(BlankScope::CompareAmount);
    PrintCompareAmount();
    PrintRatioAndPercent();
    if (gFigures.BaseCents > 0 && gLatch.Latched && !gFlags.HotKeysEnabled) {
      gFlags.HotKeysEnabled = true;
      KeyHelp(KeyHelpLine::YearField);
      ToggleLatch();  // twice: the frame and step help come back fresh
      ToggleLatch();
    }
  } while (gLatch.Latched && !CycleEnds());
  // An amount of $0.00 (left by Esc) is never offered for saving.
  if (gFigures.BaseCents == 0) {
    gFlags.FiguresChanged = false;
  } else if (gFigures.BaseCents != gFigures.LoadedCents) {
    gFlags.FiguresChanged = true;
  }
  gLatch.EditingAmount = false;
  return !gFlags.QuitRequested;
}

void AgainQuestion() {
  ClearRow(kPromptRow);
  ClearRow(kQuestionRow);
  SetColor(gColors.Bright);
  CenterText(kPromptRow, 0, kTexts.BasisLine);
  OfferQuestionHotKeys();
  const Question again{"AGAIN? (Y/n):  Y", -2};
  again.Show(gColors.Highlight);
  const int answerRow = CursorRow();
  const int answerCol = CursorColumn() - 1;  // on the final "Y"
  do {
    Locate(answerRow, answerCol);
    const YesNoAnswer answer = YesNo(YesNoMode::Letters, kQuestionHotKeys);
    switch (answer.kind) {
      case YesNoKind::Yes:
        return;
      case YesNoKind::Letter:
        QuestionHotKey(answer.letter, again);
        break;
      case YesNoKind::No:
        gFlags.QuitRequested = true;
        break;
    }
  } while (!CycleEnds());
}

}  // namespace

void InteractiveCycle() {
  gFlags.FiguresChanged = false;
  gLatch.RelatchPending = false;
  while (true) {
    ClearRow(kPromptRow);
    bool goOn = YearPhase();
    if (goOn) goOn = AmountPhase();
    ClearRow(kLowerMessageRow);
    // After Enter in latch mode RelatchPending is set: the question is skipped and the next pass
    // latches the BASE year field again.
    if (goOn && !gFlags.RedrawRequested && !gLatch.RelatchPending) AgainQuestion();
    if (CycleEnds()) return;
  }
}

}  // namespace wexa
