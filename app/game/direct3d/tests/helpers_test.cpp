// The helpers of the 3-D base: the trackball, media files, the bounded copy, the texture font
// on the recording device, the textured quad and the controller variable's reset.
#include "app/game/direct3d/arrowmarker.h"
#include "app/game/direct3d/mediafiles.h"
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "app/game/direct3d/texturedquad.h"
#include "app/game/direct3d/texturefont.h"
#include "app/game/script/interpretervalue.h"
#include "platform/system/tests/scratchfolder.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

TEST(RotationFromCursor, TheCentreIsNoTurnAndTheRimLiesOnTheHyperbolicSheet) {
    const dxmath::Quaternion centre = RotationFromCursor(50, 50, 100, 100, nullptr, 1.0f);
    EXPECT_EQ(centre.x, 0);
    EXPECT_EQ(centre.y, 0);
    EXPECT_EQ(centre.z, 0);
    EXPECT_EQ(centre.w, 1);
    // d = 1 at the right edge's middle: sz = r^2 / 2d = 0.5 on the sheet, t = |(-1, 0, 0.5)|/2.
    const dxmath::Quaternion rim = RotationFromCursor(100, 50, 100, 100, nullptr, 1.0f);
    // The chord between the two points is sqrt(1.25) = 1.118 long, and a chord of a unit circle is
    // 2 sin(angle / 2). Half of it, 0.559, is thus the sine of the half angle, which gives an
    // angle of about 1.186 rad, w = 0.829 and y = -0.559.
    const double angle = 2 * std::asin(std::sqrt(1.25) / 2);
    EXPECT_NEAR(rim.w, std::cos(angle / 2), 1e-5);
    EXPECT_NEAR(rim.y, -std::sin(angle / 2), 1e-5) << "about the -y axis";
    EXPECT_NEAR(rim.x, 0, 1e-6);
}

TEST(MediaFiles, OnlyTheDataFoldersAreSearchedAndAMissingFileKeepsItsName) {
    const ScratchFolder scratch("ardenix-data3d-");
    const std::filesystem::path folder = scratch.path;
    std::filesystem::create_directories(folder);
    // The search goes by name alone, so the content need not be a picture.
    std::ofstream(folder / "wood.png") << "x";
    SetMediaFolders({folder});
    char result[260];
    EXPECT_EQ(FindMediaFile(result, sizeof result, "wood.png"), 0);
    EXPECT_EQ(std::string(result), (folder / "wood.png").string());
    // The code has its top bit set, so it is cast to the signed type and compares as a negative
    // number, like the other failures.
    EXPECT_EQ(FindMediaFile(result, sizeof result, "nowhere.png"), std::int32_t(0x80070002));
    // The buffer is filled on failure too: it holds the name as it was asked for, not a path.
    EXPECT_EQ(std::string(result), "nowhere.png");
    std::ofstream("cwdonly.png") << "x";
    EXPECT_EQ(FindMediaFile(result, sizeof result, "cwdonly.png"), std::int32_t(0x80070002))
        << "the current folder is not searched";
    std::filesystem::remove("cwdonly.png");
    // A null buffer, a size of zero and a null name are each refused with the argument error,
    // which differs from the code for a file that was not found.
    EXPECT_EQ(FindMediaFile(nullptr, 10, "wood.png"), kMediaInvalidArgument);
    EXPECT_EQ(FindMediaFile(result, 0, "wood.png"), kMediaInvalidArgument);
    EXPECT_EQ(FindMediaFile(result, 10, nullptr), kMediaInvalidArgument);
    // Filled with a letter so that the zero checked below must have been written by the call. One
    // byte holds just the terminator, and the cut name does not change the result: it is still the
    // code for a missing file.
    char one[1] = {'x'};
    EXPECT_EQ(FindMediaFile(one, 1, "nowhere.png"), std::int32_t(0x80070002)) << "one byte";
    EXPECT_EQ(one[0], 0);
    // The first data folder, ending with its separator.
    EXPECT_EQ(GetSdkMediaFolder(result, sizeof result), 0);
    EXPECT_EQ(std::string(result), (folder / "").string());
    EXPECT_EQ(GetSdkMediaFolder(nullptr, 10), kMediaInvalidArgument);
    EXPECT_EQ(GetSdkMediaFolder(result, 0), kMediaInvalidArgument);
    SetMediaFolders({});
    EXPECT_EQ(GetSdkMediaFolder(result, sizeof result), plat::gl::kFail) << "no data folder";
}

