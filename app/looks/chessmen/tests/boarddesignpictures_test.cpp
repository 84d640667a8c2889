// The picture files of a user's board design: a picture larger than its file's bytes (the
// 58-byte BMP of one row 16,776,016 pixels wide) is refused before it takes memory, the user
// learns which file and why, and a set of men drawn with the design still works in plain
// colour.
#include "app/core/feedback/feedbackmanager.h"
#include "app/looks/chessmen/ttfchessmenbmpset.h"
#include "framework/window/zwdata.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A BMP of 24 bits whose header names the size and which holds `stored` pixel bytes.
std::vector<std::uint8_t> DesignBmp(std::int32_t width, std::int32_t height, std::size_t stored) {
    std::vector<std::uint8_t> b(54 + stored, 0x60);
    const auto put = [&b](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    b[0] = 'B', b[1] = 'M';
    put(2, std::uint32_t(b.size()), 4);
    put(6, 0, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, std::uint32_t(width), 4);
    put(22, std::uint32_t(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (std::size_t at = 30; at < 54; ++at)
        b[at] = 0;
    return b;
}

class BoardDesignPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousData = GetPZWData(), SetPZWData(&data);
        previousUi = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        std::string pattern = (fs::temp_directory_path() / "ardenix_design_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        feedback.reset();
        plat::SetUiService(previousUi);
        SetPZWData(previousData);
        fs::remove_all(folder);
    }
    SString Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return SString((folder / name).string().c_str());
    }

    ZWData data;
    plat::RecordingUiService ui;
    std::unique_ptr<FeedBackManager> feedback;
    fs::path folder;

private:
    ZWData* previousData = nullptr;
    plat::UiService* previousUi = nullptr;
};

TEST_F(BoardDesignPicturesTest, AOneRowPictureLargerThanItsBytesIsRefusedAndReported) {
    const std::vector<std::uint8_t> row = DesignBmp(16776016, 1, 4);
    ASSERT_EQ(row.size(), 58u);
    const SString picture = Write("row.bmp", row);
    const SString good = Write("good.bmp", DesignBmp(8, 8, 8 * 24));
    PieceSetKey key;
    key.size = 6;
    key.antiAlias = false;
    key.usePieceTextures = true;
    key.design = BoardDesign(picture, good, SString(), picture, SString());
    EXPECT_EQ(key.design.lightSquareBitmap.GetSize(), Size(0, 0));
    EXPECT_EQ(key.design.pieceTextures[0].GetSize(), Size(0, 0));
    EXPECT_EQ(key.design.darkSquareBitmap.GetSize(), Size(8, 8));
    ASSERT_EQ(ui.boxes.size(), 2u);
    for (const auto& box : ui.boxes) {
        EXPECT_NE(box.text.find((folder / "row.bmp").string()), std::string::npos) << box.text;
        EXPECT_NE(box.text.find("more pixels than the file holds"), std::string::npos) << box.text;
    }
    TTFPieceBMPSet set(nullptr, key, 20);
    EXPECT_EQ(set.GetSquareBitmap(0).GetSize(), set.GetSquareSize());
    EXPECT_EQ(set.GetPieceBitmap(5, 0, 0, 9).GetSize(), set.GetSquareSize());
}

} // namespace
