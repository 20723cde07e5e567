/*
 * Checks WEXA.CFG in both directions: how its bytes become printer, colour, figure and index
 * settings, and which bytes each kind of save writes back. A test either writes a file image,
 * reads it and compares the globals, or sets the globals, saves and compares the file. SaveConfig
 * writes the whole 156-byte image, SaveFigures changes a few fields of an existing file or
 * recreates a missing one, and WriteConfigBytes patches bytes in place. Settings stay in the
 * globals between reads, so loops whose cases must not affect each other call FreshStart. The
 * later tests make saves fail through limits, permissions and links, and check that the directory
 * is left as it was.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <random>

#include "persist/files_fixture.h"
#include "support/deep_dir.h"
#include "support/index_table.h"
#include "support/config_image.h"
#include "support/scoped_umask.h"
#include "support/unprivileged.h"

namespace wexa::test {
namespace {

// A user's file: figures, background and header unlike a first start's.
ConfigFields UsersFile() {
  return {.background = 4, .baseYear = 1900, .compareYear = 1980, .cents = 250, .header = "My own header"};
}

using ConfigTest = FilesTest;

TEST_F(ConfigTest, OptionByteSetsPrinterDisplayAndRounding) {
  struct Case {
    // The bits are 1 for Best, 2 for form feed, 4 for header, 8 for colour, 16 for chirp off and
    // 32 for three-place rounding. So 48 is Draft in monochrome with no chirp and three places,
    // and 15 is the first four switched on.
    std::uint8_t bits;
    bool hardwareMono;
    PrintQuality quality;
    bool formFeed, header, mono;
    int bright, highlight, background;
    bool chirp, threePlace;
  };
  const Case cases[] = {
      {48, false, PrintQuality::Draft, false, false, true, 7, 15, 0, false, true},
      {15, false, PrintQuality::Best, true, true, false, 11, 14, 4, true, false},
      {1 + 8 + 16, false, PrintQuality::Best, false, false, false, 11, 14, 4, false, false},
      // Monochrome hardware ignores the colour bit and the stored background.
      {15, true, PrintQuality::Best, true, true, true, 7, 15, 0, true, false},
  };
  for (const auto& c : cases) {
    // Adding 100 tells the two cases with the option byte 15 apart in the trace, as 15 and 115.
    SCOPED_TRACE(static_cast<int>(c.bits) + 100 * c.hardwareMono);
    FreshStart();
    if (c.hardwareMono) {
      // The read must leave these display values alone, although the file asks for colour and
      // background 4.
      gColors.HardwareMono = true;
      gColors.MonoMode = true;
      gColors.Bright = 7;
      gColors.Highlight = 15;
      gColors.Background = 0;
      gColors.SavedBackground = 0;
    }
    ConfigFields f = UsersFile();
    f.options = c.bits;
    WriteFile("WEXA.CFG", ConfigFile(f));
    ASSERT_TRUE(ReadConfiguration());
    EXPECT_TRUE(gConfig.Loaded);
    EXPECT_EQ(gPrinter.Quality, c.quality);
    EXPECT_EQ(gPrinter.FormFeedAfter, c.formFeed);
    EXPECT_EQ(gPrinter.IncludeHeader, c.header);
    EXPECT_EQ(gColors.MonoMode, c.mono);
    EXPECT_EQ(gColors.Bright, c.bright);
    EXPECT_EQ(gColors.Highlight, c.highlight);
    EXPECT_EQ(gColors.Background, c.background);
    // The file's 4 is taken over in colour only. Monochrome chosen by the option byte gives 1, and
    // monochrome hardware keeps the 0 set above.
    EXPECT_EQ(gColors.SavedBackground, c.mono ? (c.hardwareMono ? 0 : 1) : 4);
    EXPECT_EQ(gColors.ChirpOn, c.chirp);
    EXPECT_EQ(gFigures.ThreePlaceRounding, c.threePlace);
    // On monochrome hardware the colour bit drops out, so 15 is read and 7 is composed; in the
    // other cases the byte comes back as it was.
    EXPECT_EQ(ComposeOptionByte(), c.hardwareMono ? 15 - 8 : c.bits) << "written back as read";
  }
}

TEST_F(ConfigTest, FiguresHeaderAndIndicesComeFromTheFile) {
  ConfigFields f = UsersFile();
  // The first stored index belongs to 1990. 4100 differs from the built-in 4000, so the value
  // checked below can only come from the file.
  f.indices = {4100};
  WriteFile("WEXA.CFG", ConfigFile(f));
  ASSERT_TRUE(ReadConfiguration());
  EXPECT_EQ(gFigures.BaseYear, 1900);
  EXPECT_EQ(gFigures.CompareYear, 1980);
  EXPECT_EQ(gFigures.BaseCents, 250);
  EXPECT_EQ(gFigures.LoadedBaseYear, 1900);
  EXPECT_EQ(gFigures.LoadedCompareYear, 1980);
  EXPECT_EQ(gFigures.LoadedCents, 250);
  EXPECT_EQ(gPrinter.Header, "My own header");
  EXPECT_EQ(IndexTenths(1990), 4100);
  // The twelve slots run from 1990 to 2001, and the table reaches to the last slot even when later
  // ones hold no figure.
  EXPECT_EQ(gIndexDb.LastYear, 2001);
}

TEST_F(ConfigTest, PrinterPortAndEmulationLetters) {
  struct Case {
    std::string bytes;
    int port;
    PrinterEmulation emulation;
    // An unknown letter reads as None, and None is composed as 'G', so "1z" would be written back
    // as "1G". An unknown port character such as 'x' gives port 0.
    char savedBack;
  };
  const Case cases[] = {
      {"1I", 1, PrinterEmulation::Ibm, 'I'}, {"2E", 2, PrinterEmulation::Epson, 'E'},
      {"xG", 0, PrinterEmulation::None, 'G'},           {"1z", 1, PrinterEmulation::None, 'G'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Needed before each read, because a printer setting that is already there is not replaced by
    // the file's.
    FreshStart();
    ConfigFields f = UsersFile();
    f.port = c.bytes[0];
    f.emulation = c.bytes[1];
    WriteFile("WEXA.CFG", ConfigFile(f));
    ASSERT_TRUE(ReadConfiguration());
    EXPECT_EQ(gPrinter.PrinterPort, c.port);
    EXPECT_EQ(gPrinter.Emulation, c.emulation);
    EXPECT_EQ(ComposeConfig()[17], c.savedBack);
  }
}

TEST_F(ConfigTest, PrinterSettingsAlreadySetStay) {
  gPrinter.PrinterPort = 2;
  gPrinter.Emulation = PrinterEmulation::Ibm;
  gPrinter.Quality = PrintQuality::Draft;
  gPrinter.FormFeedAfter = false;
  gPrinter.IncludeHeader = true;
  // The image differs from the settings above in port, emulation, quality and form feed, so a
  // value taken over from it would show in those checks. The header flag is the same in both.
  ReadPrinterSettings(ConfigFile(UsersFile()));  // "1", "E", Best, form feed, header
  EXPECT_EQ(gPrinter.PrinterPort, 2);
  EXPECT_EQ(gPrinter.Emulation, PrinterEmulation::Ibm);
  EXPECT_EQ(gPrinter.Quality, PrintQuality::Draft);
  EXPECT_FALSE(gPrinter.FormFeedAfter);
  EXPECT_TRUE(gPrinter.IncludeHeader);
}

TEST_F(ConfigTest, HeaderOfFullWidthOrEmptyReadsBackWhole) {
  // 76 bytes fill the field completely, leaving no room for padding or an end mark. The last one
  // is above 127, so a change of character set would show.
  const std::string full = std::string(75, 'H') + char(219);  // code page 437 as it stands
  for (const std::string& header : {full, std::string()}) {
    ConfigFields f = UsersFile();
    f.header = header;
    WriteFile("WEXA.CFG", ConfigFile(f));
    ASSERT_TRUE(ReadConfiguration());
    EXPECT_EQ(gPrinter.Header, header);
    EXPECT_EQ(ComposeConfig(), ConfigFile(f));
  }
  gPrinter.Header = full + "overlong";
  const Bytes composed = ComposeConfig();
  // The field covers indices 30 to 105. The eight extra characters are cut off, and the unchanged
  // size shows that nothing after the header has moved.
  EXPECT_EQ(Bytes(composed.begin() + 30, composed.begin() + 106), Bytes(full.begin(), full.end()));
  EXPECT_EQ(composed.size(), 156u);
}

TEST_F(ConfigTest, FiguresOutsideTheTableAreKeptSoAnUnchangedQuitChangesNothing) {
  ConfigFields f = UsersFile();
  // These figures are kept as read and not forced into range. A corrected value in memory would be
  // written back on quit and change a file the user never touched.
  f.baseYear = 30000;
  f.compareYear = -5;
  f.cents = -100;
  const Bytes before = ConfigFile(f);
  WriteFile("WEXA.CFG", before);
  ASSERT_TRUE(ReadConfiguration());
  EXPECT_EQ(gFigures.BaseYear, 30000);
  EXPECT_EQ(gFigures.CompareYear, -5);
  EXPECT_EQ(gFigures.BaseCents, -100);
  // A year without an index gives 0 instead of a read outside the table.
  EXPECT_EQ(IndexValue(gFigures.BaseYear), 0.0f);
  ASSERT_TRUE(SaveFigures());
  EXPECT_EQ(ReadFile("WEXA.CFG"), before);
}

TEST_F(ConfigTest, ShortOrGarbageFilesAreReadWithoutHarm) {
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(7);
  auto noise = [&](std::size_t n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(random());
    return b;
  };
  // The lengths cover an empty file, one cut short, one byte more than 156 and far more. The full
  // image of 0xFF must stay last, since the check after the loop relies on the -1 it leaves in
  // gFigures.
  const std::vector<Bytes> files = {{}, Bytes(20, 0xFF), noise(100), noise(157), noise(5000), Bytes(156, 0xFF)};
  for (const auto& content : files) {
    SCOPED_TRACE(content.size());
    FreshStart();
    WriteFile("WEXA.CFG", content);
    ASSERT_TRUE(ReadConfiguration());
    EXPECT_TRUE(gConfig.Loaded);
    EXPECT_EQ(ReadFile("WEXA.CFG"), content) << "reading never writes";
    EXPECT_LE(gPrinter.Header.size(), 76u);
    (void)IndexValue(gFigures.BaseYear);
    (void)IndexValue(gFigures.CompareYear);
  }
  // Past the end every field reads 0.
  EXPECT_EQ(gFigures.BaseYear, -1);  // the 0xFF file: a whole file of -1
  FreshStart();
  // Twenty bytes reach index 19, which takes in the option byte at 18. The background at 20, the
  // figures from 22 and the header from 30 are all past the end.
  WriteFile("WEXA.CFG", Bytes(20, 0xFF));
  ASSERT_TRUE(ReadConfiguration());
  EXPECT_EQ(gColors.Background, 0);
  EXPECT_EQ(gFigures.BaseYear, 0);
  EXPECT_EQ(gFigures.CompareYear, 0);
  EXPECT_EQ(gFigures.BaseCents, 0);
  EXPECT_EQ(gPrinter.Header, "");
}

TEST_F(ConfigTest, QuitSaveRewritesOnlyTheFiguresAndTheColourBackground) {
  for (bool mono : {false, true}) {
    SCOPED_TRACE(mono);
    const Bytes before = ConfigFile(UsersFile());
    WriteFile("WEXA.CFG", before);
    gColors.MonoMode = mono;
    gColors.Background = mono ? 0 : 6;
    gFigures.BaseYear = 1801;
    gFigures.CompareYear = 2001;
    gFigures.BaseCents = 100000000;
    ASSERT_TRUE(SaveFigures());
    Bytes expected = before;
    // In monochrome the 0 in use is not stored, so the user's colour 4 is still there for a later
    // run in colour.
    if (!mono) {
      expected[20] = 6;
      expected[21] = 0;
    }
    Bytes figures;
    Append16(figures, 1801);
    Append16(figures, 2001);
    Append32(figures, 100000000);
    // Two 16-bit years and a 32-bit amount take up indices 22 to 29, right up to the header at 30.
    std::copy(figures.begin(), figures.end(), expected.begin() + 22);
    EXPECT_EQ(ReadFile("WEXA.CFG"), expected);
  }
}

// A damaged background (bytes 21-22 outside 0-6) is blue for the run; the
// quit save leaves those bytes as they were, a chosen colour replaces them.
TEST_F(ConfigTest, ABackgroundNamingNoColourIsBlueAndKeptInTheFile) {
  struct Case {
    int stored;
    int chosen;  // -1: no colour chosen in the run
    int expectedInFile;
  };
  for (const Case c : {Case{-3, -1, -3}, Case{7, -1, 7}, Case{9, -1, 9}, Case{7, 3, 3},
                       Case{6, -1, 6}, Case{0, -1, 0}}) {
    SCOPED_TRACE(c.stored);
    FreshStart();
    ConfigFields f = UsersFile();
    f.background = c.stored;
    const Bytes before = ConfigFile(f);
    WriteFile("WEXA.CFG", before);
    ASSERT_TRUE(ReadConfiguration());
    // 0 to 6 are used as they are; -3, 7 and 9 give 1. The save must not store that 1, or it would
    // replace the file's value without the user having chosen a colour.
    const int shown = c.stored >= 0 && c.stored <= 6 ? c.stored : 1;
    EXPECT_EQ(gColors.Background, shown);
    EXPECT_EQ(gColors.SavedBackground, shown);
    if (c.chosen >= 0) gColors.Background = c.chosen;
    ASSERT_TRUE(SaveFigures());
    Bytes expected = before;
    // The background is stored in 16 bits, low byte first: -3 becomes 0xFD, 0xFF and 7 becomes 7,
    // 0.
    expected[20] = static_cast<std::uint8_t>(c.expectedInFile & 0xFF);
    expected[21] = static_cast<std::uint8_t>((c.expectedInFile >> 8) & 0xFF);
    EXPECT_EQ(ReadFile("WEXA.CFG"), expected);
  }
}

TEST_F(ConfigTest, QuitSaveRecreatesAMissingFileThatReadsBack) {
  gPrinter.PrinterPort = 2;
  gPrinter.Emulation = PrinterEmulation::Ibm;
  gPrinter.Quality = PrintQuality::Draft;
  gPrinter.IncludeHeader = true;
  gPrinter.Header = "Figures";
  gColors.Background = 3;
  gColors.ChirpOn = false;
  gFigures.ThreePlaceRounding = true;
  gFigures.BaseYear = 1850;
  SetIndexTable(1992, {4000, 5000, 5000});  // the years after 1990 are not carried over
  ASSERT_TRUE(SaveFigures());
  const Bytes file = ReadFile("WEXA.CFG");
  ASSERT_EQ(file.size(), 156u);
  // The 1990 index is at 106 to 109. The 44 bytes after it are the eleven slots for 1991 to 2001,
  // which stay zero although the table in memory went on to 1992.
  EXPECT_EQ(Bytes(file.begin() + 110, file.begin() + 154), Bytes(44, 0));

  // Without this the settings made above would still be in memory, and the checks below would pass
  // whatever the file held.
  FreshStart();
  ASSERT_TRUE(ReadConfiguration());
  EXPECT_EQ(gPrinter.PrinterPort, 2);
  EXPECT_EQ(gPrinter.Emulation, PrinterEmulation::Ibm);
  EXPECT_EQ(gPrinter.Quality, PrintQuality::Draft);
  EXPECT_FALSE(gPrinter.FormFeedAfter);
  EXPECT_TRUE(gPrinter.IncludeHeader);
  EXPECT_EQ(gPrinter.Header, "Figures");
  EXPECT_EQ(gColors.Background, 3);
  EXPECT_FALSE(gColors.ChirpOn);
  EXPECT_TRUE(gFigures.ThreePlaceRounding);
  EXPECT_EQ(gFigures.BaseYear, 1850);
}

// Links planted under the names an aside file once had are never followed
// nor touched; the saved file is a file of its own.
TEST_F(ConfigTest, AWholeFileSaveNeverWritesThroughAPlantedLink) {
  const Bytes victim = {'k', 'e', 'e', 'p'};
  WriteFile("victim", victim);
  for (const char* name : {"WEXA.CFG.NEW", "WEXA.CFG.tmp"}) {
    std::filesystem::create_symlink(File("victim"), File(name));
  }
  // The first round creates the file and the second replaces it, both with the links in place.
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing);
    ASSERT_TRUE(SaveConfig());
    EXPECT_FALSE(std::filesystem::is_symlink(File("WEXA.CFG")));
    EXPECT_EQ(ReadFile("WEXA.CFG"), ComposeConfig());
    EXPECT_EQ(ReadFile("victim"), victim);
    EXPECT_TRUE(std::filesystem::is_symlink(File("WEXA.CFG.NEW")));
  }
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Path())) ++entries;
  EXPECT_EQ(entries, 4u);  // victim, the two links, WEXA.CFG: no aside file left
}

// Under a file size limit the write fails like any other: false, and
// nothing of the attempt is left in the directory.
TEST_F(ConfigTest, AFileSizeLimitIsAFailedSaveThatLeavesNothingBehind) {
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit none = old;
  // Only the soft limit is lowered. The hard limit stays, so the old value can be put back without
  // special rights.
  none.rlim_cur = 0;
  // By default this signal ends the process. Ignored, it lets the write return an error instead,
  // so it has to be set before the limit.
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  // The result is kept and checked only after the limit is lifted, because a failed check writes
  // output that may itself go to a file.
  const bool saved = SaveConfig();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(std::filesystem::is_empty(Path()));
}

// A file of the given length: the stored indices from byte 107 on (as many
// as fit), every other byte 0xFF so that a stray read shows.
Bytes IndexFile(const std::vector<std::int32_t>& stored, std::size_t length = 156) {
  Bytes bytes(length, 0xFF);
  for (std::size_t k = 0; k < stored.size(); ++k) {
    for (int b = 0; b < 4; ++b) {
      // Index k starts at 106 + 4 * k, low byte first: 4100 is 0x1004 and is stored as 04 10 00
      // 00. The length check lets a file end in the middle of an index.
      const std::size_t at = 106 + 4 * k + b;
      if (at < length) bytes[at] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(stored[k]) >> (8 * b));
    }
  }
  return bytes;
}

TEST_F(ConfigTest, FileLengthsThatDoNotHoldTwelveIndices) {
  // Fourteen values, two more than may count, so the longer files tempt the reader to take too
  // many.
  const std::vector<std::int32_t> stored = {4100, 4200, 4300, 4400, 4500, 4600, 4700,
                                            4800, 4900, 5000, 5100, 5200, 5300, 5400};
  struct Case {
    std::size_t length;
    std::size_t count;  // indices that count: whole ones before the version number
  };
  // For length n the count is (n - 108) / 4 rounded down, at least 0 and at most 12, as two bytes
  // go to the version number. 115 gives 1, 116 gives 2, and 155 gives 11 because its last index is
  // not whole.
  const std::vector<Case> cases = {
      {0, 0},    {50, 0},   {107, 0},  {111, 0},  {112, 1},  {115, 1},   {116, 2},
      {150, 10}, {155, 11}, {156, 12}, {157, 12}, {170, 12}, {4096, 12},
  };
  for (const auto& c : cases) {
    const std::vector<std::int32_t> expected(stored.begin(), stored.begin() + static_cast<long>(c.count));
    EXPECT_EQ(StoredIndices(IndexFile(stored, c.length)), expected) << c.length;
  }
}

TEST_F(ConfigTest, IndicesReloadFromTheFileOrFallBackToTheBuiltInOnes) {
  // The zero for 1992 is a gap and not the end: the last year with data is 1993, where 4400 is
  // stored.
  WriteFile("WEXA.CFG", IndexFile({4050, 4200, 0, 4400, 0, 0, 0, 0, 0, 0, 0, 0}));
  ReloadIndexTable();
  EXPECT_EQ(gIndexDb.LastYear, 2001);
  EXPECT_EQ(gIndexDb.LastDataYear, 1993);
  EXPECT_EQ(IndexTenths(1990), 4050);

  // Twenty values in a file of a megabyte: still only twelve are taken, so the data ends in 2001
  // and not in 2009.
  WriteFile("WEXA.CFG", IndexFile(std::vector<std::int32_t>(20, 4500), 1 << 20));
  ReloadIndexTable();
  EXPECT_EQ(gIndexDb.LastYear, 2001);
  EXPECT_EQ(gIndexDb.LastDataYear, 2001);

  std::filesystem::remove(File("WEXA.CFG"));
  // First there is no file, then a directory under its name. Both must replace the table loaded
  // before with the built-in one, which ends in 1990.
  for (bool directory : {false, true}) {
    if (directory) std::filesystem::create_directory(File("WEXA.CFG"));
    ReloadIndexTable();
    EXPECT_EQ(gIndexDb.LastYear, 1990) << directory;
    EXPECT_EQ(IndexTenths(1990), 4000) << directory;
  }
}

TEST_F(ConfigTest, SaveConfigInMonochromeWritesBackgroundOne) {
  gColors.MonoMode = true;
  gColors.Background = 0;
  ASSERT_TRUE(SaveConfig());
  const Bytes file = ReadFile("WEXA.CFG");
  EXPECT_EQ(file[18] & 8, 0);
  // The 0 used in monochrome would read back as a black background in colour, so 1 is stored
  // instead.
  EXPECT_EQ(file[20], 1);
  EXPECT_EQ(file[21], 0);
}

TEST_F(ConfigTest, InPlaceWritesLengthenButNeverShortenOrCreate) {
  // An in-place write needs an existing file and does not create one.
  EXPECT_FALSE(WriteConfigBytes(19, {1}));
  EXPECT_FALSE(Exists("WEXA.CFG"));

  WriteFile("WEXA.CFG", Bytes(10, 7));
  // Positions count from 1, so 0 is refused.
  EXPECT_FALSE(WriteConfigBytes(0, {1}));
  ASSERT_TRUE(WriteConfigBytes(20, {9}));
  Bytes expected(10, 7);
  // Position 20 is index 19. The gap between the old end at 10 bytes and the new byte is filled
  // with zeros.
  expected.resize(19, 0);
  expected.push_back(9);
  EXPECT_EQ(ReadFile("WEXA.CFG"), expected);
  ASSERT_TRUE(WriteConfigBytes(1, Int16Bytes(-2)));
  expected[0] = 0xFE;
  expected[1] = 0xFF;
  EXPECT_EQ(ReadFile("WEXA.CFG"), expected);
}

TEST_F(ConfigTest, FailedWritesAreReportedAndTouchNothing) {
  // A directory under the file's name makes the read and every kind of write fail at once.
  std::filesystem::create_directory(File("WEXA.CFG"));
  EXPECT_FALSE(ConfigExists());
  EXPECT_FALSE(ReadConfiguration());
  EXPECT_FALSE(gConfig.Loaded);
  EXPECT_FALSE(SaveConfig());
  EXPECT_FALSE(SaveFigures());
  EXPECT_FALSE(WriteConfigBytes(19, {1}));
  EXPECT_TRUE(std::filesystem::is_directory(File("WEXA.CFG")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path()), {}), 1) << "no stray file";
}

TEST_F(ConfigTest, ReadOnlyFileOrDirectoryRefusesTheSave) {
  // Permission bits do not stop the superuser, so the refusals can only be tested with ordinary
  // rights, and Holds must confirm those first.
  const Unprivileged guard(Path());
  ASSERT_TRUE(guard.Holds());
  const Bytes before = ConfigFile(UsersFile());
  WriteFile("WEXA.CFG", before);
  ::chmod(File("WEXA.CFG").c_str(), 0444);
  gFigures.BaseYear = 1777;
  EXPECT_FALSE(SaveFigures());
  EXPECT_EQ(ReadFile("WEXA.CFG"), before);

  // Removed while the directory can still be written. Without a file the save would create one,
  // which mode 0555 on the directory prevents.
  std::filesystem::remove(File("WEXA.CFG"));
  ::chmod(Path().c_str(), 0555);
  EXPECT_FALSE(SaveFigures());
  EXPECT_FALSE(Exists("WEXA.CFG"));
}

// A file the first reading could not read keeps every byte, in place and
// whole, even once it could be read: the settings in memory are not its own.
// A reading that succeeds gives the saves back.
TEST_F(ConfigTest, AFileTheFirstReadingCouldNotReadIsNeverWritten) {
  const Bytes before = ConfigFile(UsersFile());
  {
    const Unprivileged guard(Path());
    ASSERT_TRUE(guard.Holds());
    WriteFile("WEXA.CFG", before);
    ::chmod(File("WEXA.CFG").c_str(), 0200);
    EXPECT_FALSE(ReadConfiguration());
    EXPECT_FALSE(WriteConfigBytes({NumberField(kConfigOptions, 0)})) << "write-only";
    ::chmod(File("WEXA.CFG").c_str(), 0600);
    // The mode now allows reading and writing, so the refusals that follow come from the earlier
    // failed read alone.
    gFigures.BaseYear = 1777;
    EXPECT_FALSE(WriteConfigBytes({NumberField(kConfigOptions, 0)}));
    EXPECT_FALSE(SaveFigures());
    EXPECT_FALSE(SaveConfig());
    EXPECT_EQ(ReadFile("WEXA.CFG"), before);
    // A successful read lifts the block without a fresh start.
    ASSERT_TRUE(ReadConfiguration());
  }
  // Set again because the read above put the file's 1900 back.
  gFigures.BaseYear = 1777;
  EXPECT_TRUE(SaveFigures());
  // Positions count from 1, so 23 and 24 are the base year. Both bytes change, from 0x076C for
  // 1900 to 0x06F1 for 1777.
  EXPECT_EQ(ChangedPositions(before, ReadFile("WEXA.CFG")), (std::vector<int>{23, 24}));
}


// A link planted under the name is read through but never written through,
// replaced or renamed over, whether it leads to a file or nowhere.
TEST_F(ConfigTest, NoWriteGoesThroughALinkNamedWexaCfg) {
  // The targets are in a directory of their own, so the test directory holds just that and the
  // link, the two entries counted below.
  std::filesystem::create_directory(File("victim"));
  const Bytes notes = ConfigFile();
  WriteFile("victim/notes.txt", notes);
  for (const char* target : {"victim/notes.txt", "victim/none"}) {
    SCOPED_TRACE(target);
    // This removes the link itself and not the file it leads to.
    std::filesystem::remove(File("WEXA.CFG"));
    std::filesystem::create_symlink(target, File("WEXA.CFG"));
    const bool live = std::string(target) == "victim/notes.txt";
    EXPECT_EQ(ReadConfigBytes().has_value(), live) << "reading may follow the link";
    gFigures.BaseYear = 1777;
    EXPECT_FALSE(WriteConfigBytes(19, {0}));
    EXPECT_FALSE(WriteConfigBytes(kConfigHeader.Position, HeaderBytes("planted")));
    EXPECT_FALSE(SaveFigures());
    EXPECT_FALSE(SaveConfig());
    EXPECT_TRUE(std::filesystem::is_symlink(File("WEXA.CFG")));
    EXPECT_EQ(ReadFile("victim/notes.txt"), notes);
    EXPECT_FALSE(Exists("victim/none"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path()), {}), 2) << "no aside file left";
  }
}

// The whole file written anew keeps the permissions of the one it replaces;
// a new file has those of the user's umask.
TEST_F(ConfigTest, ReCreatingTheFileKeepsItsPermissions) {
  const ScopedUmask umask(022);
  struct Case {
    int before;  // -1: no file yet
    int after;
  };
  // With umask 022 a new file gets 0644, from 0666 without the write bits for group and others.
  // The 0444 file can be replaced as well, and its successor is read-only again.
  for (const Case c : {Case{0600, 0600}, Case{0640, 0640}, Case{0604, 0604}, Case{0444, 0444}, Case{-1, 0644}}) {
    SCOPED_TRACE(c.before);
    std::filesystem::remove(File("WEXA.CFG"));
    if (c.before >= 0) {
      // 108 bytes of 1 cannot be mistaken for the composed image, so the last check proves that
      // the content was replaced.
      WriteFile("WEXA.CFG", Bytes(108, 1));
      ::chmod(File("WEXA.CFG").c_str(), static_cast<mode_t>(c.before));
    }
    ASSERT_TRUE(SaveConfig());
    struct stat st {};
    ASSERT_EQ(::stat(File("WEXA.CFG").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(c.after));
    EXPECT_EQ(ReadFile("WEXA.CFG"), ComposeConfig());
  }
}

// Only a file that is there and cannot be read counts as unreadable; no
// file, a directory or a link to nowhere are "no file".
TEST_F(ConfigTest, AnUnreadableFileIsToldApartFromNone) {
  EXPECT_EQ(ConfigReadError(), 0) << "no file";
  std::filesystem::create_symlink("nowhere", File("WEXA.CFG"));
  EXPECT_EQ(ConfigReadError(), 0) << "a link to nowhere";
  std::filesystem::remove(File("WEXA.CFG"));
  std::filesystem::create_directory(File("WEXA.CFG"));
  EXPECT_EQ(ConfigReadError(), 0) << "a directory";
  std::filesystem::remove(File("WEXA.CFG"));
  WriteFile("WEXA.CFG", ConfigFile());
  EXPECT_EQ(ConfigReadError(), 0) << "a readable file";
  {
    ::chmod(File("WEXA.CFG").c_str(), 0);
    const Unprivileged guard(Path());
    ASSERT_TRUE(guard.Holds());
    EXPECT_EQ(ConfigReadError(), EACCES);
    EXPECT_FALSE(ReadConfiguration());
  }
  // The paths are built again inside the deep directory, where the one for the file is too long
  // for the system. That is reported as an error and not taken for a missing file.
  const DeepDir deep;
  ASSERT_TRUE(deep.Entered());
  BuildFilePaths();
  EXPECT_EQ(ConfigReadError(), ENAMETOOLONG);
}

}  // namespace
}  // namespace wexa::test
