#pragma once
// PictureCache keeps decoded pictures: the program's own pictures found again by their asset
// name, pictures given by callers (navigation icons, the window's icon) by their bytes' content,
// checked byte for byte on a hit. Every decoded picture is a drawing object: clear the cache
// before the drawing session ends.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/types.h"
#include "gfx/gx_image.h"

namespace pindora {

class PictureCache {
public:
    // More distinct pictures than this and the cache starts again empty, so that pictures given
    // by callers (navigation icons) cannot make it grow without end.
    static constexpr std::size_t capacity = 64;

    struct Sampled {
        const GxImage& image;
        std::optional<GxArgb> pixel;  // nullopt when the pixel cannot be read
    };

    PictureCache();
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The embedded picture of that asset name, decoded; an empty image (null handle) when there
    // is none. The reference is valid until the next call that adds a picture or clears the cache.
    const GxImage& asset(std::string_view name);
    // The same, with the picture's pixel (x, y) as straight ARGB. The pixel is read once, from a
    // picture not yet drawn (after a draw libgdiplus answers 0), and kept with the picture.
    Sampled assetWithPixel(std::string_view name, int x, int y);

    // Puts the picture of `bytes` in place of the embedded picture `name` until the cache is
    // cleared: a test's picture of known pixels where the skin draws one of its own.
    void substitute(std::string_view name, const Bytes& bytes);

    // The picture decoded from a caller's `bytes`; an empty image when they are no picture.
    const GxImage& picture(const Bytes& bytes);

    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry;
    Entry& findAsset(std::string_view name);
    Entry& add(std::unique_ptr<Entry> entry);

    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace pindora
