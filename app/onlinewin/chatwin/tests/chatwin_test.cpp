// The chat list and window on a lobby manager: filters, scrolling back, answering with Ctrl,
// reporting, the first writer as recipient, the echo, typing notices, emoticons and the kinds of
// line sent to observers, with the bytes each send hands to the server; the input offers a key
// combination with Ctrl or Alt to the window it sits in before it takes it as text.
#include "app/core/system/lastactiontrace.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/chatcodes.h"
#include "app/onlinewin/chatwin/chatsettings.h"
#include "app/onlinewin/chatwin/emoticonbar.h"
#include "app/onlinewin/chatwin/tests/chattesthelpers.h"
#include "app/onlinewin/chatwin/weblink.h"
#include "app/settings/gameserverparams.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "common/testing/testfolders.h"
#include "framework/window/clipboard.h"
#include "framework/window/tests/savedpicture.h"
#include "framework/window/tooltip.h"
#include "platform/controls/menu.h"
#include "platform/controls/tooltipcontrol.h"
#include "platform/window/accessibility.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace chattest {
namespace {

struct FilterCase {
    const char* name;
    bool publicOn, privateOn, friendsOn, channelsOn;
    bool privateShown, channelShown, friendShown, strangerShown;
};

class ChatFilters : public ChatTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ChatFilters, AnyFilterThatTakesALineShowsIt) {
    const FilterCase& c = GetParam();
    manager->GetFriendsFoes().AddFriend(SString("Carla"));
    TestChatWin& win = MakeChat();
    win.publicFilter = c.publicOn;
    win.privateFilter = c.privateOn;
    win.friendsFilter = c.friendsOn;
    win.channelsFilter = c.channelsOn;
    EXPECT_EQ(win.GetList()->AddLine(LineFrom(kAnna, "Anna", "just to you")), c.privateShown);
    ClientChatData channel = LineFrom(kBoris, "Boris", "to the channel", 0x8000);
    channel.prefixTextA = SString("Openings");
    EXPECT_EQ(win.GetList()->AddLine(channel), c.channelShown);
    // Room lines, of a friend and of another player.
    EXPECT_EQ(win.GetList()->AddLine(LineFrom(kCarla, "Carla", "to the room", 0x2000)),
              c.friendShown);
    EXPECT_EQ(win.GetList()->AddLine(LineFrom(kBoris, "Boris", "to the room", 0x2000)),
              c.strangerShown);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, ChatFilters,
    ::testing::Values(
        FilterCase{"All", true, true, true, true, true, true, true, true},
        FilterCase{"PublicOnly", true, false, false, false, true, true, true, true},
        FilterCase{"PrivateOnly", false, true, false, false, true, false, false, false},
        FilterCase{"FriendsOnly", false, false, true, false, false, false, true, false},
        FilterCase{"ChannelsOnly", false, false, false, true, false, true, false, false},
        FilterCase{"None", false, false, false, false, false, false, false, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ChatTest, ScrolledBackElevenRowsAPublicLineStaysAndAnEchoPullsDown) {
    TestChatWin& win = MakeChat();
    ChatList& list = *win.GetList();
    for (int k = 0; k < 60; ++k)
        win.AddChatLine(LineFrom(kAnna, "Anna", ("line " + std::to_string(k)).c_str(), 0x2000));
    ASSERT_GT(list.GetVisibleRows(), 0);
    const int endTop = list.GetLineCount() - list.GetVisibleRows();
    EXPECT_GE(list.GetTopLine(), endTop - 2) << "new lines keep the end in view";
    list.ScrollBy(-(list.GetTopLine() - (endTop - 11)), false);
    const int scrolledTop = list.GetTopLine();
    ASSERT_LT(scrolledTop, list.GetLineCount() - list.GetVisibleRows() - 10);
    win.AddChatLine(LineFrom(kBoris, "Boris", "a public line", 0x2000));
    EXPECT_EQ(list.GetTopLine(), scrolledTop);
    win.SetRecipients({kAnna});
    Type("my answer");
    win.Send();
    EXPECT_GT(list.GetTopLine(), scrolledTop) << "the own echo pulls the view to the end";
}

// A chat that runs long (or a server that floods it) keeps its newest rows only: past the limit
// the oldest go in one step, the end stays in view, and a page scrolled back keeps its rows.
TEST_F(ChatTest, TheListKeepsItsNewestRowsOnly) {
    TestChatWin& win = MakeChat();
    ChatList& list = *win.GetList();
    constexpr int kLines = ChatList::kMostRows + ChatList::kTrimRows + 10;
    for (int k = 0; k < kLines; ++k)
        win.AddChatLine(LineFrom(kAnna, "Anna", ("line " + std::to_string(k)).c_str(), 0x2000));
    EXPECT_LE(list.GetLineCount(), ChatList::kMostRows + ChatList::kTrimRows);
    EXPECT_GE(list.GetLineCount(), ChatList::kMostRows);
    const std::string last = list.GetRowText(list.GetLineCount() - 1).GetStr();
    EXPECT_NE(last.find("line " + std::to_string(kLines - 1)), std::string::npos) << last;
    EXPECT_GE(list.GetTopLine(), list.GetLineCount() - list.GetVisibleRows() - 2)
        << "the end stays in view";
    // Scrolled back, the page shows the same row after the next trim.
    list.ScrollBy(-200, false);
    const std::string shown = list.GetRowText(list.GetTopLine()).GetStr();
    for (int k = 0; k < ChatList::kTrimRows + 5; ++k)
        win.AddChatLine(LineFrom(kBoris, "Boris", ("more " + std::to_string(k)).c_str(), 0x2000));
    EXPECT_EQ(std::string(list.GetRowText(list.GetTopLine()).GetStr()), shown);
}

// A screen reader reads the chat: the list answers the rows on its page, first to last, each
// named as the row shows it (the writer's name in front), and the page's first row after the
// list scrolled back.
TEST_F(ChatTest, TheRowsOnThePageAreTheListsItemsForAScreenReader) {
    TestChatWin& win = MakeChat();
    ChatList& list = *win.GetList();
    for (int k = 0; k < 40; ++k)
        win.AddChatLine(LineFrom(kAnna, "Anna", ("line " + std::to_string(k)).c_str(), 0x2000));
    win.AddChatLine(LineFrom(kBoris, "Boris", "the last word", 0x2000));
    ASSERT_GT(list.GetVisibleRows(), 2);
    const auto itemNames = [&] {
        std::vector<std::string> names;
        for (const plat::AccessibleItem& item : plat::QueryAccessible(list.GetHWND()).items)
            names.push_back(item.name);
        return names;
    };
    const std::vector<std::string> rows = Rows();
    const plat::AccessibleQuery query = plat::QueryAccessible(list.GetHWND());
    EXPECT_EQ(query.role, plat::AccessibleRole::List);
    EXPECT_EQ(query.name, "Chat");
    const std::vector<std::string> shownAtEnd(rows.begin() + list.GetTopLine(), rows.end());
    EXPECT_EQ(itemNames(), shownAtEnd);
    EXPECT_NE(shownAtEnd.back().find("Boris"), std::string::npos) << shownAtEnd.back();
    EXPECT_NE(shownAtEnd.back().find("the last word"), std::string::npos) << shownAtEnd.back();

    list.ScrollBy(-list.GetTopLine(), false);
    const std::vector<std::string> shownAtStart(rows.begin(), rows.begin() + list.GetVisibleRows());
    EXPECT_EQ(itemNames(), shownAtStart);
    EXPECT_NE(shownAtStart.front().find("line 0"), std::string::npos) << shownAtStart.front();
}

// The row bar is the selected item for a screen reader: none before the user picks a row, then
// the picked row alone.
TEST_F(ChatTest, TheScreenReaderHearsThePickedRowAsSelected) {
    TestChatWin& win = MakeChat();
    ChatList& list = *win.GetList();
    for (int k = 0; k < 5; ++k)
        win.AddChatLine(LineFrom(kAnna, "Anna", ("line " + std::to_string(k)).c_str(), 0x2000));
    ASSERT_EQ(list.GetTopLine(), 0);
    const auto selected = [&] {
        std::vector<bool> marks;
        for (const plat::AccessibleItem& item : plat::QueryAccessible(list.GetHWND()).items)
            marks.push_back(item.selected);
        return marks;
    };
    EXPECT_EQ(selected(), std::vector<bool>(5, false));
    list.SetCursorVisible(true);
    list.SetCursorRow(2);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true, false, false}));
}

