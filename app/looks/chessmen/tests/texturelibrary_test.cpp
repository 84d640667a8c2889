// The texture front and the board designs: list sizes, names and fallbacks of a closed front,
// the program's own plain boards, the project's texture library opened from the build's "lib"
// folder (counts, names, pictures, nested fronts), the reader of texture pictures against
// damaged bytes, and designs made from presets, colours and picture files with their shared
// square surfaces.
#include "app/core/texts/messagecatalog.h"
#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/texturelibrary.h"
#include "framework/window/zwdata.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const SString kLibrary("libardenixtextures2.so");
// Must name a library that does not exist: the tests use it to get a front that stays closed.
const SString kMissing("libnosuchtextures.so");

// Sets up what the texture code reads from its surroundings: the program data, the resource folder
// of the source tree and the message manager that supplies translated names.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = GetPZWData();
        SetPZWData(&data);
        // Points at the source tree, so the catalogs are found whatever folder the test is started
        // from. The final 1 overwrites a value that is already set.
        setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        SetProgramMessageManager(&messages);
    }
    void TearDown() override {
        // The manager is taken out while the member behind it still exists, so the program never
        // holds a pointer to a destroyed object.
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        SetPZWData(previous);
    }

    ZWData data;
    ProgramMessageManager messages{0};

private:
    ZWData* previous = nullptr;
};

// Turns a colour into a number that reads as 0xRRGGBB, so RgbColor(10, 11, 12) compares equal to
// 0x0A0B0C.
std::uint32_t Rgb(const Color& colour) {
    return PixelGrid::FromColor(colour);
}

std::uint32_t SolidOf(const Texture& texture) {
    // A texture that is not a plain colour gives a value with the top byte set. The expected
    // colours leave that byte zero, so a picture can never pass for one of them.
    return texture.IsColor() ? Rgb(texture.GetColor()) : 0xFF000000u;
}

TEST_F(TextureTest, ClosedFrontHoldsOnlyTheProgramsOwnKinds) {
    const TextureLibrary closed(kMissing);
    EXPECT_FALSE(closed.IsOpen());
    // The nine entries are the own kinds alone. An open library puts its designs in front of them,
    // which is how three designs give a list of twelve further down.
    EXPECT_EQ(closed.GetBoardListSize(), 9);
    EXPECT_EQ(closed.GetBoardBackgroundListSize(), 2);
    EXPECT_EQ(closed.GetWindowBackgroundListSize(), 2);
    for (const int choice :
         {closed.GetDefaultWoodInx(), closed.GetDefaultMarbleInx(), closed.GetDefaultMetalInx(),
          closed.GetDefaultWoodBackgroundInx(), closed.GetDefaultMarbleBackgroundInx(),
          closed.GetDefaultMetalBackgroundInx()})
        EXPECT_EQ(choice, 0);
    struct Name {
        int position;
        const char* board;
    };
    // Without library designs a position equals the offset of the kind, so position 5 is kind 105.
    // Position 3 lies inside the list of nine, while 9 and 12 lie past its end and fall back to
    // the same "Classic" name.
    for (const Name& c :
         {Name{5, "Grey"}, Name{6, "Sea Green"}, Name{7, "Own Colours"}, Name{8, "Picture Files"},
          Name{3, "Classic"}, Name{9, "Classic"}, Name{12, "Classic"}})
        EXPECT_STREQ(closed.GetBoardName(c.position).GetStr(), c.board) << c.position;
    // Both lists have two entries, so 2 and 3 are past the end and must answer like entry 0.
    for (int position = 0; position < 4; ++position) {
        const char* expected = position == 1 ? "Picture Files..." : "Own Colours";
        EXPECT_STREQ(closed.GetWindowBackgroundName(position).GetStr(), expected) << position;
        EXPECT_STREQ(closed.GetBoardBackgroundName(position).GetStr(), expected) << position;
    }
    EXPECT_EQ(SolidOf(closed.GetBoardBackgroundTexture(0)), 0x808080u);
    EXPECT_EQ(SolidOf(closed.GetWindowBackgroundTexture(0)), 0xC0C0C0u);
}

