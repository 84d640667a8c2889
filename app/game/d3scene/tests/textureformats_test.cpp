// The program's own texture readers: DirectDraw surfaces (masked pixels, DXT1 with its
// transparent colour, DXT3's explicit and DXT5's interpolated alpha) and Targa pictures (both
// row orders, run-length encoded), every damaged or truncated file refused without a crash,
// and the design files found whatever the case of their names.
#include "app/game/d3scene/ddsimage.h"
#include "app/game/d3scene/tests/scenefixture.h"
#include "app/game/d3scene/tests/texturefixtures.h"
#include "app/game/d3scene/texturefile.h"
#include "app/game/d3scene/tgaimage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace texturefixtures;

TEST(DdsImage, UncompressedPixelsFollowTheirMasks) {
    const std::vector<std::uint32_t> argb{0xFF102030, 0x80FFFFFF, 0x00000000, 0xFFFF0000};
    plat::gl::TextureImage image;
    const std::vector<std::uint8_t> file = DdsArgb(2, 2, argb);
    ASSERT_TRUE(DdsImage::Decode(file.data(), file.size(), image));
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.argb, argb);
    // 16-bit 5:6:5 without alpha: opaque, each channel stretched to 8 bits.
    std::vector<std::uint8_t> r565 = DdsHeader(1, 1, 0, 16, 0xF800, 0x07E0, 0x001F);
    r565.insert(r565.end(), {0x1F, 0xF8});
    ASSERT_TRUE(DdsImage::Decode(r565.data(), r565.size(), image));
    EXPECT_EQ(image.argb[0], 0xFFFF00FFu);
}

TEST(DdsImage, Dxt1BlocksWithTheirTransparentColour) {
    // End points red (0xF800) above blue (0x001F): four opaque colours; indices 0,1,2,3 in the
    // first row, then all 0.
    std::vector<std::uint8_t> opaque{0x00, 0xF8, 0x1F, 0x00, 0xE4, 0x00, 0x00, 0x00};
    plat::gl::TextureImage image;
    std::vector<std::uint8_t> file = Dds(4, 4, 0x31545844, opaque);
    ASSERT_TRUE(DdsImage::Decode(file.data(), file.size(), image));
    EXPECT_EQ(image.argb[0], 0xFFFF0000u);
    EXPECT_EQ(image.argb[1], 0xFF0000FFu);
    EXPECT_EQ(image.argb[2], 0xFFAA0055u);
    EXPECT_EQ(image.argb[4], 0xFFFF0000u);
    // The first end point not above the second: index 3 is transparent black.
    std::vector<std::uint8_t> cutOut{0x1F, 0x00, 0x00, 0xF8, 0xFF, 0x00, 0x00, 0x00};
    file = Dds(4, 4, 0x31545844, cutOut);
    ASSERT_TRUE(DdsImage::Decode(file.data(), file.size(), image));
    EXPECT_EQ(image.argb[0], 0u);
    EXPECT_EQ(image.argb[4], 0xFF0000FFu);
}

