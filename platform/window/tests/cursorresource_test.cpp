#include "platform/window/cursorresource.h"

#include <gtest/gtest.h>

namespace {

TEST(CursorResourceTest, SplitterAndGripperCursorsAreTheSizingArrows) {
    EXPECT_EQ(plat::LoadCursorResource(plat::CursorSplitHorizontal),
              plat::LoadCursor(plat::IDC_SIZEWE));
    EXPECT_EQ(plat::LoadCursorResource(plat::CursorSplitVertical),
              plat::LoadCursor(plat::IDC_SIZENS));
    EXPECT_EQ(plat::LoadCursorResource(plat::CursorGripperMove),
              plat::LoadCursor(plat::IDC_SIZEALL));
    EXPECT_NE(plat::LoadCursor(plat::IDC_SIZEALL), nullptr);
    EXPECT_EQ(plat::LoadCursorResource(1), nullptr);
}

} // namespace
