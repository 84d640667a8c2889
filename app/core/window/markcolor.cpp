#include "app/core/window/markcolor.h"

#include "app/core/data/boardmarks.h"

Color GetMarkColor(std::int32_t color) {
    return Color(MarkColorRgb(color));
}
