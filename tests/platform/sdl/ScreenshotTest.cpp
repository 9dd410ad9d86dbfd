// Screenshots: a PNG of the current frame, written with no window.
#include "platform/sdl/Screenshot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>

#include "platform/Log.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/ui/Image.h"
#include "support/TestEngine.h"

using namespace platform;
using testing_support::TempFolder;
using testing_support::TestEngine;

namespace {

// Saves the running scene to PNG files and reads them back to check size, colour, errors and
// repeatability. Each test starts from a fixture that has put one coloured card on the screen and
// run a frame. The picture is loaded again from disk and converted to ARGB8888, so one 32-bit read
// per pixel works whatever format the PNG loader chose; rows are stepped by pitch, in bytes,
// because they may be padded.
SDL_Color PixelOf(SDL_Surface* picture, int x, int y) {
    sdl::SurfacePtr argb(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0));
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    SDL_Color c{};
    SDL_GetRGBA(row[x], argb->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

class ScreenshotTest : public ::testing::Test {
protected:
    TestEngine game;
    TempFolder folder;
    Node* card = nullptr;

    void SetUp() override {
        game.StartScene("GameScene", [this](Scene& s) {
            card = s.CreateRoot("Card");
            card->SetLocalPosition({-240, 560});
            card->SetSize({200, 280});
            // Each channel is scaled by 255: 0.2 gives 51 and 0.4 gives 102.
            card->AddBehaviour<Image>("", Color{1, 0.2f, 0.4f, 1});  // (255, 51, 102)
        });
        game.Frames(1);
    }
};

TEST_F(ScreenshotTest, PngHasTheScreenSizeAndTheImageColourAtItsCentre) {
    auto file = folder.Path() / "shots" / "battle.png";  // the folder is made as needed
    ASSERT_TRUE(sdl::SaveScreenshot(game.engine(), file));
    sdl::SurfacePtr picture(IMG_Load(file.string().c_str()));
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1080);
    EXPECT_EQ(picture->h, 1920);
    // World (-240, 560) is pixel (300, 400).
    SDL_Color centre = PixelOf(picture.get(), 300, 400);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 51);
    EXPECT_EQ(centre.b, 102);
}

TEST_F(ScreenshotTest, HiddenImageIsNotInThePicture) {
    // No frame runs after this, so the screenshot has to show the scene as it stands now.
    card->SetLocalScale(0);
    auto file = folder.Path() / "hidden.png";
    ASSERT_TRUE(sdl::SaveScreenshot(game.engine(), file));
    sdl::SurfacePtr picture(IMG_Load(file.string().c_str()));
    ASSERT_NE(picture, nullptr);
    // Comparing with a corner the card never covers avoids fixing the background colour here.
    SDL_Color centre = PixelOf(picture.get(), 300, 400), corner = PixelOf(picture.get(), 0, 0);
    EXPECT_EQ(centre.r, corner.r);
    EXPECT_EQ(centre.g, corner.g);
    EXPECT_EQ(centre.b, corner.b);
}

TEST_F(ScreenshotTest, FileThatCannotBeWrittenGivesOneErrorNamingIt) {
    auto blocker = folder.Path() / "taken";
    // The temporary stream closes at the end of this statement, leaving a plain file where the
    // screenshot needs a folder.
    std::ofstream(blocker) << "a file, not a folder";
    auto file = blocker / "shot.png";
    LogCapture log;
    EXPECT_FALSE(sdl::SaveScreenshot(game.engine(), file));
    // Stops the test here if the list is empty, before the first entry is read.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], ::testing::HasSubstr(file.string()));
}

TEST_F(ScreenshotTest, SameFrameGivesTheSameBytes) {
    auto a = folder.Path() / "a.png", b = folder.Path() / "b.png";
    ASSERT_TRUE(sdl::SaveScreenshot(game.engine(), a));
    // No frame is run between the two saves, so any difference would come from the saving itself.
    ASSERT_TRUE(sdl::SaveScreenshot(game.engine(), b));
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(a), read(b));
}

}  // namespace
