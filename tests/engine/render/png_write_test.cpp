// Screenshots written checked: a picture that reads back whole, and every failing step of the
// write reported, with the old file kept and no temporary left behind.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/render/bitmap.h"
#include "tests/engine/prefs/faulty_file_ops.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace hy {
namespace {

// Checks writePng() through a file layer that can be told to fail. This helper makes a picture
// whose bytes step by 7 and wrap at 256 (byte 37 is 259, stored as 3), alpha included, so shifted
// or swapped pixels show up. One test reads the written file back with SDL_image, one breaks the
// steps of the write in turn and looks at the message and the folder, and one passes an empty
// picture.
Bitmap gradient(int width, int height) {
  Bitmap image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (size_t i = 0; i < image.rgba.size(); ++i)
    image.rgba[i] = static_cast<uint8_t>(i * 7);
  return image;
}

TEST(PngWrite, WritesAPictureThatReadsBackPixelForPixel) {
  test::TempDir dir;
  const Bitmap image = gradient(37, 21);
  const std::string file = (dir / "shot.png").string();
  test::writeBytes(file, "an older, longer picture that the new one replaces in one step");
  test::FaultyFileOps ops;
  ops.limitWriteChunk(100);  // short writes are carried on, not taken for the whole
  // An empty string means success; otherwise writePng() returns the reason it failed.
  ASSERT_EQ(writePng(image, file, ops), "");

  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loader picks its own pixel format. RGBA32 means the bytes R, G, B, A in memory order on
  // every platform, which is how Bitmap is compared here.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the next assertion, which leaves the test at once if the conversion failed.
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, image.width);
  EXPECT_EQ(rgba->h, image.height);
  // Starts from the sizes so that the loop never reads rows or columns that one of the pictures
  // lacks.
  bool same = rgba->w == image.width && rgba->h == image.height;
  for (int y = 0; same && y < rgba->h; ++y) {
    // Rows are found by pitch, since a surface may pad them; the bitmap's own rows are packed at
    // 37 * 4 = 148 bytes.
    const auto* row =
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    same = std::equal(row, row + image.width * 4, image.rgba.begin() + y * image.width * 4);
  }
  SDL_FreeSurface(rgba);
  EXPECT_TRUE(same) << "the pixels read back differ";
  // The picture is the folder's sole entry, so the write left no temporary file beside it.
  EXPECT_EQ(test::fileNames(dir.path()), std::vector<std::string>{"shot.png"});
}

TEST(PngWrite, EveryFailedStepIsReportedAndLeavesTheOldFile) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*fault)(test::FaultyFileOps&);
    const char* said;
  };
  // Follows the write in order: create, write, sync, close, rename. The last two cases leave the
  // operations working and change what kind of thing the target is reported to be.
  const Case cases[] = {
      {"the folder cannot be written",
       [](test::FaultyFileOps& o) { o.failOp("create", std::errc::permission_denied); },
       "creating: Permission denied"},
      {"the device is full at once",
       [](test::FaultyFileOps& o) { o.failOp("write", std::errc::no_space_on_device); },
       "writing: No space left on device"},
      {"the device fills part way", [](test::FaultyFileOps& o) { o.limitSpace(64); },
       "writing: No space left on device"},
      {"the sync fails", [](test::FaultyFileOps& o) { o.failOp("sync", std::errc::io_error); },
       "syncing: Input/output error"},
      {"the close fails (NFS reports a full disk here)",
       [](test::FaultyFileOps& o) { o.failOp("close", std::errc::no_space_on_device); },
       "closing: No space left on device"},
      {"the rename fails", [](test::FaultyFileOps& o) { o.failOp("rename", std::errc::io_error); },
       "replacing: Input/output error"},
      {"a device is in the picture's place",
       [](test::FaultyFileOps& o) { o.reportKind("shot.png", PathKind::Device); },
       "replacing: it is a device"},
      {"a folder is in the picture's place",
       [](test::FaultyFileOps& o) { o.reportKind("shot.png", PathKind::Folder); },
       "replacing: it is a folder"},
  };
  const Bitmap image = gradient(64, 48);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so a leftover from one cannot show up in the next one's listing.
    test::TempDir dir;
    const std::string file = (dir / "shot.png").string();
    const std::string old = "the picture written before";
    test::writeBytes(file, old);
    test::FaultyFileOps ops;
    // Skips the real sync for speed's sake; a sync told to fail must still be reported, as the
    // fourth case expects.
    ops.setRealSync(false);
    c.fault(ops);
    const std::string why = writePng(image, file, ops);
    // Looks for the step and its cause within the message, leaving the rest of the wording free.
    EXPECT_NE(why.find(c.said), std::string::npos) << why;
    EXPECT_EQ(test::readBytes(file), old);
    EXPECT_EQ(test::fileNames(dir.path()), std::vector<std::string>{"shot.png"});
  }
}

TEST(PngWrite, AnEmptyFrameWritesNothing) {
  test::TempDir dir;
  test::FaultyFileOps ops;
  EXPECT_EQ(writePng(Bitmap{}, (dir / "shot.png").string(), ops), "no frame was captured");
  // The refusal must come before the first file operation, so not even a temporary is created.
  EXPECT_TRUE(ops.calls().empty());
}

}  // namespace
}  // namespace hy