TEST_F(TextureTest, PlainBoardPresets) {
    struct Case {
        int kind;
        // Expected colours of the two squares and the two piece sides. The border and the
        // coordinates are the same for all rows and are checked against constants in the loop.
        std::uint32_t light, dark, white, black;
    };
    const TextureLibrary closed(kMissing);
    for (const Case& c :
         {Case{100, 0xA7BAE7, 0x5969AA, 0xFFFFDD, 0},
          Case{102, 0xE6E0C6, 0x49A049, 0xF4F4F4, 0x0F0F0F},
          Case{103, 0xE7D0A7, 0xA77E5C, 0xFFFFDD, 0}, Case{104, 0xE7D0A7, 0xA77E5C, 0xFFFFDD, 0},
          Case{105, 0xDFDFDF, 0x808080, 0xFCEDBA, 0}, Case{107, 0xE7D0A7, 0xA77E5C, 0xFFFFDD, 0},
          Case{108, 0xE7D0A7, 0xA77E5C, 0xFFFFDD, 0}}) {
        const BoardTexturePreset preset = closed.GetBoardPreset(c.kind);
        EXPECT_EQ(SolidOf(preset.lightSquareTexture), c.light) << c.kind;
        EXPECT_EQ(SolidOf(preset.darkSquareTexture), c.dark) << c.kind;
        EXPECT_EQ(Rgb(preset.whitePieceColor), c.white) << c.kind;
        EXPECT_EQ(Rgb(preset.blackPieceColor), c.black) << c.kind;
        EXPECT_EQ(SolidOf(preset.borderTexture), 0xC3C3C3u) << c.kind;
        EXPECT_EQ(Rgb(preset.coordinateColor), 0u) << c.kind;
    }
}

TEST_F(TextureTest, ProjectLibraryOpensFromTheLibFolder) {
    // Fails first and with a clear message when the library was not built, since a front that
    // merely stays closed would not say why.
    ASSERT_FALSE(TextureLibraryPath(kLibrary).empty()) << "the build's lib folder lacks it";
    const TextureLibrary library(kLibrary);
    ASSERT_TRUE(library.IsOpen());
    EXPECT_EQ(library.GetBoardCount(), 3);
    EXPECT_EQ(library.GetBoardListSize(), 12);
    EXPECT_EQ(library.GetDefaultMetalInx(), 2);
    EXPECT_STREQ(library.GetBoardName(0).GetStr(), "Wood");  // through the texture catalog
    EXPECT_STREQ(library.GetBoardName(2).GetStr(), "Metal"); // unknown there: unchanged
    // Own kinds follow the library's three designs, so "Grey", at position 5 in a closed front,
    // moves to 3 + 5 = 8 here. KindAt and PositionOf have to agree on that shift in both
    // directions.
    EXPECT_STREQ(library.GetBoardName(3 + 5).GetStr(), "Grey");
    EXPECT_EQ(TextureLibrary::KindAt(3 + 5, 3), 105);
    EXPECT_EQ(TextureLibrary::PositionOf(105, 3), 8);
    EXPECT_EQ(TextureLibrary::PositionOf(1, 3), 1);
    const BoardTexturePreset wood = library.GetBoardPreset(library.GetDefaultWoodInx());
    EXPECT_TRUE(wood.lightSquareTexture.IsBMP());
    EXPECT_EQ(wood.lightSquareTexture.GetBitmap().GetSize(), Size(256, 256));
    EXPECT_TRUE(wood.borderTexture.IsBMP());
    EXPECT_EQ(Rgb(wood.blackPieceColor), 0u);
    EXPECT_EQ(wood.pieceTextures[0].GetSize().Width(), 0);
    EXPECT_TRUE(library.GetBoardBackgroundTexture(1).IsBMP());
    // Entries that are no pictures keep the greys of the closed front, 0x808080 for boards and
    // 0xC0C0C0 for windows.
    EXPECT_EQ(SolidOf(library.GetBoardBackgroundTexture(3)), 0x808080u);
    EXPECT_EQ(SolidOf(library.GetWindowBackgroundTexture(2)), 0xC0C0C0u);
    {
        // A nested front answers alike and hands the pictures back to the outer one.
        const TextureLibrary inner(kLibrary);
        EXPECT_TRUE(inner.GetDialogBackgroundTexture().IsBMP());
    }
    EXPECT_TRUE(library.GetDialogBackgroundTexture().IsBMP());
    EXPECT_TRUE(library.GetWindowBackgroundTexture(0).IsBMP());
}

