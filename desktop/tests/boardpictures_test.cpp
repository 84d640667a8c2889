// Board pictures: on the options sheet's design page the "Board..." button opens the board
// colours dialog; choosing the board of the user's own pictures there opens the own board
// pictures dialog, whose buttons take a light and a dark square picture from the file
// chooser; OK in both dialogs and in the sheet shows the board in those pictures at once in
// the game window, and the program keeps the choice in its settings.
#include "app/settings/rzconfig.h"
#include "desktop/tests/playwindowtest.h"

#include <cstdint>
#include <fstream>

namespace desktoptest {
// A namespace of its own: the desktop tests compile together, each file's helpers apart.
namespace boardpictures {
namespace {

using BoardPicturesPath = PlayWindowTest;

// The sheet's client corner to its pages and tabs (as the options dialogs' path measures them)
// and the size of a dialog unit on the test display.
constexpr int kSheetPageLeft = 12;
constexpr int kSheetPageTop = 39;
constexpr double kSheetPixelsPerUnit = 1.5;
constexpr int kSheetFirstTabX = 30;
constexpr int kSheetTabY = 18;
constexpr int kSheetDesignPage = 5;
constexpr int kSheetBoardButtonX = 380;
constexpr int kSheetBoardButtonY = 23;
// The own board pictures dialog's description: its size and the buttons of the light and the
// dark square pictures.
constexpr int kPicturesWidth = 320;
constexpr int kPicturesHeight = 124;
constexpr std::pair<int, int> kLightSquareButton{298, 14};
constexpr std::pair<int, int> kDarkSquareButton{298, 32};
// The pictures' colours, far from every board design's own.
constexpr Rgb kPictureLight{60, 200, 60};
constexpr Rgb kPictureDark{40, 60, 200};
constexpr int kPictureTolerance = 24;

// A 24-bit Windows bitmap of one colour.
void WriteOneColourBitmap(const std::filesystem::path& path, Rgb colour) {
    constexpr int side = 32;
    constexpr std::uint32_t rowBytes = side * 3;
    constexpr std::uint32_t pixels = rowBytes * side;
    std::string bytes;
    const auto put = [&](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    bytes += "BM";
    put(14 + 40 + pixels, 4);
    put(0, 4);
    put(14 + 40, 4);
    put(40, 4);
    put(side, 4);
    put(side, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(pixels, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (std::uint32_t i = 0; i < side * side; ++i) {
        bytes.push_back(static_cast<char>(colour.blue));
        bytes.push_back(static_cast<char>(colour.green));
        bytes.push_back(static_cast<char>(colour.red));
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

// Whether most of the square shows the colour.
bool SquareShows(const ScreenImage& image, const Rect& board, const std::string& square,
                 Rgb colour) {
    const Rect area = SquareArea(board, square);
    return image.CountColour(area, colour, kPictureTolerance) * 2 > area.width * area.height;
}

TEST_F(BoardPicturesPath, OwnSquarePicturesShowAtOnceInTheGameWindow) {
    const std::filesystem::path light = program.Home() / "light squares.bmp";
    const std::filesystem::path dark = program.Home() / "dark squares.bmp";
    std::filesystem::create_directories(program.Home());
    WriteOneColourBitmap(light, kPictureLight);
    WriteOneColourBitmap(dark, kPictureDark);

    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const Rect frameArea = desk.WindowRect(frame);
    const Rect board = BoardRect(desk.SettledScreen(kWait), frameArea);
    ASSERT_FALSE(board.Empty()) << desk.Shot("no-board");

    // The sheet's design page and its "Board..." button.
    desk.Key("ctrl+alt+o");
    const WindowId sheet = WaitForOtherWindow({portal, frame});
    ASSERT_NE(sheet, 0u) << "Ctrl+Alt+O showed nothing; " << desk.Shot("no-options");
    const Rect sheetArea = desk.WindowRect(sheet);
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, sheetArea); },
                       kWait);
    desk.Click(sheetArea.x + kSheetFirstTabX, sheetArea.y + kSheetTabY);
    desk.SettledScreen(kWait);
    for (int page = 0; page < kSheetDesignPage; ++page)
        desk.Key("Right");
    desk.SettledScreen(kWait);
    desk.Click(sheetArea.x + kSheetPageLeft + int(kSheetBoardButtonX * kSheetPixelsPerUnit),
               sheetArea.y + kSheetPageTop + int(kSheetBoardButtonY * kSheetPixelsPerUnit));
    const WindowId colours = WaitForOtherWindow({portal, frame, sheet});
    ASSERT_NE(colours, 0u) << "Board... opened nothing; " << desk.Shot("no-board-colours");
    const Rect coloursArea = desk.WindowRect(colours);
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, coloursArea); },
                       kWait);

    // The design list has the keyboard; the board of the user's own pictures is its last entry,
    // and choosing it opens the pictures dialog.
    WindowId pictures = 0;
    for (int step = 0; step < 40 && pictures == 0; ++step) {
        desk.Key("Down");
        desk.SettledScreen(kWait);
        if (const auto shown = desk.FindManagedWindows("Own board pictures"); !shown.empty())
            pictures = shown.front();
    }
    ASSERT_NE(pictures, 0u) << "no entry opened the own board pictures; "
                            << desk.Shot("no-board-pictures");
    const Rect picturesArea = desk.WindowRect(pictures);
    desk.Shot(
        "board-pictures",
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return Desktop::IsPainted(now, picturesArea); }, kWait));

    // Each square picture from the file chooser.
    for (const auto& [button, file] :
         {std::pair{kLightSquareButton, light}, std::pair{kDarkSquareButton, dark}}) {
        ClickDialogPlace(pictures, button, kPicturesWidth, kPicturesHeight);
        const WindowId chooser = WaitForOtherWindow({portal, frame, sheet, colours, pictures});
        ASSERT_NE(chooser, 0u) << "no file chooser; " << desk.Shot("no-picture-chooser");
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return Desktop::IsPainted(now, desk.WindowRect(chooser));
            },
            kWait);
        desk.Type(file.string());
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("picture-chooser-stays");
    }
    desk.Shot("board-pictures-chosen", desk.SettledScreen(kWait));
    // Each dialog's OK or Close (Return would press the button that opened the one before again,
    // which has the keyboard since its click).
    ASSERT_TRUE(PressButton(pictures, "Close"));
    ASSERT_TRUE(desk.WaitForWindowGone(pictures, kWait)) << desk.Shot("board-pictures-stay");
    ASSERT_TRUE(PressButton(colours, "OK"));
    ASSERT_TRUE(desk.WaitForWindowGone(colours, kWait)) << desk.Shot("board-colours-stay");
    ASSERT_TRUE(PressButton(sheet, "OK"));
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("options-stay");

    // The board shows the pictures: a3 is a dark square, b3 a light one, both empty.
    bool shown = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return SquareShows(now, board, "a3", kPictureDark) &&
                   SquareShows(now, board, "b3", kPictureLight);
        },
        kWait, &shown);
    desk.Shot("board-in-own-pictures", after);
    EXPECT_TRUE(shown) << "the game window's board does not show the pictures; "
                       << desk.Shot("board-not-in-own-pictures", after);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    EXPECT_EQ(WaitForEnd(), 0);
    // The choice is kept: the settings name the light square picture.
    std::ifstream settings(program.MainSettings());
    const std::string stored((std::istreambuf_iterator<char>(settings)),
                             std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find("light squares.bmp"), std::string::npos)
        << "the settings do not name the picture";
}

} // namespace
} // namespace boardpictures
} // namespace desktoptest
