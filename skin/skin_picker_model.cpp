/*
 * Keeps the skin picker's items and applies pointer and keyboard input to them. buildPickerItems
 * fills the shared SkinPickerState from the current SkinState and marks the open tab and the
 * current choice. trackPickerHover and clickPicker then move items between normal, hover and
 * selected. A click that chooses a thumbnail or swatch also updates SkinState and reports each
 * outside action through PickerEffects in a fixed order. The arrow-key functions keep a keyboard
 * item in keyPanel and keyItem and show it by running the hover rule at that item's centre, so
 * keyboard and pointer share one hover state.
 */
#include "skin/skin_picker_model.h"

#include <algorithm>
#include <string>

#include "skin/chrome_layout.h"

namespace pindora {

namespace {

// Only a choice of picture 1 stores this as skinColor and writes it as the color setting; the
// other pictures leave the colour as it was.
constexpr std::uint32_t firstPictureColor = 0xD5993A;  // the colour that goes with picture 1

// Thumbnails: three rows of three.
constexpr int thumbnailColumns = 3;
constexpr int thumbnailLeft = 6;
// One more than thumbnailWidth, so neighbouring thumbnails have a one-pixel gap between them.
constexpr int thumbnailPitch = 69;  // left edge to left edge
constexpr int thumbnailRowTops[] = {36, 80, 124};
constexpr int thumbnailWidth = 68;
constexpr int thumbnailHeight = 43;

constexpr Point firstSwatch{8, 37};
constexpr int swatchWidth = 15;
constexpr int swatchHeight = 16;

// The popup's top left from the skin button's.
constexpr int pickerLeftOfButton = 201;
// pickerScreenRect adds this below the button's top and takes pickerLeftOfButton from its left, so
// the popup opens below the button and reaches to its left.
constexpr int pickerBelowButton = 18;

// Tab numbers are 1-based: tab 1 gets {0, 0, 40, 30} and tab 2 gets {40, 0, 40, 30}.
ChromeRect tabRect(int number) { return {(number - 1) * tabWidth, 0, tabWidth, tabHeight}; }

// Numbers 1..9 are laid out row by row. For number 5, index 4 gives column 1 and row 1, so the
// rect is {75, 80, 68, 43}.
ChromeRect thumbnailRect(int number) {
    const int index = number - 1;
    return {(index % thumbnailColumns) * thumbnailPitch + thumbnailLeft, thumbnailRowTops[index / thumbnailColumns],
            thumbnailWidth, thumbnailHeight};
}

// Column and row are 1-based. Column 2, row 3 gives left 17 + 8 = 25 and top 36 + 37 = 73, which
// is the swatch inside its 17 x 18 cell.
ChromeRect swatchRect(int column, int row) {
    return {(column - 1) * swatchCellWidth + firstSwatch.x, (row - 1) * swatchCellHeight + firstSwatch.y, swatchWidth,
            swatchHeight};
}

// Selected-hover still counts as selected, so a chosen item under the pointer keeps its mark and
// keeps its tab's panel open.
bool isSelected(std::int32_t state) { return state == PickerSelected || state == PickerSelectedHover; }

// The hover rule of tabs and thumbnails; true when the state changed.
bool followHover(std::int32_t& state, bool inside) {
    // A selected item keeps its mark when the pointer leaves and only drops the hover part; states
    // outside the four are left unchanged.
    std::int32_t before = state;
    if (inside) {
        if (state == PickerSelected)
            state = PickerSelectedHover;
        else if (state == PickerNormal)
            state = PickerHover;
    } else {
        if (state == PickerSelectedHover)
            state = PickerSelected;
        else if (state == PickerHover)
            state = PickerNormal;
    }
    return state != before;
}

// An item takes a new state and is repainted, at once when `now`.
template <class Item>
void setItemState(Item& item, std::int32_t state, bool now, PickerEffects& effects) {
    // The rect is repainted even when the state is the same as before. A false `now` leaves the
    // repaint to the caller's effects.
    item.state = state;
    effects.repaintItem(item.rect, now);
}

// The items of the other panel lose their mark when a choice is made in one.
template <class Item>
void unmarkSelected(std::vector<Item>& items, PickerEffects& effects) {
    // Only items that are exactly PickerSelected are reset. Each one is repainted at once because
    // it lies in the panel that is not shown.
    for (Item& item : items) {
        if (item.state == PickerSelected) setItemState(item, PickerNormal, true, effects);
    }
}

// A click on a tab that is not selected selects it. Any other click in the strip sets every other
// tab to normal, so at most the clicked tab stays marked. A click outside the strip changes no
// tab. Repaints are deferred.
void clickTabs(SkinPickerState& picker, LParam position, PickerEffects& effects) {
    for (PickerTab& tab : picker.pickerTabs) {
        if (pointInRect(tab.rect, position)) {
            if (!isSelected(tab.state)) {
                setItemState(tab, PickerSelected, false, effects);
            }
        } else if (pointInRect(tabStripArea, position)) {
            setItemState(tab, PickerNormal, false, effects);
        }
    }
}

// Marks the chosen thumbnail and takes the mark off the swatches, because a picture and a colour
// are never both current. Settings are written only when useConfigFile is 1. The Paint message
// goes out before skinPictureId takes the new number, and the refresh comes after it.
void chooseThumbnail(SkinPickerState& picker, SkinState& skin, SkinThumbnail& chosen, PickerEffects& effects) {
    setItemState(chosen, PickerSelected, false, effects);
    unmarkSelected(picker.colorSwatches, effects);
    const int number = chosen.number;
    // Picture 1 sets a fixed colour and writes picid, style and color, but it does not call
    // loadSkinPicture. Pictures 2..9 write only style and picid and then load their picture.
    if (number == 1) {
        skin.skinColor = firstPictureColor;
        skin.skinStyle = SkinStylePicture;
        if (skin.useConfigFile == 1) {
            effects.writeSetting("picid", "1");
            effects.writeSetting("style", "1");
            effects.writeSetting("color", std::to_string(firstPictureColor));
        }
    } else {
        skin.skinStyle = SkinStylePicture;
        if (skin.useConfigFile == 1) {
            effects.writeSetting("style", "1");
            effects.writeSetting("picid", std::to_string(number));
        }
        effects.loadSkinPicture(number);
    }
    effects.paintSkinWindow();
    skin.skinPictureId = number;
    effects.refreshSkinWindow();
}

// A click on a thumbnail that is already marked only reasserts its number and refreshes; nothing
// is rewritten. Every other thumbnail under a click in the panel area goes back to normal with a
// deferred repaint, so the chosen one ends up as the only marked thumbnail.
void clickThumbnails(SkinPickerState& picker, SkinState& skin, LParam position, PickerEffects& effects) {
    for (SkinThumbnail& thumbnail : picker.skinThumbnails) {
        if (pointInRect(thumbnail.rect, position)) {
            if (isSelected(thumbnail.state)) {
                skin.skinPictureId = thumbnail.number;
                effects.refreshSkinWindow();
            } else {
                chooseThumbnail(picker, skin, thumbnail, effects);
            }
        } else if (pointInRect(thumbnailArea, position)) {
            setItemState(thumbnail, PickerNormal, false, effects);
        }
    }
}

// Unlike a thumbnail, the chosen swatch repaints at once and leaves skinPictureId alone. Its
// colour is written as decimal text, and profileNumber in skin_settings reads that text back.
void chooseSwatch(SkinPickerState& picker, SkinState& skin, ColorSwatch& chosen, PickerEffects& effects) {
    setItemState(chosen, PickerSelected, true, effects);
    unmarkSelected(picker.skinThumbnails, effects);
    skin.skinColor = chosen.color;
    skin.skinStyle = SkinStyleColor;
    if (skin.useConfigFile == 1) {
        effects.writeSetting("style", "2");
        effects.writeSetting("color", std::to_string(chosen.color));
    }
    effects.paintSkinWindow();
    effects.refreshSkinWindow();
}

// Only selected swatches are reset on a click elsewhere in the area. Hovered swatches keep their
// hover, and a click outside the area leaves the mark alone.
void clickSwatches(SkinPickerState& picker, SkinState& skin, LParam position, PickerEffects& effects) {
    for (ColorSwatch& swatch : picker.colorSwatches) {
        if (pointInRect(swatch.rect, position)) {
            if (swatch.state == PickerSelected)
                effects.refreshSkinWindow();
            else
                chooseSwatch(picker, skin, swatch, effects);
        } else if (pointInRect(swatchArea, position) && swatch.state == PickerSelected) {
            setItemState(swatch, PickerNormal, true, effects);
        }
    }
}

// The panels the tabs show, by tab number.
enum PickerPanel : int { NoPanel = 0, PicturePanel = 1, ColourPanel = 2 };

// A panel's items as a grid; thumbnails are listed row by row, swatches column by column.
struct PanelGrid {
    // For a byColumn grid the index runs down a column first, so index = column * rows + row;
    // otherwise index = row * columns + column.
    int columns;
    int rows;
    bool byColumn;
};
constexpr PanelGrid thumbnailGrid{thumbnailColumns, thumbnailCount / thumbnailColumns, false};
// Column by column, matching the order in which buildPickerItems pushes the swatches (column loop
// outside, row loop inside).
constexpr PanelGrid swatchGrid{swatchColumns, swatchRows, true};

// Integer halves. Thumbnail 1, {6, 36, 68, 43}, has its centre at (40, 57).
LParam centreOf(const ChromeRect& rect) { return packPosition(rect.left + rect.width / 2, rect.top + rect.height / 2); }

// Returns the number of the first tab marked selected or selected-hover, which is the same as its
// PickerPanel value. With no tabs, or none marked, it returns NoPanel.
int openPanel(const SkinPickerState& picker) {
    for (const PickerTab& tab : picker.pickerTabs) {
        if (isSelected(tab.state)) return tab.number;
    }
    return NoPanel;
}

template <class Item>
std::vector<ChromeRect> rectsOf(const std::vector<Item>& items) {
    std::vector<ChromeRect> rects;
    rects.reserve(items.size());
    for (const Item& item : items) rects.push_back(item.rect);
    return rects;
}

// These are copies of the rects, in list order, so an index into them is also an index into the
// panel's item list. Any panel other than 1 or 2 gives an empty list.
std::vector<ChromeRect> panelRects(const SkinPickerState& picker, int panel) {
    if (panel == PicturePanel) return rectsOf(picker.skinThumbnails);
    if (panel == ColourPanel) return rectsOf(picker.colorSwatches);
    return {};
}

// The panel's marked choice, else its first item.
int choiceIndex(const SkinPickerState& picker, int panel) {
    // Returns 0 when nothing is marked, even for an empty list. placeKeyItem's bounds check then
    // rejects it.
    const auto marked = [](const auto& items) {
        const auto found =
            std::find_if(items.begin(), items.end(), [](const auto& item) { return isSelected(item.state); });
        return found == items.end() ? 0 : static_cast<int>(found - items.begin());
    };
    // Any panel other than PicturePanel reads the swatches. Callers pass only an open panel.
    return panel == PicturePanel ? marked(picker.skinThumbnails) : marked(picker.colorSwatches);
}

// One step of an arrow key from item `index` of a grid, staying inside it.
int stepInGrid(const PanelGrid& grid, int index, Key arrow) {
    // Swatch index 15 gives column 2 and row 1; Right then makes column 3, and the result is 3 * 7
    // + 1 = 22. Thumbnail index 5 is in column 2 already, so Right keeps it at 5.
    int column = grid.byColumn ? index / grid.rows : index % grid.columns;
    int row = grid.byColumn ? index % grid.rows : index / grid.columns;
    switch (arrow) {
    case Key::Left: column = std::max(column - 1, 0); break;
    case Key::Right: column = std::min(column + 1, grid.columns - 1); break;
    case Key::Up: row = std::max(row - 1, 0); break;
    case Key::Down: row = std::min(row + 1, grid.rows - 1); break;
    // Keys other than the four arrows leave the index unchanged, and the hover is then reapplied
    // at that same item.
    default: break;
    }
    return grid.byColumn ? column * grid.rows + row : row * grid.columns + column;
}

// Puts the keyboard's item on item `index` of the open panel and hovers it.
std::vector<ChromeRect> placeKeyItem(SkinPickerState& picker, int panel, int index) {
    const std::vector<ChromeRect> rects = panelRects(picker, panel);
    // An out-of-range index changes neither the keyboard item nor any hover.
    if (index < 0 || index >= static_cast<int>(rects.size())) return {};
    picker.keyPanel = panel;
    picker.keyItem = index;
    // Running the pointer's hover rule at the centre takes the hover off the item it was on
    // before, so both items appear among the returned rects.
    return trackPickerHover(picker, centreOf(rects[static_cast<std::size_t>(index)]));
}

}  // namespace

// Indexed [row - 1][column - 1] by buildPickerItems. A chosen swatch's value is stored into
// skinColor, and buildPickerItems compares skinColor against these values to mark the current
// swatch.
const std::array<std::array<std::uint32_t, swatchColumns>, swatchRows> swatchColors = {{
    {0x00007E, 0x004A84, 0x006774, 0x006A48, 0x565C00, 0x6C4B0B, 0x583100, 0x4C0001, 0x4A002F, 0x400050, 0x350170,
     0x202020},
    {0x000096, 0x005496, 0x008996, 0x00764D, 0x616800, 0x825500, 0x743C00, 0x742E00, 0x410044, 0x3F0166, 0x2E00A4,
     0x353535},
    {0x0000B2, 0x0069AC, 0x01B6C2, 0x0F946A, 0x7A8200, 0xAA7400, 0x864B00, 0x843400, 0x7A0053, 0x3F0166, 0x3500BE,
     0x4F4F4F},
    {0x0500E6, 0x0791E8, 0x00CFDC, 0x14AD7C, 0x8F9C00, 0xB88600, 0xBE6733, 0x9E4600, 0x86005B, 0x631EA9, 0x4600E6,
     0x6E6E6E},
    {0x2B44D8, 0x0095F4, 0x00E1F0, 0x1FC28E, 0x9DAC00, 0xE49C01, 0xC98944, 0xC56A4A, 0xA6317B, 0x700CD7, 0x7366EB,
     0x8F8F8F},
    {0x4169EC, 0x31AFFF, 0x53F0FF, 0x65D4B3, 0xB7C207, 0xF4B801, 0xE89665, 0xC4806B, 0xA05789, 0x965FE8, 0x8880F5,
     0xACACAC},
    {0x759BF2, 0x8AC6F9, 0x8FF5FF, 0x98E1CA, 0xC8CC85, 0xF4CB7D, 0xDAAB89, 0xCA978D, 0xBC89A9, 0xBB9EF1, 0x9C9CF1,
     0xC6C6C6},
}};

// One instance, created on first call, which the model and the paint both read.
SkinPickerState& skinPickerState() {
    static SkinPickerState state;
    return state;
}

// A window at (100, 50) whose button rect starts at (300, 5) gets a popup at left 100 + 300 - 201
// = 199 and top 50 + 5 + 18 = 73, sized 222 x 178.
ChromeRect pickerScreenRect(const SkinState& skin, Point windowTopLeft) {
    const ChromeRect& button = skin.pickerButton.rect;
    return {windowTopLeft.x + button.left - pickerLeftOfButton, windowTopLeft.y + button.top + pickerBelowButton,
            pickerWidth, pickerHeight};
}

void buildPickerItems(SkinPickerState& picker, const SkinState& skin) {
    // Also resets the keyboard item, so after a rebuild the first arrow key starts again from the
    // current choice.
    clearPickerItems(picker);
    for (int number = 1; number <= 2; ++number) {
        const std::string prefix = "picker/tab" + std::to_string(number);
        picker.pickerTabs.push_back({tabRect(number), number, PickerNormal, prefix + "_normal.png",
                                     prefix + "_hover.png", prefix + "_selected.png"});
    }
    // Style 1 opens tab 1 and style 2 opens tab 2. Any other style leaves both tabs normal, so
    // openPanel finds no panel.
    if (skin.skinStyle == 1 || skin.skinStyle == 2) picker.pickerTabs[skin.skinStyle - 1].state = PickerSelected;

    for (int column = 1; column <= swatchColumns; ++column) {
        for (int row = 1; row <= swatchRows; ++row) {
            // Because the column loop is outside, column c, row r lands at 0-based index (c - 1) *
            // 7 + (r - 1); column 2, row 3 is entry 9.
            picker.colorSwatches.push_back({swatchRect(column, row), PickerNormal, swatchColors[row - 1][column - 1]});
        }
    }
    for (int number = 1; number <= thumbnailCount; ++number) {
        picker.skinThumbnails.push_back(
            {thumbnailRect(number), PickerNormal, "picker/thumb" + std::to_string(number) + ".png", number});
    }

    // Every swatch whose colour equals skinColor is marked. A colour that is not in the table
    // marks none, and no thumbnail is marked in colour style.
    if (skin.skinStyle == SkinStyleColor) {
        for (ColorSwatch& swatch : picker.colorSwatches) {
            if (swatch.color == skin.skinColor) swatch.state = PickerSelected;
        }
    } else if (skin.skinPictureId >= 1 && skin.skinPictureId <= thumbnailCount) {
        picker.skinThumbnails[skin.skinPictureId - 1].state = PickerSelected;
    }
}

void clearPickerItems(SkinPickerState& picker) {
    picker.pickerTabs.clear();
    picker.colorSwatches.clear();
    picker.skinThumbnails.clear();
    picker.keyPanel = NoPanel;
    // -1 with NoPanel means there is no keyboard item; pickerKeyItemPosition returns nothing until
    // an arrow key places one.
    picker.keyItem = -1;
}

std::vector<ChromeRect> trackPickerHover(SkinPickerState& picker, LParam position) {
    std::vector<ChromeRect> changed;
    for (PickerTab& tab : picker.pickerTabs) {
        if (followHover(tab.state, pointInRect(tab.rect, position))) changed.push_back(tab.rect);
    }
    // Before the lists are built, or after they are cleared, only the tabs are examined.
    if (picker.pickerTabs.size() < 2) return changed;
    // This test runs after the tab loop. With the pointer on the open tab itself, that tab is now
    // selected-hover, so the panel's items keep their states.
    if (picker.pickerTabs[1].state == PickerSelected) {
        for (ColorSwatch& swatch : picker.colorSwatches) {
            const bool inside = pointInRect(swatch.rect, position);
            std::int32_t before = swatch.state;
            // A selected swatch has no hover state, so only normal and hover swap here.
            if (inside && swatch.state == PickerNormal)
                swatch.state = PickerHover;
            else if (!inside && swatch.state == PickerHover)
                swatch.state = PickerNormal;
            if (swatch.state != before) changed.push_back(swatch.rect);
        }
    }
    if (picker.pickerTabs[0].state == PickerSelected) {
        for (SkinThumbnail& thumbnail : picker.skinThumbnails) {
            if (followHover(thumbnail.state, pointInRect(thumbnail.rect, position))) changed.push_back(thumbnail.rect);
        }
    }
    return changed;
}

void clickPicker(SkinPickerState& picker, SkinState& skin, LParam position, PickerEffects& effects) {
    // Does nothing until both tabs exist.
    if (picker.pickerTabs.size() < 2) return;
    clickTabs(picker, position, effects);
    // The tab states are tested after clickTabs, so a click on a tab is also offered to the panel
    // it opens. That click lies above the panel areas, so it changes no item there.
    if (picker.pickerTabs[0].state == PickerSelected) clickThumbnails(picker, skin, position, effects);
    if (picker.pickerTabs[1].state == PickerSelected) clickSwatches(picker, skin, position, effects);
}

std::vector<ChromeRect> movePickerKeyItem(SkinPickerState& picker, Key arrow) {
    const int panel = openPanel(picker);
    if (panel == NoPanel) return {};
    // The keyboard item is reused only when it sits on the panel that is open now. After a panel
    // switch it starts again from that panel's choice. For example, with swatch 9 marked, Down
    // goes to 10.
    const bool placed = picker.keyPanel == panel && picker.keyItem >= 0;
    const int from = placed ? picker.keyItem : choiceIndex(picker, panel);
    return placeKeyItem(picker, panel, stepInGrid(panel == PicturePanel ? thumbnailGrid : swatchGrid, from, arrow));
}

std::optional<LParam> pickerKeyItemPosition(const SkinPickerState& picker) {
    const int panel = openPanel(picker);
    const std::vector<ChromeRect> rects = panelRects(picker, panel);
    // rects is empty when there is no panel, so the bounds test also covers a keyboard item left
    // over from before a rebuild.
    if (panel == NoPanel || picker.keyPanel != panel || picker.keyItem < 0 ||
        picker.keyItem >= static_cast<int>(rects.size())) {
        return std::nullopt;
    }
    return centreOf(rects[static_cast<std::size_t>(picker.keyItem)]);
}

std::vector<ChromeRect> switchPickerPanel(SkinPickerState& picker, SkinState& skin, PickerEffects& effects) {
    if (picker.pickerTabs.size() < 2) return {};
    // With no panel open this picks PicturePanel.
    const int other = openPanel(picker) == PicturePanel ? ColourPanel : PicturePanel;
    // The pointer's way: over the tab (the open panel's hover goes), a click, then onto the choice.
    const LParam tab = centreOf(tabRect(other));
    std::vector<ChromeRect> changed = trackPickerHover(picker, tab);
    // The click's own state changes are repainted through effects with a deferred repaint, so they
    // are not among the returned rects.
    clickPicker(picker, skin, tab, effects);
    const std::vector<ChromeRect> placed = placeKeyItem(picker, other, choiceIndex(picker, other));
    changed.insert(changed.end(), placed.begin(), placed.end());
    return changed;
}

int replayedClickCount(const SkinState& skin, Point windowTopLeft, Point cursor, bool maximised) {
    // The item rects are relative to the window, so each one is shifted by windowTopLeft before it
    // is compared with the screen cursor.
    auto underCursor = [&](const ChromeRect& rect) {
        return pointInRectXY({rect.left + windowTopLeft.x, rect.top + windowTopLeft.y, rect.width, rect.height},
                             cursor.x, cursor.y);
    };
    int count = 0;
    for (const NavItem& item : skin.navItems) {
        // Overlapping items each add their count. A cursor over one navigation item of a window
        // that is not maximised, and over no button, gives 3.
        if (underCursor(item.rect)) count += maximised ? 2 : 3;
    }
    // Only the first drawnSystemButtons buttons count, and fewer when the skin holds fewer.
    for (std::size_t index = 0; index < drawnSystemButtons && index < skin.systemButtons.size(); ++index) {
        if (underCursor(skin.systemButtons[index].rect)) ++count;
    }
    return count;
}

}  // namespace pindora
