// A text's diagrams and the board design on the real display: the Fischer games carry a text
// with two diagrams, the first following the design (coordinates, no outline), the second not;
// the boards start in the user's own colours. The text shown in the editor frame draws both in
// those colours. Options (Ctrl+Alt+O) in the editor frame, the design page's "Board..." button
// and another board design chosen with OK: the following diagram is drawn in the new design, the
// other keeps its picture to the pixel.
#include "app/db/database/rzgdatabase.h"
#include "app/editor/cbuffer.h"
#include "app/editor/document/rztext.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/positionlink.h"
#include "app/editor/rztextitem.h"
#include "app/editor/textfragment.h"
#include "app/settings/rzconfig.h"
#include "desktop/tests/desktoptest.h"

#include <array>
#include <filesystem>
#include <string>

namespace desktoptest {
// A namespace of its own: the desktop tests compile together, each file's helpers apart.
namespace textdiagramdesign {
namespace {

constexpr const char* kTextTitle = "Diagram notes";
// The user's board colours the program starts with.
constexpr Rgb kUserLight{230, 220, 200};
constexpr Rgb kUserDark{40, 90, 160};
// Size index 1: squares of 20 pixels; the following diagram adds its 16-pixel coordinate
// strips, the other its one-pixel outline.
constexpr int kSquare = 20;
constexpr int kFollowingSide = 8 * kSquare + 2 * 16;
constexpr int kFixedSide = 8 * kSquare + 2;
// Where the sheet's pages and tabs lie (pixels from the sheet's client corner), the size of a
// dialog unit on the test display, the design page's place in the tab order and its "Board..."
// button in dialog units (as the options path finds them).
constexpr int kPageLeft = 12;
constexpr int kPageTop = 39;
constexpr double kPixelsPerUnit = 1.5;
constexpr int kFirstTabX = 30;
constexpr int kTabY = 18;
constexpr int kDesignPage = 5;
constexpr int kBoardButtonX = 380;
constexpr int kBoardButtonY = 23;

// A diagram of the starting position as a text stores it (version 700): the packed board, size
// index 1, no extras, the whole board (design word 1) and the follow-design flag.
std::unique_ptr<PositionLink> StartingDiagram(bool follows) {
    static constexpr std::uint8_t kBackRank[8] = {5, 3, 4, 2, 1, 4, 3, 5};
    std::array<std::uint8_t, 64> squares{};
    for (int file = 0; file < 8; ++file) {
        squares[std::size_t(file * 8)] = kBackRank[file];
        squares[std::size_t(file * 8 + 1)] = 6;
        squares[std::size_t(file * 8 + 6)] = 6 + 8;
        squares[std::size_t(file * 8 + 7)] = std::uint8_t(kBackRank[file] + 8);
    }
    std::array<std::uint8_t, 32> board{};
    for (std::size_t i = 0; i < 64; i += 2)
        board[i / 2] = std::uint8_t(squares[i] << 4 | squares[i + 1]);
    CBuffer writer(64);
    writer.WriteBytes(board.data(), board.size());
    writer.WriteWord(1);
    writer.WriteBytes(nullptr, 0);
    writer.WriteWord(1);
    writer.WriteByte(follows ? 1 : 0);
    CBuffer reader(writer.ToString());
    return std::make_unique<PositionLink>(reader, 700);
}

// Appends the text: a line, the following diagram, a line, the other diagram, a line.
void AppendDiagramText(const std::filesystem::path& database) {
    RzgDatabase db(SString(database.c_str()), false, false);
    TextBuilder body;
    const std::string first = "It follows the board:\r";
    const std::string second = "It keeps its colours:\r";
    body.Append(SString((first + second + "The end.").c_str()));
    RZText text;
    EditorLinkManager links;
    ASSERT_TRUE(text.InsertFragment(body, 0, body.GetLength(), 0, links, false));
    // The later one first, so the first position still stands.
    ASSERT_GT(text.InsertLink(first.size() + second.size(), StartingDiagram(false), true), 0);
    ASSERT_GT(text.InsertLink(first.size(), StartingDiagram(true), true), 0);
    SString chars;
    SString format;
    ASSERT_TRUE(text.Save(chars, format));
    RZTextItem item;
    item.SetTitle(SString(kTextTitle), 0);
    item.SetText(chars, 0);
    item.SetFormat(format, 0);
    ASSERT_EQ(db.AppendTextItem(&item), 0);
}

// The colour of 8-bit channels in the framework's 16-bit ones.
Color ColourOf(const Rgb& rgb) {
    return Color(unsigned(rgb.red) << 8, unsigned(rgb.green) << 8, unsigned(rgb.blue) << 8);
}

class TextDiagramDesignPath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        CopyFischerGames(program.Home());
        AppendDiagramText(program.Home() / "Fischer games.rzh");
        // The boards in the user's colours, without gradients, so that a square shows one
        // colour.
        std::filesystem::create_directories(program.MainSettings().parent_path());
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        config.ResetGroup(SString("Board"));
        config.WriteInt(SString("type"), 107);
        config.WriteColor(SString("2DLight"), ColourOf(kUserLight));
        config.WriteColor(SString("2DDark"), ColourOf(kUserDark));
        config.ResetGroup(SString("Layout"));
        config.WriteBool(SString("Gradients"), false);
        ASSERT_TRUE(config.Save());
    }