// A line longer than a reader takes whole is not sent: the chat says why and the line stays
// in the input to be shortened; a line of the longest length goes.
TEST_F(ChatTest, ALineLongerThanAReaderTakesIsRefusedWithAWord) {
    TestChatWin& win = MakeChat();
    win.SetRecipients({kAnna});
    const std::string tooLong(RZChatStreamData::kMaxText + 1, 'x');
    Type(tooLong.c_str());
    manager->sent.clear();
    win.Send();
    const auto lines = [&] {
        return std::count_if(manager->sent.begin(), manager->sent.end(),
                             [](const auto& message) { return message.type == 900; });
    };
    EXPECT_EQ(lines(), 0) << "nothing went to the server";
    EXPECT_EQ(std::string(win.GetInput()->GetText().GetStr()), tooLong) << "the line stays";
    ChatList& list = *win.GetList();
    const std::string said = list.GetRowText(list.GetLineCount() - 1).GetStr();
    EXPECT_NE(said.find(std::to_string(RZChatStreamData::kMaxText)), std::string::npos) << said;

    Type(std::string(RZChatStreamData::kMaxText, 'y').c_str());
    win.Send();
    EXPECT_EQ(lines(), 1) << "the longest line goes";
}

TEST_F(ChatTest, CtrlDoubleClickAddsTheWriterToTheChosenPlayersOnce) {
    TestChatWin& win = MakeChat();
    win.SetRecipients({kAnna, kBoris});
    win.AddChatLine(LineFrom(kCarla, "Carla", "hello both"));
    ChatList& list = *win.GetList();
    const int row = list.GetLineCount() - 1 - list.GetTopLine();
    const int y = row * list.GetLineHeight() + list.GetLineHeight() / 2;
    for (int round = 0; round < 2; ++round) {
        plat::SetKeyDown(0x11, true);
        plat::SendMessage(list.GetBody()->GetHWND(), plat::WM_LBUTTONDOWN,
                          plat::MK_LBUTTON | plat::MK_CONTROL, plat::MAKELPARAM(20, y));
        plat::SendMessage(list.GetBody()->GetHWND(), plat::WM_LBUTTONUP, plat::MK_CONTROL,
                          plat::MAKELPARAM(20, y));
        plat::SendMessage(list.GetBody()->GetHWND(), plat::WM_LBUTTONDBLCLK,
                          plat::MK_LBUTTON | plat::MK_CONTROL, plat::MAKELPARAM(20, y));
        plat::SetKeyDown(0x11, false);
        Pump();
        std::vector<std::int32_t> ids = win.GetRecipients();
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<std::int32_t>{kAnna, kBoris, kCarla})) << "round " << round;
        EXPECT_EQ(win.GetMode(), ChatWin::kModePlayers);
    }
}

