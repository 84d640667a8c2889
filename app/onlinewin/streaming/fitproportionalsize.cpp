/*
 * Scales a picture to a box by taking the box's full width first, and its full height when that
 * comes out too tall.
 */
#include "app/onlinewin/streaming/fitproportionalsize.h"

#include <algorithm>

namespace {

constexpr double kFlatPictureAspect = 0.707;
constexpr int kLeastSide = 10;

} // namespace

Size FitAspectSize(const Size& picture, const Size& box) {
    const double aspect = picture.Height() > 4
                              ? static_cast<double>(picture.Width()) / picture.Height()
                              : kFlatPictureAspect;
    int width = box.Width();
    int height = static_cast<int>(width / aspect);
    // A 100 by 200 picture in a 100 by 100 box starts 200 high and ends 50 by 100.
    if (height > box.Height()) {
        height = box.Height();
        width = static_cast<int>(height * aspect);
    }
    return Size(std::max(kLeastSide, width), std::max(kLeastSide, height));
}
