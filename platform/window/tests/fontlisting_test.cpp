// The quick question whether the face list could hold a name answers as the full listing does
// for every face it reports, and no for a name no family bears.
#include "platform/window/gdi.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace plat {
namespace {

int CollectListedFace(const LOGFONT* font, const TEXTMETRIC*, DWORD, std::intptr_t data) {
    reinterpret_cast<std::vector<std::string>*>(data)->push_back(font->lfFaceName);
    return 1;
}

std::vector<std::string> ListedFaces() {
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONT all;
    std::vector<std::string> faces;
    EnumFontFamiliesEx(dc, &all, &CollectListedFace, reinterpret_cast<std::intptr_t>(&faces));
    DeleteDC(dc);
    return faces;
}

TEST(FontListingTest, EveryListedFaceMayBeListedInAnyCase) {
    const std::vector<std::string> faces = ListedFaces();
    ASSERT_FALSE(faces.empty());
    for (const std::string& face : faces) {
        std::string upper = face;
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(MayListFontFace(face.c_str())) << face;
        EXPECT_TRUE(MayListFontFace(upper.c_str())) << upper;
    }
}

TEST(FontListingTest, ANameNoFamilyBearsIsNotListed) {
    for (const char* name : {"No Such Face Of Ardenix", "Segoe UI Ardenix", ""})
        EXPECT_FALSE(MayListFontFace(name)) << name;
    EXPECT_FALSE(MayListFontFace(nullptr));
    // A name with other characters than ASCII is left to the listing itself, and so are the
    // forms only the listing gives: a family with its foundry, a name cut to a LOGFONT's room.
    EXPECT_TRUE(MayListFontFace("Caf\xc3\xa9 Ardenix"));
    EXPECT_TRUE(MayListFontFace("Ardenix Sans [Ardenix]"));
    EXPECT_TRUE(MayListFontFace(std::string(LF_FACESIZE - 1, 'A').c_str()));
}

} // namespace
} // namespace plat