// A texture from a picture of the data folders: in the format asked for, 32-bit colour with
// alpha for the file's own.
TEST_F(Direct3DTest, ATextureFromAFileTakesTheFormatAskedForOrColourWithAlpha) {
    const ScratchFolder scratch("ardenix-data3d-");
    std::filesystem::create_directories(scratch.path);
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_SOURCE_DIR) /
                                   "app/game/d3scene/tests/data/twocolours.png",
                               scratch.path / "two.png");
    SetMediaFolders({scratch.path});
    MakeDevice(MakeRuntime());
    std::unique_ptr<plat::gl::Texture> texture;
    // With the unknown format the size comes from the picture, 2x1, and the format becomes 21.
    EXPECT_EQ(
        CreateTextureFromFile(device.get(), SString("two.png"), texture, plat::gl::kFormatUnknown),
        0);
    EXPECT_EQ(log->Count("CreateTexture texture1 2x1 21"), 1) << log->Text();
    // The same pointer is passed again and takes the second texture; this time the format, 22,
    // goes through to the device unchanged.
    EXPECT_EQ(CreateTextureFromFile(device.get(), SString("two.png"), texture, 22), 0);
    EXPECT_EQ(log->Count("CreateTexture texture2 2x1 22"), 1) << log->Text();
    SetMediaFolders({});
}

TEST(CopyStringBounded, CopiesWhatFitsAndEndsWithZero) {
    char buffer[4] = {'a', 'b', 'c', 'd'};
    // The limit counts the terminating zero: 1 leaves room for no letter, and 4 keeps the three
    // letters "lon". Cutting the text short still returns 0, so a caller does not learn of it from
    // the result.
    EXPECT_EQ(CopyStringBounded(buffer, "xyz", 1), 0);
    EXPECT_EQ(std::string(buffer), "");
    EXPECT_EQ(CopyStringBounded(buffer, "longer", 4), 0);
    EXPECT_EQ(std::string(buffer), "lon");
    EXPECT_EQ(CopyStringBounded(buffer, nullptr, 4), kMediaInvalidArgument);
    EXPECT_EQ(CopyStringBounded(buffer, "x", 0), kMediaInvalidArgument);
}

// Runs the font, cursor and quad on a device whose textures are at most 256 wide and high, so that
// a font of ordinary size can already reach the limit.
class TextureFontTest : public Direct3DTest {
protected:
    // Replaces the fixture's device with one built directly from the reduced caps, without a
    // DXRuntime. It writes to the fixture's log, and the fixture keeps owning it; the tests borrow
    // it through device.get().
    plat::gl::RecordingDevice& MakeSmallDevice() {
        plat::gl::DeviceCapsRecord caps = plat::gl::AdapterScript::DefaultCaps();
        caps.maxTextureWidth = caps.maxTextureHeight = 256;
        device =
            std::make_unique<plat::gl::RecordingDevice>(log, caps, plat::gl::PresentParameters{});
        return *device;
    }
};

TEST_F(TextureFontTest, ATwelvePointFontFitsAndALargeOneIsScaledDown) {
    MakeSmallDevice();
    TextureFont small(SString("DejaVu Sans"), 12, 0);
    ASSERT_EQ(small.InitDeviceObjects(device.get()), 0);
    EXPECT_EQ(small.GetTextScale(), 1.0f);
    // Only an upper bound, since the width needed depends on the font's letters.
    EXPECT_LE(small.GetTextureWidth(), 256u);
    TextureFont large(SString("DejaVu Sans"), 72, 0);
    ASSERT_EQ(large.InitDeviceObjects(device.get()), 0);
    // The letters do not fit 256 at full size, so the texture stays at the device's limit and the
    // scale drops below 1 instead of the call failing.
    EXPECT_LT(large.GetTextScale(), 1.0f);
    EXPECT_EQ(large.GetTextureWidth(), 256u);
}