// A BMP file of 24 or 32 bits per pixel, bottom row first unless the height is negative.
std::vector<std::uint8_t> Bmp(int width, int height, int bits,
                              const std::vector<std::uint32_t>& pixels) {
    const int rows = std::abs(height);
    // Rows are padded to a multiple of four bytes. Three pixels of 24 bits make 72 bits, and (72 +
    // 31) / 32 * 4 gives 12 bytes, nine of them used.
    const int rowBytes = (width * bits + 31) / 32 * 4;
    // The headers take 14 + 40 = 54 bytes. Everything starts as zero, so fields not written below,
    // such as the compression at byte 30, are already right for an uncompressed picture.
    std::vector<std::uint8_t> out(54 + std::size_t(rowBytes) * rows, 0);
    // Writes the lowest byte first, as the format demands, whatever the byte order of the machine.
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = std::uint8_t(value >> 8 * i);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, std::uint32_t(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(width));
    // A negative height becomes its two's complement, so -2 is stored as 0xFFFFFFFE and reads back
    // as -2 when taken as signed.
    put32(22, std::uint32_t(height));
    out[26] = 1;
    out[28] = std::uint8_t(bits);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) {
            // With a height of 2 the top picture row goes into stored row 1. With -2 it stays in
            // row 0.
            const int stored = height > 0 ? rows - 1 - y : y;
            const std::uint32_t pixel = pixels[std::size_t(y) * width + x];
            std::uint8_t* at =
                &out[54 + std::size_t(stored) * rowBytes + std::size_t(x) * bits / 8];
            // Colours are stored blue, green, red. At 32 bits the fourth byte of each pixel keeps
            // its zero.
            at[0] = std::uint8_t(pixel);
            at[1] = std::uint8_t(pixel >> 8);
            at[2] = std::uint8_t(pixel >> 16);
        }
    return out;
}

TEST(TextureImages, ReadsBothRowOrdersAndRefusesDamage) {
    const std::vector<std::uint32_t> pixels{0x102030, 0x405060, 0x708090,
                                            0xA0B0C0, 0xD0E0F0, 0x010203};
    // The same six pixels are written in both row orders and must read back alike. If the order
    // were ignored, (0, 0) would return 0xA0B0C0 from the lower row.
    for (const auto& [height, bits] : {std::pair{2, 24}, std::pair{-2, 32}}) {
        const std::vector<std::uint8_t> file = Bmp(3, height, bits, pixels);
        const PixelGrid grid = ReadTextureImage(file.data(), file.size());
        ASSERT_EQ(grid.Width(), 3);
        ASSERT_EQ(grid.Height(), 2);
        EXPECT_EQ(grid.At(0, 0), 0x102030u) << height;
        EXPECT_EQ(grid.At(2, 1), 0x010203u) << height;
    }
    // One way to spoil a good file: the byte at "at" is replaced by "value", and a "keep" other
    // than zero shortens the file to that many bytes.
    struct Damage {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        std::size_t keep;
    };
    // The same picture is read successfully in the loop above, so a refusal below can only come
    // from the single change made to it.
    const std::vector<std::uint8_t> good = Bmp(3, 2, 24, pixels);
    // Byte 25 is the top byte of the height and turns 2 into 0x7F000002. Byte 10 moves the start
    // of the pixels to 200 in a file of 78 bytes. The truncated rows write 'B' over itself, so
    // only the length changes, to 60 bytes: the headers and six bytes of pixels.
    for (const Damage& d :
         {Damage{"magic", 0, 'X', 0}, Damage{"planes", 26, 2, 0}, Damage{"16 bits", 28, 16, 0},
          Damage{"compressed", 30, 1, 0}, Damage{"no width", 18, 0, 0},
          Damage{"huge height", 25, 0x7F, 0}, Damage{"rows past the end", 10, 200, 0},
          Damage{"truncated rows", 0, 'B', 60}, Damage{"truncated header", 0, 'B', 20}}) {
        std::vector<std::uint8_t> file = good;
        file[d.at] = d.value;
        if (d.keep != 0)
            file.resize(d.keep);
        EXPECT_TRUE(ReadTextureImage(file.data(), file.size()).IsEmpty()) << d.what;
    }
    // The size claims data that is not there, so the pointer has to be tested before any byte is
    // read.
    EXPECT_TRUE(ReadTextureImage(nullptr, 100).IsEmpty());
}

