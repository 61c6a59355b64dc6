// Libraries opened on first use: what the game does when one is there, and when it is not.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/PictureLibrary.h"
#include "engine/assets/TestAtlas.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/LateLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"

using namespace eng;

namespace {

constexpr const char* kNoSuchLibrary = "libsc-no-such-library.so.0";

TEST(LateLibrary, OpensWhatIsThereAndNamesWhatIsNot) {
    struct Case {
        const char* what;
        const char* soname;
        const char* function;
        bool opens;
        const char* errorNames;  // in the error when it does not open
    };
    const Case cases[] = {
        {"present", PictureLibrary::kSoname, "IMG_SavePNG", true, ""},
        {"no such library", kNoSuchLibrary, "IMG_SavePNG", false, kNoSuchLibrary},
        {"no such function", PictureLibrary::kSoname, "IMG_NoSuchFunction", false,
         "IMG_NoSuchFunction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int attempt = 0; attempt < 2; ++attempt) {  // the second answer is the first one's
            std::string error;
            const LateLibrary* lib = LateLibrary::open(c.soname, {c.function}, &error);
            EXPECT_EQ(lib != nullptr, c.opens);
            if (c.opens) {
                EXPECT_EQ(lib->soname(), c.soname);
                EXPECT_TRUE(error.empty());
            } else {
                EXPECT_NE(error.find(c.errorNames), std::string::npos) << error;
                EXPECT_NE(error.find(c.soname), std::string::npos) << error;
            }
        }
    }
}

TEST(LateLibrary, TheTablesHoldTheLibrariesOwnFunctions) {
    // This test program links both libraries: the late ones are the very same functions.
    const PictureLibrary* img = PictureLibrary::get();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(img->Load_RW), reinterpret_cast<void*>(&IMG_Load_RW));
    EXPECT_EQ(reinterpret_cast<void*>(img->SavePNG), reinterpret_cast<void*>(&IMG_SavePNG));
    const MixerLibrary* mix = MixerLibrary::get();
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(mix->OpenAudio), reinterpret_cast<void*>(&Mix_OpenAudio));
    EXPECT_EQ(reinterpret_cast<void*>(mix->PlayChannel),
              reinterpret_cast<void*>(&Mix_PlayChannel));
    EXPECT_EQ(reinterpret_cast<void*>(mix->VolumeMusic),
              reinterpret_cast<void*>(&Mix_VolumeMusic));
}

#ifdef SC_STATIC_SDL
// With SDL inside the program, the picture and sound libraries call the program's own SDL: the
// system's copy, which they name, is never mapped (two copies would each keep their own audio
// device, textures and errors, and the window's game would crash at its first picture).
TEST(LateLibrary, PictureAndSoundLibrariesUseTheProgramsOwnSdl) {
    ASSERT_NE(PictureLibrary::get(), nullptr);
    ASSERT_NE(MixerLibrary::get(), nullptr);
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    ASSERT_NE(maps, nullptr);
    char line[1024];
    std::string systemSdl;
    while (std::fgets(line, sizeof line, maps))
        if (std::strstr(line, "/libSDL2-2.0.so")) systemSdl = line;
    std::fclose(maps);
    EXPECT_EQ(systemSdl, "") << "the system's SDL is mapped beside the program's own";
    // An error set inside the picture library is the one the program's SDL reports.
    SDL_ClearError();
    SDL_RWops* nothing = SDL_RWFromConstMem("not a picture", 13);
    ASSERT_NE(nothing, nullptr);
    EXPECT_EQ(PictureLibrary::get()->Load_RW(nothing, 1), nullptr);
    EXPECT_STRNE(SDL_GetError(), "");
}
#endif

TEST(LateLibrary, WithoutTheMixerLibraryTheGameIsSilentAndSaysSoOnce) {
    Log::setQuiet(true);
    {
        LogCapture log;
        MixerAudio a(kNoSuchLibrary);
        EXPECT_FALSE(a.ok());
        EXPECT_FALSE(a.available());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("silent"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(kNoSuchLibrary), std::string::npos) << log.lines()[0];
        EXPECT_FALSE(a.loadSound("x", "x.ogg"));
        EXPECT_FALSE(a.loadMusic("x", "x.ogg"));
        EXPECT_EQ(a.playSound("x", 1), -1);
        EXPECT_FALSE(a.playMusic("x", -1, 1));
        EXPECT_FALSE(a.isPlaying(0));
        a.stopChannel(0);
        a.stopMusic();
        a.setMusicVolume(0.5);
        a.pump();
        EXPECT_EQ(log.lines().size(), 1u) << "said once";
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no audio device opened for nothing";
    }
    // The real library still opens a mixer afterwards.
    {
        LogCapture log;
        MixerAudio a;
        EXPECT_TRUE(a.ok());
        EXPECT_TRUE(log.contains("the mixer is open")) << "the device it opened is named";
    }
    Log::setQuiet(false);
}

// Pictures with the picture library missing: every decode and every PNG written fails with an
// error naming the library, as a missing file would be reported; nothing crashes, nothing is
// written.
class WithoutThePictureLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        Log::resetOnce();
        ASSERT_TRUE(TestAtlas::writeAtlas(dir.str(), "one", TestAtlas::demoSprites()));
        PictureLibrary::useSoname(kNoSuchLibrary);
    }
    void TearDown() override {
        PictureLibrary::useSoname(PictureLibrary::kSoname);
        Log::setQuiet(false);
    }
    TempFolder dir{"sc-late"};
};

TEST_F(WithoutThePictureLibrary, DecodesAndWritesFailNamingIt) {
    HeadlessDisplay display{16, 16, 16, 16};
    AssetManager assets{display.renderer(), dir.str()};
    struct Case {
        const char* what;
        std::function<bool()> run;
        const char* logged;
    };
    const Case cases[] = {
        {"an image", [&] { return assets.loadImage("pic", "one.png"); },
         "cannot decode the picture"},
        {"an atlas", [&] { return assets.loadAtlas("one.png", "one.xml"); },
         "cannot decode the picture"},
        {"a screenshot", [&] { return display.saveScreenshot(dir.file("shot.png")); },
         "cannot write screenshot"},
        {"a test atlas", [&] { return TestAtlas::writeAtlas(dir.str(), "two", TestAtlas::demoSprites()); },
         "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(c.run());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(kNoSuchLibrary), std::string::npos) << log.lines()[0];
    }
    EXPECT_FALSE(assets.hasTexture("pic"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("shot.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("two.png")));
    // With the library back, the same picture decodes and the screenshot is written.
    PictureLibrary::useSoname(PictureLibrary::kSoname);
    EXPECT_TRUE(assets.loadImage("pic", "one.png"));
    EXPECT_TRUE(display.saveScreenshot(dir.file("shot.png")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("shot.png")));
}

}  // namespace