// A right click picks the row under the pointer for the menu it opens; below the last line it
// keeps the row picked before, so the menu's commands still name that line's writer.
TEST_F(ChatTest, ARightClickPicksTheRowUnderThePointerAndNoneBelowTheLastLine) {
    TestChatWin& win = MakeChat();
    win.AddChatLine(LineFrom(kAnna, "Anna", "first"));
    win.AddChatLine(LineFrom(kBoris, "Boris", "second"));
    ChatList& list = *win.GetList();
    ASSERT_EQ(list.GetLineCount(), 2);
    ASSERT_EQ(list.GetTopLine(), 0);
    ASSERT_GT(list.GetVisibleRows(), 3);
    constexpr plat::UINT kEndMenu = plat::WM_USER + 7;
    plat::SetMenuFilter([&](plat::MSG& message) {
        if (message.message != kEndMenu)
            return false;
        plat::EndMenu();
        return true;
    });
    const auto rightClickRow = [&](int row) {
        plat::PostMessage(list.GetBody()->GetHWND(), kEndMenu, 0, 0);
        const int y = row * list.GetLineHeight() + list.GetLineHeight() / 2;
        plat::SendMessage(list.GetBody()->GetHWND(), plat::WM_RBUTTONDOWN, plat::MK_RBUTTON,
                          plat::MAKELPARAM(20, y));
        plat::SendMessage(list.GetBody()->GetHWND(), plat::WM_RBUTTONUP, 0,
                          plat::MAKELPARAM(20, y));
        Pump();
    };
    list.SetCursorVisible(true);
    list.SetCursorRow(0);
    rightClickRow(1);
    EXPECT_EQ(list.GetCursorLine(), 1);
    EXPECT_EQ(list.GetSelectedPartner(), kBoris);
    rightClickRow(0);
    EXPECT_EQ(list.GetCursorLine(), 0);
    rightClickRow(2);
    EXPECT_EQ(list.GetCursorLine(), 0) << "the empty row below the last line picks nothing";
    EXPECT_EQ(list.GetSelectedPartner(), kAnna);
    plat::SetMenuFilter({});
}

TEST_F(ChatTest, ReportingCopiesTheTranscriptEvenWhenCancelledAndSendsItOnOk) {
    TestChatWin& win = MakeChat();
    win.AddChatLine(LineFrom(kBoris, "Boris", "you are a patzer"));
    win.AddChatLine(LineFrom(kAnna, "Anna", "hello"));
    win.AddChatLine(LineFrom(kBoris, "Boris", "and slow"));
    ChatList& list = *win.GetList();
    list.SetCursorRow(0);
    ASSERT_EQ(list.GetSelectedPartner(), kBoris);
    const std::string transcript =
        "Chat Protocol:\r\n\r\nBoris: you are a patzer\r\nBoris: and slow\r\n";
    bed.ui.ScriptAnswers({plat::IDCANCEL, plat::IDOK});
    Clipboard::Clear();
    list.OnCommand(ChatList::kCmdReport);
    EXPECT_EQ(std::string(Clipboard::PasteString().GetStr()), transcript);
    EXPECT_TRUE(win.sent.empty());
    list.OnCommand(ChatList::kCmdReport);
    ASSERT_EQ(win.sent.size(), 1u);
    SocketsMessage& report = win.sent.front();
    EXPECT_EQ(report.type, 910);
    EXPECT_EQ(report.userId, kOwnId);
    EXPECT_EQ(report.value, 1);
    DataBuffer& payload = report.GetReadStream();
    SString text;
    ASSERT_TRUE(payload.ReadString(text, 100000));
    EXPECT_EQ(std::string(text.GetStr()).rfind(transcript + "\r\n\r\nPC Owner: ", 0), 0u);
    EXPECT_EQ(payload.ReadInt(), kBoris);
    EXPECT_EQ(Rows().back(), std::string(GetMessageText(ChatList::kMsgReportSent).GetStr()));
}

