// The lobby's challenges bar in a narrow pane on the real display: the user makes the lobby's
// left column narrow, so that the challenges tab is 400 pixels wide; the buttons that no longer
// fit go behind a chevron at the bar's right end, whose menu offers them, and the challenge
// formula chosen there opens its dialog as its button does.
#include "desktop/tests/lobbysession.h"

#include <string>
#include <utility>
#include <vector>

namespace desktoptest {
namespace lobbynarrowchallenges {
namespace {

using namespace lobbysession;

// The challenges tab's tool bar, this far above the window's bottom edge.
constexpr int kToolRowFromBottom = 36;
// The challenges tab's width wanted.
constexpr int kNarrowPane = 400;
// The longest run of columns without ink inside one button's text, and the widest run of
// ink that is the chevron's glyph rather than a text.
constexpr int kGapInText = 6;
constexpr int kChevronGlyph = 10;
// The least gap between the last challenges button and the right column's first one.
constexpr int kColumnGap = 60;

// Whether the pixel is a text's or the chevron's dark ink.
bool IsInk(const ScreenImage& image, int x, int y) {
    const auto pixel = image.At(x, y);
    return pixel.red < 80 && pixel.green < 80 && pixel.blue < 80;
}

// The runs of columns of the strip that hold ink, from left to right (columns closer than
// kGapInText joined): each as its first and last column.
std::vector<std::pair<int, int>> InkRuns(const ScreenImage& image, const Rect& strip) {
    std::vector<std::pair<int, int>> runs;
    for (int x = strip.x; x < strip.Right(); ++x) {
        bool ink = false;
        for (int y = strip.y; y < strip.Bottom() && !ink; ++y)
            ink = IsInk(image, x, y);
        if (!ink)
            continue;
        if (!runs.empty() && x - runs.back().second <= kGapInText)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

class LobbyNarrowChallengesPath : public LobbySessionTest {
protected:
    // The tool row's strip of the challenges tab across the window's left part.
    Rect ToolStrip(int width) const {
        const Rect window = desk.WindowRect(lobby);
        return Rect{window.x + 2, window.Bottom() - kToolRowFromBottom - 7, width, 14};
    }
    // The chevron in the strip: the narrow run of ink right of the buttons' texts; its middle
    // column, -1 when none shows.
    int FindChevron(const ScreenImage& image, const Rect& strip) const {
        for (const auto& [first, last] : InkRuns(image, strip))
            if (last - first < kChevronGlyph && first > strip.x + kNarrowPane / 2)
                return (first + last) / 2;
        return -1;
    }
};

TEST_F(LobbyNarrowChallengesPath, TheButtonsThatDoNotFitAreReachedThroughTheChevron) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    Rect window = desk.WindowRect(lobby);
    const ScreenImage wide = desk.SettledScreen(kWait, window);
    desk.Shot("narrow-challenges-wide", wide);
    EXPECT_EQ(FindChevron(wide, ToolStrip(kNarrowPane)), -1)
        << "every button fits: " << desk.Shot("narrow-challenges-chevron-when-wide", wide);

    // The column splitter lies in the wide gap between the challenges buttons and the right
    // column's: its grey begins where the left column's white ground ends. Dragged to where the
    // tab is 400 pixels wide.
    const std::vector<std::pair<int, int>> runs = InkRuns(wide, ToolStrip(window.width - 4));
    int buttonsEnd = -1;
    for (std::size_t k = 0; k + 1 < runs.size() && buttonsEnd < 0; ++k)
        if (runs[k + 1].first - runs[k].second > kColumnGap)
            buttonsEnd = runs[k].second;
    ASSERT_GT(buttonsEnd, 0) << desk.Shot("narrow-challenges-no-buttons", wide);
    const int middle = window.y + window.height / 2;
    int splitter = -1;
    for (int x = buttonsEnd + 1; x < window.Right() && splitter < 0; ++x) {
        const auto pixel = wide.At(x, middle);
        const auto left = wide.At(x - 1, middle);
        if (pixel.red > 170 && pixel.red < 210 && left.red > 235)
            splitter = x;
    }
    ASSERT_GT(splitter, 0) << desk.Shot("narrow-challenges-no-splitter", wide);
    desk.Drag(splitter + 3, middle, window.x + kNarrowPane + 3, middle);
    WaitForSettledWindow(lobby);
    window = desk.WindowRect(lobby);

    int chevron = -1;
    const ScreenImage narrow = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            chevron = FindChevron(now, ToolStrip(kNarrowPane));
            return chevron > 0;
        },
        kWait);
    desk.Shot("narrow-challenges-narrow", narrow);
    ASSERT_GT(chevron, 0) << "no chevron";
    EXPECT_LE(chevron, window.x + kNarrowPane + 4) << "the chevron shows inside the pane";

    // The chevron's menu: the hidden challenge formula, which opens its dialog.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    desk.Click(chevron, window.Bottom() - kToolRowFromBottom);
    const WindowId menu = WaitForOtherWindow(known);
    ASSERT_NE(menu, 0u) << desk.Shot("narrow-challenges-no-menu");
    WaitForSettledWindow(menu);
    desk.Shot("narrow-challenges-menu", desk.SettledScreen(kWait, desk.WindowRect(menu)));
    known = desk.FindWindowsOfProcess(program.Pid());
    desk.Key("Down");
    desk.Key("Return");
    const WindowId formula = WaitForOtherWindow(known);
    ASSERT_NE(formula, 0u) << desk.Shot("narrow-challenges-no-formula");
    WaitForSettledWindow(formula);
    desk.Shot("narrow-challenges-formula", desk.SettledScreen(kWait, desk.WindowRect(formula)));
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(formula, kWait)) << desk.Shot("narrow-challenges-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("narrow-challenges-lobby-stays");
}

} // namespace
} // namespace lobbynarrowchallenges
} // namespace desktoptest
