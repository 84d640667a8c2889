// The board texture with its fall-backs (the plain design's low-resolution bitmap for a device
// too small, surfaces before Targa pictures, a quiet failure without full-size files), the
// message of a damaged texture, the coordinate labels for either side, the clock line and the
// statistics' texture memory.
#include "app/boards/boarddx/designs/tests/designfixture.h"
#include "app/game/d3scene/tests/texturefixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace texturefixtures;

class BoardTextures : public DesignTest {
protected:
    // The size ("4x4") of the board texture the frame made ("" when none).
    std::string MadeTexture() const {
        const std::string made = LastLine("CreateTexture");
        if (made.empty())
            return made;
        const std::size_t size = made.find(' ', std::string("CreateTexture ").size()) + 1;
        return made.substr(size, made.find(' ', size) - size);
    }
    void MakeLogged(const std::string& design, std::int32_t resolution) {
        log->Clear();
        Folder(design);
        auto [record, made] =
            scenery.Designs().emplace(design, MaterialParams(SString(design.c_str())));
        record->second.BoardResolution = resolution;
        scenery.Current = SString(design.c_str());
        frame = std::make_unique<D3FrameBoard>(nullptr, &settings);
        frame->SetDataRoot(root);
        frame->SetDevice(device.get());
        frame->SetMessageSink(
            [this](const SString& text) { messages.emplace_back(text.GetStr()); });
        frame->LoadBoardTexture();
    }
};

TEST_F(BoardTextures, TheSimpleDesignTakesItsLowBitmapWhenTheBoardIsTooLarge) {
    WriteBytes("simple", "board.bmp", Bmp(2049, 1));
    WriteBytes("simple", "boardlow.bmp", Bmp(4, 4));
    MakeLogged("simple", 1);
    EXPECT_NE(frame->GetBoardTexture(), nullptr);
    EXPECT_EQ(MadeTexture(), "4x4");
    std::filesystem::remove(Folder("simple") / "board.bmp");
    WriteBytes("simple", "board.bmp", Bmp(8, 2));
    MakeLogged("simple", 1);
    EXPECT_EQ(MadeTexture(), "8x2");
}

TEST_F(BoardTextures, AFullSizeSurfaceWinsOverTheTargaPicture) {
    WriteBytes("marble", "board.tga", Tga(2, 2, std::vector<std::uint32_t>(4, 0xFF808080), false));
    WriteBytes("marble", "board.dds", DdsArgb(8, 8, std::vector<std::uint32_t>(64, 0xFF101010)));
    MakeLogged("marble", 1);
    EXPECT_EQ(MadeTexture(), "8x8");
    std::filesystem::remove(Folder("marble") / "board.dds");
    MakeLogged("marble", 1);
    EXPECT_EQ(MadeTexture(), "2x2");
}

