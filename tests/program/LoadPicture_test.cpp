/*
 * Loads picture files from a temporary folder into the slots of a program's store and checks the
 * words stored, the errors raised and the pixels drawn. The files have a 7-byte header with a
 * marker and the body's length, then a body of width, height and rows of bits. LoadPicture fills
 * one slot, PutPicture draws from it, and EnsurePicturesLoaded loads a numbered group and sets its
 * flag. The program also records the last name asked for and the files read, which the tests use
 * to follow its steps.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "program/LoadPicture.h"
#include "pc/ImageBlock.h"
#include "pc/RuntimeError.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;

struct LoaderFixture : ::testing::Test {
  TempDir data;
  Pc pc;
  // Declared last because it is built from the machine and the folder above it; members are
  // initialised in that order.
  petalys::Program program{pc.machine, data.path};

  // Turns the exception into its error number, with 0 for success, so that a case can compare
  // plain numbers.
  int load(const std::string& name, petalys::Slot slot = petalys::Slot::Calice) {
    try {
      petalys::LoadPicture(program, name, petalys::inSlot(slot));
    } catch (const pc::RuntimeError& e) {
      return e.number();
    }
    return 0;
  }
};

TEST_F(LoaderFixture, ReadsTheBodyIntoItsSlotMatchingNamesWithoutCase) {
  writeFile(data.path / "CALIC2.DES", fixturePicture(20, 10));
  ASSERT_EQ(load("calic2.des"), 0);
  const auto slot = program.store.slot(petalys::Slot::Calice);
  EXPECT_EQ(slot[0], 20);
  EXPECT_EQ(slot[1], 10);
  // Bytes 0 to 3 of the block are the width and height, so byte 4 is the first one of pixels.
  EXPECT_EQ(pc::blockByte(slot, 4), 0xFF);  // the top edge of the fixture
  EXPECT_EQ(program.currentPictureFile, "calic2.des");
  // The record holds the name as it was asked for, not the upper-case name found on disk.
  EXPECT_EQ(program.picturesRead, std::vector<std::string>{"calic2.des"});
}

TEST_F(LoaderFixture, NamesDifferingInCaseTakeTheExactOneThenTheFirstInSortedOrder) {
  // Each variant is a picture of its own width, so the one read shows.
  const std::vector<std::string> variants = {"fORMES.DES", "Formes.des", "formeS.des", "FORMES.DES", "FoRmEs.DeS"};
  // The widths run from 10 to 14 in list order, so a width of 13 identifies "FORMES.DES". The
  // variants can exist side by side only where the file system tells case apart.
  for (std::size_t i = 0; i < variants.size(); ++i) {
    writeFile(data.path / variants[i], fixturePicture(10 + static_cast<int>(i), 4));
  }
  ASSERT_EQ(load("formes.des"), 0);
  // Capitals sort before small letters, which puts the name made wholly of capitals first.
  EXPECT_EQ(program.store.slot(petalys::Slot::Calice)[0], 13);  // "FORMES.DES" sorts first
  writeFile(data.path / "formes.des", fixturePicture(30, 4));
  ASSERT_EQ(load("formes.des"), 0);
  // The exact name wins although it sorts last of the six, and a file added after the first load
  // is found.
  EXPECT_EQ(program.store.slot(petalys::Slot::Calice)[0], 30);
}

TEST_F(LoaderFixture, BadFilesGiveTheirErrorNumbers) {
  std::vector<unsigned char> good = fixturePicture(20, 10);  // body of 4 + 3*10 = 34 bytes
  std::vector<unsigned char> truncated(good.begin(), good.end() - 5);
  std::vector<unsigned char> headerOnly(good.begin(), good.begin() + 4);
  std::vector<unsigned char> fits = fixturePicture(200, 40);  // 1004 bytes in a slot of 1800
  // The last two header bytes are the length, low byte first: 10 07 is 0x0710 = 1808, which is 8
  // bytes over the slot.
  std::vector<unsigned char> overSlot = {0xFD, 0, 0, 0, 0, 0x10, 0x07};  // announces 1808 bytes
  overSlot.resize(7 + 1808, 0xAA);
  // Bodies of 1800 bytes, the slot's 900 words exactly (4 + 4 * 449), and of one byte more
  // (4 + 3 * 599).
  const std::vector<unsigned char> exact = fixturePicture(32, 449);
  const std::vector<unsigned char> oneOver = fixturePicture(24, 599);
  // These two show the order of the checks: a lone wrong byte is already error 54, while a lone
  // correct marker passes that test and then fails as a file that ends too soon.
  const std::vector<unsigned char> markerOnly = {0xFD}, notMarker = {0x47};
  std::filesystem::create_directory(data.path / "folder.des");

  struct Case {
    const char* what;
    const char* name;
    const std::vector<unsigned char>* bytes;
    int error;
  };
  const Case cases[] = {
      {"missing", "absent.des", nullptr, 53},
      {"body shorter than announced", "short.des", &truncated, 62},
      {"header cut short", "header.des", &headerOnly, 62},
      {"larger than its slot", "big.des", &overSlot, 7},
      {"a folder in place of the file", "folder.des", nullptr, 75},
      {"fits its slot", "fits.des", &fits, 0},
      {"fills its slot exactly", "exact.des", &exact, 0},
      {"one byte over its slot", "over.des", &oneOver, 7},
      {"one byte, the marker", "marker.des", &markerOnly, 62},
      {"one byte, not the marker", "byte.des", &notMarker, 54},
  };
  for (const Case& c : cases) {
    if (c.bytes) writeFile(data.path / c.name, *c.bytes);
    const auto slot = program.store.slot(petalys::Slot::Calice);
    // A known pattern goes in before each load, so that a failed one can be shown to have left the
    // slot as it was.
    std::fill(slot.begin(), slot.end(), 0x1234);
    EXPECT_EQ(load(c.name), c.error) << c.what;
    // The name is expected even after a failure, so it must be recorded before the file is found
    // or read.
    EXPECT_EQ(program.currentPictureFile, c.name) << c.what;
    if (c.error != 0) {
      EXPECT_TRUE(std::all_of(slot.begin(), slot.end(), [](std::uint16_t w) { return w == 0x1234; })) << c.what;
    }
  }
  // Nothing is written past the slot: the next slot in the store is untouched.
  const auto next = program.store.slot(petalys::Slot::Cerise);
  EXPECT_TRUE(std::all_of(next.begin(), next.end(), [](std::uint16_t w) { return w == 0; }));
}

// A picture shows as drawn whatever its shape: rows of an odd number of bytes, an odd number of
// rows (the block's bytes end in the middle of a 16-bit word), one pixel, the screen's width.
TEST_F(LoaderFixture, PicturesOfEveryShapeShowAsDrawn) {
  struct Shape {
    int width, height;
  };
  for (const Shape& shape : {Shape{8, 3}, Shape{9, 5}, Shape{17, 7}, Shape{1, 1}, Shape{640, 1}, Shape{24, 2}}) {
    const std::vector<unsigned char> file = fixturePicture(shape.width, shape.height);
    writeFile(data.path / "shape.des", file);
    ASSERT_EQ(load("shape.des"), 0);
    pc.machine.screenGraphics();
    pc.machine.cls();
    // Starting at x = 3 makes the picture's bytes straddle the screen's; a picture of 640 pixels
    // has room only at 0.
    const int x0 = shape.width == 640 ? 0 : 3, y0 = 5;
    petalys::PutPicture(program, petalys::Slot::Calice, x0, y0);
    const int rowBytes = (shape.width + 7) / 8;
    // The loops go one pixel beyond each edge of the picture, as far as the screen allows, to
    // catch anything drawn outside it.
    for (int y = y0 - 1; y <= y0 + shape.height; ++y) {
      for (int x = std::max(0, x0 - 1); x <= std::min(639, x0 + shape.width); ++x) {
        const bool inside = x >= x0 && x < x0 + shape.width && y >= y0 && y < y0 + shape.height;
        // Pixel data starts after 7 header bytes and 4 size bytes, with the leftmost pixel in the
        // highest bit. In the 17 by 7 picture, the pixel at column 9 of row 2 is bit 6 of byte 11
        // + 2 * 3 + 1 = 18.
        const int bit = inside ? (file[7 + 4 + static_cast<std::size_t>((y - y0) * rowBytes + (x - x0) / 8)] >>
                                  (7 - (x - x0) % 8)) & 1
                               : 0;
        ASSERT_EQ(pc.machine.point(x, y), bit) << shape.width << "x" << shape.height << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(LoaderFixture, ZeroLengthLoadsNothingAndPuttingItIsError5) {
  writeFile(data.path / "empty.des", {0xFD, 0, 0, 0, 0, 0, 0});
  const auto slot = program.store.slot(petalys::Slot::Calice);
  // A zero-length body writes nothing, so the slot keeps a width and height of 0, which PutPicture
  // must refuse.
  std::fill(slot.begin(), slot.end(), 0);
  EXPECT_EQ(load("empty.des"), 0);
  pc.machine.screenGraphics();
  try {
    petalys::PutPicture(program, petalys::Slot::Calice, 0, 0);
    ADD_FAILURE();
  } catch (const pc::RuntimeError& e) {
    EXPECT_EQ(e.number(), 5);
  }
}

TEST_F(LoaderFixture, MissingFolderIs76) {
  // A missing folder has its own number, distinct from 53 for a file missing in an existing
  // folder.
  petalys::Program elsewhere(pc.machine, data.path / "nowhere");
  try {
    petalys::LoadPicture(elsewhere, "coufle.des", petalys::inSlot(petalys::Slot::Coufle));
    ADD_FAILURE();
  } catch (const pc::RuntimeError& e) {
    EXPECT_EQ(e.number(), 76);
  }
}

TEST_F(LoaderFixture, GroupsLoadInOrderAndSetTheirFlagOnlyWhenAllLoaded) {
  writeFile(data.path / "flemal.des", fixturePicture(20, 10));
  // Flemal is read before flefem fails, so the group is half loaded and its flag has to stay 0.
  EXPECT_THROW(petalys::EnsurePicturesLoaded(program, 6), pc::RuntimeError);  // flefem missing
  EXPECT_EQ(program.store.loadedFlag(6), 0);
  EXPECT_EQ(program.currentPictureFile, "flefem.des");
  writeFile(data.path / "flefem.des", fixturePicture(20, 10));
  petalys::EnsurePicturesLoaded(program, 6);
  petalys::EnsurePicturesLoaded(program, 6);  // loaded: reads nothing
  EXPECT_EQ(program.store.loadedFlag(6), 1);
  // The retry starts the group again from its first file, hence flemal twice. The failed attempt
  // on flefem is not listed, and the last call adds nothing.
  EXPECT_EQ(program.picturesRead, (std::vector<std::string>{"flemal.des", "flemal.des", "flefem.des"}));
}

TEST(PictureStore, SizesAreFixed) {
  petalys::PictureStore store;
  EXPECT_EQ(petalys::kStoreWords, 87031u);
  EXPECT_EQ(store.buffer(petalys::Buffer::MenuScreen).size(), 9000u);
  // A full screen takes 80 * 200 + 4 = 16004 bytes, or 8002 words; with 998 more, the 9000 words
  // are used exactly.
  EXPECT_GE(store.buffer(petalys::Buffer::MenuScreen).size(), pc::imageBlockWords(640, 200) + 998);
  EXPECT_EQ(store.slot(petalys::Slot::Coupe).size(), 3800u);
  EXPECT_GE(store.slot(petalys::Slot::Coupe).size(), pc::imageBlockWords(363, 141));
  // Rows of 363 pixels take 46 bytes, so the block is 46 * 141 + 4 = 6490 bytes, or 3245 words.
  EXPECT_EQ(pc::imageBlockWords(363, 141), 3245u);
}

}  // namespace
