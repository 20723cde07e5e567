#pragma once
// The run's state in one list. Each layer keeps its globals in structs of its
// own folder and clears them with its Clear...State(); ResetLayers runs those
// clears, each once, beneath before above. Every Reset...State() goes through
// it, so a test fixture and the whole run start from the same values.
#include <cstdint>

namespace wexa {

// The layers, beneath before above.
enum class Layer : std::uint8_t { Core, Console, Persist, Editors, Print, Tables, Dbview, Doc, Options, Calc };

using LayerSet = std::uint16_t;

constexpr LayerSet LayerBit(Layer layer) { return static_cast<LayerSet>(1u << static_cast<unsigned>(layer)); }
constexpr bool Holds(LayerSet set, Layer layer) { return (set & LayerBit(layer)) != 0; }

// The layers each one links directly, as CMakeLists.txt has them.
constexpr LayerSet DirectlyBeneath(Layer layer) {
  switch (layer) {
    case Layer::Core: return 0;
    case Layer::Console: return LayerBit(Layer::Core);
    case Layer::Persist: return LayerBit(Layer::Core);
    case Layer::Editors: return LayerBit(Layer::Console) | LayerBit(Layer::Persist);
    case Layer::Print: return LayerBit(Layer::Editors);
    case Layer::Tables: return LayerBit(Layer::Print);
    case Layer::Dbview: return LayerBit(Layer::Print);
    case Layer::Doc: return LayerBit(Layer::Print);
    case Layer::Options:
      return LayerBit(Layer::Editors) | LayerBit(Layer::Print) | LayerBit(Layer::Dbview) | LayerBit(Layer::Doc);
    case Layer::Calc:
      return LayerBit(Layer::Options) | LayerBit(Layer::Print) | LayerBit(Layer::Tables) | LayerBit(Layer::Doc);
  }
  return 0;
}

// The layer with every layer it builds on, however far down.
constexpr LayerSet WithBeneath(Layer layer) {
  LayerSet set = LayerBit(layer);
  for (unsigned below = 0; below < static_cast<unsigned>(layer); ++below) {
    if (Holds(DirectlyBeneath(layer), Layer(below))) set |= WithBeneath(Layer(below));
  }
  return set;
}

// Each layer's own state back to its start-up values; defined in the layer.
void ClearCoreState();     // gPaths, gFlags, gPrinter, gColors, gIndexDb, gFigures
void ClearConsoleState();  // gConsole, gScreenStack, gKeyHelp, the outside process; the terminal is detached
void ClearPersistState();  // gConfig, gLaterIndexFile
void ClearPrintState();    // gPrinterChannel; open channels are closed
void ClearTablesState();   // gTableView
void ClearDbviewState();   // gDbview
void ClearDocState();      // gDocument
void ClearOptionsState();  // gStatusBox
void ClearCalcState();     // gMainScreen, gLatch, gCycle

// The state of the given layers and of everything beneath them back to its
// start-up values, each layer once, beneath before above. The editors keep
// no state of their own.
template <Layer... tops>
void ResetLayers() {
  constexpr LayerSet layers = (LayerSet{0} | ... | WithBeneath(tops));
  if constexpr (Holds(layers, Layer::Core)) ClearCoreState();
  if constexpr (Holds(layers, Layer::Console)) ClearConsoleState();
  if constexpr (Holds(layers, Layer::Persist)) ClearPersistState();
  if constexpr (Holds(layers, Layer::Print)) ClearPrintState();
  if constexpr (Holds(layers, Layer::Tables)) ClearTablesState();
  if constexpr (Holds(layers, Layer::Dbview)) ClearDbviewState();
  if constexpr (Holds(layers, Layer::Doc)) ClearDocState();
  if constexpr (Holds(layers, Layer::Options)) ClearOptionsState();
  if constexpr (Holds(layers, Layer::Calc)) ClearCalcState();
}

}  // namespace wexa
