#include "app/core/files/mediafilename.h"

#include <gtest/gtest.h>

namespace {

// Each of the three separators cuts the name, wherever it stands; what remains may not lead out
// of the media folder.
TEST(PlainMediaFileName, EachSeparatorCutsAndNoNameLeadsOutOfTheFolder) {
    struct Case {
        const char* stored;
        const char* plain;
    };
    const Case cases[] = {
        {"\\a.wav", "a.wav"},
        {"/a.wav", "a.wav"},
        {":a.wav", "a.wav"},
        {"x\\y/z:a.wav", "a.wav"},
        {"x:y/z\\a.wav", "a.wav"},
        {"x/y:z\\", ""},
        {"a.wav", "a.wav"},
        {"..\\", ""},
        {"x:..", ""},
        {"x\\.", ""},
        {"...", "..."},
        {".wav", ".wav"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(PlainMediaFileName(SString(c.stored)).GetStr(), c.plain) << c.stored;
}

} // namespace