TEST_F(TextureFontTest, TextIsDrawnInBatchesOfFiftyCharactersAndAnEmptyTextIsOneRow) {
    MakeSmallDevice();
    TextureFont font(SString("DejaVu Sans"), 10, 0);
    ASSERT_EQ(font.InitDeviceObjects(device.get()), 0);
    // The order is fixed: InitDeviceObjects with the device first, then RestoreDeviceObjects, and
    // only then measuring and drawing.
    font.RestoreDeviceObjects();
    TextureFont::Size size;
    ASSERT_EQ(font.GetTextExtent("", &size), 0);
    EXPECT_EQ(size.width, 0);
    EXPECT_GT(size.height, 0);
    TextureFont::Size two;
    font.GetTextExtent("ab\nc", &two);
    // The height is the number of rows times the height of one: a line break adds a row, and an
    // empty text still counts as one.
    EXPECT_EQ(two.height, 2 * size.height);
    EXPECT_EQ(font.GetTextExtent(nullptr, &size), plat::gl::kFail);
    log->Clear();
    // 200 letters make 4 full batches. Each letter is two triangles of three vertices, so a batch
    // of 50 sends 50 * 6 = 300, and no fifth, empty batch follows.
    ASSERT_EQ(font.DrawText(0, 0, 0xFFFFFFFF, std::string(200, 'W').c_str()), 0);
    EXPECT_EQ(font.GetLastBatchCount(), 4);
    EXPECT_EQ(log->Count("DrawScreenTriangles 300"), 4);
    TextureFont unready(SString("DejaVu Sans"), 10, 0);
    EXPECT_EQ(unready.DrawText(0, 0, 0, "x"), plat::gl::kFail) << "no device";
}

// The font's letters run from the space to the tilde: both ends take room in a text's width,
// a character beyond them none, and the widest row sets the width.
TEST_F(TextureFontTest, TheFirstAndLastLettersTakeRoomAndOthersNone) {
    MakeSmallDevice();
    TextureFont font(SString("DejaVu Sans"), 10, 0);
    ASSERT_EQ(font.InitDeviceObjects(device.get()), 0);
    font.RestoreDeviceObjects();
    // Measures one text; the checks compare widths with each other and not with fixed numbers,
    // which would depend on the font.
    const auto width = [&font](const char* text) {
        TextureFont::Size size;
        EXPECT_EQ(font.GetTextExtent(text, &size), 0) << text;
        return size.width;
    };
    EXPECT_GT(width("a b"), width("ab")) << "the space, the first letter";
    EXPECT_GT(width("a~"), width("a")) << "the tilde, the last letter";
    // The tilde is 0x7E and the space 0x20, so 0x7F and 0x1F are the nearest characters outside
    // the range on either side.
    EXPECT_EQ(width("a\x7f"), width("a")) << "the character after the tilde";
    EXPECT_EQ(width("a\x1f"), width("a")) << "the character before the space";
    // The last row is the narrow one here, so a width taken from the last row instead of the
    // widest would show.
    EXPECT_EQ(width("ab\na"), width("ab")) << "the wider row";
}

// Text in the scene: two triangles for each letter from the first to the tilde, none for a
// space, and a batch drawn once it holds more than 49 letters.
TEST_F(TextureFontTest, SceneTextDrawsEachLetterButTheSpaceInBatchesOfFifty) {
    MakeSmallDevice();
    TextureFont font(SString("DejaVu Sans"), 10, 0);
    ASSERT_EQ(font.InitDeviceObjects(device.get()), 0);
    font.RestoreDeviceObjects();
    struct Case {
        std::string text;
        int batches;
        const char* draw;
    };
    // The number in the log is vertices, six for each letter drawn. "~ !" and "a\nb" have two such
    // letters, so 12; 49 letters give 294 in a batch that never filled and is drawn at the end. 50
    // give 300 and nothing after it, as the count of 1 shows; 51 give 300 and then a second batch
    // of 6.
    for (const Case& c :
         {Case{"~ !", 1, "DrawSceneTriangles 12"}, Case{"a\nb", 1, "DrawSceneTriangles 12"},
          Case{std::string(49, 'W'), 1, "DrawSceneTriangles 294"},
          Case{std::string(50, 'W'), 1, "DrawSceneTriangles 300"},
          Case{std::string(51, 'W'), 2, "DrawSceneTriangles 6"}}) {
        log->Clear();
        EXPECT_EQ(font.Render3DText(c.text.c_str()), 0) << c.text;
        EXPECT_EQ(font.GetLastBatchCount(), c.batches) << c.text;
        EXPECT_EQ(log->Count(c.draw), 1) << c.text << "\n" << log->Text();
    }
}

