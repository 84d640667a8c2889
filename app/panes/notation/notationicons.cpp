/*
 * Loads all the pictures together on the first request and hands out references that stay valid,
 * with a shared empty bitmap for indexes out of range.
 */
#include "app/panes/notation/notationicons.h"

const Bitmap& NotationIcons::Get(int index) {
    static const std::array<Bitmap, kCount> icons = [] {
        std::array<Bitmap, kCount> loaded;
        for (int i = 0; i < kCount; ++i)
            loaded[static_cast<std::size_t>(i)] = Bitmap(kResources[static_cast<std::size_t>(i)]);
        return loaded;
    }();
    static const Bitmap empty;
    return index >= 0 && index < kCount ? icons[static_cast<std::size_t>(index)] : empty;
}