TEST_F(BoardTextures, TheLowResolutionFilesServeOtherwiseAndFullSizeFailsQuietly) {
    WriteBytes("marble", "boardlow.dds", DdsArgb(2, 4, std::vector<std::uint32_t>(8, 0xFF0000FF)));
    MakeLogged("marble", 0);
    EXPECT_EQ(MadeTexture(), "2x4");
    MakeLogged("marble", 1);
    EXPECT_EQ(frame->GetBoardTexture(), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(BoardTextures, ADamagedTextureIsToldWithItsPathAndLeavesNone) {
    std::vector<std::uint8_t> damaged = DdsArgb(8, 8, std::vector<std::uint32_t>(64, 0));
    damaged.resize(200);
    WriteBytes("marble", "boardlow.dds", damaged);
    MakeLogged("marble", 0);
    EXPECT_EQ(frame->GetBoardTexture(), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("LoadBoard texture ", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("boardlow.dds failed :-"), std::string::npos) << messages[0];
}

// Vexmor's two chrome sphere maps: missing, they leave the answer of the rest of its files (in
// an empty folder "done, with files missing"); a damaged one gives its failure; whole, they
// are the answer.
TEST_F(DesignTest, VexmorsSphereMapsGiveTheirAnswerAndMissingOnesLeaveTheOthers) {
    std::vector<std::uint8_t> damaged = Bmp(8, 8);
    damaged.resize(60);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> white, black;
        plat::gl::Result answer;
    };
    const Case cases[] = {
        {"missing", {}, {}, plat::gl::kFalse},
        {"a damaged white map", damaged, {}, plat::gl::kInvalidCall},
        {"both whole", Bmp(8, 8), Bmp(8, 8), plat::gl::kOk},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(Folder("vexmor"));
        if (!c.white.empty())
            WriteBytes("vexmor", "SphereMapWhiteChrome.bmp", c.white);
        if (!c.black.empty())
            WriteBytes("vexmor", "SphereMapBlackChrome.bmp", c.black);
        D3FrameBoard& board = Make("vexmor");
        board.DeleteDeviceObjects();
        EXPECT_EQ(board.InitDeviceObjects(), c.answer) << c.name;
    }
}

TEST_F(DesignTest, TheLettersLieOnTheViewersNearSideAndReadFromThere) {
    D3FrameBoard& board = Make("marble");
    board.SetCameraEye({0, 20, -30});
    board.RenderCoordinates();
    for (const BoardLabel& label : board.GetLabelPlacements()) {
        EXPECT_LT(label.text >= 'A' ? label.position.z : label.position.x, 0) << label.text;
        EXPECT_EQ(label.yaw, 0);
    }
    board.SetCameraEye({0, 20, 30});
    board.RenderCoordinates();
    const auto labels = board.GetLabelPlacements();
    for (const BoardLabel& label : labels) {
        EXPECT_GT(label.text >= 'A' ? label.position.z : label.position.x, 0) << label.text;
        EXPECT_FLOAT_EQ(label.yaw, 3.14f);
    }
    EXPECT_EQ(labels[0].text, 'A');
    // Seen from Black's side the h-file is on the viewer's left (+x), as on a real board.
    EXPECT_GT(labels[7].position.x, labels[0].position.x);
}

TEST_F(DesignTest, TheClockLineKeepsItsBlanksAndMarker) {
    D3FrameBoard& board = Make("marble");
    EXPECT_STREQ(board.ComposeClockLine(SString("0:05"), SString("0:07"), true).GetStr(),
                 "0:05 +              0:07");
    board.centreText = SString("e4");
    EXPECT_STREQ(board.ComposeClockLine(SString("0:05"), SString("0:07"), false).GetStr(),
                 "0:05        e4      + 0:07");
}

TEST_F(DesignTest, TheStatisticsShowTheTextureMemoryInWholeMegabytes) {
    D3FrameBoard& board = Make("marble");
    EXPECT_TRUE(board.GetStatisticsLines().empty());
    scenery.ShowFrameRate = true;
    board.SetScenerySettings(&scenery);
    board.SetCounters(31, 60);
    board.SetAvailableTextureMemory(3 * 1048576 - 1);
    const std::vector<SString> lines = board.GetStatisticsLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_STREQ(lines[0].GetStr(), "Cur = 31");
    EXPECT_STREQ(lines[1].GetStr(), "Max = 60");
    EXPECT_STREQ(lines[2].GetStr(), "Avail TextMem = 2 MB");
}

// The clock line on the frame, drawn once on each side: a new line is drawn at once (six
// vertices for each character that is not blank).
TEST_F(DesignTest, TheClockLineDrawnIsTheLastOneShown) {
    D3FrameBoard& board = Make("marble");
    board.ShowClockTexts(SString("0:05"), SString("0:07"), true);
    EXPECT_EQ(Lines("DrawSceneTriangles"),
              (std::vector<std::string>{"DrawSceneTriangles 54", "DrawSceneTriangles 54"}));
    log->Clear();
    board.ShowClockTexts(SString("10:05"), SString("0:07"), true);
    EXPECT_EQ(Lines("DrawSceneTriangles"),
              (std::vector<std::string>{"DrawSceneTriangles 60", "DrawSceneTriangles 60"}));
}

TEST_F(DesignTest, TheStatisticsAreDrawnLineByLineWhenTheFrameRateIsShown) {
    D3FrameBoard& board = Make("marble");
    board.RenderStatistics();
    EXPECT_TRUE(Lines("DrawScreenTriangles").empty());
    scenery.ShowFrameRate = true;
    board.SetScenerySettings(&scenery);
    board.SetCounters(31, 60);
    board.SetAvailableTextureMemory(3 * 1048576 - 1);
    board.RenderStatistics();
    // "Cur = 31", "Max = 60", "Avail TextMem = 2 MB": six vertices a character, blanks none.
    EXPECT_EQ(Lines("DrawScreenTriangles"),
              (std::vector<std::string>{"DrawScreenTriangles 36", "DrawScreenTriangles 36",
                                        "DrawScreenTriangles 96"}));
}

} // namespace
