// The skin picker's items: built and marked at opening, hover, gap clicks and replay counts.

#include <gtest/gtest.h>

#include "skin/skin_picker_model.h"

namespace pindora {
namespace {

// Only the three fields the picker reads when it opens are set; every other field keeps its
// default.
SkinState skinWith(int style, std::uint32_t color, int pictureId) {
    SkinState skin;
    skin.skinStyle = style;
    skin.skinColor = color;
    skin.skinPictureId = pictureId;
    return skin;
}

// Returns the item states as ints so a whole panel can be compared with one vector. In these tests
// 0 is plain, 1 hovered, 2 the current choice, and 3 the current choice hovered.
std::vector<int> states(const std::vector<SkinThumbnail>& items) {
    std::vector<int> result;
    for (const auto& item : items) result.push_back(item.state);
    return result;
}

// Returns the 1-based numbers of swatches in any state other than normal, hovered as well as
// selected. Numbering runs column by column, so entry = (column - 1) * 7 + row.
std::vector<int> selectedSwatches(const SkinPickerState& picker) {
    std::vector<int> entries;
    for (std::size_t i = 0; i < picker.colorSwatches.size(); ++i) {
        if (picker.colorSwatches[i].state != PickerNormal) entries.push_back(static_cast<int>(i) + 1);
    }
    return entries;
}

// From the rects below, swatch columns step 17 px from x 8 and rows 18 px from y 37. For example,
// column 12 is x 8 + 11 * 17 = 195 and row 7 is y 37 + 6 * 18 = 145. Thumbnails form a 3 by 3 grid
// of 68 by 43 cells stepping 69 and 44 px from (6, 36).
TEST(SkinPickerItems, LaidOutColumnByColumnWithTheirPictures) {
    SkinPickerState picker;
    buildPickerItems(picker, skinWith(1, 0, 1));
    ASSERT_EQ(picker.pickerTabs.size(), 2u);
    ASSERT_EQ(picker.colorSwatches.size(), 84u);
    ASSERT_EQ(picker.skinThumbnails.size(), 9u);
    EXPECT_EQ(picker.pickerTabs[1].rect, (ChromeRect{40, 0, 40, 30}));
    EXPECT_EQ(picker.pickerTabs[1].number, 2);
    EXPECT_FALSE(picker.pickerTabs[1].hoverPicture.empty());
    // Column 3, row 5 is entry (3 - 1) * 7 + 5 = 19.
    EXPECT_EQ(picker.colorSwatches[18].rect, (ChromeRect{42, 109, 15, 16}));
    EXPECT_EQ(picker.colorSwatches[18].color, 0x00E1F0u);
    EXPECT_EQ(picker.colorSwatches[0].color, 0x00007Eu);
    EXPECT_EQ(picker.colorSwatches[83].rect, (ChromeRect{195, 145, 15, 16}));
    EXPECT_EQ(picker.colorSwatches[83].color, 0xC6C6C6u);
    EXPECT_EQ(picker.skinThumbnails[4].rect, (ChromeRect{75, 80, 68, 43}));
    EXPECT_EQ(picker.skinThumbnails[8].rect, (ChromeRect{144, 124, 68, 43}));
    EXPECT_EQ(picker.skinThumbnails[8].number, 9);
    EXPECT_NE(picker.skinThumbnails[0].picture, picker.skinThumbnails[1].picture);
    EXPECT_FALSE(picker.skinThumbnails[8].picture.empty());
}

TEST(SkinPickerItems, TheCurrentChoiceIsMarkedAtOpening) {
    SkinPickerState picker;
    buildPickerItems(picker, skinWith(1, 0x3F0166, 4));
    EXPECT_EQ(picker.pickerTabs[0].state, PickerSelected);
    EXPECT_EQ(picker.pickerTabs[1].state, PickerNormal);
    EXPECT_EQ(states(picker.skinThumbnails), (std::vector<int>{0, 0, 0, 2, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(selectedSwatches(picker).empty());

    // Colour 0x3F0166 is in column 10 twice, rows 2 and 3.
    buildPickerItems(picker, skinWith(2, 0x3F0166, 4));
    EXPECT_EQ(picker.pickerTabs[0].state, PickerNormal);
    EXPECT_EQ(picker.pickerTabs[1].state, PickerSelected);
    EXPECT_EQ(selectedSwatches(picker), (std::vector<int>{65, 66}));
    EXPECT_EQ(states(picker.skinThumbnails), (std::vector<int>(9, 0)));

    buildPickerItems(picker, skinWith(2, 0x123456, 4));
    EXPECT_TRUE(selectedSwatches(picker).empty());
    EXPECT_EQ(picker.colorSwatches.size(), 84u);  // built anew, not appended

    // Out of range settings mark nothing.
    buildPickerItems(picker, skinWith(0, 0, 12));
    EXPECT_EQ(picker.pickerTabs[0].state, PickerNormal);
    EXPECT_EQ(picker.pickerTabs[1].state, PickerNormal);
    EXPECT_EQ(states(picker.skinThumbnails), (std::vector<int>(9, 0)));
}

TEST(SkinPickerItems, PlacedUnderTheSkinButtonEvenOffScreen) {
    SkinState skin;
    skin.pickerButton.rect = {560, 8, 14, 14};
    // The picker's left edge is the window's x plus the button's left less 201, and its top is the
    // window's y plus the button's top plus 18. Here 100 + 560 - 201 = 459 and 50 + 8 + 18 = 76;
    // with a window at (-500, -20) the result is (-141, 6), so no clamping to the screen is done.
    EXPECT_EQ(pickerScreenRect(skin, {100, 50}), (ChromeRect{459, 76, 222, 178}));
    EXPECT_EQ(pickerScreenRect(skin, {-500, -20}), (ChromeRect{-141, 6, 222, 178}));
}

TEST(SkinPickerHover, FramesThumbnailsOfTheActiveTabAndMarksSwatchesOnlyWhileOver) {
    SkinPickerState picker;
    buildPickerItems(picker, skinWith(1, 0, 4));
    auto changed = trackPickerHover(picker, packPosition(20, 50));  // over thumbnail 1
    EXPECT_EQ(states(picker.skinThumbnails), (std::vector<int>{1, 0, 0, 2, 0, 0, 0, 0, 0}));
    // The returned rects are those whose state changed, for repainting. Thumbnail 4 keeps its
    // selected state, so only thumbnail 1's rect is returned.
    EXPECT_EQ(changed, (std::vector<ChromeRect>{picker.skinThumbnails[0].rect}));
    trackPickerHover(picker, packPosition(20, 90));  // over thumbnail 4, the current one
    EXPECT_EQ(states(picker.skinThumbnails), (std::vector<int>{0, 0, 0, 3, 0, 0, 0, 0, 0}));
    // Leaving thumbnail 4 turns its hover-over-choice state 3 back into plain selected 2.
    trackPickerHover(picker, packPosition(100, 10));  // over the colour tab
    EXPECT_EQ(states(picker.skinThumbnails), (std::vector<int>{0, 0, 0, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(picker.pickerTabs[1].state, PickerNormal);  // x 100 is past the tabs
    trackPickerHover(picker, packPosition(60, 10));
    EXPECT_EQ(picker.pickerTabs[1].state, PickerHover);
    // A move that stays over the same tab changes no state, so nothing is returned for repainting.
    EXPECT_TRUE(trackPickerHover(picker, packPosition(61, 11)).empty());

    // Rebuilding the picker resets every item, including the tab hover set just above.
    buildPickerItems(picker, skinWith(2, 0x00007E, 1));  // current colour: column 1, row 1
    trackPickerHover(picker, packPosition(10, 60));      // over column 1, row 2
    EXPECT_EQ(selectedSwatches(picker), (std::vector<int>{1, 2}));
    EXPECT_EQ(picker.colorSwatches[1].state, PickerHover);
    // (200, 5) is over no swatch, so the hover on entry 2 is cleared while the selected entry 1
    // keeps its mark.
    trackPickerHover(picker, packPosition(200, 5));
    EXPECT_EQ(selectedSwatches(picker), (std::vector<int>{1}));
    // Thumbnails are not tracked while the colour tab is active.
    trackPickerHover(picker, packPosition(20, 50));
    EXPECT_EQ(states(picker.skinThumbnails), (std::vector<int>(9, 0)));
}

// Counts each side effect the picker asks for, so a test can see whether a click or key wrote a
// setting, loaded a picture or repainted the skinned window, without any real window or file.
class CountingEffects : public PickerEffects {
public:
    void repaintItem(const ChromeRect&, bool) override { ++repaints; }
    void writeSetting(const char*, const Text&) override { ++writes; }
    void loadSkinPicture(int) override { ++loads; }
    void paintSkinWindow() override { ++skinPaints; }
    void refreshSkinWindow() override { ++skinRefreshes; }
    int repaints = 0, writes = 0, loads = 0, skinPaints = 0, skinRefreshes = 0;
};

TEST(SkinPickerClick, AGapClickClearsTheMarksOfTheActivePanelAndChangesNoSetting) {
    SkinPickerState picker;
    SkinState skin = skinWith(1, 0xD5993A, 4);
    // With useConfigFile set, a real choice would call writeSetting, so zero writes show the gap
    // click chose nothing.
    skin.useConfigFile = 1;
    buildPickerItems(picker, skin);
    CountingEffects effects;
    clickPicker(picker, skin, packPosition(213, 100), effects);  // right of thumbnail 6, inside the area
    EXPECT_EQ(states(picker.skinThumbnails), (std::vector<int>(9, 0)));
    EXPECT_EQ(skin.skinPictureId, 4);
    EXPECT_EQ(skin.skinStyle, 1);
    EXPECT_EQ(effects.writes + effects.loads + effects.skinPaints + effects.skinRefreshes, 0);

    skin = skinWith(2, 0x3F0166, 1);
    skin.useConfigFile = 1;
    buildPickerItems(picker, skin);
    // x 24 falls between column 1 (x 8 to 23) and column 2 (from x 25).
    clickPicker(picker, skin, packPosition(24, 60), effects);  // between columns 1 and 2
    EXPECT_TRUE(selectedSwatches(picker).empty());
    EXPECT_EQ(skin.skinColor, 0x3F0166u);
    EXPECT_EQ(effects.writes + effects.loads + effects.skinPaints + effects.skinRefreshes, 0);
}

// The index of the item the keyboard is on after each arrow key, and the hover it shows.
TEST(SkinPickerKeys, ArrowsWalkTheOpenPanelsGridAndStopAtItsEdges) {
    struct Case {
        SkinState skin;
        std::vector<Key> keys;
        std::vector<int> expected;  // item index after each key
    };
    const Case cases[] = {
        // Thumbnails, row by row from the choice (thumbnail 2).
        {skinWith(1, 0, 2),
         {Key::Right, Key::Right, Key::Down, Key::Down, Key::Down, Key::Left, Key::Left, Key::Left, Key::Up},
         {2, 2, 5, 8, 8, 7, 6, 6, 3}},
        // Swatches, column by column from the choice (column 1, row 1).
        {skinWith(2, 0x00007E, 1),
         {Key::Left, Key::Right, Key::Down, Key::Up, Key::Up, Key::Right},
         {0, 7, 8, 7, 7, 14}},
        // No choice in the panel: from its first item; the far corner stops both ways.
        {skinWith(2, 0x123456, 1),
         {Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down},
         {1, 2, 3, 4, 5, 6, 6}},
    };
    // Each case starts from a freshly built picker, so the keyboard item starts from that skin's
    // current choice.
    for (const Case& c : cases) {
        SkinPickerState picker;
        buildPickerItems(picker, c.skin);
        std::vector<int> seen;
        for (Key key : c.keys) {
            movePickerKeyItem(picker, key);
            seen.push_back(picker.keyItem);
        }
        EXPECT_EQ(seen, c.expected) << "style " << c.skin.skinStyle;
    }
    // The keyboard's item is the one hovered, and only it.
    SkinPickerState picker;
    buildPickerItems(picker, skinWith(1, 0, 2));
    movePickerKeyItem(picker, Key::Right);
    movePickerKeyItem(picker, Key::Down);
    // From thumbnail 2 (index 1), Right then Down reaches index 5, thumbnail 6, which shows hover
    // (1) while thumbnail 2 keeps its choice mark (2).
    EXPECT_EQ(states(picker.skinThumbnails), (std::vector<int>{0, 2, 0, 0, 0, 1, 0, 0, 0}));
    movePickerKeyItem(picker, Key::Left);
    movePickerKeyItem(picker, Key::Up);
    // Left and Up return to index 1, so the hover moves onto the choice itself, giving state 3.
    EXPECT_EQ(states(picker.skinThumbnails), (std::vector<int>{0, 3, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(SkinPickerKeys, EnterChoosesTheKeyboardsItemAndTabSwitchesPanels) {
    SkinPickerState picker;
    SkinState skin = skinWith(1, 0xD5993A, 2);
    buildPickerItems(picker, skin);
    CountingEffects effects;
    // The optional stays empty until an arrow key has placed the keyboard item. Enter is then a
    // click at that item's position, which is why the test passes that position to clickPicker.
    EXPECT_FALSE(pickerKeyItemPosition(picker));  // before an arrow key Enter chooses nothing
    movePickerKeyItem(picker, Key::Down);         // thumbnail 5
    // From thumbnail 2 (index 1), Down adds one row of 3, reaching index 4, thumbnail 5.
    clickPicker(picker, skin, *pickerKeyItemPosition(picker), effects);
    EXPECT_EQ(skin.skinPictureId, 5);
    EXPECT_EQ(states(picker.skinThumbnails), (std::vector<int>{0, 0, 0, 0, 2, 0, 0, 0, 0}));
    movePickerKeyItem(picker, Key::Right);  // thumbnail 6 hovered

    switchPickerPanel(picker, skin, effects);  // to the colours: no choice there, the first swatch
    EXPECT_EQ(picker.pickerTabs[0].state, PickerNormal);
    EXPECT_EQ(picker.pickerTabs[1].state, PickerSelected);
    EXPECT_EQ(picker.keyItem, 0);
    EXPECT_EQ(states(picker.skinThumbnails), (std::vector<int>{0, 0, 0, 0, 2, 0, 0, 0, 0}));  // no hover left
    movePickerKeyItem(picker, Key::Right);
    // Right from swatch index 0 moves one column, 7 items, to index 7: column 2, row 1, entry 8.
    clickPicker(picker, skin, *pickerKeyItemPosition(picker), effects);
    EXPECT_EQ(skin.skinStyle, SkinStyleColor);
    EXPECT_EQ(skin.skinColor, 0x004A84u);  // column 2, row 1
    EXPECT_EQ(selectedSwatches(picker), std::vector<int>{8});

    switchPickerPanel(picker, skin, effects);  // back: the thumbnails lost their mark to the colour
    EXPECT_EQ(picker.pickerTabs[0].state, PickerSelected);
    EXPECT_EQ(picker.keyItem, 0);
    EXPECT_EQ(skin.skinColor, 0x004A84u);  // switching panels chooses nothing
}

TEST(SkinPickerReplay, CountsClicksForNavigationItemsAndTitleBarButtonsOneToFive) {
    SkinState skin;
    skin.navItems.resize(2);
    skin.navItems[0].rect = {8, 30, 76, 71};
    skin.navItems[1].rect = {86, 30, 76, 71};
    skin.systemButtons.resize(7);
    // Button i sits at x 600 - i * 30, so button 2 (index 1) spans x 570 to 598 and button 5
    // (index 4) spans x 480 to 508.
    for (int i = 0; i < 7; ++i) skin.systemButtons[i].rect = {600 - i * 30, 0, 28, 20};
    skin.systemButtons[5].rect = skin.systemButtons[1].rect;  // the templates overlap button 2
    skin.systemButtons[6].rect = skin.systemButtons[1].rect;
    const Point window{100, 200};
    // The cursor is a screen point; the window's origin (100, 200) is subtracted before hit
    // testing, so this lands on navigation item 2's top-left corner.
    EXPECT_EQ(replayedClickCount(skin, window, {100 + 86, 200 + 30}, false), 3);
    // (162, 101) is navigation item 2's right and bottom edge, 86 + 76 and 30 + 71, so those edges
    // still count. One pixel further right, the next line counts nothing.
    EXPECT_EQ(replayedClickCount(skin, window, {100 + 162, 200 + 101}, true), 2);
    EXPECT_EQ(replayedClickCount(skin, window, {100 + 163, 200 + 50}, false), 0);
    // Buttons 6 and 7 (indices 5 and 6) share button 2's rect but are not counted, so this point
    // yields a single click.
    EXPECT_EQ(replayedClickCount(skin, window, {100 + 575, 200 + 10}, false), 1);  // button 2 only
    EXPECT_EQ(replayedClickCount(skin, window, {100 + 480, 200 + 10}, true), 1);   // button 5
    EXPECT_EQ(replayedClickCount(skin, window, {100 + 450, 200 + 10}, false), 0);  // button 6's place is empty
    // A point above and left of the window hits no item.
    EXPECT_EQ(replayedClickCount(skin, window, {50, 50}, false), 0);
}

}  // namespace
}  // namespace pindora
