#include "core/index_db.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

#include "core/builtin.h"

namespace wexa {

IndexDatabase gIndexDb;

namespace {

// Where the stored indices start in the configuration file, and the file
// length that holds all of them with the version number behind.
constexpr std::size_t kStoredIndexOffset = 106;
constexpr std::size_t kStandardFileLength = 156;
constexpr std::size_t kVersionBytes = 2;

std::int32_t ReadInt32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t u = 0;
  for (int k = 3; k >= 0; --k) u = (u << 8) | bytes[at + k];
  return static_cast<std::int32_t>(u);
}

void SetLastDataYear(int year) {
  gIndexDb.LastDataYear = year;
  gIndexDb.LastDataYearText = std::to_string(year);
}

// The built-in table 1749-1990 (and zeros up to lastYear).
void ResetTable(int lastYear) {
  gIndexDb.LastYear = lastYear;
  gIndexDb.IndexTable.assign(lastYear - FirstYear + 1, 0);
  SetLastDataYear(LastDefaultYear);
}

}  // namespace

const std::vector<std::int32_t>& BuiltinIndices() {
  static const std::vector<std::int32_t> indices = [] {
    std::vector<std::int32_t> v;
    for (const std::string& line : BuiltinLines("indices")) {
      std::size_t start = 0;
      while (start < line.size() && v.size() < DefaultYearCount) {
        std::size_t end = std::min(line.find(',', start), line.size());
        std::size_t first = line.find_first_not_of(' ', start);
        std::int32_t value = 0;
        if (first < end) std::from_chars(line.data() + first, line.data() + end, value);
        v.push_back(value);
        start = end + 1;
      }
    }
    v.resize(DefaultYearCount, 0);
    return v;
  }();
  return indices;
}

std::int32_t IndexTenths(int year) {
  const auto& table = gIndexDb.IndexTable;
  if (year < FirstYear || year - FirstYear >= static_cast<long long>(table.size())) return 0;
  return table[year - FirstYear];
}

float IndexValue(int year) { return static_cast<float>(IndexTenths(year) / 10.0); }

bool HasData(int year) {
  return year >= FirstYear && year <= gIndexDb.LastDataYear && IndexValue(year) > 0;
}

int StepToDataYear(int year, Direction direction) {
  const int last = gIndexDb.LastDataYear;
  // Three turns without a year with data: the table is empty.
  for (int turns = 0; turns < 3;) {
    if (direction == Direction::Down) {
      if (year <= FirstYear) {
        direction = Direction::Up;
        ++turns;
        continue;
      }
      year = std::min(year, last);
      if (IndexValue(year) > 0) return year;
      --year;
    } else {
      if (year >= last) {
        direction = Direction::Down;
        ++turns;
        continue;
      }
      year = std::max(year, FirstYear);
      if (IndexValue(year) > 0) return year;
      ++year;
    }
  }
  return std::clamp(year, FirstYear, std::max(FirstYear, last));
}

void LoadIndexTable(const std::vector<std::uint8_t>* fileBytes) {
  // Only whole indices that stand before the version number count; a short
  // file still leaves 1990, a long one gives no years past 2001.
  int stored = 0;
  if (fileBytes && fileBytes->size() >= kStoredIndexOffset + 4 + kVersionBytes) {
    stored = static_cast<int>((fileBytes->size() - kStoredIndexOffset - kVersionBytes) / 4);
    stored = std::min(stored, StoredIndexCount);
  }
  ResetTable(LastDefaultYear + std::max(stored, 1) - 1);
  const auto& builtin = BuiltinIndices();
  for (int k = 0; k < DefaultYearCount; ++k)
    gIndexDb.IndexTable[LastDefaultYear - FirstYear - k] = builtin[k];
  for (int k = 0; k < stored; ++k) {
    const int year = LastDefaultYear + k;
    const std::int32_t value = ReadInt32(*fileBytes, kStoredIndexOffset + 4 * k);
    if (value > 0) SetLastDataYear(year);
    gIndexDb.IndexTable[year - FirstYear] = value;
  }
}

void LoadIndexTable(const std::filesystem::path& configPath) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(configPath, ec)) {
    LoadIndexTable(nullptr);
    return;
  }
  // Nothing past the standard length is ever read, however long the file.
  std::vector<std::uint8_t> bytes(kStandardFileLength);
  std::ifstream in(configPath, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in.is_open() || in.bad()) {
    LoadIndexTable(nullptr);
    return;
  }
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  LoadIndexTable(&bytes);
}

void SetFirstRunTable() {
  ResetTable(LastDefaultYear);
  gIndexDb.IndexTable[LastDefaultYear - FirstYear] = BuiltinIndices()[0];
}

}  // namespace wexa
