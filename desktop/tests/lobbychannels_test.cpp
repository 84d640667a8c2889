// The lobby's channel pane on the real display, against the project's loopback playing server:
// the server lists its chat channels once the user is logged on, and a first log-on joins the
// default channels 50 to 54, one request each. The chat pane's title button shows the channels
// in the chat's place, the user double-clicks a channel not joined yet, the server receives its
// join request, and the chat shows again writing to that channel.
#include "desktop/tests/lobbysession.h"

#include <algorithm>
#include <string>

namespace desktoptest {
namespace lobbychannels {
namespace {

using namespace lobbysession;

// The title's button sits at the right end of the title, which ends this far above the chat
// list's top; the button is this wide.
constexpr int kTitleAboveList = 17;
constexpr int kTitleButtonWidth = 120;
// The chooser's line and the input sit this far above the window's bottom edge.
constexpr int kChooserFromBottom = 68;
// How long a click may go unanswered before it is made again.
constexpr auto kClickAgain = 5s;

// The payload of a join request for one channel, as the server reports it: count 1, the id.
std::string JoinPayload(int id) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex = "01000000";
    for (int shift = 0; shift < 32; shift += 8)
        for (const int nibble : {4, 0})
            hex += kDigits[(static_cast<unsigned>(id) >> (shift + nibble)) & 0xF];
    return hex;
}

// Whether the pixel is the chat list's dark ground.
bool IsListGround(const Rgb& pixel) {
    return pixel.red < 90 && pixel.green < 90 && pixel.blue < 90;
}

// Whether the pixel is the ground of a listed channel's row (grey), not the white beneath.
bool IsRowGround(const Rgb& pixel) {
    return pixel.red > 150 && pixel.red < 235 && pixel.green > 150 && pixel.green < 235;
}

class LobbyChannelsPath : public LobbySessionTest {
protected:
    // The top of the chat list between the columns: in each column the first row above the
    // point inside the list that is not its dark ground; the highest of them (a line's text
    // stops the climb in some columns, never in all).
    static int ListTop(const ScreenImage& image, int left, int right, int inside) {
        int top = inside;
        for (int x = left; x < right; x += 8) {
            int y = inside;
            while (y > 0 && IsListGround(image.At(x, y - 1)))
                --y;
            top = std::min(top, y);
        }
        return top;
    }
    // The lowest row of the channel list in the column below the top: the bottom of the grey
    // band of rows, which the white beneath ends.
    static int LastRowBottom(const ScreenImage& image, int x, int top, int bottom) {
        int last = -1;
        int white = 0;
        for (int y = top; y < bottom; ++y) {
            if (IsRowGround(image.At(x, y))) {
                last = y;
                white = 0;
            } else if (last >= 0 && ++white > 20) {
                break;
            }
        }
        return last;
    }
};

TEST_F(LobbyChannelsPath, TheChannelsShowAndDoubleClickingOneJoinsIt) {
    StartServer({"--user", "tester:", "--then", "wait:1", "--then", "channels"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(ServerSaid("STEP channels"));
    // The first log-on joins the listed default channels 50 to 54, one request each.
    const std::string from = " user=" + std::to_string(kOwnSession) + " value=1 aux2=0 payload=";
    for (int id = 50; id <= 54; ++id)
        ASSERT_TRUE(ServerSaid("CHAT type=143" + from + JoinPayload(id)))
            << "no join of channel " << id << "; " << desk.Shot("channels-not-joined");
    WaitForSettledWindow(lobby);

    // The title's button, above the chat list, shows the channels in the chat's place.
    const Rect pane = ChatPane();
    const ScreenImage chat = desk.SettledScreen(kWait, pane);
    const int listTop =
        ListTop(chat, pane.x + 30, pane.Right() - 40, pane.Bottom() - kListFromBottom);
    const int buttonX = pane.Right() - kTitleButtonWidth / 2 - 4;
    const int buttonY = listTop - kTitleAboveList;
    const Rect list{pane.x + 6, listTop, pane.width - 40,
                    pane.Bottom() - kListFromBottom - listTop};
    bool shown = false;
    const ScreenImage channels = RepeatUntilShown(
        [&] { desk.Click(buttonX, buttonY); },
        [&](const ScreenImage& now) { return CountDark(now, list) < list.width * list.height / 4; },
        kClickAgain, shown);
    ASSERT_TRUE(shown) << "no channel pane; " << desk.Shot("channels-missing", channels);
    const ScreenImage settled = desk.SettledScreen(kWait, pane);
    desk.Shot("channels-pane", settled);

    // Seven channels: the five joined first, then 55 and 56. The last row is channel 56.
    const int lastBottom = LastRowBottom(settled, pane.x + 12, listTop, pane.Bottom() - 40);
    ASSERT_GT(lastBottom, listTop) << "no rows; " << desk.Shot("channels-no-rows", settled);
    const int rowY = lastBottom - 6;
    bool joined = false;
    RepeatUntilShown(
        [&] {
            desktop::RunTool({"xdotool", "mousemove", std::to_string(pane.x + 40),
                              std::to_string(rowY), "click", "--repeat", "2", "--delay", "80",
                              "1"});
        },
        [&](const ScreenImage&) {
            return ServerSaid("CHAT type=143" + from + JoinPayload(56), 1s);
        },
        kClickAgain, joined);
    ASSERT_TRUE(joined) << "no join of channel 56; " << desk.Shot("channels-no-join");

    // The chat shows again, its chooser naming the channel.
    const Rect chooser{pane.x + 12, pane.Bottom() - kChooserFromBottom - 7, pane.width - 60, 14};
    bool back = false;
    const ScreenImage again = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return CountDark(now, list) > list.width * list.height / 2 &&
                   CountDark(now, chooser) > 20;
        },
        kWait, &back);
    EXPECT_TRUE(back) << "the chat did not come back; " << desk.Shot("channels-no-chat", again);
    desk.Shot("channels-chat", desk.SettledScreen(kWait, pane));
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("channels-lobby-stays");
}

} // namespace
} // namespace lobbychannels
} // namespace desktoptest
