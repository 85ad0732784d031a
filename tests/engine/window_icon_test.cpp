/*
 * Checks that OE_SetWndIcon replaces the window icon when the picture can be read and keeps the
 * current one otherwise. WritePng makes a real picture for the first call, and the later calls
 * rely on the icon that this call left in the engine state.
 */
#include <SDL_image.h>

#include "fixtures.h"

namespace {

class WindowIconTest : public fixtures::EngineTest {
 protected:
  std::string WritePng(const std::string& name, int size) const {
    const omega::SurfacePtr picture(
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(picture.get(), nullptr, 0xff3080ffu);
    EXPECT_EQ(IMG_SavePNG(picture.get(), Path(name).c_str()), 0) << SDL_GetError();
    return Path(name);
  }
};

TEST_F(WindowIconTest, AReadablePictureBecomesTheIconAndAnUnreadableOneKeepsIt) {
  OE_SetWndIcon(WritePng("icon.png", 48).c_str());
  ASSERT_NE(omega::engine().windowIcon, nullptr);
  EXPECT_EQ(omega::engine().windowIcon->w, 48);
  for (const std::string& bad :
       {Path("missing.png"), Write("broken.png", "not a picture"), Path("")}) {
    OE_SetWndIcon(bad.c_str());
    ASSERT_NE(omega::engine().windowIcon, nullptr) << bad;
    // The width of 48 shows that the earlier picture is still there and was not replaced by an
    // empty one.
    EXPECT_EQ(omega::engine().windowIcon->w, 48) << bad;
  }
  OE_SetWndIcon(nullptr);
  EXPECT_NE(omega::engine().windowIcon, nullptr);
}

}  // namespace
