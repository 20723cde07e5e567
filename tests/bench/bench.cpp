// The figures of the benchmark that come from the library: what a latch step
// changes on the screen and the least a terminal must be sent for it, the
// table rows and the key decoder's speed. scripts/bench.sh adds what it
// measures on the real binary.
//
//   wexa_bench                 prints the rows ("name<TAB>value<TAB>limit")
//   wexa_bench --config FILE   writes a well-formed WEXA.CFG (1940, 1990, $100.00)
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "calc/program.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "console/terminal.h"
#include "core/cp437.h"
#include "core/index_db.h"
#include "support/config_image.h"
#include "tables/table_cells.h"
#include "tables/table_view.h"

namespace {

using Image = std::vector<std::uint8_t>;

struct KeysUsedUp {};

// Types its keys one per wait and keeps the screen shown at each wait.
class BenchTerminal : public wexa::Terminal {
 public:
  explicit BenchTerminal(std::vector<std::string> keys) : keys_(std::move(keys)) {}
  void Present(const std::uint8_t* screen, int, int, bool) override { shown_.assign(screen, screen + wexa::kScreenBytes); }
  std::optional<wexa::RawKey> PollKey() override {
    auto key = std::move(ready_);
    ready_.reset();
    return key;
  }
  void WaitForKey(double) override {
    if (ready_) return;
    waits_.push_back(shown_);
    if (next_ == keys_.size()) throw KeysUsedUp{};
    ready_ = wexa::RawKey{keys_[next_++], 0};
  }
  double Now() override { return clock_; }
  void Sleep(double seconds) override { clock_ += std::max(0.0, seconds); }
  void Tone(double, double seconds) override { Sleep(seconds); }
  bool HasColors() override { return true; }
  const std::vector<Image>& Waits() const { return waits_; }

