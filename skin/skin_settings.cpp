/*
 * Fills the shared skin state's style, colour and picture id from the "Skin" section of the config
 * file, or with defaults when the config file is off or the file does not exist. The path comes
 * from configFilePath. Numbers are read with profileNumber, so unreadable values come back as 0
 * and fall back to a default. Also maps background picture numbers to embedded asset names.
 */
#include "skin/skin_settings.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "assets/assets.h"
#include "platform/files/files.h"
#include "platform/profile/profile.h"
#include "platform/profile/program_paths.h"
#include "skin/skin_state.h"

namespace pindora {

namespace {

constexpr const char* section = "Skin";

// Picture style with picture 1 and the default colour, used when nothing is read from a file.
void useDefaults(SkinState& state) {
    state.skinStyle = SkinStylePicture;
    state.skinColor = defaultSkinColor;
    state.skinPictureId = 1;
}

}  // namespace

std::string skinConfigPath() { return configFilePath(); }

std::string backgroundPictureName(int n) {
    // Out-of-range numbers give an empty name; 3 gives "backgrounds/3.png".
    if (n < firstBackgroundPicture || n > lastBackgroundPicture) return {};
    return "backgrounds/" + std::to_string(n) + ".png";
}

Bytes backgroundPicture(int n) { return assetCopy(backgroundPictureName(n)); }

std::string skinPictureName(const SkinState& skin) { return backgroundPictureName(skin.skinPictureId); }

// Only records the id, and only when it is within range; nothing is decoded here.
void loadSkinPicture(int n) {
    if (n < firstBackgroundPicture || n > lastBackgroundPicture) return;
    skinState().skinPictureId = n;
}

// Skips blanks and one '+', parses a fixed-notation prefix and truncates it: " +12.7abc" gives 12,
// "-3.9" gives -3, and an empty string or text that is not a number gives 0.
std::int64_t profileNumber(const Text& text) {
    std::size_t start = text.find_first_not_of(" \t");
    if (start == Text::npos) return 0;
    if (text[start] == '+') ++start;
    double value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    if (std::from_chars(first, last, value, std::chars_format::fixed).ec != std::errc()) return 0;
    constexpr double limit = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // NaN and infinity also fail this test.
    if (!(std::fabs(value) <= limit)) return 0;  // out of range reads like no number
    return static_cast<std::int64_t>(std::trunc(value));
}

void readSkinSettingsFile(const std::string& path) {
    SkinState& state = skinState();
    if (!fileExists(path)) {
        createEmptyFile(path);  // a failure is not reported: the defaults serve all the same
        useDefaults(state);
        return;
    }
    const std::int64_t color = profileNumber(readProfileString(path, section, "color"));
    // A missing or zero colour falls back to the default.
    state.skinColor = color == 0 ? defaultSkinColor : static_cast<std::uint32_t>(color);
    const std::int64_t style = profileNumber(readProfileString(path, section, "style"));
    // Any style other than 1, including a missing key, gives colour style.
    state.skinStyle = style == 1 ? SkinStylePicture : SkinStyleColor;
    const std::int64_t picture = profileNumber(readProfileString(path, section, "picid"));
    // 0 and any value above the last picture fall back to picture 1.
    if (picture == 0 || picture > lastBackgroundPicture) {
        state.skinPictureId = 1;
    } else {
        state.skinPictureId = static_cast<std::int32_t>(picture);
    }
}

void loadSkinSettings() {
    // With the config file off, no file is read or created.
    if (skinState().useConfigFile == 0) {
        useDefaults(skinState());
        return;
    }
    readSkinSettingsFile(skinConfigPath());
}

}  // namespace pindora