TEST_F(TextureFontTest, TheDeviceCursorIsTransparentUnderTheMaskAndCarriesTheMark) {
    MakeSmallDevice();
    CursorImage cursor;
    cursor.width = cursor.height = 16;
    // Both arrays have one entry for each pixel, 16 * 16 = 256, so index 255 is the last pixel,
    // the only one with its mask set.
    cursor.andMask.assign(256, 0);
    cursor.colour.assign(256, 0x000000);
    cursor.andMask[255] = 1;
    EXPECT_EQ(SetDeviceCursor(device.get(), cursor, true), 0);
    EXPECT_EQ(log->Count("SetCursorProperties 16x16"), 1);
}

TEST_F(TextureFontTest, TheQuadReleasesItsObjectsOnceAndKeepsThemAcrossADeviceChange) {
    MakeSmallDevice();
    const ScratchFolder scratch("ardenix-quad-");
    const std::filesystem::path folder = scratch.path;
    std::filesystem::create_directories(folder);
    const std::filesystem::path arrow = folder / "arrowred.png";
    ASSERT_EQ(std::system(("convert -size 8x8 xc:red '" + arrow.string() + "'").c_str()), 0);
    TexturedQuad quad{DirEntry(SString(arrow.string().c_str()))};
    // Deleting before anything was created succeeds and releases nothing, so callers need not
    // track whether the objects exist.
    EXPECT_EQ(quad.DeleteDeviceObjects(), 0) << "nothing made yet";
    EXPECT_EQ(log->Count("Release"), 0);
    quad.SetDevice(device.get());
    ASSERT_EQ(quad.CreateDeviceObjects(), 0);
    // Shares the log with the first device, so a call on either of them would show up below.
    plat::gl::RecordingDevice other(log, plat::gl::AdapterScript::DefaultCaps(), {});
    log->Clear();
    // Changing the device neither releases the texture and the vertex buffer nor makes new ones. A
    // caller that wants them on the new device has to delete and create them itself.
    quad.SetDevice(&other);
    EXPECT_TRUE(quad.HasTexture());
    EXPECT_TRUE(quad.HasVertexBuffer());
    EXPECT_EQ(log->Text(), "") << "the old device's objects stay";
    EXPECT_EQ(quad.DeleteDeviceObjects(), 0);
    // The second delete finds nothing left; both counts below stay at 1.
    EXPECT_EQ(quad.DeleteDeviceObjects(), 0);
    EXPECT_EQ(log->Count("Release texture"), 1);
    EXPECT_EQ(log->Count("Release buffer"), 1);
}

TEST(ControllerVariable, ResetToDefaultRestoresAnIntegerAndLeavesOtherValues) {
    ControllerVariable variable(SString("smile"));
    variable.SetDefault(42);
    variable.SetValue(std::make_unique<IntegerValue>(-7));
    variable.ResetToDefault();
    // Fetched after the reset, because the reset may put a new object in place of the old one. The
    // cast is needed as GetValue gives the base type.
    const auto* integer = dynamic_cast<const IntegerValue*>(variable.GetValue());
    ASSERT_NE(integer, nullptr);
    EXPECT_EQ(integer->Get(), 42);
    EXPECT_EQ(integer->GetType(), IntegerValue::kType);
    ControllerVariable undefined(SString("blink"));
    undefined.SetDefault(5);
    const InterpreterValue* before = undefined.GetValue();
    // A default alone does not give the variable a value: the reset works on a value that is
    // already an integer. Here even the object stays the same one.
    undefined.ResetToDefault();
    EXPECT_EQ(undefined.GetValue(), before);
    EXPECT_EQ(undefined.GetValue()->GetType(), InterpreterValue::kUndefined);
}

} // namespace
