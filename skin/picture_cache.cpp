/*
 * Decodes each picture once and keeps it in a flat list of owned entries. Embedded pictures are
 * found by asset name, and caller pictures by a hash of their bytes that is confirmed with a full
 * comparison. Every insertion goes through add, which empties the list once it is full, decodes
 * the entry and appends it. Entries live on the heap, so references to them stay put while the
 * vector grows, but a clear drops them all. Pixel samples are kept in each asset's entry and read
 * from a fresh decode once the image has been handed out.
 */
#include "skin/picture_cache.h"

#include <algorithm>
#include <functional>
#include <string>

#include "assets/assets.h"
#include "skin/skin_pictures.h"

namespace pindora {

namespace {

// Equal bytes always give the same hash, but different bytes can collide, so picture() still
// compares the bytes on a hash match.
std::size_t contentHash(const Bytes& bytes) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<GxArgb> readPixel(GxImage& image, int x, int y) {
    GxArgb color = 0;
    // A null handle from a failed decode and a failed read both give nullopt; color is returned
    // only when the read reports Ok.
    if (!image.GetHandle() || image.BitmapGetPixel(x, y, color) != gdiplus::Ok) return std::nullopt;
    return color;
}

}  // namespace

struct PictureCache::Entry {
    struct Pixel {
        int x, y;
        std::optional<GxArgb> color;
    };

    bool fromAsset = false;
    std::string assetName;  // the embedded picture's name
    Bytes bytes;            // or a caller's picture, kept to check a hit (or the substitute of an asset)
    std::size_t hash = 0;
    GxImage image;
    bool handedOut = false;  // given to a caller, who may have drawn it
    std::vector<Pixel> pixels;

    // An asset entry without bytes decodes a copy of the embedded asset. A substituted asset or a
    // caller's picture decodes its kept bytes. This runs in add and again for each pixel read from
    // a picture already handed out.
    GxImage decode() const { return decodePicture(fromAsset && bytes.empty() ? assetCopy(assetName) : bytes); }
};

PictureCache::PictureCache() = default;
PictureCache::~PictureCache() = default;

PictureCache::Entry& PictureCache::add(std::unique_ptr<Entry> entry) {
    // When the 64th entry is already present, the whole cache is dropped before the next one is
    // added, so every earlier reference dangles. This is the validity rule the header states.
    if (entries_.size() >= capacity) clear();
    entry->image = entry->decode();
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

PictureCache::Entry& PictureCache::findAsset(std::string_view name) {
    for (const auto& entry : entries_) {
        if (entry->fromAsset && entry->assetName == name) return *entry;
    }
    auto entry = std::make_unique<Entry>();
    entry->fromAsset = true;
    entry->assetName = name;
    // A name with no picture is kept too, with an empty image, so later lookups do not decode it
    // again.
    return add(std::move(entry));
}

const GxImage& PictureCache::asset(std::string_view name) {
    Entry& entry = findAsset(name);
    entry.handedOut = true;
    return entry.image;
}

PictureCache::Sampled PictureCache::assetWithPixel(std::string_view name, int x, int y) {
    Entry& entry = findAsset(name);
    auto known = std::find_if(entry.pixels.begin(), entry.pixels.end(),
                              [&](const Entry::Pixel& p) { return p.x == x && p.y == y; });
    if (known == entry.pixels.end()) {
        std::optional<GxArgb> color;
        if (!entry.handedOut) {
            color = readPixel(entry.image, x, y);
        } else {
            GxImage fresh = entry.decode();  // the kept one may have been drawn already
            color = readPixel(fresh, x, y);
        }
        entry.pixels.push_back({x, y, color});
        // The iterator is recomputed because push_back may have reallocated the vector.
        known = entry.pixels.end() - 1;
    }
    // The flag is set only after the read. On a fresh entry the first sample reads the kept image,
    // and any later new coordinate decodes a fresh copy.
    entry.handedOut = true;
    return {entry.image, known->color};
}

void PictureCache::substitute(std::string_view name, const Bytes& bytes) {
    // The old entry for the name is removed so that findAsset finds the substitute; references to
    // the old image become invalid.
    std::erase_if(entries_, [&](const auto& entry) { return entry->fromAsset && entry->assetName == name; });
    auto entry = std::make_unique<Entry>();
    entry->fromAsset = true;
    entry->assetName = name;
    entry->bytes = bytes;
    add(std::move(entry));
}

const GxImage& PictureCache::picture(const Bytes& bytes) {
    const std::size_t hash = contentHash(bytes);
    for (const auto& entry : entries_) {
        if (!entry->fromAsset && entry->hash == hash && entry->bytes == bytes) return entry->image;
    }
    auto entry = std::make_unique<Entry>();
    entry->bytes = bytes;
    entry->hash = hash;
    Entry& added = add(std::move(entry));
    added.handedOut = true;
    return added.image;
}

void PictureCache::clear() { entries_.clear(); }

}  // namespace pindora