TEST_F(ChatTest, TheFirstPrivateWriterBecomesTheRecipientAndEnterAnswersPrivately) {
    TestChatWin& win = MakeChat();
    win.AddChatLine(LineFrom(9, "Helper", "from a service id"));
    EXPECT_TRUE(win.GetRecipients().empty()) << "ids up to 9 are not answered";
    win.AddChatLine(LineFrom(kAnna, "Anna", "hi there"));
    EXPECT_EQ(win.GetRecipients(), std::vector<std::int32_t>{kAnna});
    EXPECT_EQ(std::string(win.GetChooser()->GetDropList().GetSelectedItem()->text.GetStr()),
              "Anna");
    Type("hello Anna");
    win.Send();
    ASSERT_EQ(win.sent.size(), 2u) << "typing notice and the line";
    SocketsMessage& line = win.sent.back();
    EXPECT_EQ(line.type, 900);
    EXPECT_EQ(line.userId, manager->GetOwnId());
    EXPECT_EQ(line.value, kAnna);
    // text, weight 400, colour 14, spare, ping, flags, count 1, context, aux, sender name.
    std::vector<std::uint8_t> expected;
    PutInt(expected, 10);
    for (const char c : std::string("hello Anna"))
        expected.push_back(static_cast<std::uint8_t>(c));
    for (const std::uint16_t word : {400, 14, 0, 0}) {
        expected.push_back(static_cast<std::uint8_t>(word & 0xFF));
        expected.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    for (const std::int32_t value : {0, 1, 0, 0, 0})
        PutInt(expected, value);
    EXPECT_EQ(PayloadBytes(line), expected);
    EXPECT_EQ(Rows().back(), "->Anna: hello Anna");
    EXPECT_EQ(std::string(win.GetInput()->GetText().GetStr()), "");
}

TEST_F(ChatTest, ALineToThreePlayersEchoesTheirNumber) {
    TestChatWin& win = MakeChat();
    win.SetRecipients({kAnna, kBoris, kCarla});
    Type("text");
    win.Send();
    EXPECT_EQ(Rows().back(), "->3: text");
    SocketsMessage& line = win.sent.back();
    EXPECT_EQ(line.value, 1) << "a line to several players goes to the server";
    ClientChatData sent(line.GetReadStream(), line.userId, line.value);
    EXPECT_EQ(sent.flags & 0x10000u, 0x10000u);
    EXPECT_EQ(sent.recipients.GetCount(), 3);
}

TEST_F(ChatTest, ALineToTheWatchersEchoesThemAsItsRecipients) {
    TestChatWin& win = MakeChat();
    win.SetMode(ChatWin::kModeObservers);
    Type("text");
    win.Send();
    EXPECT_EQ(Rows().back(), "->watchers: text");
}

TEST_F(ChatTest, NoRecipientKeepsTheTextAndSaysSo) {
    TestChatWin& win = MakeChat();
    Type("nobody hears this");
    win.Send();
    EXPECT_TRUE(win.sent.empty());
    EXPECT_EQ(std::string(win.GetInput()->GetText().GetStr()), "nobody hears this");
    // The notice is the last row: the line went nowhere, so it is not echoed as sent.
    const std::vector<std::string> rows = Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), std::string(GetMessageText(ChatWin::kMsgNoRecipient).GetStr()));
}

// A line the lobby does not send shows no echo and stays in the input; the refusal is the
// lobby's output line.
struct RefusalCase {
    const char* name;
    std::int16_t ownRank;
    std::int32_t recipient;
    int mode;
    std::int32_t refusal;
};

