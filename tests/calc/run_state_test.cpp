#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "calc/cycle.h"
#include "calc/latch.h"
#include "calc/main_screen.h"
#include "calc/program.h"
#include "console/console.h"
#include "console/screen_stack.h"
#include "console/terminal.h"
#include "console/widgets.h"
#include "core/compare.h"
#include "core/index_db.h"
#include "core/state.h"
#include "dbview/database_view.h"
#include "doc/document.h"
#include "options/status_box.h"
#include "persist/config.h"
#include "print/printer.h"
#include "run_layers.h"
#include "support/index_table.h"
#include "tables/table_view.h"

namespace wexa::test {
namespace {

// The run reaches every layer; a layer reaches only what it links.
static_assert(WithBeneath(Layer::Calc) == (LayerSet{1} << kLayerCount) - 1);
static_assert(!Holds(WithBeneath(Layer::Options), Layer::Tables));
static_assert(Holds(WithBeneath(Layer::Options), Layer::Core));

// The tables CMake's links make hold for any links, to layers declared before
// or after: each layer is cleared once, after every layer it links, and builds
// on what those layers build on and nothing more.
TEST(RunState, ClearOrderFollowsEveryLink) {
  std::array<int, kLayerCount> place;
  place.fill(-1);
  for (std::size_t i = 0; i < kClearOrder.size(); ++i) {
    const auto layer = static_cast<std::size_t>(kClearOrder[i]);
    ASSERT_EQ(place[layer], -1) << "layer " << layer << " is cleared twice";
    place[layer] = static_cast<int>(i);
  }
  for (std::size_t i = 0; i < kLayerCount; ++i) {
    const Layer layer{static_cast<std::uint8_t>(i)};
    SCOPED_TRACE(testing::Message() << "layer " << i);
    LayerSet reach = LayerBit(layer);
    for (std::size_t j = 0; j < kLayerCount; ++j) {
      const Layer link{static_cast<std::uint8_t>(j)};
      if (!Holds(Links(layer), link)) continue;
      EXPECT_LT(place[j], place[i]) << "linked layer " << j;
      reach |= WithBeneath(link);
    }
    EXPECT_EQ(WithBeneath(layer), reach);
  }
}

// One global of every layer's state changed, then the run's reset.
TEST(RunState, ResetRunStatePutsEveryLayerBack) {
  ResetRunState();
  gPaths.ConfigPath = "elsewhere";
  gFlags.QuitRequested = true;
  gPrinter.Header = "changed";
  SetIndexTable(2001);
  gFigures.BaseYear = 1800;
  gConsole.Row = 12;
  gColors.Background = 4;
  gScreenStack.StackDepth = 3;
  gKeyHelp.KeyHelpLines.resize(17);
  SetOutsideProcess(42);
  gConfig.Loaded = true;
  gPrinterChannel.PrinterReady = true;
  gTableView.TableFormat = 5;
  gDbview.IndexPage = 3;
  gDocument.LineCount = 9;
  gStatusBox.Shown = true;
  gMainScreen.DrawnBefore = true;
  gLatch.Latched = true;
  gCycle.StatusBoxCleared = true;

  ResetRunState();

  EXPECT_EQ(gPaths.ConfigPath, "");
  EXPECT_FALSE(gFlags.QuitRequested);
  EXPECT_EQ(gPrinter.Header, "");
  EXPECT_EQ(gIndexDb.LastYear, LastDefaultYear);
  EXPECT_EQ(gFigures.BaseYear, 1940);
  EXPECT_EQ(gConsole.Row, 1);
  EXPECT_EQ(gColors.Background, 1);
  EXPECT_EQ(gScreenStack.StackDepth, 0);
  EXPECT_TRUE(gKeyHelp.KeyHelpLines.empty());
  EXPECT_EQ(OutsideProcess(), 0);
  EXPECT_FALSE(gConfig.Loaded);
  EXPECT_FALSE(gPrinterChannel.PrinterReady);
  EXPECT_EQ(gTableView.TableFormat, 0);
  EXPECT_EQ(gDbview.IndexPage, 0);
  EXPECT_EQ(gDocument.LineCount, 0);
  EXPECT_FALSE(gStatusBox.Shown);
  EXPECT_FALSE(gMainScreen.DrawnBefore);
  EXPECT_FALSE(gLatch.Latched);
  EXPECT_FALSE(gCycle.StatusBoxCleared);
}

}  // namespace
}  // namespace wexa::test