TEST(DdsImage, Dxt3AndDxt5CarryTheirAlpha) {
    const std::vector<std::uint8_t> white{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    std::vector<std::uint8_t> explicitAlpha{0xF0, 0, 0, 0, 0, 0, 0, 0};
    explicitAlpha.insert(explicitAlpha.end(), white.begin(), white.end());
    plat::gl::TextureImage image;
    std::vector<std::uint8_t> file = Dds(4, 4, 0x33545844, explicitAlpha);
    ASSERT_TRUE(DdsImage::Decode(file.data(), file.size(), image));
    EXPECT_EQ(image.argb[0], 0x00FFFFFFu);
    EXPECT_EQ(image.argb[1], 0xFFFFFFFFu);
    // Alpha end points 255 and 0, the first pixel index 1 (0), the second index 2 (between).
    std::vector<std::uint8_t> interpolated{0xFF, 0x00, 0x11, 0, 0, 0, 0, 0};
    interpolated.insert(interpolated.end(), white.begin(), white.end());
    file = Dds(4, 4, 0x35545844, interpolated);
    ASSERT_TRUE(DdsImage::Decode(file.data(), file.size(), image));
    EXPECT_EQ(image.argb[0] >> 24, 0u);
    EXPECT_EQ(image.argb[1] >> 24, (6u * 255 + 0) / 7);
    EXPECT_EQ(image.argb[2] >> 24, 255u);
}

TEST(TgaImage, BothRowOrdersAndRunLengthGiveTheSamePicture) {
    const std::vector<std::uint32_t> argb{0xFF112233, 0x80445566, 0x00778899,
                                          0xFFAABBCC, 0xFF000000, 0xFFFFFFFF};
    for (const bool topDown : {false, true})
        for (const bool runLength : {false, true}) {
            const std::vector<std::uint8_t> file = Tga(3, 2, argb, topDown, runLength);
            plat::gl::TextureImage image;
            ASSERT_TRUE(TgaImage::Decode(file.data(), file.size(), image)) << topDown << runLength;
            EXPECT_EQ(image.argb, argb) << "top-down " << topDown << ", run-length " << runLength;
        }
}

// Every prefix of a valid file and every single damaged header byte: refused or decoded
// into a whole picture, never read past the end.
TEST(TextureReaders, DamagedAndTruncatedFilesAreRefused) {
    const std::vector<std::uint32_t> pixels(16, 0xFF336699);
    const std::vector<std::uint8_t> dxt1(8, 0xA5), dxt5(16, 0x5A);
    const std::vector<std::vector<std::uint8_t>> dds{
        DdsArgb(4, 4, pixels), Dds(4, 4, 0x31545844, dxt1), Dds(4, 4, 0x35545844, dxt5)};
    const std::vector<std::vector<std::uint8_t>> tga{Tga(4, 4, pixels, false),
                                                     Tga(4, 4, pixels, true, true)};
    plat::gl::TextureImage image;
    std::string why;
    const auto check = [&](bool ok) {
        if (ok)
            EXPECT_EQ(image.argb.size(), std::size_t(image.width) * image.height);
        else
            EXPECT_FALSE(why.empty());
    };
    for (const auto& file : dds) {
        for (std::size_t size = 0; size < file.size(); ++size)
            EXPECT_FALSE(DdsImage::Decode(file.data(), size, image, &why)) << size;
        for (std::size_t at = 0; at < DdsImage::kHeaderBytes; ++at) {
            std::vector<std::uint8_t> damaged = file;
            damaged[at] ^= 0xFF;
            check(DdsImage::Decode(damaged.data(), damaged.size(), image, &why));
        }
    }
    for (const auto& file : tga) {
        for (std::size_t size = 0; size < file.size(); ++size)
            EXPECT_FALSE(TgaImage::Decode(file.data(), size, image, &why)) << size;
        for (std::size_t at = 0; at < TgaImage::kHeaderBytes; ++at) {
            std::vector<std::uint8_t> damaged = file;
            damaged[at] ^= 0xFF;
            check(TgaImage::Decode(damaged.data(), damaged.size(), image, &why));
        }
    }
    // A surface claiming the largest size with no pixels, a Targa picture of 0 by 0.
    const std::vector<std::uint8_t> huge = Dds(65535, 65535, 0x31545844, {});
    EXPECT_FALSE(DdsImage::Decode(huge.data(), huge.size(), image, &why));
    const std::vector<std::uint8_t> empty = Tga(0, 0, {}, false);
    EXPECT_FALSE(TgaImage::Decode(empty.data(), empty.size(), image, &why));
}

// The size from the file's head alone: each format, and the damaged heads that give none.
TEST(TextureFile, TheSizeIsReadFromEachFormatsHeadAndADamagedHeadGivesNone) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("ardenix-texsize-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(root / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return root / name;
    };
    std::vector<std::uint8_t> notDds = DdsArgb(5, 4, std::vector<std::uint32_t>(20, 0));
    notDds[3] = 'X';
    struct Case {
        fs::path path;
        bool read;
        std::uint32_t width, height;
    };
    const Case cases[] = {
        {write("a.tga", Tga(3, 2, std::vector<std::uint32_t>(6, 0xFF0000FF), false)), true, 3, 2},
        {write("b.dds", DdsArgb(5, 4, std::vector<std::uint32_t>(20, 0))), true, 5, 4},
        {fs::path(ARDENIX_SOURCE_DIR) / "app/game/d3scene/tests/data/twocolours.png", true, 2, 1},
        {write("c.dds", notDds), false, 0, 0},
        {write("d.tga", {0, 0, 2, 0, 0}), false, 0, 0},
        {write("e.tga", Tga(0, 2, {}, false)), false, 0, 0},
        {write("f.png", {'n', 'o', ' ', 'p', 'n', 'g'}), false, 0, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t width = 9, height = 9;
        EXPECT_EQ(ReadTextureFileSize(c.path, width, height), c.read) << c.path;
        EXPECT_EQ(width, c.width) << c.path;
        EXPECT_EQ(height, c.height) << c.path;
    }
    plat::gl::TextureImage image;
    std::string why;
    EXPECT_FALSE(ReadTextureFile(write("g.jpg", {0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3}), image, &why));
    EXPECT_EQ(why, "damaged picture");
    EXPECT_TRUE(image.argb.empty());
    fs::remove_all(root);
}

class TextureLoadTest : public SceneTest {};

// A texture file becomes a texture of its size on the device; a missing file, no device or a
// damaged file give none, each with its answer.
TEST_F(TextureLoadTest, AFileBecomesATextureAndEachFailureHasItsAnswer) {
    const std::vector<std::uint8_t> tga =
        Tga(3, 2, std::vector<std::uint32_t>(6, 0xFF00FF00), false);
    const std::filesystem::path good = folder / "good.tga";
    std::ofstream(good, std::ios::binary)
        .write(reinterpret_cast<const char*>(tga.data()), std::streamsize(tga.size()));
    const std::filesystem::path bad = folder / "bad.tga";
    std::ofstream(bad, std::ios::binary) << "no picture";
    std::unique_ptr<plat::gl::Texture> texture;
    EXPECT_EQ(LoadTextureFile(device.get(), good, texture), 0);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(LoadTextureFile(device.get(), folder / "missing.tga", texture),
              plat::gl::kFileNotFound);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(LoadTextureFile(nullptr, good, texture), plat::gl::kInvalidCall);
    EXPECT_EQ(LoadTextureFile(device.get(), bad, texture), plat::gl::kInvalidCall);
    EXPECT_EQ(texture, nullptr);
}

TEST(TextureFile, NamesAreFoundWhateverTheirCase) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("ardenix-texfile-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "3D" / "Material" / "glass");
    const std::vector<std::uint8_t> file = Tga(1, 1, {0xFF00FF00}, false);
    std::ofstream(root / "3D" / "Material" / "glass" / "arrowgreen.tga", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    const fs::path found = FindFileNoCase(root, "3d/MATERIAL/glass/ArrowGreen.tga");
    EXPECT_EQ(found, root / "3D" / "Material" / "glass" / "arrowgreen.tga");
    plat::gl::TextureImage image;
    EXPECT_TRUE(ReadTextureFile(found, image));
    EXPECT_EQ(image.argb, std::vector<std::uint32_t>{0xFF00FF00});
    EXPECT_EQ(FindFileNoCase(root, "3d/nothing.tga"), root / "3D" / "nothing.tga");
    fs::remove_all(root);
}

} // namespace