class RefusedLines : public ChatTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedLines, AreNotEchoedAndStayInTheInput) {
    const RefusalCase& c = GetParam();
    SetRank(*manager->GetLocalPlayer(), c.ownRank);
    TestChatWin& win = MakeChat();
    if (c.mode == ChatWin::kModePlayers)
        win.SetRecipients({c.recipient});
    else
        win.SetMode(c.mode);
    Type("not for you");
    win.Send();
    for (const SocketsMessage& message : win.sent)
        EXPECT_NE(message.type, ChatAssistant::kChatType) << "a chat line left";
    EXPECT_EQ(std::string(win.GetInput()->GetText().GetStr()), "not for you");
    for (const std::string& row : Rows())
        EXPECT_EQ(row.find("not for you"), std::string::npos) << row;
    // The refusal reaches the pane as the lobby's line to the user.
    if (c.refusal != 0) {
        const std::vector<std::string> rows = Rows();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back(), std::string(GetMessageText(c.refusal).GetStr()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, RefusedLines,
    ::testing::Values(RefusalCase{"GuestToAMember", 0, kBoris, ChatWin::kModePlayers,
                                  ChatAssistant::kMsgGuestToMember},
                      RefusalCase{"ToAPlayerWhoLeft", 3, 77, ChatWin::kModePlayers,
                                  ChatWin::kMsgNoRecipient},
                      RefusalCase{"GuestToTheRoom", 0, 0, ChatWin::kModeRoom, 0},
                      RefusalCase{"GuestToTheObservers", 0, 0, ChatWin::kModeObservers,
                                  ChatAssistant::kMsgGuestRecord}),
    [](const auto& info) { return info.param.name; });

TEST_F(ChatTest, TypingNoticesGoToOneRecipientOnly) {
    TestChatWin& win = MakeChat();
    win.SetRecipients({kAnna});
    Type("h");
    Type("he");
    Type("");
    ASSERT_EQ(win.sent.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        SocketsMessage& notice = win.sent[k];
        EXPECT_EQ(notice.type, 903);
        EXPECT_EQ(notice.userId, manager->GetOwnId());
        EXPECT_EQ(notice.value, kAnna);
        std::vector<std::uint8_t> expected;
        PutInt(expected, k + 1);
        EXPECT_EQ(PayloadBytes(notice), expected);
    }
    win.sent.clear();
    win.SetRecipients({kAnna, kBoris});
    Type("h");
    Type("");
    EXPECT_TRUE(win.sent.empty());
}

TEST_F(ChatTest, EmoticonTwelveInsertsTheSlapWithTheCaretAtTheEnd) {
    TestChatWin& win = MakeChat();
    Type("take this ");
    EXPECT_TRUE(win.ProcessCommandMsg(ChatWin::kCmdLastEmoticon));
    EXPECT_EQ(std::string(win.GetInput()->GetText().GetStr()), "take this [EMO_SLAP]");
    EXPECT_TRUE(win.ProcessCommandMsg(ChatWin::kCmdSoundGong));
    EXPECT_EQ(std::string(win.GetInput()->GetText().GetStr()), "take this [EMO_SLAP][SND_GONG]");
}

// The bar's buttons, 16 pixels square side by side, end at its edges: the first pixel of the
// first button and the last of the twelfth are theirs, the pixels around are none's; each
// button has its tip, the first and the last too.
TEST(EmoticonBarButtons, EndAtTheBarsEdgesAndEachHasItsTip) {
    struct Case {
        int x, y, button;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{15, 15, 0}, Case{16, 0, 1}, Case{191, 15, 11},
                          Case{192, 0, -1}, Case{-1, 0, -1}, Case{0, -1, -1}, Case{0, 16, -1}})
        EXPECT_EQ(EmoticonBar::ButtonAt(Point(c.x, c.y)), c.button) << c.x << "," << c.y;
    EXPECT_EQ(EmoticonBar::ToolTipOf(-1), 0);
    EXPECT_EQ(EmoticonBar::ToolTipOf(0), 3225);
    EXPECT_EQ(EmoticonBar::ToolTipOf(11), 3568);
    EXPECT_EQ(EmoticonBar::ToolTipOf(12), 0);
}

// A left click on a button of the bar writes its emoticon into the input; a right click, or a
// click beside the buttons, writes nothing. Hovering a button shows its tip.
TEST_F(ChatTest, ALeftClickOnTheBarWritesTheButtonsEmoticon) {
    TestChatWin& win = MakeChat();
    win.ToggleEmoticonBar();
    ASSERT_NE(win.GetEmoticonBar(), nullptr);
    const plat::HWND bar = win.GetEmoticonBar()->GetHWND();
    const auto press = [bar](plat::UINT message, plat::WPARAM keys, int x, int y) {
        plat::SendMessage(bar, message, keys, plat::MAKELPARAM(x, y));
        plat::SendMessage(bar,
                          message == plat::WM_LBUTTONDOWN ? plat::WM_LBUTTONUP : plat::WM_RBUTTONUP,
                          0, plat::MAKELPARAM(x, y));
        Pump();
    };
    press(plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, 8, 8);
    press(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 8, 20);
    EXPECT_EQ(std::string(win.GetInput()->GetText().GetStr()), "");
    press(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 8, 8);
    EXPECT_EQ(std::string(win.GetInput()->GetText().GetStr()), "[EMO_HAPPY]");
    press(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 190, 8);
    EXPECT_EQ(std::string(win.GetInput()->GetText().GetStr()), "[EMO_HAPPY][EMO_SLAP]");

    const auto tip = [&win] {
        char text[120] = "(nothing)";
        plat::TOOLINFOA info;
        info.hwnd = win.GetEmoticonBar()->GetHWND();
        info.uId = 0;
        info.lpszText = text;
        if (ToolTip* toolTip = win.GetEmoticonBar()->GetPToolTip())
            plat::SendMessage(toolTip->GetHWND(), plat::TTM_GETTEXTA, 0,
                              reinterpret_cast<plat::LPARAM>(&info));
        return std::string(text);
    };
    plat::SendMessage(bar, plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(4, 4));
    EXPECT_EQ(tip(), std::string(GetUiMessageText(3225, true, 2).GetStr()));
    plat::SendMessage(bar, plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(188, 4));
    EXPECT_EQ(tip(), std::string(GetUiMessageText(3568, true, 2).GetStr()));
}

// The pixels of a 16 x 16 picture of 24 bits in the program's bitmaps, top row first, as
// 0x00BBGGRR words; empty when the file is not such a picture.
std::vector<plat::COLORREF> PicturePixels(std::int32_t picture) {
    std::ifstream in(ardenix_testing::SourcePath(
                         ("resources/bitmaps/" + std::to_string(picture) + ".bmp").c_str()),
                     std::ios::binary);
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    constexpr int kSide = 16;
    constexpr std::size_t kRowBytes = kSide * 3;
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M')
        return {};
    const std::size_t offset = file[10] | (file[11] << 8) | (file[12] << 16);
    if (file.size() < offset + kRowBytes * kSide)
        return {};
    std::vector<plat::COLORREF> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Rows are stored bottom-up, each pixel blue, green, red.
            const unsigned char* bgr = &file[offset + (kSide - 1 - y) * kRowBytes + x * 3];
            pixels[static_cast<std::size_t>(y * kSide + x)] =
                static_cast<plat::COLORREF>(bgr[2] | (bgr[1] << 8) | (bgr[0] << 16));
        }
    return pixels;
}

// Each button of the bar shows its own emoticon's picture, first to last: every pixel of the
// picture but its magenta key.
TEST_F(ChatTest, EachButtonOfTheBarShowsItsEmoticonsPicture) {
    TestChatWin& win = MakeChat();
    win.ToggleEmoticonBar();
    ASSERT_NE(win.GetEmoticonBar(), nullptr);
    Pump();
    const SavedPicture bar(win.GetEmoticonBar()->GetHWND(), "chat-emoticon-bar.png");
    ASSERT_GE(bar.Width(), EmoticonBar::GetWidth());
    ASSERT_GE(bar.Height(), EmoticonBar::kButtonSize);
    constexpr plat::COLORREF kMagenta = 0x00FF00FF;
    for (int button = 0; button < EmoticonBar::kButtonCount; ++button) {
        const std::vector<plat::COLORREF> pixels = PicturePixels(EmoticonPictureId(button + 1));
        ASSERT_EQ(pixels.size(), 256u) << "button " << button;
        int compared = 0;
        int differing = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const plat::COLORREF expected = pixels[static_cast<std::size_t>(y * 16 + x)];
                if (expected == kMagenta)
                    continue;
                ++compared;
                if (bar.At(button * EmoticonBar::kButtonSize + x, y) != expected)
                    ++differing;
            }
        EXPECT_GT(compared, 0) << "button " << button;
        EXPECT_EQ(differing, 0) << "button " << button << " of " << compared << " pixels";
    }
}

