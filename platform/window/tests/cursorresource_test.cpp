#include "platform/window/cursorresource.h"

#include <gtest/gtest.h>

namespace {

TEST(CursorResourceTest, SplitterCursorsAreTheSizingArrows) {
    EXPECT_EQ(plat::LoadCursorResource(plat::CursorSplitHorizontal),
              plat::LoadCursor(plat::IDC_SIZEWE));
    EXPECT_EQ(plat::LoadCursorResource(plat::CursorSplitVertical),
              plat::LoadCursor(plat::IDC_SIZENS));
    EXPECT_EQ(plat::LoadCursorResource(1), nullptr);
}

} // namespace
