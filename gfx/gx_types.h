#pragma once
// What the drawing classes share: the status, point and rectangle records, the conversion of
// program text for the flat functions, and the checks on the lists they pass.

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/types.h"
#include "platform/gdiplus/flat.h"

namespace pindora {

using GxStatus = gdiplus::Status;
using GxPointF = gdiplus::GpPointF;
using GxRectF = gdiplus::GpRectF;
using GxGuid = gdiplus::Guid;
using GxArgb = gdiplus::ARGB;

// The tension of a cardinal spline when the caller gives none, and the flatness (the largest
// distance between a curve and its flattened lines) used when none is given.
constexpr float defaultCurveTension = 0.5f;
constexpr float defaultFlatness = 0.25f;

// Program text (code page 936) as the UTF-16 the flat functions take; its size() is the
// length without the ending zero, and data() is zero-ended.
std::u16string toFlatText(const Text& text);

// The count to pass for a list: the given count when it fits the list, the list's length when
// omitted; nullopt when the given count is negative or exceeds the list.
std::optional<int> listCount(std::size_t listLength, std::optional<int> count);

// Calls a flat function whose last parameter receives a BOOL, and gives the answer as a bool
// (false when the call fails before writing it).
template <typename Flat, typename... Args>
GxStatus readFlag(bool& result, Flat flat, Args&&... args) {
    gdiplus::BOOL flag = 0;
    const GxStatus status = flat(std::forward<Args>(args)..., &flag);
    result = flag != 0;
    return status;
}

// Grows the caller's list to at least `count` elements, for a flat function to fill.
template <typename T>
void ensureLength(std::vector<T>& list, int count) {
    if (count > 0 && list.size() < static_cast<std::size_t>(count)) list.resize(static_cast<std::size_t>(count));
}

// Passes the caller's parallel lists and their common count to a flat setter, after the handle;
// InvalidParameter when the count is negative or exceeds a list.
template <typename Flat, typename Handle, typename... Lists>
GxStatus passLists(Flat flat, Handle handle, int count, const Lists&... lists) {
    if (!(listCount(lists.size(), count) && ...)) return gdiplus::InvalidParameter;
    return flat(handle, lists.data()..., count);
}

// Has a flat getter fill `count` elements of each of the caller's lists, grown first where shorter;
// InvalidParameter when the count is negative.
template <typename Flat, typename Handle, typename... Lists>
GxStatus fillLists(Flat flat, Handle handle, int count, Lists&... lists) {
    if (count < 0) return gdiplus::InvalidParameter;
    (ensureLength(lists, count), ...);
    return flat(handle, lists.data()..., count);
}

}  // namespace pindora
