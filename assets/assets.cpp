/*
 * Looks pictures up in the generated table in two ways. By name it uses a binary search, which
 * depends on the table being sorted by name. By content it scans every entry, comparing sizes
 * first and then bytes.
 */
#include "assets/assets.h"

#include <algorithm>

#include "assets/embedded_asset.h"

namespace pindora {

std::span<const std::uint8_t> assetBytes(std::string_view name) {
    const auto assets = embedded::embeddedAssets();
    const auto found = std::ranges::lower_bound(assets, name, {}, &embedded::EmbeddedAsset::name);
    if (found == assets.end() || found->name != name) return {};
    return {found->data, *found->size};
}

Bytes assetCopy(std::string_view name) {
    const auto bytes = assetBytes(name);
    return Bytes(bytes.begin(), bytes.end());
}

std::string_view assetNameOf(std::span<const std::uint8_t> bytes) {
    // An empty span matches nothing, not even an empty embedded file.
    if (bytes.empty()) return {};
    for (const embedded::EmbeddedAsset& asset : embedded::embeddedAssets()) {
        if (*asset.size == bytes.size() && std::equal(bytes.begin(), bytes.end(), asset.data)) return asset.name;
    }
    return {};
}

}  // namespace pindora