// The button that shows the bar draws its frame's lines along its bottom and right edges, on
// the edge pixels themselves.
TEST_F(ChatTest, TheBarButtonDrawsItsLinesOnItsBottomAndRightEdges) {
    TestChatWin& win = MakeChat();
    ASSERT_NE(win.GetEmoticonBarButton(), nullptr);
    Pump();
    const SavedPicture picture(win.GetEmoticonBarButton()->GetHWND(), "chat-bar-button.png");
    ASSERT_GT(picture.Width(), 4);
    ASSERT_GT(picture.Height(), 4);
    const plat::COLORREF ground = picture.At(1, 1);
    EXPECT_NE(picture.At(1, picture.Height() - 1), ground) << "the bottom line";
    EXPECT_NE(picture.At(picture.Width() - 1, 1), ground) << "the right line";
}

struct ObserverCase {
    const char* name;
    int mode;
    std::uint32_t bit;
};

class ObserverLines : public ChatTest, public ::testing::WithParamInterface<ObserverCase> {};

TEST_P(ObserverLines, CarryTheirKindOnTheLineAndTheEcho) {
    TestChatWin& win = MakeChat();
    win.SetMode(GetParam().mode);
    Type("well played");
    win.Send();
    ASSERT_EQ(win.sent.size(), 1u);
    SocketsMessage& message = win.sent.front();
    ClientChatData sent(message.GetReadStream(), message.userId, message.value);
    EXPECT_EQ(sent.flags & RZStreamData::kKindGroup, GetParam().bit);
    const ClientChatData* echo = win.GetList()->GetRowLine(win.GetList()->GetLineCount() - 1);
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo->isOwnLine, 1);
    EXPECT_EQ(echo->flags & RZStreamData::kKindGroup, GetParam().bit);
}

