// Profile (INI) reading and writing, and where config.ini lives.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files/files.h"
#include "platform/profile/profile.h"
#include "platform/profile/program_paths.h"

namespace pindora {
namespace {

namespace fs = std::filesystem;

// Fixture that gives each test a fresh temporary directory and a config.ini path inside it that
// does not exist yet; tests create the file themselves with put, or through the code under test.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX of the buffer in place, so the pattern must be a
        // writable string ending in those six characters; a null return means no directory was
        // made, and the assertion stops the test before dir is used.
        std::string pattern = (fs::temp_directory_path() / "profile-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (fs::path(dir) / "config.ini").string();
    }
    // Removes the directory with everything the test wrote into it, so no test sees another's
    // files.
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode keeps line endings exactly as given, so a test can feed either LF or CR LF
    // files.
    void put(const std::string& content) { std::ofstream(path, std::ios::binary) << content; }
    // Reads the raw bytes back, so the CR LF endings the writer emits stay visible to comparisons.
    std::string contents() {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string dir, path;
};

// The expected values show the reader's rules: section and key names match in any letter case and
// with spaces around them or inside the brackets, surrounding quotes are dropped from a value,
// lines starting with ";" and lines without "=" are skipped, and only the first [Skin] section is
// searched, so "late" in the second one reads empty.
TEST_F(ProfileTest, ReadsByCaseInsensitiveNamesInTheFirstMatchingSection) {
    const std::string lines[] = {
        "; written by hand",
        "[Other]",
        "picid=9",
        " [ skin ] ",
        " PicID = 4 ",
        "style=1",
        ";color=5",
        "color=\"13998394\"",
        "empty=",
        "no equals sign here",
        "[Skin]",
        "style=7",
        "late=1",
    };
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Skin", "picid", "4"},   {"SKIN", "Style", "1"},  {"skin", "color", "13998394"},
        {"Skin", "missing", ""},  {"Other", "picid", "9"}, {"Skin", "empty", ""},
        {"Missing", "picid", ""}, {"Skin", "late", ""},    {"Skin", ";color", ""},
    };
    // Every case must give the same answer whether the file uses LF or CR LF endings; the message
    // names the ending of a failing case.
    for (const char* ending : {"\n", "\r\n"}) {
        std::string content;
        for (const std::string& line : lines) content += line + ending;
        put(content);
        for (const Case& c : cases) {
            EXPECT_EQ(readProfileString(path, c.section, c.key), c.expected)
                << c.section << "/" << c.key << (ending[0] == '\r' ? " CR LF" : " LF");
        }
    }
}

// A missing file reads as empty, and reading it does not create it.
TEST_F(ProfileTest, AMissingFileReadsEmpty) {
    EXPECT_EQ(readProfileString(path, "Skin", "picid"), "");
    EXPECT_FALSE(fileExists(path));
}

// A later write to "skin"/"STYLE" replaces style in place, so names match in any case, while the
// file keeps the names as first written and the order of first writing, with CR LF after every
// line.
TEST_F(ProfileTest, WritingCreatesTheFileAndKeepsKeysInTheOrderFirstWritten) {
    ASSERT_TRUE(writeProfileString(path, "Skin", "picid", "4"));
    ASSERT_TRUE(writeProfileString(path, "Skin", "style", "1"));
    ASSERT_TRUE(writeProfileString(path, "Skin", "color", "13998394"));
    ASSERT_TRUE(writeProfileString(path, "skin", "STYLE", "2"));
    EXPECT_EQ(contents(), "[Skin]\r\npicid=4\r\nstyle=2\r\ncolor=13998394\r\n");
    EXPECT_EQ(readProfileString(path, "Skin", "style"), "2");
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// The new key goes right after style=1, ahead of the blank line that ends the section; a section
// not yet present is added at the end; all existing lines come back with CR LF.
TEST_F(ProfileTest, WritingKeepsOtherSectionsAndCommentsAndAddsAfterTheLastKey) {
    put("; mine\n[Skin]\nstyle=1\n\n[Window]\nleft=5\n");
    ASSERT_TRUE(writeProfileString(path, "Skin", "color", "126"));
    ASSERT_TRUE(writeProfileString(path, "Extra", "a", "b"));
    EXPECT_EQ(contents(), "; mine\r\n[Skin]\r\nstyle=1\r\ncolor=126\r\n\r\n[Window]\r\nleft=5\r\n[Extra]\r\na=b\r\n");
}

// Bytes above 0x7F in the key and value are copied unchanged, and the "=" inside the value
// survives a read-back because only the first "=" on a line splits key from value.
TEST_F(ProfileTest, WritingIntoAnEmptyFileAndCodePage936BytesPassThrough) {
    ASSERT_TRUE(createEmptyFile(path));
    const std::string chinese = "\xC6\xA4\xB7\xF4";  // two double-byte characters
    ASSERT_TRUE(writeProfileString(path, "Skin", chinese, chinese + "=x"));
    EXPECT_EQ(readProfileString(path, "Skin", chinese), chinese + "=x");
    EXPECT_EQ(contents(), "[Skin]\r\n" + chinese + "=" + chinese + "=x\r\n");
}

// A path whose directory does not exist makes the write return false, and no file is left behind.
TEST_F(ProfileTest, AFileThatCannotBeWrittenIsReported) {
    std::string nowhere = (fs::path(dir) / "no-such-dir" / "config.ini").string();
    EXPECT_FALSE(writeProfileString(nowhere, "Skin", "picid", "1"));
    EXPECT_FALSE(fileExists(nowhere));
}

// createEmptyFile truncates existing content, fileExists is false for a directory, and creating
// inside a missing directory fails.
TEST_F(ProfileTest, CreateEmptyFileEmptiesAnExistingFile) {
    put("[Skin]\npicid=3\n");
    ASSERT_TRUE(createEmptyFile(path));
    EXPECT_TRUE(fileExists(path));
    EXPECT_EQ(contents(), "");
    EXPECT_FALSE(fileExists(dir));  // a directory is not a file
    EXPECT_FALSE(createEmptyFile((fs::path(dir) / "no-such-dir" / "x").string()));
}

// Passes only when run as the built executable named profile_tests, since that file must sit in
// the reported directory.
TEST(ProgramPaths, TheProgramDirectoryHoldsTheRunningExecutable) {
    std::string directory = programDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_TRUE(fs::exists(fs::path(directory) / "profile_tests"));
}

// configFilePathFor takes the program directory, whether a config.ini is there, XDG_CONFIG_HOME
// and the home directory; the file beside the program is used only when it exists and the
// directory is not a system folder.
TEST_F(ProfileTest, ConfigLivesBesideTheProgramOnlyAsAPortableCopyOutsideSystemFolders) {
    EXPECT_EQ(configFilePathFor("/opt/pindora", true, "", "/home/u"), "/opt/pindora/config.ini");
    EXPECT_EQ(configFilePathFor("/home/u/pindora/", true, "", "/home/u"), "/home/u/pindora/config.ini");

    // No config.ini beside the program, or one in a system folder (left there by an older
    // version run as root): the user's config directory.
    std::string xdg = (fs::path(dir) / "xdg").string();
    for (const char* programDir : {"/opt/pindora", "/usr/bin", "/usr/local/bin", "/bin",
                                   "/usr/lib/x86_64-linux-gnu/pindora", "/usr/../usr/bin", "/etc"}) {
        // Only /opt/pindora lacks a config.ini; the others have one but lie in system folders, so
        // every entry must fall back to the XDG directory.
        const bool configThere = std::string_view(programDir) != "/opt/pindora";
        EXPECT_EQ(configFilePathFor(programDir, configThere, xdg, "/nonexistent-home"), xdg + "/pindora/config.ini")
            << programDir;
    }
    // Choosing the XDG location also creates its pindora directory.
    EXPECT_TRUE(fs::is_directory(xdg + "/pindora"));
    // "/usrlocal" begins with the letters of "/usr" yet is not inside it, so its config.ini is
    // used; folders are compared by path component, not by text prefix.
    EXPECT_EQ(configFilePathFor("/usrlocal/pindora", true, xdg, "/h"), "/usrlocal/pindora/config.ini");

    // Without an absolute XDG_CONFIG_HOME the home directory's .config is used.
    std::string home = (fs::path(dir) / "home").string();
    // An empty XDG_CONFIG_HOME falls back to the home directory's .config.
    EXPECT_EQ(configFilePathFor("/usr/bin", false, "", home), home + "/.config/pindora/config.ini");
    EXPECT_EQ(configFilePathFor("/usr/bin", false, "relative", home), home + "/.config/pindora/config.ini");
    EXPECT_TRUE(fs::is_directory(home + "/.config/pindora"));

    // Writable needs an existing directory; a missing path or a regular file gives false.
    EXPECT_TRUE(isWritableDirectory(dir));
    EXPECT_FALSE(isWritableDirectory((fs::path(dir) / "missing").string()));
    EXPECT_FALSE(isWritableDirectory(path));  // not a directory
}

// The running program's own choice: its directory is writable here, yet only a config.ini
// already there makes it the place; otherwise XDG_CONFIG_HOME.
TEST_F(ProfileTest, TheProgramKeepsConfigBesideItselfOnlyWhenOneIsThere) {
    const std::string beside = programDirectory() + "/config.ini";
    ASSERT_FALSE(fileExists(beside)) << "a config.ini left beside the test program";
    const std::string xdg = (fs::path(dir) / "xdg").string();
    // configFilePath takes XDG_CONFIG_HOME from the process environment, so setting it here steers
    // the choice.
    setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    EXPECT_EQ(configFilePath(), xdg + "/pindora/config.ini");
    EXPECT_FALSE(fileExists(beside));

    // Once a config.ini exists beside the program it wins; it is removed again so a later run
    // passes the first assertion of this test.
    ASSERT_TRUE(createEmptyFile(beside));
    EXPECT_EQ(configFilePath(), beside);
    fs::remove(beside);
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace pindora
