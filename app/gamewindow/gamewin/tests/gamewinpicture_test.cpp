// The board's picture saved where the user names it: a JPEG unless the name asks for a bitmap
// (in any case), the name's folder made, and a target that cannot be written ending in a
// message instead of a reported success.
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "platform/system/uiservice.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct BoardPictureTarget {
    const char* name;
    const char* chosen;  // the name the user gives, below the test's folder
    const char* written; // the file written; empty for none
    const char* magic;   // its first bytes
};

class BoardPicture : public GameWinTest, public ::testing::WithParamInterface<BoardPictureTarget> {
protected:
    void SetUp() override {
        GameWinTest::SetUp();
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        GameWinTest::TearDown();
        plat::SetUiService(previousUi);
    }
    static std::string FirstBytes(const std::filesystem::path& file, std::size_t count) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes(count, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(count));
        return bytes.substr(0, static_cast<std::size_t>(in.gcount()));
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
};

TEST_P(BoardPicture, IsWrittenInItsKindOrEndsInAMessage) {
    const BoardPictureTarget& c = GetParam();
    // A plain file where a folder of the name should be: nothing can be written below it.
    std::ofstream(folder / "plain") << "not a folder";
    ClockedGameWin& win = MakeWindow();
    ui.ScriptChoice((folder / c.chosen).string());
    const bool saved = win.SaveBoardPicture();
    const std::string written = c.written;
    EXPECT_EQ(saved, !written.empty());
    if (written.empty()) {
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, GetMessageText(ClockedGameWin::kMsgPictureNotSaved).GetStr());
        EXPECT_NE(chess.LastBitmapName.GetFull(), SString((folder / c.chosen).string().c_str()))
            << "a failed target is not kept for the next time";
        return;
    }
    EXPECT_TRUE(ui.boxes.empty());
    const std::filesystem::path file = folder / written;
    ASSERT_TRUE(std::filesystem::exists(file)) << written;
    EXPECT_EQ(FirstBytes(file, 2), std::string(c.magic, 2));
    EXPECT_EQ(chess.LastBitmapName.GetFull(), SString(file.string().c_str()));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, BoardPicture,
    ::testing::Values(BoardPictureTarget{"PngBecomesJpg", "board.png", "board.jpg", "\xFF\xD8"},
                      BoardPictureTarget{"UpperCaseBmpStaysABitmap", "board.BMP", "board.bmp",
                                         "BM"},
                      BoardPictureTarget{"NewFolderIsMade", "pictures/new/board.jpg",
                                         "pictures/new/board.jpg", "\xFF\xD8"},
                      BoardPictureTarget{"UnwritableTarget", "plain/board.jpg", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
