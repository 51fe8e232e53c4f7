#pragma once
// GxHandle: the handle machinery every drawing class shares. It owns at most one native GDI+
// object and deletes it with the flat function `Delete` when another object takes its place or
// the owner goes; the owner counts as a live drawing object of the session from construction to
// destruction, so that the session can end only once every drawing object is gone.
// Owners move but do not copy; Copy is a real clone by the flat function `Clone`, for the kinds
// of object that have one.

#include <cstddef>
#include <type_traits>
#include <utility>

#include "gfx/gx_types.h"
#include "platform/gdiplus/session.h"

namespace pindora {

template <typename Native>
using GxDeleteFlat = gdiplus::Status (*)(Native*);

// Calls a flat function whose last parameter receives a new native object, and gives that object
// to `owner`, which deletes the one it held. A failed call writes nothing: the owner is left empty.
template <typename Owner, typename Flat, typename... Args>
GxStatus createInto(Owner& owner, Flat flat, Args&&... args) {
    typename Owner::Handle created = nullptr;
    const GxStatus status = flat(std::forward<Args>(args)..., &created);
    owner.Attach(created);
    return status;
}

// `Clone` is the flat clone function, or nullptr for a kind of object that has none. Whether it
// has one is told by its type: comparing a function's address with null is no constant
// expression under the sanitizers.
template <typename Owner, typename Native, GxDeleteFlat<Native> Delete, auto Clone = nullptr>
class GxHandle {
    static constexpr bool kClones = !std::is_same_v<decltype(Clone), std::nullptr_t>;

public:
    using Handle = Native*;

    GxHandle(const GxHandle&) = delete;
    GxHandle& operator=(const GxHandle&) = delete;

    Handle GetHandle() const { return handle_; }

    // Deletes the held object and keeps `handle` in its place.
    void Attach(Handle handle) {
        if (handle == handle_) return;  // deleting the held object would leave it dangling
        Release();
        handle_ = handle;
    }

    // A clone that owns a native object of its own; empty when the clone fails.
    Owner Copy() const requires kClones {
        Owner copy;
        CloneInto(copy);
        return copy;
    }

protected:
    GxHandle() { gdiplus::retainSessionObject(); }
    GxHandle(GxHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {
        gdiplus::retainSessionObject();
    }
    GxHandle& operator=(GxHandle&& other) noexcept {
        if (this != &other) Attach(std::exchange(other.handle_, nullptr));
        return *this;
    }
    ~GxHandle() {
        Release();
        gdiplus::releaseSessionObject();
    }

    // Deletes the held object and leaves the owner empty; Ok when it held none.
    GxStatus Release() {
        if (handle_ == nullptr) return gdiplus::Ok;
        const GxStatus status = Delete(handle_);
        handle_ = nullptr;
        return status;
    }

    GxStatus CloneInto(Owner& clone) const requires kClones { return createInto(clone, Clone, handle_); }

    Handle handle_ = nullptr;
};

}  // namespace pindora
