#pragma once
// WEXA.CFG field by field: the one place that knows where each setting lives.
// The reader, the whole-file writer, the in-place writes and the migration
// all address the file through these fields.
#include <array>
#include <string_view>

#include "core/index_db.h"

namespace wexa {

// How a field's bytes stand for its value; numbers are little-endian.
enum class FieldType {
  Bytes,      // kept as written, never read
  Character,  // one code page 437 character
  BitSet,     // one byte of option bits
  Int16,      // two's complement
  Int32,      // two's complement
  Text,       // characters, then bytes 0 to the field's end
  Int16List,  // Int16 values one after another
  Int32List,  // Int32 values one after another
};

struct ConfigField {
  std::string_view Name;
  int Position;  // of its first byte, counted from 1
  int Size;      // in bytes
  FieldType Type;
  constexpr int End() const { return Position + Size; }  // the position after it
};

// The bytes of one number of a field: of a list its elements', else the whole field's.
constexpr int NumberSize(const ConfigField& field) {
  switch (field.Type) {
    case FieldType::Int16List: return 2;
    case FieldType::Int32List: return 4;
    default: return field.Size;
  }
}

inline constexpr ConfigField kConfigTag{"tag", 1, 16, FieldType::Bytes};
inline constexpr ConfigField kConfigPort{"printer port", 17, 1, FieldType::Character};
inline constexpr ConfigField kConfigEmulation{"printer emulation", 18, 1, FieldType::Character};
inline constexpr ConfigField kConfigOptions{"option bits", 19, 1, FieldType::BitSet};
inline constexpr ConfigField kConfigReserved{"reserved", 20, 1, FieldType::Bytes};
inline constexpr ConfigField kConfigBackground{"background colour", 21, 2, FieldType::Int16};
inline constexpr ConfigField kConfigBaseYear{"base year", 23, 2, FieldType::Int16};
inline constexpr ConfigField kConfigCompareYear{"compare year", 25, 2, FieldType::Int16};
inline constexpr ConfigField kConfigBaseCents{"base amount in cents", 27, 4, FieldType::Int32};
inline constexpr ConfigField kConfigHeader{"printout header", 31, 76, FieldType::Text};
inline constexpr ConfigField kConfigIndices{"indices of 1990 on", 107, 4 * StoredIndexCount, FieldType::Int32List};
inline constexpr ConfigField kConfigVersion{"version number", 155, 2, FieldType::Int16};

// Every field in file order.
inline constexpr std::array kConfigFields{kConfigTag,         kConfigPort,       kConfigEmulation, kConfigOptions,
                                          kConfigReserved,    kConfigBackground, kConfigBaseYear,  kConfigCompareYear,
                                          kConfigBaseCents,   kConfigHeader,     kConfigIndices,   kConfigVersion};

inline constexpr int kConfigLength = kConfigFields.back().End() - 1;

// Each field starts where the one before it ends, the first at byte 1.
constexpr bool FieldsTile(const auto& fields) {
  int next = 1;
  for (const ConfigField& field : fields) {
    if (field.Position != next || field.Size < 1) return false;
    next = field.End();
  }
  return true;
}
static_assert(FieldsTile(kConfigFields));
static_assert(kConfigLength == 156);
static_assert(kConfigIndices.Size == NumberSize(kConfigIndices) * StoredIndexCount);

// The stored indices a file of `length` bytes holds: the whole ones between
// the header and the version number, truncated toward zero (105 to 111
// bytes hold none, a shorter file a negative count).
constexpr long StoredIndexCountOf(long length) {
  return (length - (kConfigIndices.Position - 1) - kConfigVersion.Size) / NumberSize(kConfigIndices);
}
static_assert(StoredIndexCountOf(kConfigLength) == StoredIndexCount);

}  // namespace wexa