 private:
  std::vector<std::string> keys_;
  std::size_t next_ = 0;
  std::optional<wexa::RawKey> ready_;
  std::vector<Image> waits_;
  Image shown_ = Image(wexa::kScreenBytes, 0);
  double clock_ = 36000;
};

void WriteConfig(const std::string& path) {
  const auto bytes = wexa::test::ConfigFile();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The screens at each wait for `keys`, from the main screen of a fresh run.
std::vector<Image> Screens(const std::vector<std::string>& keys) {
  const auto dir = std::filesystem::temp_directory_path() / ("wexa-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  WriteConfig("WEXA.CFG");
  BenchTerminal terminal(keys);
  wexa::ResetRunState();
  wexa::AttachTerminal(&terminal);
  try {
    wexa::RunWexa({});
  } catch (const KeysUsedUp&) {
  }
  wexa::AttachTerminal(nullptr);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
  return terminal.Waits();
}

// Changed cells, and the fewest bytes that redraw them: a cursor move
// ("ESC [ row ; col H") before each run of changed cells, then the cells'
// glyphs in UTF-8; colour changes come on top.
struct Update {
  int cells = 0;
  int bytes = 0;
};

Update Difference(const Image& from, const Image& to) {
  Update u;
  for (int row = 0; row < wexa::kScreenRows; ++row) {
    bool inRun = false;
    for (int col = 0; col < wexa::kScreenCols; ++col) {
      const int i = (row * wexa::kScreenCols + col) * 2;
      const bool changed = from[i] != to[i] || from[i + 1] != to[i + 1];
      if (changed && !inRun) u.bytes += static_cast<int>(("\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H").size());
      if (changed) {
        std::string glyph;
        wexa::AppendUtf8(glyph, wexa::Cp437ToUnicode(to[i]));
        u.bytes += static_cast<int>(glyph.size());
        ++u.cells;
      }
      inRun = changed;
    }
  }
  return u;
}

void Row(const std::string& name, const std::string& value, const std::string& limit = "") {
  std::printf("%s\t%s\t%s\n", name.c_str(), value.c_str(), limit.c_str());
}

double CpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// CPU time of one generation of every format over the whole built-in index
// table (1749-1990, 1940 and 1990, $100.00), taken as the mean of enough runs
// to last a quarter second; the progress pauses are not part of it.
void GenerationRows() {
  wexa::ResetRunState();
  wexa::LoadIndexTable({});
  for (int format = 0; format < wexa::kFormatCount; ++format) {
    int runs = 0;
    std::size_t cells = 0;
    const double start = CpuSeconds();
    double spent = 0;
    while (spent < 0.25) {
      const wexa::TableCells t = wexa::ComputeTableCells(format, 1940, 1990, 10000);
      cells = t.Dollars.size() + t.Texts.size();
      ++runs;
      spent = CpuSeconds() - start;
    }
    char value[32];
    std::snprintf(value, sizeof value, "%.3f ms", spent / runs * 1000);
    Row("table format " + std::to_string(format + 1) + ": generation CPU", value,
        std::to_string(cells) + " cells, mean of " + std::to_string(runs) + " runs");
  }
}

// The first browse step of the first dollar table: T, Enter, then Down.
void BrowseRow() {
  const std::string down = std::string(1, '\0') + char(80);
  const std::vector<Image> waits = Screens({"T", "\r", down});
  if (waits.size() < 3) {
    Row("table browse step: cells changed (library)", "no browse step reached");
    return;
  }
  const Update step = Difference(waits[waits.size() - 2], waits.back());
  // A terminal that scrolls its rows may need less than the changed cells.
  Row("table browse step: cells changed (library)", std::to_string(step.cells),
      "cell-by-cell update " + std::to_string(step.bytes) + " B, less where the terminal scrolls");
}

void TableRows() {
  GenerationRows();
  BrowseRow();
}

// CPU time of decoding a paste fed whole, the best of three runs: four
// megabytes, and a sixteenth of them, which linear decoding takes about a
// sixteenth as long.
double DecodeSeconds(const std::string& paste) {
  double best = 0;
  for (int run = 0; run < 3; ++run) {
    const double start = CpuSeconds();
    wexa::KeyDecoder decoder;
    decoder.Feed(paste, 0);
    while (decoder.Next(0)) {
    }
    const double spent = CpuSeconds() - start;
    best = run == 0 ? spent : std::min(best, spent);
  }
  return best;
}

void DecoderRows() {
  constexpr std::size_t kPaste = std::size_t{4} << 20;
  std::string paste;
  for (std::size_t i = 0; paste.size() < kPaste; ++i) paste += static_cast<char>('0' + i % 10);
  const double whole = DecodeSeconds(paste);
  const double sixteenth = DecodeSeconds(paste.substr(0, kPaste / 16));
  char value[32];
  std::snprintf(value, sizeof value, "%.1f ms", whole * 1000);
  char beside[64];
  std::snprintf(beside, sizeof beside, "a sixteenth of it %.2f ms (x%.1f)", sixteenth * 1000,
                sixteenth > 0 ? whole / sixteenth : 0.0);
  Row("key decoder: 4 MiB paste CPU", value, beside);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--config") {
    WriteConfig(argv[2]);
    return 0;
  }
  const std::string down = std::string(1, '\0') + char(80);
  const std::vector<Image> waits = Screens({"L", down, down});
  if (waits.size() < 3) {
    Row("latch step (library)", "no latch step reached");
    return 1;
  }
  const Update first = Difference(Image(wexa::kScreenBytes, 0), waits[0]);
  Row("first screen: cells drawn (library)", std::to_string(first.cells), "minimal update " + std::to_string(first.bytes) + " B");
  const Update step = Difference(waits[waits.size() - 2], waits.back());
  Row("latch step: cells changed (library)", std::to_string(step.cells), "minimal update " + std::to_string(step.bytes) + " B");
  TableRows();
  DecoderRows();
  return 0;
}