    // File > Open Database in the play frame, the Fischer games chosen; the list window.
    WindowId OpenDatabase(WindowId portal, WindowId play) {
        if (!desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow({portal, play});
        if (chooser == 0)
            return 0;
        desk.Type("Fischer games");
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return 0;
        const WindowId list = WaitForTitled("Fischer games");
        if (list != 0)
            WaitForSettledWindow(list);
        return list;
    }

    static const MenuLayout& EditorMenus() {
        static const MenuLayout layout = MenuLayout::Read(
            (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "5120.menu")
                .string());
        return layout;
    }

    // Ctrl+Alt+O (Options) in the editor frame, the design page, "Board...": the board colours
    // dialog, or 0.
    WindowId OpenBoardColours(const std::vector<WindowId>& known, WindowId& sheet) {
        desk.Key("ctrl+alt+o");
        sheet = WaitForOtherWindow(known);
        if (sheet == 0)
            return 0;
        const Rect area = desk.WindowRect(sheet);
        desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, area); },
                           kWait);
        // The first tab takes the keyboard; Right turns to the design page.
        desk.Click(area.x + kFirstTabX, area.y + kTabY);
        const Rect page{area.x + kPageLeft, area.y + kPageTop, area.width - 2 * kPageLeft,
                        area.height - kPageTop - 40};
        ScreenImage shown = desk.SettledScreen(kWait);
        for (int k = 0; k < kDesignPage; ++k) {
            desk.Key("Right");
            const ScreenImage before = shown;
            desk.WaitForScreen(
                [&](const ScreenImage& now) { return !now.DifferenceFrom(before, page).Empty(); },
                kWait);
            shown = desk.SettledScreen(kWait);
        }
        desk.Shot("design-page", shown);
        std::vector<WindowId> open = known;
        open.push_back(sheet);
        desk.Click(area.x + kPageLeft + int(kBoardButtonX * kPixelsPerUnit),
                   area.y + kPageTop + int(kBoardButtonY * kPixelsPerUnit));
        return WaitForOtherWindow(open);
    }
};

TEST_F(TextDiagramDesignPath, AFollowingDiagramTakesTheNewBoardDesignAndTheOtherKeepsItsPicture) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u);
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u);
    const WindowId list = OpenDatabase(portal, play);
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    desk.Key("ctrl+End");
    desk.Key("Return");
    const WindowId editor = WaitForOtherWindow({portal, play, list});
    ASSERT_NE(editor, 0u) << desk.Shot("no-editor");
    WaitForSettledWindow(editor);
    const Rect text = desk.WindowRect(editor);
    // Both diagrams show the user's dark squares: from the first one's top row to the second
    // one's bottom row, one below the other.
    Rect dark;
    const ScreenImage before = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            dark = now.FindColour(text, kUserDark);
            return dark.height > kFollowingSide + kFixedSide - 3 * kSquare;
        },
        kWait);
    ASSERT_GT(dark.height, kFollowingSide + kFixedSide - 3 * kSquare)
        << desk.Shot("diagrams-not-in-the-users-colours", before);
    desk.Shot("diagrams-before", before);
    // More than one diagram's 32 light squares show the user's light colour.
    EXPECT_GT(before.CountColour(text, kUserLight), 32 * kSquare * kSquare);

    // Another board design in the options: Up in the design list (the first control) and OK;
    // the board colours dialog stores and announces the design at once. The sheet, where
    // "Board..." keeps the keyboard, is closed with Escape.
    WindowId sheet = 0;
    const WindowId colours = OpenBoardColours({portal, play, list, editor}, sheet);
    ASSERT_NE(colours, 0u) << desk.Shot("no-board-colours");
    const Rect coloursArea = desk.WindowRect(colours);
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, coloursArea); },
                       kWait);
    desk.Key("Up");
    desk.Shot("board-colours-other-design", desk.SettledScreen(kWait, coloursArea));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(colours, kWait)) << desk.Shot("board-colours-stay");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("options-stay");

    // The user's dark squares are left in the second diagram alone, which shows as it did;
    // the first shows the new design.
    Rect left;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            left = now.FindColour(text, kUserDark);
            return !left.Empty() && left.height <= kFixedSide;
        },
        kWait);
    desk.Shot("diagrams-after", after);
    ASSERT_FALSE(left.Empty()) << "the second diagram lost its colours";
    EXPECT_LE(left.height, 8 * kSquare) << "the first diagram keeps the user's dark squares";
    EXPECT_GE(left.y, dark.y + 8 * kSquare) << "the dark squares left are the second diagram's";
    EXPECT_EQ(left.Bottom(), dark.Bottom());
    const Rect fixed{left.x - 1, left.y - 1, left.width + 2, left.height + 2};
    EXPECT_TRUE(after.DifferenceFrom(before, fixed).Empty())
        << "the second diagram changed; " << desk.Shot("fixed-diagram-changed", after);
    const Rect following{text.x, dark.y - 16, text.width, kFollowingSide};
    EXPECT_FALSE(after.DifferenceFrom(before, following).Empty())
        << "the first diagram did not change";

    ASSERT_TRUE(desk.ClickMenuPath(editor, EditorMenus(), "File", "Quit", kWait));
    EXPECT_EQ(WaitForEnd(), 0);
}

} // namespace
} // namespace textdiagramdesign
} // namespace desktoptest