// Sides up to 4096 pixels are read, one more is refused; a negative height (top row first)
// has the same limit.
TEST(TextureImages, SidesAreReadUpToTheLargestAndRefusedBeyond) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool read;
    };
    for (const Case& c :
         {Case{"widest", 4096, 1, true}, Case{"too wide", 4097, 1, false},
          Case{"tallest", 1, 4096, true}, Case{"too tall", 1, 4097, false},
          Case{"tallest top first", 1, -4096, true}, Case{"too tall top first", 1, -4097, false}}) {
        // Every file holds all its pixels, so the cases with 4097 are refused for their size and
        // not for missing data.
        const std::vector<std::uint32_t> pixels(std::size_t(c.width) * std::abs(c.height),
                                                0x336699);
        const std::vector<std::uint8_t> file = Bmp(c.width, c.height, 24, pixels);
        const PixelGrid grid = ReadTextureImage(file.data(), file.size());
        EXPECT_EQ(grid.IsEmpty(), !c.read) << c.name;
        // The far corner is read only for accepted pictures, because an empty grid has no pixel to
        // ask for. Its value shows that the last row and column were filled too.
        if (c.read)
            EXPECT_EQ(grid.At(c.width - 1, std::abs(c.height) - 1), 0x336699u) << c.name;
    }
}

// The library's own kinds follow its counted designs in the lists: the first position past
// them is the first own kind, and back.
TEST(TextureKinds, OwnKindsStartRightAfterTheLibrarysDesigns) {
    struct Case {
        int position;
        int count;
        int kind;
    };
    // With three designs position 2 is still the library's and position 3 is the first own kind.
    // With none, the own kinds begin at position 0.
    for (const Case& c : {Case{2, 3, 2}, Case{3, 3, TextureLibrary::kFirstOwnKind},
                          Case{4, 3, TextureLibrary::kFirstOwnKind + 1},
                          Case{0, 0, TextureLibrary::kFirstOwnKind}}) {
        EXPECT_EQ(TextureLibrary::KindAt(c.position, c.count), c.kind) << c.position;
        EXPECT_EQ(TextureLibrary::PositionOf(c.kind, c.count), c.position) << c.kind;
    }
}

TEST_F(TextureTest, PresetDesignsFromTheLibraryAndPlainKinds) {
    const BoardDesign metal(2);
    EXPECT_TRUE(metal.textured);
    // A textured design brings ready square surfaces. The standard design below has plain colours
    // only and must return null here.
    ASSERT_NE(metal.GetSquareDevices(), nullptr);
    EXPECT_EQ(metal.lightSquareBitmap.GetSize(), Size(256, 256));
    EXPECT_TRUE(metal.GetBorderTexture().IsBMP());
    const BoardDesign standard(BoardDesign::kStandardKind);
    EXPECT_FALSE(standard.textured);
    EXPECT_TRUE(standard.standardPreset);
    EXPECT_EQ(standard.GetSquareDevices(), nullptr);
    EXPECT_EQ(Rgb(standard.lightSquareColor), 0xE7D0A7u);
    EXPECT_EQ(Rgb(standard.darkSquareColor), 0xA77E5Cu);
    EXPECT_EQ(Rgb(BoardDesign(102).blackPieceColor), 0x0F0F0Fu);
}

