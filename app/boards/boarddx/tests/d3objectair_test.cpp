// The "air" pieces' bump maps: their luminance from each texel's alpha in the formats that have
// one, the plain bump bytes in V8U8, and the air design's pieces made as such objects.
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3frameboard.h"
#include "app/boards/boarddx/d3objectair.h"
#include "app/game/direct3d/tests/direct3dfixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Two by one texels: heights (alpha) 80 and 200.
plat::gl::TextureImage AirPicture() {
    plat::gl::TextureImage picture;
    picture.width = 2;
    picture.height = 1;
    // Both texels are white and differ only in the top byte, 0x50 = 80 and 0xC8 = 200, so a
    // luminance taken from the colour would come out equal and fail the test.
    picture.argb = {0x50FFFFFFu, 0xC8FFFFFFu};
    return picture;
}

TEST(D3ObjectAir, TheLuminanceComesFromTheAlpha) {
    const plat::gl::TextureImage picture = AirPicture();
    // Four bytes a texel: the two height differences, the luminance, and an unused byte that stays
    // 0. The luminance of the two texels is therefore at 2 and 6.
    const std::vector<std::uint8_t> wide =
        D3ObjectAir::MakeAirBumpTexels(picture, D3Object::kX8L8V8U8);
    ASSERT_EQ(wide.size(), 8u);
    EXPECT_EQ(wide[2], 40) << "80 / 2";
    EXPECT_EQ(wide[6], 100) << "200 / 2";
    EXPECT_EQ(wide[3], 0);
    // Two bytes a texel, low byte first, so the luminance sits in bytes 1 and 3. The shift by two
    // drops the bits of the neighbouring field that share the byte; 200 / 8 gives the 25.
    const std::vector<std::uint8_t> packed =
        D3ObjectAir::MakeAirBumpTexels(picture, D3Object::kL6V5U5);
    EXPECT_EQ(packed[1] >> 2, 10) << "80 / 8 in the word's top six bits";
    EXPECT_EQ(packed[3] >> 2, 25);
    EXPECT_EQ(D3ObjectAir::MakeAirBumpTexels(picture, D3Object::kV8U8),
              D3Object::MakeBumpTexels(picture, D3Object::kV8U8))
        << "no luminance in V8U8";
    // The air version may only add the luminance: the first two bytes must match those of the
    // ordinary bump map.
    const std::vector<std::uint8_t> plain = D3Object::MakeBumpTexels(picture, D3Object::kX8L8V8U8);
    EXPECT_EQ(wide[0], plain[0]) << "the same height differences";
    EXPECT_EQ(wide[1], plain[1]);
}

// "wood" is the counter-case, without which making every piece an air object would pass.
TEST(D3ObjectAir, TheAirDesignsPiecesAreAirObjects) {
    D3SceneryParams scenery{SString("Board")};
    for (const char* design : {"air", "wood"}) {
        scenery.Designs().emplace(design, MaterialParams(SString(design)));
        // The design has to be current before the view and the frame are used, since the class of
        // the pieces depends on it.
        scenery.Current = SString(design);
        D3DesignSettings view{&scenery};
        D3FrameBoard frame(nullptr, &view);
        // The objects are created first and then loaded; a null device is enough here, as only
        // their class is looked at.
        frame.GetPieces().CreatePieceObjects();
        frame.GetPieces().LoadPieceSet(nullptr, view,
                                       std::filesystem::path(ARDENIX_3D_FOLDER).parent_path());
        D3Object* king = frame.GetPieces().GetRenderMesh(1);
        ASSERT_NE(king, nullptr) << design;
        // The cast gives null for an ordinary piece, so one comparison checks both designs.
        EXPECT_EQ(dynamic_cast<D3ObjectAir*>(king) != nullptr, std::string(design) == "air")
            << design;
    }
}

using D3ObjectAirDevice = Direct3DTest;

// The air king of the build's data folder: every textured part gets its bump map in the
// format asked for, the others none.
TEST_F(D3ObjectAirDevice, EachTexturedPartGetsItsBumpMap) {
    MakeDevice(MakeRuntime());
    std::filesystem::path king =
        std::filesystem::path(ARDENIX_3D_FOLDER) / "MATERIAL/air/standard/wking.x";
    for (const std::uint32_t format : {D3Object::kX8L8V8U8, D3Object::kL6V5U5}) {
        // A new mesh for each format, so no bump map of the first round can satisfy the second.
        D3ObjectAir mesh;
        ASSERT_EQ(mesh.Create(device.get(), king, false), 0);
        // Cleared after the mesh is created, so that only textures made for the bump maps are
        // counted below.
        log->Clear();
        EXPECT_EQ(mesh.CreateBumpMaps(format), 0);
        int textured = 0;
        for (std::uint32_t i = 0; i < mesh.GetSubsetCount(); ++i) {
            EXPECT_EQ(mesh.GetBumpTexture(i) != nullptr, mesh.GetTexture(i) != nullptr)
                << "part " << i;
            textured += mesh.GetTexture(i) != nullptr;
        }
        // Without a textured part the checks around this one would hold with nothing made, 0
        // against 0.
        ASSERT_GT(textured, 0);
        int made = 0;
        // The last word of a logged texture creation is its format as a decimal number. Exactly
        // one texture in the asked format is expected for each textured part, so a fallback to
        // another format or a map made twice fails.
        for (const std::string& line : log->Lines())
            if (line.rfind("CreateTexture ", 0) == 0)
                made += line.substr(line.rfind(' ') + 1) == std::to_string(format);
        EXPECT_EQ(made, textured) << log->Text();
    }
}

} // namespace