INSTANTIATE_TEST_SUITE_P(Modes, ObserverLines,
                         ::testing::Values(ObserverCase{"Observers", 4, 0x4000},
                                           ObserverCase{"ObserversAndPlayers", 5, 0x20000}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ChatTest, DoubleClickOpensOnlyAWebAddressOfTheLine) {
    TestChatWin& win = MakeChat();
    std::vector<std::string> opened;
    SetChatWebOpener([&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    win.AddChatLine(LineFrom(kAnna, "Anna", "read http:/etc/passwd"));
    win.AddChatLine(LineFrom(kAnna, "Anna", "read https://example.org/rules today"));
    ChatList& list = *win.GetList();
    list.SetCursorRow(0);
    list.OnDoubleClick();
    list.SetCursorRow(1);
    list.OnDoubleClick();
    SetChatWebOpener({});
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/rules"});
    EXPECT_EQ(win.GetRecipients(), std::vector<std::int32_t>{kAnna});
}

} // namespace
} // namespace chattest

namespace chattest {
namespace {

TEST_F(ChatTest, TheMenuOffersThePartnersCommandsOnlyForALineWithAWriter) {
    TestChatWin& win = MakeChat();
    win.AddLine(SString("a notice"), 400, 11);
    win.AddChatLine(LineFrom(kAnna, "Anna", "hello"));
    ChatList& list = *win.GetList();
    plat::UINT state = 0;
    list.SetCursorRow(0);
    std::unique_ptr<RZPopupMenu> menu = list.BuildMenu();
    ASSERT_TRUE(FindItem(*menu, ChatList::kCmdReport, state));
    EXPECT_NE(state & plat::MF_GRAYED, 0u) << "a notice has no partner";
    EXPECT_FALSE(FindItem(*menu, ChatList::kCmdAutoScroll, state)) << "every row is visible";
    list.SetCursorRow(1);
    menu = list.BuildMenu();
    ASSERT_TRUE(FindItem(*menu, ChatList::kCmdReport, state));
    EXPECT_EQ(state & plat::MF_GRAYED, 0u);
    ASSERT_TRUE(FindItem(*menu, ChatList::kCmdPrivateFilter, state));
    EXPECT_NE(state & plat::MF_CHECKED, 0u);
    list.OnCommand(ChatList::kCmdPrivateFilter);
    EXPECT_FALSE(win.privateFilter);
    EXPECT_EQ(std::string(LastActionTrace::GetFirst().GetStr()), "ChatList=45019");
}

// The menu's commands reach the list as command messages: each filter item switches its own
// filter and no other, off and on again, from the copy command at the range's start to the
// channels filter at its end.
TEST_F(ChatTest, EachFilterCommandSwitchesItsOwnFilter) {
    TestChatWin& win = MakeChat();
    ChatList& list = *win.GetList();
    const auto filters = [&] {
        return std::vector<bool>{win.publicFilter, win.privateFilter, win.friendsFilter,
                                 win.channelsFilter};
    };
    const std::vector<bool> start = filters();
    ASSERT_EQ(start, (std::vector<bool>{true, true, true, true}));
    const unsigned commands[] = {ChatList::kCmdPublicFilter, ChatList::kCmdPrivateFilter,
                                 ChatList::kCmdFriendsFilter, ChatList::kCmdChannelsFilter};
    for (std::size_t k = 0; k < std::size(commands); ++k) {
        SCOPED_TRACE(commands[k]);
        EXPECT_TRUE(list.ProcessCommandMsg(commands[k]));
        std::vector<bool> expected = start;
        expected[k] = false;
        EXPECT_EQ(filters(), expected);
        EXPECT_TRUE(list.ProcessCommandMsg(commands[k]));
        EXPECT_EQ(filters(), start);
    }
    win.AddChatLine(LineFrom(kAnna, "Anna", "first"));
    EXPECT_TRUE(list.ProcessCommandMsg(ChatList::kCmdCopyList));
    EXPECT_EQ(std::string(Clipboard::PasteString().GetStr()), "Anna: first\r\n");
}

// Auto-scroll switched off in the menu, new lines leave the page where it is; switched on
// again, the next line brings the end into view.
TEST_F(ChatTest, TheAutoScrollItemStopsAndRestartsFollowingNewLines) {
    TestChatWin& win = MakeChat();
    ChatList& list = *win.GetList();
    for (int k = 0; k < 60; ++k)
        win.AddChatLine(LineFrom(kAnna, "Anna", ("line " + std::to_string(k)).c_str(), 0x2000));
    ASSERT_GT(list.GetLineCount(), list.GetVisibleRows());
    plat::UINT state = 0;
    ASSERT_TRUE(FindItem(*list.BuildMenu(), ChatList::kCmdAutoScroll, state));
    EXPECT_EQ(state & plat::MF_CHECKED, 0u);
    list.OnCommand(ChatList::kCmdAutoScroll);
    EXPECT_FALSE(list.IsAutoScroll());
    ASSERT_TRUE(FindItem(*list.BuildMenu(), ChatList::kCmdAutoScroll, state));
    EXPECT_NE(state & plat::MF_CHECKED, 0u);
    const int top = list.GetTopLine();
    win.AddChatLine(LineFrom(kBoris, "Boris", "one more", 0x2000));
    EXPECT_EQ(list.GetTopLine(), top);
    list.OnCommand(ChatList::kCmdAutoScroll);
    EXPECT_TRUE(list.IsAutoScroll());
    win.AddChatLine(LineFrom(kBoris, "Boris", "and another", 0x2000));
    EXPECT_EQ(list.GetTopLine(), list.GetLineCount() - list.GetVisibleRows());
}

// The partner a row's commands (ignore, evaluate, report) act on: a channel line's writer, a
// received line's writer and the recipient of the user's own line.
TEST_F(ChatTest, ARowsPartnerIsTheOtherPlayerOfItsLine) {
    TestChatWin& win = MakeChat();
    ClientChatData channel = LineFrom(kBoris, "Boris", "to the channel", 0x8000);
    channel.prefixTextA = SString("Openings");
    win.AddChatLine(channel);
    win.AddChatLine(LineFrom(kAnna, "Anna", "just to you"));
    win.SetRecipients({kCarla});
    Type("my answer");
    win.Send();
    ChatList& list = *win.GetList();
    ASSERT_EQ(list.GetLineCount(), 3);
    EXPECT_EQ(list.GetLinePartner(0), kBoris);
    EXPECT_EQ(list.GetLinePartner(1), kAnna);
    EXPECT_EQ(list.GetLinePartner(2), kCarla);
}

TEST_F(ChatTest, TheSpeechItemSwitchesChatToSpeechAndStopsTheVoice) {
    GameServerParams settings;
    BindChatSettings(&settings);
    bool speechEngine = false;
    int stops = 0;
    manager->GetChatAssistant()->SetOutputs({[](const SString&) { return true; }, nullptr,
                                             [&speechEngine] { return speechEngine; },
                                             [&stops] { ++stops; }});
    TestChatWin& win = MakeChat();
    ChatList& list = *win.GetList();
    plat::UINT state = 0;
    EXPECT_FALSE(FindItem(*list.BuildMenu(), ChatList::kCmdSpeech, state))
        << "no speech engine, no speech item";
    speechEngine = true;
    ASSERT_TRUE(FindItem(*list.BuildMenu(), ChatList::kCmdSpeech, state));
    EXPECT_EQ(state & plat::MF_CHECKED, 0u);
    list.OnCommand(ChatList::kCmdSpeech);
    EXPECT_TRUE(settings.GetChatToSpeech());
    EXPECT_EQ(stops, 0);
    ASSERT_TRUE(FindItem(*list.BuildMenu(), ChatList::kCmdSpeech, state));
    EXPECT_NE(state & plat::MF_CHECKED, 0u);
    list.OnCommand(ChatList::kCmdSpeech);
    EXPECT_FALSE(settings.GetChatToSpeech());
    EXPECT_EQ(stops, 1) << "switched off, the speech in progress stops";
    BindChatSettings(nullptr);
}

// The chat's font is the one the settings hold; settings whose font has no face, as a damaged
// settings file gives, and no settings at all, give the chat its own face.
TEST(ChatFontSetting, IsTheSettingsFontWithAFaceElseTheChatsOwn) {
    GameServerParams settings;
    settings.chatFont = Font(SString("Liberation Serif"), 14);
    BindChatSettings(&settings);
    EXPECT_EQ(std::string(GetChatFontSetting().GetName().GetStr()), "Liberation Serif");
    settings.chatFont = Font(SString(""), 14);
    EXPECT_EQ(std::string(GetChatFontSetting().GetName().GetStr()), "DejaVu Sans");
    BindChatSettings(nullptr);
    EXPECT_EQ(std::string(GetChatFontSetting().GetName().GetStr()), "DejaVu Sans");
}

TEST_F(ChatTest, CopyingTheSelectedLineJoinsItsRows) {
    TestChatWin& win = MakeChat(Size(300, 300));
    const std::string text = "a rather long line that the narrow pane has to wrap into several "
                             "rows before it fits";
    win.AddChatLine(LineFrom(kAnna, "Anna", text.c_str()));
    win.AddChatLine(LineFrom(kBoris, "Boris", "short"));
    ChatList& list = *win.GetList();
    ASSERT_GT(list.GetLineCount(), 2);
    list.SetCursorRow(1);
    list.OnCommand(ChatList::kCmdCopyLine);
    EXPECT_EQ(std::string(Clipboard::PasteString().GetStr()), text);
    list.OnCommand(ChatList::kCmdCopyList);
    const std::string all = Clipboard::PasteString().GetStr();
    EXPECT_EQ(all.rfind("Anna: a rather", 0), 0u);
    EXPECT_NE(all.find("\r\nBoris: short\r\n"), std::string::npos);
}

// The outermost window of a chat pane, standing in for its frame: it takes every key it is
// offered, or none; with `echo` set it hands each key on to that input, as a frame hands keys
// to the pane that has the focus.
class KeyHost : public Window {
public:
    KeyHost() : Window(static_cast<CWnd*>(nullptr), 0, WinKindTool) {}
    bool KeyInput(const KeyEvent& event) override {
        ++offered;
        if (echo != nullptr)
            echo->KeyInput(event);
        return takes;
    }
    int offered = 0;
    bool takes = true;
    ChatEdit* echo = nullptr;
};

struct ShortcutCase {
    const char* name;
    std::uint16_t key;
    int shift, ctrl, alt;
    bool offered;
};

class ChatInputShortcuts : public ChatTest, public ::testing::WithParamInterface<ShortcutCase> {
protected:
    // The chat pane on a key host in place of the plain host.
    TestChatWin& MakeChatOnKeyHost() {
        auto made = std::make_unique<KeyHost>();
        keyHost = made.get();
        host = std::move(made);
        host->ChangeOutputSizePixel(Size(520, 420));
        host->Show();
        return MakeChat();
    }
    static KeyEvent Key(std::uint16_t key, int shift, int ctrl, int alt) {
        return KeyEvent(0, KeyCode(key, shift, ctrl, alt), 0);
    }
    KeyHost* keyHost = nullptr;
};

constexpr std::uint16_t Letter(char letter) {
    return static_cast<std::uint16_t>(KEY_A + (letter - 'A'));
}

TEST_P(ChatInputShortcuts, ACombinationWithCtrlOrAltGoesFirstToTheWindowAroundTheInput) {
    const ShortcutCase& c = GetParam();
    TestChatWin& win = MakeChatOnKeyHost();
    EXPECT_EQ(win.GetInput()->KeyInput(Key(c.key, c.shift, c.ctrl, c.alt)), c.offered);
    EXPECT_EQ(keyHost->offered, c.offered ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, ChatInputShortcuts,
                         ::testing::Values(ShortcutCase{"CtrlB", Letter('B'), 0, 1, 0, true},
                                           ShortcutCase{"CtrlAltR", Letter('R'), 0, 1, 1, true},
                                           ShortcutCase{"AltY", Letter('Y'), 0, 0, 1, true},
                                           ShortcutCase{"CtrlShiftB", Letter('B'), 1, 1, 0, true},
                                           ShortcutCase{"CtrlF2", KEY_F1 + 1, 0, 1, 0, true},
                                           ShortcutCase{"PlainB", Letter('B'), 0, 0, 0, false},
                                           ShortcutCase{"ShiftB", Letter('B'), 1, 0, 0, false},
                                           ShortcutCase{"CtrlA", Letter('A'), 0, 1, 0, false},
                                           ShortcutCase{"CtrlC", Letter('C'), 0, 1, 0, false},
                                           ShortcutCase{"CtrlV", Letter('V'), 0, 1, 0, false},
                                           ShortcutCase{"CtrlX", Letter('X'), 0, 1, 0, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ChatInputShortcuts, AKeyTheWindowDeclinesOrHandsBackIsTheInputsOwn) {
    TestChatWin& win = MakeChatOnKeyHost();
    keyHost->takes = false;
    EXPECT_FALSE(win.GetInput()->KeyInput(Key(Letter('B'), 0, 1, 0)));
    EXPECT_EQ(keyHost->offered, 1);
    // Handed back to the input while offered, the key is not offered a second time.
    keyHost->echo = win.GetInput();
    EXPECT_FALSE(win.GetInput()->KeyInput(Key(Letter('Q'), 0, 1, 0)));
    EXPECT_EQ(keyHost->offered, 2);
    // Enter still sends the line.
    keyHost->takes = true;
    win.SetRecipients({kAnna});
    Type("after the keys");
    EXPECT_TRUE(win.GetInput()->KeyInput(Key(KEY_RETURN, 0, 0, 0)));
    EXPECT_EQ(keyHost->offered, 2);
}

// A frame that hands a combination on to the input with the focus, and counts it as handled,
// leaves the input to act on it: Ctrl+Enter handed back sends the line, once.
TEST_F(ChatInputShortcuts, ACtrlEnterTheWindowHandsBackSendsTheLineOnce) {
    TestChatWin& win = MakeChatOnKeyHost();
    keyHost->echo = win.GetInput();
    win.SetRecipients({kAnna});
    Type("handed back");
    EXPECT_TRUE(win.GetInput()->KeyInput(Key(KEY_RETURN, 0, 1, 0)));
    EXPECT_EQ(keyHost->offered, 1);
    int lines = 0;
    for (const SocketsMessage& message : win.sent)
        lines += message.type == ChatAssistant::kChatType;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(std::string(win.GetInput()->GetText().GetStr()), "");
}

} // namespace
} // namespace chattest
