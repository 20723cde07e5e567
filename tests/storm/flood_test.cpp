// What a terminal can send at once: pastes of megabytes reach the key
// decoder whole, and must cost linear time (scripts/bench.sh measures it).
// Floods of Esc are checked with the decoder's own tests.
#include <gtest/gtest.h>

#include <string>

#include "console/key_decoder.h"

namespace wexa::test {
namespace {

constexpr std::size_t kMegabyte = 1 << 20;

TEST(FloodTest, AMultiMegabytePasteDecodesInLinearTime) {
  std::string paste;
  for (std::size_t i = 0; paste.size() < 4 * kMegabyte; ++i) paste += char('0' + i % 10);
  KeyDecoder decoder;
  // As the terminal reads it: pieces of 256 bytes, all before the first key is taken.
  for (std::size_t at = 0; at < paste.size(); at += 256) decoder.Feed(std::string_view(paste).substr(at, 256), 0);
  std::size_t keys = 0;
  bool inOrder = true;
  while (auto key = decoder.Next(0)) {
    inOrder = inOrder && key->text == std::string(1, paste[keys]);
    ++keys;
    if (keys % 1000 == 0) decoder.Feed("", 0);  // feeding nothing in between changes nothing
  }
  EXPECT_EQ(keys, paste.size());
  EXPECT_TRUE(inOrder);
  EXPECT_LT(decoder.MovedBytes(), paste.size()) << "what waits is moved at every key: quadratic time";
}

TEST(FloodTest, KeysTakenWhileAPasteArrivesComeInOrder) {
  // Taking keys between pieces exercises the decoder's compaction of what it has read.
  KeyDecoder decoder;
  std::string typed;
  std::string got;
  std::size_t fed = 0;
  for (int piece = 0; piece < 2000; ++piece) {
    std::string bytes = std::to_string(piece) + "\x1b[A";
    fed += bytes.size();
    typed += std::to_string(piece) + '^';
    decoder.Feed(bytes, piece);
    for (int take = 0; take < piece % 4; ++take) {
      if (auto key = decoder.Next(piece)) got += key->text[0] == '\0' ? std::string("^") : key->text;
    }
  }
  while (auto key = decoder.Next(1e6)) got += key->text[0] == '\0' ? std::string("^") : key->text;
  EXPECT_EQ(got, typed);
  EXPECT_LT(decoder.MovedBytes(), fed);
}

}  // namespace
}  // namespace wexa::test
