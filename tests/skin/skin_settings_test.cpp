// Reading the skin choice from config.ini.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/files/files.h"
#include "platform/profile/profile.h"
#include "platform/profile/program_paths.h"
#include "skin/skin_settings.h"
#include "skin/skin_state.h"

namespace pindora {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary directory, named from the run's random seed and the test's
// name, so runs do not share a config.ini. It is removed first in case a crashed run left files
// behind.
class SkinSettings : public ::testing::Test {
protected:
    void SetUp() override {
        createSkinState();
        directory = fs::temp_directory_path() /
                    ("skin_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        fs::create_directories(directory);
        path = (directory / "config.ini").string();
    }
    void TearDown() override {
        fs::remove_all(directory);
        freeSkinState();
    }

    // Written in binary so the "\r\n" cases reach the file unchanged.
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    fs::path directory;
    std::string path;
};

// The table shows the rules. No file gives style 1, but an empty file or a missing [Skin] section
// gives style 2, as does any style other than 1. Section and key names ignore case. Numbers keep
// their leading digits: "1.9" gives 1 and "12.7 px" gives 12. Colour 0 or text falls back to
// defaultSkinColor. A picid of 0 or 10 resets to 1, while -2 is kept. A picture is loaded only for
// ids 2 to 9.
TEST_F(SkinSettings, FileCasesGiveTheStyleColourAndPicture) {
    struct Case {
        std::optional<std::string> file;  // none: no file
        int style;
        std::uint32_t color;
        int pictureId;
        int pictureLoaded;  // 0: none
    };
    const Case cases[] = {
        {std::nullopt, 1, defaultSkinColor, 1, 0},
        {"", 2, defaultSkinColor, 1, 0},
        {"[Skin]\r\npicid=3\r\nstyle=1\r\ncolor=13998394\r\n", 1, 13998394, 3, 3},
        {"[Skin]\npicid=5\nstyle=2\n", 2, defaultSkinColor, 5, 5},
        {"[Skin]\npicid=10\nstyle=1\n", 1, defaultSkinColor, 1, 0},
        {"[Skin]\npicid=0\nstyle=1\ncolor=0\n", 1, defaultSkinColor, 1, 0},
        {"[Skin]\npicid=9\nstyle=3\ncolor=255\n", 2, 255, 9, 9},
        {"[skin]\nPICID=4\nStyle=1.9\ncolor=12.7 px\n", 1, 12, 4, 4},
        {"[Skin]\npicid=abc\nstyle=\ncolor=red\n", 2, defaultSkinColor, 1, 0},
        {"[Skin]\npicid=-2\nstyle=1\n", 1, defaultSkinColor, -2, 0},
        {"[Other]\npicid=4\nstyle=1\n", 2, defaultSkinColor, 1, 0},
    };
    for (const Case& c : cases) {
        const std::string label = c.file ? *c.file : "(no file)";
        fs::remove(path);
        if (c.file) write(*c.file);
        // Recreated for each case so no value from the previous file carries over.
        createSkinState();
        readSkinSettingsFile(path);
        const SkinState& state = skinState();
        EXPECT_EQ(state.skinStyle, c.style) << label;
        EXPECT_EQ(state.skinColor, c.color) << label;
        EXPECT_EQ(state.skinPictureId, c.pictureId) << label;
        EXPECT_EQ(skinPictureName(state), backgroundPictureName(c.pictureLoaded)) << label;
        EXPECT_TRUE(fileExists(path)) << label;
    }
    fs::remove(path);
    readSkinSettingsFile(path);
    EXPECT_EQ(fs::file_size(path), 0u);  // the missing file is created empty
}

// Ids 2 to 9 each load an embedded background. Any other id leaves the current picture alone, so
// it stays at 9 from the first loop.
TEST_F(SkinSettings, PicturesTwoToNineAreTheEmbeddedBackgroundsAndOthersChangeNothing) {
    for (int n = 2; n <= 9; ++n) {
        loadSkinPicture(n);
        EXPECT_FALSE(backgroundPicture(n).empty()) << n;
        EXPECT_EQ(skinPictureName(skinState()), backgroundPictureName(n));
    }
    for (int n : {0, 1, 10, -3}) {
        loadSkinPicture(n);
        EXPECT_EQ(skinPictureName(skinState()), backgroundPictureName(9)) << n;
    }
}

// Any config.ini beside the program is set aside first and copied back at the end, so the test can
// check that nothing is created there. With useConfigFile at 0, nothing is read or created and the
// defaults stay.
TEST_F(SkinSettings, WithoutTheConfigFileNothingIsReadOrCreated) {
    const std::string beside = programDirectory() + "/config.ini";
    const std::string kept = (directory / "kept.ini").string();
    if (fileExists(beside)) {  // the demo program keeps its choice there
        fs::copy_file(beside, kept);
        fs::remove(beside);
    }
    skinState().useConfigFile = 0;
    loadSkinSettings();
    EXPECT_FALSE(fileExists(beside));
    EXPECT_EQ(skinState().skinStyle, 1);
    EXPECT_EQ(skinState().skinColor, defaultSkinColor);
    EXPECT_EQ(skinState().skinPictureId, 1);

    // With it, the user's config.ini is read and created; none beside the program, which keeps
    // its settings beside itself only when a config.ini is there already.
    skinState().useConfigFile = 1;
    loadSkinSettings();
    EXPECT_FALSE(fileExists(beside));
    EXPECT_TRUE(fileExists(skinConfigPath()));
    fs::remove(skinConfigPath());
    if (fileExists(kept)) fs::copy_file(kept, beside);
}

// The fallback path lands under the given directory as pindora/config.ini. Values written there
// with writeProfileString are read back by readSkinSettingsFile.
TEST_F(SkinSettings, AnUnwritableProgramDirectoryFallsBackToTheUserConfigDirectory) {
    const std::string fallback = configFilePathFor("/usr/bin", false, directory.string(), "/nonexistent");
    EXPECT_EQ(fallback, (directory / "pindora" / "config.ini").string());
    writeProfileString(fallback, "Skin", "picid", "6");
    writeProfileString(fallback, "Skin", "style", "1");
    readSkinSettingsFile(fallback);
    EXPECT_EQ(skinState().skinPictureId, 6);
    EXPECT_EQ(skinState().skinStyle, 1);
}

}  // namespace
}  // namespace pindora