TEST_F(TextureTest, DesignEqualityAndSharedSquareSurfaces) {
    BoardDesign a(RgbColor(1, 2, 3), RgbColor(4, 5, 6), RgbColor(7, 8, 9), RgbColor(10, 11, 12),
                  false, false);
    BoardDesign b = a;
    // The coordinate colour does not count in a comparison, while the hatching does.
    b.coordinateColor = RgbColor(200, 0, 0);
    EXPECT_EQ(a, b);
    b.hatched = true;
    EXPECT_NE(a, b);
    BoardDesign wood(0);
    BoardDesign otherWood(0);
    // For designs made from a library preset the kind decides, so a changed square colour leaves
    // them equal. Kinds 0 and 1 differ.
    otherWood.lightSquareColor = RgbColor(1, 1, 1);
    EXPECT_EQ(wood, otherWood);
    EXPECT_NE(wood, a);
    EXPECT_NE(a, wood);
    EXPECT_NE(wood, BoardDesign(1));
    // The copy keeps the surfaces alive after the first holder is gone.
    auto first = std::make_unique<BoardDesign>(1);
    const SquareBitmapDevices* shared = first->GetSquareDevices();
    BoardDesign copy = *first;
    EXPECT_EQ(copy.GetSquareDevices(), shared);
    // The count holds the additional holders: 1 while two designs share the surfaces and 0 when a
    // single one is left. Reading it after the reset is valid only because copy still holds them.
    EXPECT_EQ(shared->shareCount, 1);
    first.reset();
    EXPECT_EQ(shared->shareCount, 0);
    EXPECT_NE(shared->lightSquares, nullptr);
    const BoardDesign& alias = copy;
    // Only one holder is left at this point. An assignment that gave up its own share before
    // taking the new one would free the surfaces it is about to use.
    copy = alias; // assigning to itself keeps the share
    EXPECT_EQ(copy.GetSquareDevices(), shared);
    // On 8-bit screens the border takes the dark colour unchanged, else at half brightness.
    a.UpdateBorderTexture(8);
    EXPECT_EQ(SolidOf(a.GetBorderTexture()), 0x0A0B0Cu);
    a.UpdateBorderTexture(32);
    // Each channel of (10, 11, 12) is halved and rounded down, giving (5, 5, 6).
    EXPECT_EQ(SolidOf(a.GetBorderTexture()), 0x050506u);
}

TEST_F(TextureTest, PictureFileDesignsSurviveMissingAndDamagedFiles) {
    // Named after the process: copies of the test program running at once keep apart.
    const std::filesystem::path folder = std::filesystem::path(ARDENIX_BUILD_DIR) /
                                         ("texturelibrary_test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::vector<std::uint8_t> light = Bmp(2, 2, 24, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000});
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the design reads the file.
    std::ofstream((folder / "light.bmp").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(light.data()), std::streamsize(light.size()));
    // Begins with the right two letters but is only 16 bytes long, so it has to be refused for its
    // missing headers and not for its signature.
    std::ofstream((folder / "damaged.bmp").string(), std::ios::binary) << "BM not a picture";
    const auto path = [&](const char* name) { return SString((folder / name).string().c_str()); };
    // Only the first path leads to a readable picture. The other four must each leave an empty
    // picture or a default without spoiling the one that loaded.
    const BoardDesign design(path("light.bmp"), path("damaged.bmp"), path("missing.bmp"),
                             path("missing.bmp"), path("damaged.bmp"));
    EXPECT_EQ(design.kind, BoardDesign::kBitmapKind);
    EXPECT_TRUE(design.textured);
    EXPECT_EQ(design.lightSquareBitmap.GetSize(), Size(2, 2));
    EXPECT_EQ(design.darkSquareBitmap.GetSize().Width(), 0);
    EXPECT_EQ(design.pieceTextures[0].GetSize().Width(), 0);
    EXPECT_EQ(design.pieceTextures[1].GetSize().Width(), 0);
    // The border falls back to the same grey that the plain presets use.
    EXPECT_EQ(SolidOf(design.GetBorderTexture()), 0xC3C3C3u);
    EXPECT_NE(design.GetSquareDevices(), nullptr);
    // The checks above do not end the test when they fail, so the folder is removed in that case
    // as well.
    std::filesystem::remove_all(folder);
}

} // namespace
