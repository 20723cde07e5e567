/*
 * Checks that SaveOptionBits replaces only its own bytes in WEXA.CFG, and what it returns when it
 * cannot save. Each file test compares the whole file with a copy altered by hand.
 */
#include "options/option_bits.h"

#include "persist/files_fixture.h"

namespace wexa::test {
namespace {

using OptionBitsTest = FilesTest;

// A file whose bytes differ from anything the save writes.
Bytes Sample() {
  Bytes b(156);
  // The values run from 0xA0 to 0xA6, so an overwritten byte shows.
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(0xA0 + i % 7);
  return b;
}

TEST_F(OptionBitsTest, WritesByteNineteenAndTheColourBackgroundOnly) {
  for (bool mono : {false, true}) {
    SCOPED_TRACE(mono);
    WriteFile("WEXA.CFG", Sample());
    gPrinter.Quality = PrintQuality::Best;
    gPrinter.FormFeedAfter = false;
    gPrinter.IncludeHeader = true;
    gColors.ChirpOn = true;
    gFigures.ThreePlaceRounding = false;
    gColors.MonoMode = mono;
    gColors.Background = mono ? 0 : 5;
    ASSERT_EQ(SaveOptionBits(), ConfigSave::Saved);
    Bytes expected = Sample();
    // Best quality gives 1, the header 4 and colour mode 8: 5 in monochrome, 13 in colour. Only
    // colour mode writes the background, as two bytes with the low one first.
    expected[18] = mono ? 1 + 4 : 1 + 4 + 8;
    if (!mono) {
      expected[20] = 5;
      expected[21] = 0;
    }
    EXPECT_EQ(ReadFile("WEXA.CFG"), expected);
  }
}

TEST_F(OptionBitsTest, MonochromeHardwareKeepsTheStoredBackground) {
  Bytes file = Sample();
  file[18] = 8 + 4;  // colour mode, header
  file[20] = 3;
  file[21] = 0;
  WriteFile("WEXA.CFG", file);
  gColors.HardwareMono = true;
  gColors.MonoMode = true;
  gColors.Background = 0;
  ASSERT_TRUE(ReadConfiguration());
  EXPECT_TRUE(gColors.MonoMode);
  // The file says colour, but the hardware keeps MonoMode on, so the save drops the 8 and leaves
  // background 3 alone.
  gColors.ChirpOn = false;
  ASSERT_EQ(SaveOptionBits(), ConfigSave::Saved);
  Bytes expected = file;
  expected[18] = 4 + 16;  // draft (byte 19 had no quality bit), header, chirp off
  EXPECT_EQ(ReadFile("WEXA.CFG"), expected);
}

TEST_F(OptionBitsTest, WithoutAWritableFileNothingIsSaved) {
  EXPECT_EQ(SaveOptionBits(), ConfigSave::NoFile);
  EXPECT_FALSE(Exists("WEXA.CFG"));
  // A directory of that name exists but cannot be written as a file, so the result is Failed, not
  // NoFile.
  std::filesystem::create_directory(File("WEXA.CFG"));
  EXPECT_EQ(SaveOptionBits(), ConfigSave::Failed) << "the name is taken: the save is told as failed";
  EXPECT_TRUE(std::filesystem::is_directory(File("WEXA.CFG")));
}

}  // namespace
}  // namespace wexa::test
