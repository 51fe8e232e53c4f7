#include "gfx/gx_world_scale.h"

#include <array>
#include <cmath>
#include <memory>

namespace pindora {

using namespace gdiplus;

namespace {

struct MatrixDeleter {
    void operator()(GpMatrix* matrix) const { GdipDeleteMatrix(matrix); }
};

constexpr int matrixElements = 6;  // m11, m12, m21, m22, dx, dy

}  // namespace

float worldScale(GxGraphics& graphics) {
    GpMatrix* made = nullptr;
    if (GdipCreateMatrix(&made) != Ok || made == nullptr) return 1.0F;
    const std::unique_ptr<GpMatrix, MatrixDeleter> matrix(made);
    std::array<REAL, matrixElements> elements{};
    if (graphics.GetWorldTransform(matrix.get()) != Ok || GdipGetMatrixElements(matrix.get(), elements.data()) != Ok) {
        return 1.0F;
    }
    // The length of the transformed x unit: the scale, whatever rotation comes with it.
    const float scale = std::hypot(elements[0], elements[1]);
    return scale > 0.0F ? scale : 1.0F;
}

}  // namespace pindora
