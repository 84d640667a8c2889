// The many-boards watch window: the boards a screen width allows (a table) and the window's
// limit on a 1024 and a 640 pixel screen; the short and long players texts with titles,
// ratings and numbers cut (a table); results in the captions; closing finished games;
// maximizing the next board; the commands' enabling with one and with several boards; the
// frame's content made by the installed maker; a session the lobby deletes; the popups the
// watch and the broadcast frame keep; the broadcaster's hand-kept clock, its times and the main
// line's end it follows; typed keys; following; relayed games of the lobby's list; and the board
// area with five and with twelve boards as screenshots.
#include "app/playwindow/multiwatch/multiwatchgamewin.h"

#include "app/boards/board/boardwindow2d.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/gamesnapshot.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/clocks/dialogs/clockinput.h"
#include "app/clocks/dialogs/clockinputclock.h"
#include "app/game/kernel/kernelkeys.h"
#include "app/game/kernel/tests/scriptedkernelservices.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/chatstreamdata.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionhost.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/models/clockstaterecord.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/watchsession.h"
#include "app/onlinewin/chatwin/receiversdroplist.h"
#include "app/onlinewin/chatwin/receiverswinex.h"
#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/panes/notation/notationpaneset.h"
#include "app/panes/notation/notationwindow.h"
#include "app/pgn/pgndatabase.h"
#include "app/playwindow/multiwatch/clockinputregistry.h"
#include "app/playwindow/multiwatch/multiboardarea.h"
#include "app/playwindow/multiwatch/multiwatchchatwin.h"
#include "app/playwindow/multiwatch/multiwatchcommands.h"
#include "app/playwindow/multiwatch/multiwatchgamekernel.h"
#include "app/playwindow/sessionwin/observerpaneset.h"
#include "app/playwindow/sessionwin/publishpgnpane.h"
#include "app/shell/frames/sessionframes.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/tests/pumpandpaint.h"
#include "platform/controls/menu.h"
#include "platform/system/tests/scratchfolder.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The lobby of the tests: what the sessions send.
class BoardsHost : public SessionHost {
public:
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    std::int32_t GetOwnId() const override { return 41; }
    SString GetOwnName() const override { return "Ludo"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return guest; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return "someone"; }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession& session) override { removed.push_back(session.GetId()); }
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return true; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return 0; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}
    std::vector<SocketsMessage> sent;
    std::vector<std::int32_t> removed;
    bool guest = false;
};

// ---- the limits and the names ----

struct WidthCase {
    int width;
    int boards;
};

std::ostream& operator<<(std::ostream& out, const WidthCase& width) {
    return out << width.width << " pixels";
}

class BoardsOfScreenWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(BoardsOfScreenWidth, FollowTheTable) {
    EXPECT_EQ(GetMaxBoards(GetParam().width), GetParam().boards);
}

INSTANTIATE_TEST_SUITE_P(Widths, BoardsOfScreenWidth,
                         testing::Values(WidthCase{640, 4}, WidthCase{699, 4}, WidthCase{700, 6},
                                         WidthCase{1024, 12}, WidthCase{1280, 12},
                                         WidthCase{1600, 16}, WidthCase{19999, 16},
                                         WidthCase{20000, 2}),
                         [](const testing::TestParamInfo<WidthCase>& info) {
                             return "Width" + std::to_string(info.param.width);
                         });

struct NameCase {
    const char* name;
    const char* last;
    const char* shortName;
};

std::ostream& operator<<(std::ostream& out, const NameCase& name) {
    return out << '"' << name.last << '"';
}

class ShortPlayerNames : public testing::TestWithParam<NameCase> {};

TEST_P(ShortPlayerNames, LoseTitleRatingAndNumbers) {
    const std::string stripped = MultiWatchGameKernel::StripTitle(GetParam().last);
    EXPECT_EQ(MultiWatchGameKernel::TrimName(stripped), GetParam().shortName);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ShortPlayerNames,
    testing::Values(NameCase{"GrandmasterWithRating", "GM Orlanda (2610)", "Orlanda"},
                    NameCase{"WomanGrandmaster", "WGM Grimbald", "Grimbald"},
                    NameCase{"InternationalMaster", "IM Berto", "Berto"},
                    NameCase{"FourCharactersKeepTheirTitle", "GM A", "GM A"},
                    NameCase{"UnknownTitleStays", "CM Berto", "CM Berto"},
                    NameCase{"BracketsAndNumbers", "12 Ansgar [ger] 7", "Ansgar"},
                    NameCase{"OnlyBlanksBeforeTheMarkCutNothing", "  (club)", "(club)"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// ---- the window ----

class MultiWatchWinTest : public GameWinTest {
protected:
    void SetUp() override {
        GameWinTest::SetUp();
        InstallMultiWatchFrames();
        // The relay files are PGN files, as the program's start lets the databases read them.
        RegisterPgnDatabaseKind();
    }
    void TearDown() override {
        if (frame && frame->GetHwnd())
            plat::DestroyWindow(frame->GetHwnd());
        frame = nullptr;
        Pump();
        sessions.clear();
        MultiWatchFrameWnd::SetContentMaker(nullptr);
        MultiWatchFrameWnd::SetCommandsMaker(nullptr);
        GameWinTest::TearDown();
    }
    WatchSession& NewSession(const char* white, const char* black, bool chairman = false) {
        RZStartGameData start;
        start.sessionId = 5100 + std::int32_t(sessions.size());
        start.firstPlayerId = 701;
        start.secondPlayerId = 702;
        start.firstPlayerName = SString(white);
        start.secondPlayerName = SString(black);
        sessions.push_back(std::make_unique<WatchSession>(&lobby, start, chairman));
        names.push_back({white, black});
        return *sessions.back();
    }
    // A frame of the many-boards window for a first game, laid out in the host's size.
    MultiWatchGameWin& OpenFrame(bool chairman = false) {
        WatchSession& first = NewSession("Orlanda", "Grimbald", chairman);
        frame = static_cast<MultiWatchFrameWnd*>(
            chairman ? MultiBroadcastFrameFactory(first).CreateFrame()
                     : MultiWatchFrameFactory(first).CreateFrame());
        EXPECT_NE(frame, nullptr);
        frame->ShowFrame();
        plat::MoveWindow(frame->GetHwnd(), 0, 0, 1000, 760, 1);
        ardenix_testing::PumpAndPaint();
        auto* window = dynamic_cast<MultiWatchGameWin*>(frame->GetManyBoardsWin());
        EXPECT_NE(window, nullptr);
        Name(*window, 0);
        return *window;
    }
    void Name(MultiWatchGameWin& window, int index) {
        GameHeader& header = window.GetKernel(index)->GetGameHeader();
        header.whitePlayer.SetLastName(SString(names[index].first.c_str()));
        header.whitePlayer.SetFirstName(SString("Anna"));
        header.blackPlayer.SetLastName(SString(names[index].second.c_str()));
        window.UpdateCaption(window.GetKernel(index));
    }
    void AddBoards(MultiWatchGameWin& window, int count) {
        for (int i = 0; i < count; ++i) {
            const std::string white = "White" + std::to_string(i + 1);
            ASSERT_TRUE(window.AddSession(NewSession("", "")));
            names.back() = {"GM " + white + " (2500)", "Black"};
            Name(window, window.GetKernelCount() - 1);
        }
        ardenix_testing::PumpAndPaint();
    }
    template <class C> bool Enabled() {
        C command;
        EXPECT_TRUE(command.BindTo(frame));
        return command.IsEnabled();
    }

    BoardsHost lobby;
    std::vector<std::unique_ptr<WatchSession>> sessions;
    std::vector<std::pair<std::string, std::string>> names;
    MultiWatchFrameWnd* frame = nullptr;
};

TEST_F(MultiWatchWinTest, TheFrameOpensWithTheFirstGameWhichAsksForItsRecord) {
    MultiWatchGameWin& window = OpenFrame();
    EXPECT_EQ(window.GetKernelCount(), 1);
    EXPECT_EQ(window.GetBoardArea()->GetBoardCount(), 1);
    EXPECT_EQ(window.GetSelectedKernel(), window.GetKernel(0));
    EXPECT_NE(window.GetKernel(0)->GetBoard(), nullptr);
    EXPECT_EQ(window.KernelOfSession(sessions[0].get()), window.GetKernel(0));
    EXPECT_EQ(sessions[0]->GetKernel(), window.GetKernel(0));
    // The session opened: it asked for the game (503) and joined (500).
    bool asked = false;
    for (const SocketsMessage& message : lobby.sent)
        asked = asked || message.subType == GameSession::kSessionRequestSubType;
    EXPECT_TRUE(asked);
    EXPECT_EQ(window.GetTitle(), GetMessageText(MultiWatchGameWin::kMsgWatchTitle) +
                                     SString(": Orlanda,Anna-Grimbald"));
    EXPECT_EQ(window.DescribeGame(window.GetKernel(0), true), SString("Orlanda-Grimbald"));
}

TEST_F(MultiWatchWinTest, TheSessionsPlayersNameABoardWhoseWholeGameNamesNone) {
    MultiWatchGameWin& window = OpenFrame();
    ASSERT_TRUE(window.AddSession(NewSession("Maren", "Vesna")));
    MultiWatchGameKernel* added = window.GetKernel(1);
    window.Activate(added);
    EXPECT_EQ(window.GetTitle(),
              GetMessageText(MultiWatchGameWin::kMsgWatchTitle) + SString(": Maren-Vesna"));
    // The server's whole game, whose header names nobody, keeps the session's players.
    added->SetGameAndCursor(GameWithCursor());
    EXPECT_EQ(window.DescribeGame(added, true), SString("Maren-Vesna"));
    EXPECT_EQ(window.GetBoardArea()->GetCell(1)->GetCaptionText(), SString("Maren-Vesna"));
}

TEST_F(MultiWatchWinTest, TheWindowTakesTwelveBoardsOnA1024PixelScreenAndFourOn640) {
    MultiWatchGameWin wide(host.get(), NewSession("", ""), 1024);
    EXPECT_EQ(wide.GetMaxBoards(), 12);
    MultiWatchGameWin narrow(host.get(), NewSession("", ""), 640);
    EXPECT_EQ(narrow.GetMaxBoards(), 4);
    MultiWatchGameWin& window = OpenFrame();
    const int limit = window.GetMaxBoards();
    AddBoards(window, limit - 1);
    EXPECT_EQ(window.GetKernelCount(), limit);
    EXPECT_FALSE(window.CanAddBoard());
    EXPECT_FALSE(window.AddSession(NewSession("", "")));
    EXPECT_EQ(window.GetKernelCount(), limit);
}

TEST_F(MultiWatchWinTest, DecidedResultsShowInTheCaptionRunningGamesShowNone) {
    MultiWatchGameWin& window = OpenFrame();
    AddBoards(window, 1);
    EXPECT_EQ(window.DescribeGame(window.GetKernel(1), true), SString("White-Black"));
    window.GetKernel(1)->GetGameHeader().SetResult(2);
    EXPECT_EQ(window.DescribeGame(window.GetKernel(1), true), SString("White-Black: 1-0"));
    EXPECT_EQ(window.DescribeGame(window.GetKernel(0), true), SString("Orlanda-Grimbald"));
}

TEST_F(MultiWatchWinTest, CloseFinishedGamesLeavesTheRunningOnesOrOneBoard) {
    MultiWatchGameWin& window = OpenFrame();
    AddBoards(window, 2);
    window.GetKernel(0)->GetGameHeader().SetResult(1);
    window.GetKernel(2)->GetGameHeader().SetResult(0);
    MultiWatchGameKernel* running = window.GetKernel(1);
    EXPECT_TRUE(Enabled<MultiWatchCloseSelectedCmd>());
    EXPECT_TRUE(window.CloseFinishedGames());
    ASSERT_EQ(window.GetKernelCount(), 1);
    EXPECT_EQ(window.GetKernel(0), running);
    EXPECT_EQ(window.GetBoardArea()->GetBoardCount(), 1);
    EXPECT_EQ(lobby.removed.size(), 2u);
    EXPECT_FALSE(Enabled<MultiWatchCloseSelectedCmd>());
    // Two finished games leave one board.
    AddBoards(window, 1);
    window.GetKernel(0)->GetGameHeader().SetResult(1);
    window.GetKernel(1)->GetGameHeader().SetResult(1);
    window.CloseFinishedGames();
    EXPECT_EQ(window.GetKernelCount(), 1);
}

TEST_F(MultiWatchWinTest, MaximizeNextGoesFromTheLastBoardToTheFirstMaximized) {
    MultiWatchGameWin& window = OpenFrame();
    AddBoards(window, 2);
    window.Activate(window.GetKernel(2));
    EXPECT_EQ(window.GetSelectedKernel(), window.GetKernel(2));
    EXPECT_TRUE(window.MaximizeNext());
    EXPECT_EQ(window.GetSelectedKernel(), window.GetKernel(0));
    EXPECT_TRUE(window.GetBoardArea()->IsMaximized());
    EXPECT_TRUE(window.GetBoardArea()->GetCell(0)->IsVisible());
    EXPECT_FALSE(window.GetBoardArea()->GetCell(1)->IsVisible());
    EXPECT_TRUE(window.MaximizeNext());
    EXPECT_EQ(window.GetSelectedKernel(), window.GetKernel(1));
    EXPECT_TRUE(window.GetBoardArea()->GetCell(1)->IsVisible());
}

TEST_F(MultiWatchWinTest, MaximizeWithOneBoardIsDisabledAndTheBroadcastersCommandsToo) {
    MultiWatchGameWin& window = OpenFrame();
    EXPECT_FALSE(Enabled<MultiWatchMaxMinimizeCmd>());
    EXPECT_TRUE(Enabled<MultiWatchMaximizeNextCmd>());
    EXPECT_TRUE(Enabled<MultiWatchEditCopyGameCmd>());
    AddBoards(window, 1);
    EXPECT_TRUE(Enabled<MultiWatchMaxMinimizeCmd>());
    // A watched game is no broadcast.
    EXPECT_FALSE(Enabled<MultiWatchSendRefreshedGameCmd>());
    EXPECT_FALSE(Enabled<MultiWatchTransmitPgnCmd>());
    EXPECT_EQ(window.DisplayFlagsOf(window.GetKernel(0)), MultiWatchGameWin::kFollowingFlags);
}

TEST_F(MultiWatchWinTest, ABroadcastFrameOffersTheBroadcastersCommands) {
    MultiWatchGameWin& window = OpenFrame(true);
    EXPECT_NE(dynamic_cast<MultiBroadcastFrameWnd*>(frame), nullptr);
    EXPECT_TRUE(window.IsBroadcast());
    EXPECT_TRUE(Enabled<MultiWatchSendRefreshedGameCmd>());
    EXPECT_EQ(window.DisplayFlagsOf(window.GetKernel(0)), MultiWatchGameWin::kOwnBoardFlags);
    EXPECT_EQ(
        window.GetTitle().Copy(0, GetMessageText(MultiWatchGameWin::kMsgBroadcastTitle).Len()),
        GetMessageText(MultiWatchGameWin::kMsgBroadcastTitle));
}

// The session's focus switches its board: with the focus the board takes moves, drags piece
// pictures and draws the marks; watching again, it takes moves and drags, without the marks.
TEST_F(MultiWatchWinTest, TheSessionsFocusSwitchesTheMarksOfItsBoard) {
    MultiWatchGameWin& window = OpenFrame();
    const BoardWindow2D* board = window.GetBoardArea()->GetCell(0)->GetBoard();
    ASSERT_NE(board, nullptr);
    for (const bool focus : {true, false}) {
        SCOPED_TRACE(focus ? "Focus" : "Watching");
        sessions[0]->SetExclusiveFocus(focus, false);
        EXPECT_TRUE(board->inputEnabled);
        EXPECT_TRUE(board->HasDragImages());
        EXPECT_EQ(board->marksEnabled, focus);
    }
}

// A board keeps the flags its window gave it last, also when a cell's board is made after its
// session was added and when a resize makes every board anew: a watched game's board takes
// moves without the marks, the board of the session with the focus draws them.
TEST_F(MultiWatchWinTest, EachBoardKeepsItsFlagsWhenItsCellMakesItAnew) {
    MultiWatchGameWin& window = OpenFrame();
    AddBoards(window, 1);
    for (const bool focus : {false, true}) {
        SCOPED_TRACE(focus ? "Focus" : "Watching");
        if (focus)
            sessions[0]->SetExclusiveFocus(true, false);
        for (const int size : {600, 760}) {
            SCOPED_TRACE(size);
            plat::MoveWindow(frame->GetHwnd(), 0, 0, size + 240, size, 1);
            ardenix_testing::PumpAndPaint();
            for (int i = 0; i < window.GetKernelCount(); ++i) {
                const BoardWindow2D* board = window.GetBoardArea()->GetCell(i)->GetBoard();
                ASSERT_NE(board, nullptr);
                EXPECT_TRUE(board->inputEnabled) << i;
                EXPECT_TRUE(board->HasDragImages()) << i;
                EXPECT_EQ(board->marksEnabled, focus && i == 0) << i;
            }
        }
    }
}

TEST_F(MultiWatchWinTest, ASessionAskingToCloseLeavesTheFrameOfSeveralBoardsOpen) {
    MultiWatchGameWin& window = OpenFrame();
    AddBoards(window, 1);
    sessions[1]->CloseWindow();
    ardenix_testing::PumpAndPaint();
    EXPECT_TRUE(plat::IsWindow(frame->GetHwnd()));
    EXPECT_EQ(window.GetKernelCount(), 2);
}

TEST_F(MultiWatchWinTest, TheChatShowsBelowTheBoardsAndTheWatchersToggle) {
    MultiWatchGameWin& window = OpenFrame();
    EXPECT_TRUE(window.IsPaneVisible(MultiWatchGameWin::kChatPane));
    EXPECT_FALSE(window.IsPaneVisible(MultiWatchGameWin::kObserverPane));
    ToggleMultiWatchWatchersCmd watchers;
    ASSERT_TRUE(watchers.BindTo(frame));
    EXPECT_FALSE(watchers.IsChecked());
    EXPECT_TRUE(watchers.Execute());
    ardenix_testing::PumpAndPaint();
    EXPECT_TRUE(watchers.IsChecked());
    EXPECT_EQ(window.GetSession(), sessions[0].get());
}

TEST_F(MultiWatchWinTest, KibitzersAreForMembersOnly) {
    MultiWatchGameWin& window = OpenFrame();
    EXPECT_TRUE(Enabled<MultiWatchAddKibitzerCmd>());
    EXPECT_FALSE(Enabled<MultiWatchCloseKibitzerCmd>());
    lobby.guest = true;
    EXPECT_FALSE(Enabled<MultiWatchAddKibitzerCmd>());
    EXPECT_FALSE(window.AddKibitzer());
    ASSERT_NE(window.GetEnginePanes(), nullptr);
    EXPECT_EQ(window.GetEnginePanes()->GetPaneCount(), 0);
}

TEST_F(MultiWatchWinTest, ASessionTheLobbyDeletesLeavesItsBoardWithoutSession) {
    MultiWatchGameWin& window = OpenFrame();
    AddBoards(window, 1);
    MultiWatchGameKernel* second = window.GetKernel(1);
    const GameSession* gone = sessions[1].get();
    sessions[1].reset();
    EXPECT_EQ(window.KernelOfSession(gone), nullptr);
    EXPECT_EQ(second->GetSession(), nullptr);
    ASSERT_EQ(window.GetKernelCount(), 2);
    window.RemoveBoard(dynamic_cast<BoardWindow2D*>(second->GetBoard()));
    EXPECT_EQ(window.GetKernelCount(), 1);
    EXPECT_EQ(lobby.removed, std::vector<std::int32_t>{});
}

// The command numbers of a popup's items (0 for separators and drop-downs).
std::vector<int> ItemsOf(const plat::CMenu& menu) {
    std::vector<int> ids;
    for (int position = 0; position < menu.GetMenuItemCount(); ++position)
        ids.push_back(menu.GetMenuItemID(position));
    return ids;
}

// The frame's menu with each popup as the frame's hook leaves it when it opens.
std::vector<std::vector<int>> AdjustedPopups(MultiWatchFrameWnd& frame) {
    plat::CMenu menu;
    EXPECT_TRUE(menu.LoadMenu(MultiWatchFrameFactory::kMultiWatchMenu));
    std::vector<std::vector<int>> popups;
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        plat::CMenu* popup = menu.GetSubMenu(position);
        frame.AdjustPopup(popup);
        popups.push_back(ItemsOf(*popup));
    }
    return popups;
}

TEST_F(MultiWatchWinTest, TheWatchFrameKeepsOnlyTheBoardsItemsInTheGamePopup) {
    OpenFrame();
    const std::vector<std::vector<int>> popups = AdjustedPopups(*frame);
    ASSERT_GE(popups.size(), 5u);
    EXPECT_EQ(popups[3], (std::vector<int>{40367, 40438, 40368}));
    // Neither the header nor the manual clock: those are the broadcaster's.
    EXPECT_EQ(std::count(popups[1].begin(), popups[1].end(), 33035), 0);
    EXPECT_EQ(std::count(popups[2].begin(), popups[2].end(), 40417), 0);
    // View without the tool bars, Extras with the customising alone.
    EXPECT_EQ(std::count(popups[2].begin(), popups[2].end(), 40002), 0);
    EXPECT_EQ(popups[4], (std::vector<int>{40292}));
}

TEST_F(MultiWatchWinTest, TheBroadcastFrameKeepsTheTransmissionItems) {
    OpenFrame(true);
    const std::vector<std::vector<int>> popups = AdjustedPopups(*frame);
    ASSERT_GE(popups.size(), 5u);
    EXPECT_EQ(popups[3], (std::vector<int>{40367, 40438, 40368, 0, 40343, 40347, 40518}));
    // The header and the manual clock stay; the panes never show the transmitted PGN.
    EXPECT_EQ(popups[1].back(), 33035);
    EXPECT_EQ(std::count(popups[2].begin(), popups[2].end(), 40417), 1);
    EXPECT_EQ(std::count(popups[2].begin(), popups[2].end(), 40002), 0);
    EXPECT_EQ(popups[4], (std::vector<int>{40292}));
}

TEST_F(MultiWatchWinTest, TheNotationTabsFollowTheSelectedBoardAndToggle) {
    MultiWatchGameWin& window = OpenFrame();
    AddBoards(window, 1);
    ASSERT_NE(window.GetNotationTabPane(), nullptr);
    EXPECT_TRUE(window.IsPaneVisible(MultiWatchGameWin::kNotationPane));
    // The notation, the score sheet and the book as tabs, the notation selected.
    TabWindow* tabs = window.GetNotationTabPane()->GetTabWindow();
    EXPECT_EQ(tabs->GetTabCount(), 3);
    EXPECT_EQ(tabs->GetCurSel(), 0);
    ListWindow* list = window.GetNotationPanes()->GetFullListWindow();
    ASSERT_NE(list, nullptr);
    window.Activate(window.GetKernel(1));
    ardenix_testing::PumpAndPaint();
    EXPECT_EQ(window.GetNotationPanes()->GetFullPane()->GetKernel(), window.GetKernel(1));
    window.Activate(window.GetKernel(0));
    EXPECT_EQ(window.GetNotationPanes()->GetFullPane()->GetKernel(), window.GetKernel(0));
    ToggleMultiWatchNotationCmd notation;
    ASSERT_TRUE(notation.BindTo(frame));
    EXPECT_TRUE(notation.IsChecked());
    GameKernelWinLink* link = window.GetKernel(0)->GetWinLink();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsBoardPaneVisible());
    EXPECT_TRUE(notation.Execute());
    ardenix_testing::PumpAndPaint();
    EXPECT_FALSE(notation.IsChecked());
    EXPECT_FALSE(link->IsBoardPaneVisible());
}

TEST_F(MultiWatchWinTest, ThePgnPaneShowsTheSelectedBoardsGameOnceToggled) {
    MultiWatchGameWin& window = OpenFrame();
    AddBoards(window, 1);
    ASSERT_NE(window.GetPgnPane(), nullptr);
    EXPECT_FALSE(window.IsPaneVisible(MultiWatchGameWin::kPgnPane));
    ToggleMultiPublishPGNCmd pgn;
    ASSERT_TRUE(pgn.BindTo(frame));
    EXPECT_TRUE(pgn.IsEnabled());
    EXPECT_TRUE(pgn.Execute());
    ardenix_testing::PumpAndPaint();
    EXPECT_TRUE(pgn.IsChecked());
    window.Activate(window.GetKernel(0));
    EXPECT_NE(window.GetPgnPane()->GetText().find("[White \"Orlanda, Anna\"]"), std::string::npos)
        << window.GetPgnPane()->GetText();
    window.Activate(window.GetKernel(1));
    EXPECT_NE(window.GetPgnPane()->GetText().find("[Black \"Black\"]"), std::string::npos)
        << window.GetPgnPane()->GetText();
    ardenix_testing::PumpAndPaint();
    SaveScreenshot(window, "multiwatch_pgn_pane.png");
    EXPECT_TRUE(pgn.Execute());
    ardenix_testing::PumpAndPaint();
    EXPECT_FALSE(pgn.IsChecked());
}

TEST_F(MultiWatchWinTest, TheDefaultKibitzerIsForMembersAndNamesItsEngine) {
    OpenFrame();
    MultiWatchToggleDefaultKibitzerCmd kibitzer;
    ASSERT_TRUE(kibitzer.BindTo(frame));
    EXPECT_TRUE(kibitzer.IsEnabled());
    EXPECT_EQ(
        std::string(kibitzer.GetText().GetStr())
            .rfind(GetPlainMessageText(MultiWatchToggleDefaultKibitzerCmd::kMsgAddEngine).GetStr(),
                   0),
        0u)
        << kibitzer.GetText().GetStr();
    lobby.guest = true;
    EXPECT_FALSE(kibitzer.IsEnabled());
}

// The header dialog of the tests: it names the event.
bool NameTheEvent(GameHeader& header, int) {
    header.tournament.SetTitle(SString("Spring Open"));
    return true;
}

TEST_F(MultiWatchWinTest, TheBroadcastersHeaderTextsAndClockActOnTheSelectedBroadcastOnly) {
    MultiWatchGameWin& window = OpenFrame(true);
    EXPECT_TRUE(Enabled<MultiWatchEditGameHeaderCmd>());
    EXPECT_TRUE(Enabled<MultiWatchAnnoPosttextCmd>());
    EXPECT_TRUE(Enabled<MultiWatchAnnoPretextCmd>());
    EXPECT_TRUE(Enabled<MultiWatchShowManualClockCmd>());
    MultiWatchGameWin::SetHeaderAsker(&NameTheEvent);
    EXPECT_TRUE(window.EditGameHeader());
    MultiWatchGameWin::SetHeaderAsker(nullptr);
    EXPECT_NE(std::string(window.GetTitle().GetStr()).find("Spring Open"), std::string::npos)
        << window.GetTitle().GetStr();
    // The text dialog of the tests answers with a text after the move.
    int asked = 0;
    std::vector<int> kinds;
    kerneltest::ScriptServices(*window.GetKernel(0)).askAnnotationText =
        [&](const SString&, MoveAnnoBlock&, int kind, int) {
            ++asked;
            kinds.push_back(kind);
            return false;
        };
    window.InsertTextAfterMove();
    window.InsertTextBeforeMove();
    EXPECT_EQ(asked, 2);
    // Before the first move a text before the move is the game's text, kept as a text after.
    EXPECT_EQ(kinds, (std::vector<int>{MultiWatchGameWin::kTextAfterMove,
                                       MultiWatchGameWin::kTextAfterMove}));
    // The manual clock opens for the board and closes with its last board.
    MultiWatchShowManualClockCmd clock;
    ASSERT_TRUE(clock.BindTo(frame));
    EXPECT_FALSE(clock.IsChecked());
    EXPECT_TRUE(clock.Execute());
    EXPECT_TRUE(clock.IsChecked());
    ASSERT_NE(window.GetClockInput(), nullptr);
    EXPECT_TRUE(window.GetClockInput()->IsOpen());
    EXPECT_TRUE(clock.Execute());
    EXPECT_FALSE(clock.IsChecked());
    EXPECT_FALSE(window.GetClockInput()->IsOpen());
    // The clock input closed by its own close box forgets the boards; it opens again.
    EXPECT_TRUE(clock.Execute());
    ASSERT_NE(window.GetClockInput()->GetInput(), nullptr);
    window.GetClockInput()->GetInput()->Close();
    Pump();
    EXPECT_FALSE(window.GetClockInput()->IsOpen());
    EXPECT_FALSE(clock.IsChecked());
    EXPECT_TRUE(clock.Execute());
    EXPECT_TRUE(clock.IsChecked());
}

// The session's players name only a whole game that names neither player: a game naming White
// alone, or Black alone, keeps its names. A board whose session went loads a game all the same,
// without names to take.
TEST_F(MultiWatchWinTest, AGameNamingEitherPlayerKeepsItsNamesAndABoardWithoutSessionLoads) {
    MultiWatchGameWin& window = OpenFrame();
    for (const bool white : {true, false}) {
        SCOPED_TRACE(white ? "WhiteNamed" : "BlackNamed");
        ASSERT_TRUE(window.AddSession(NewSession("Maren", "Vesna")));
        MultiWatchGameKernel* added = window.GetKernel(window.GetKernelCount() - 1);
        GameWithCursor game;
        GameHeader& header = game.game->header;
        (white ? header.whitePlayer : header.blackPlayer).SetLastName(SString("Kept"));
        added->SetGameAndCursor(game);
        EXPECT_EQ(window.DescribeGame(added, true), SString("Kept"));
    }
    MultiWatchGameKernel* second = window.GetKernel(1);
    sessions[1].reset();
    ASSERT_EQ(second->GetSession(), nullptr);
    second->SetGameAndCursor(GameWithCursor());
    EXPECT_EQ(window.DescribeGame(second, true), SString(""));
}

// The broadcaster's hand-kept clock: the window opens on the board's clock times and gives them
// back in hundredths, each side its own; selecting a board the window does not hold keeps the
// board's clock shown, and a second board joins the open window.
TEST_F(MultiWatchWinTest, TheManualClockGivesTheBoardsTimesAndKeepsItsBoardOverAnotherSelection) {
    MultiWatchGameWin& window = OpenFrame(true);
    ASSERT_TRUE(window.AddSession(NewSession("Maren", "Vesna", true)));
    MultiWatchGameKernel* first = window.GetKernel(0);
    window.Activate(first);
    ASSERT_TRUE(window.ToggleManualClock());
    ASSERT_NE(window.GetClockInput(), nullptr);
    CClockInput* input = window.GetClockInput()->GetInput();
    ASSERT_NE(input, nullptr);
    // Two hours each; White's hour up, Black's minutes two down.
    input->OnSpinDelta(CClockInput::kWhiteHours, -1);
    input->OnSpinDelta(CClockInput::kBlackMinutes, 2);
    std::int32_t white = -1;
    std::int32_t black = -1;
    // White, to move, has his clock running on the real clock: on a slow machine (the address
    // checker's) it may have lost a hundredth or more by the time it is read, never gained.
    constexpr std::int32_t kRunSlack = 100;
    ASSERT_TRUE(window.GetClockInput()->GetTimes(*first, white, black));
    EXPECT_LE(white, 1080000);
    EXPECT_GT(white, 1080000 - kRunSlack);
    EXPECT_EQ(black, 708000);
    window.Activate(window.GetKernel(1));
    ASSERT_NE(window.GetClockInput()->GetInput(), nullptr);
    EXPECT_NE(window.GetClockInput()->GetInput()->Selected(), nullptr);
    EXPECT_FALSE(window.GetClockInput()->GetTimes(*window.GetKernel(1), white, black));
    // The second board joins the open window.
    EXPECT_TRUE(window.ToggleManualClock());
    EXPECT_TRUE(window.GetClockInput()->GetTimes(*window.GetKernel(1), white, black));
    EXPECT_LE(white, 720000);
    EXPECT_GT(white, 720000 - kRunSlack);
}

// When the board's moves have settled in the hand-kept clock, its times go to the board's own
// state and out to the watchers as the session's clock state, with the side to move.
TEST_F(MultiWatchWinTest, SettledMovesSendTheHandKeptTimesToTheWatchers) {
    MultiWatchGameWin& window = OpenFrame(true);
    MultiWatchGameKernel* first = window.GetKernel(0);
    window.Activate(first);
    ASSERT_TRUE(window.ToggleManualClock());
    CClockInput* input = window.GetClockInput()->GetInput();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(input->Selected(), nullptr);
    // Two hours each; Black's minutes two down.
    input->OnSpinDelta(CClockInput::kBlackMinutes, 2);
    lobby.sent.clear();
    input->Notify(input->Selected()->Game());
    std::vector<ClockStateRecord> states;
    for (SocketsMessage message : lobby.sent) {
        if (message.subType != ClockStateRecord::kSubType)
            continue;
        states.emplace_back();
        states.back().Read(message);
    }
    ASSERT_EQ(states.size(), 1u);
    // White, to move, has his clock running on the real clock: it may have lost a hundredth or
    // more by the time it is read, never gained.
    constexpr std::int32_t kRunSlack = 100;
    EXPECT_LE(states[0].whiteTime, 720000);
    EXPECT_GT(states[0].whiteTime, 720000 - kRunSlack);
    EXPECT_EQ(states[0].blackTime, 708000);
    EXPECT_EQ(states[0].flags, 0);
}

// The hand-kept clock follows the board only at the end of its main line: not in a side line,
// even at the side line's end, and not before the main line's end.
TEST_F(MultiWatchWinTest, TheManualClockTakesTheBoardOnlyAtTheMainLinesEnd) {
    MultiWatchGameWin& window = OpenFrame(true);
    MultiWatchGameKernel* kernel = window.GetKernel(0);
    window.Activate(kernel);
    GameCursor& cursor = kernel->GetCursor();
    ASSERT_EQ(cursor.AddMove(chesstest::Square("e2"), chesstest::Square("e4"), 0,
                             GameCursor::kModeOverwrite),
              0);
    ASSERT_EQ(cursor.AddMove(chesstest::Square("e7"), chesstest::Square("e5"), 0,
                             GameCursor::kModeOverwrite),
              0);
    ASSERT_TRUE(window.ToggleManualClock());
    CClockInput* input = window.GetClockInput()->GetInput();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(input->Selected(), nullptr);
    ClockInputGame* game = input->Selected()->Game();
    EXPECT_TRUE(game->CursorAtMainLineEnd()) << "the main line's end";
    cursor.Back(false);
    EXPECT_FALSE(game->CursorAtMainLineEnd()) << "before the main line's end";
    ASSERT_EQ(cursor.StartNewVariation(), 0);
    ASSERT_EQ(cursor.AddMove(chesstest::Square("c7"), chesstest::Square("c5"), 0,
                             GameCursor::kModeOverwrite),
              0);
    ASSERT_EQ(cursor.GetDepth(), 1);
    EXPECT_FALSE(game->CursorAtMainLineEnd()) << "a side line's end";
    cursor.LeaveVariation();
    cursor.GotoEnd();
    EXPECT_TRUE(game->CursorAtMainLineEnd()) << "the main line's end again";
}

TEST_F(MultiWatchWinTest, AWatchedGameLeavesTheBroadcastersCommandsDisabled) {
    MultiWatchGameWin& window = OpenFrame();
    EXPECT_FALSE(Enabled<MultiWatchEditGameHeaderCmd>());
    EXPECT_FALSE(Enabled<MultiWatchShowManualClockCmd>());
    EXPECT_FALSE(Enabled<MultiWatchAnnoPosttextCmd>());
    EXPECT_FALSE(window.EditGameHeader());
    EXPECT_FALSE(window.ToggleManualClock());
    EXPECT_FALSE(window.InsertTextBeforeMove());
}

TEST_F(MultiWatchWinTest, TheChatNamesTheActiveBoardAndTheBoardOfEachWatchersLine) {
    MultiWatchGameWin& window = OpenFrame();
    AddBoards(window, 1);
    auto* chat = dynamic_cast<MultiWatchChatWin*>(window.GetObserverPanes()->GetChatPane());
    ASSERT_NE(chat, nullptr);
    window.Activate(window.GetKernel(1));
    const ReceiversItem* watchers =
        chat->GetChooser()->GetDropList().FindKind(ReceiversItem::kObservers);
    ASSERT_NE(watchers, nullptr);
    EXPECT_EQ(
        std::string(watchers->text.GetStr()),
        std::string(
            (GetMessageText(SessionChatWin::kMsgObservers) + SString(": White-Black")).GetStr()));
    // A line of the first board's watchers arrives while the second board is active.
    ClientChatData line(SString("nice move"), 702, 41);
    line.flags = SessionChatWin::kSessionLine | RZStreamData::kKindTextB;
    line.contextId = sessions[0]->GetId();
    EXPECT_TRUE(chat->AcceptLine(line));
    chat->StyleIncoming(line);
    EXPECT_EQ(line.prefixTextB, SString("Orlanda-Grimbald"));
    ClientChatData stranger(SString("elsewhere"), 703, 41);
    stranger.flags = SessionChatWin::kSessionLine;
    stranger.contextId = 9999;
    chat->StyleIncoming(stranger);
    EXPECT_EQ(stranger.prefixTextB, SString());
}

// The chat takes a watchers' line only when it is a session line of a board's session: not a
// session line of a session no board shows, not a line of a board's session without the session
// mark, not a session line without a session (context 0) while a board's session has no id yet.
// A line of a board whose game names nobody keeps the prefix it came with.
TEST_F(MultiWatchWinTest, TheChatRefusesLinesOfNoBoardsSessionAndKeepsAPrefixNoBoardNames) {
    MultiWatchGameWin& window = OpenFrame();
    RZStartGameData unnumbered;
    unnumbered.sessionId = 0;
    unnumbered.firstPlayerId = 701;
    unnumbered.secondPlayerId = 702;
    sessions.push_back(std::make_unique<WatchSession>(&lobby, unnumbered, false));
    ASSERT_TRUE(window.AddSession(*sessions.back()));
    ardenix_testing::PumpAndPaint();
    ASSERT_EQ(window.GetKernel(1)->GetPlayersText(true), SString());
    // The board without id is active: the chat's own context takes no line.
    window.Activate(window.GetKernel(1));
    auto* chat = dynamic_cast<MultiWatchChatWin*>(window.GetObserverPanes()->GetChatPane());
    ASSERT_NE(chat, nullptr);
    struct LineCase {
        const char* name;
        std::uint32_t flags;
        std::int32_t contextId;
    };
    for (const LineCase& each :
         {LineCase{"a session no board shows", SessionChatWin::kSessionLine, 9999},
          LineCase{"a board's session without the session mark", 0, 5100},
          LineCase{"no session", SessionChatWin::kSessionLine, 0}}) {
        ClientChatData line(SString("elsewhere"), 702, 41);
        line.flags = each.flags;
        line.contextId = each.contextId;
        EXPECT_FALSE(chat->AcceptLine(line)) << each.name;
    }
    ClientChatData unnamed(SString("who plays?"), 702, 41);
    unnamed.flags = SessionChatWin::kSessionLine;
    unnamed.contextId = 0;
    unnamed.prefixTextB = SString("Walda");
    chat->StyleIncoming(unnamed);
    EXPECT_EQ(unnamed.prefixTextB, SString("Walda"));
}

// The folder of the tests' relay files (and the settings the window writes beside them), gone
// when the process ends.
std::filesystem::path RelayFolder() {
    static const ScratchFolder folder("ardenix-relay-");
    return folder.path;
}

// A PGN file of the tests with its games (White and Black of each, the last one ending the
// file) written into the test's folder.
std::string WriteRelayFile(const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& games) {
    const std::string path = (RelayFolder() / name).string();
    std::ofstream file(path);
    for (const auto& [white, black] : games)
        file << "[Event \"Spring Open\"]\n[Round \"3\"]\n[White \"" << white << "\"]\n[Black \""
             << black << "\"]\n[WhiteElo \"2410\"]\n[Result \"*\"]\n\n"
             << "1. e4 e5 2. Nf3 *\n\n";
    return path;
}

TEST_F(MultiWatchWinTest, AddedTransmissionsPutTheFilesLastGamesOnBoardsOfTheirOwn) {
    MultiWatchGameWin& window = OpenFrame(true);
    EXPECT_TRUE(Enabled<MultiWatchAddTransmissionsCmd>());
    const std::string first = WriteRelayFile(
        "relay-one.pgn", {{"Ansgar, Tilo", "Berto, Karl"}, {"Maren, Ute", "Vesna, Ida"}});
    const std::string second = WriteRelayFile("relay-two.pgn", {{"Orsolya, Eva", "Pim, Jan"}});
    const std::string empty = (RelayFolder() / "relay-none.pgn").string();
    std::ofstream(empty).close();
    const std::string missing = (RelayFolder() / "relay-missing.pgn").string();
    MultiWatchGameWin::SetFilesChooser([&] {
        return std::vector<SString>{SString(first.c_str()), SString(empty.c_str()),
                                    SString(missing.c_str()), SString(second.c_str())};
    });
    MultiWatchAddTransmissionsCmd add;
    ASSERT_TRUE(add.BindTo(frame));
    const bool added = add.Execute();
    MultiWatchGameWin::SetFilesChooser(nullptr);
    EXPECT_TRUE(added);
    // The first board's session has an id, so each file's last game gets a new board; the
    // file without a game and the file that does not open are skipped.
    ASSERT_EQ(window.GetKernelCount(), 3);
    EXPECT_EQ(window.DescribeGame(window.GetKernel(1), true), SString("Maren-Vesna"));
    EXPECT_EQ(window.DescribeGame(window.GetKernel(2), true), SString("Orsolya-Pim"));
    WatchSession* own = window.SessionOfKernel(window.GetKernel(1));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->IsChairman());
    EXPECT_EQ(own->GetBroadcastRecord().broadcastText, SString("Spring Open"));
    EXPECT_EQ(own->GetBroadcastRecord().broadcastValueA, 2410);
    EXPECT_EQ(own->GetBroadcastRecord().broadcastValueC, 3);
    EXPECT_EQ(window.DisplayFlagsOf(window.GetKernel(1)), MultiWatchGameWin::kOwnBoardFlags);
    EXPECT_EQ(window.GetKernel(2)->GetGame().body.mainLine.CountNodes(0), 3);
}

// The selected board takes the keys of a typed move: "e" and "2" stand as the move's text; a
// key that nobody takes is answered untaken.
TEST_F(MultiWatchWinTest, TheSelectedBoardTakesTheKeysOfATypedMove) {
    MultiWatchGameWin& window = OpenFrame();
    AddBoards(window, 1);
    MultiWatchGameKernel* kernel = window.GetKernel(1);
    window.Activate(kernel);
    ASSERT_EQ(window.GetSelectedKernel(), kernel);
    EXPECT_TRUE(window.KeyInput(KeyEvent('e', KeyCode(KernelKey::kLetterA + 4, 0), 1)));
    EXPECT_TRUE(window.KeyInput(KeyEvent('2', KeyCode(KernelKey::kDigit1 + 1, 0), 1)));
    EXPECT_STREQ(kernel->GetKeyboardEntry().GetText(), "e2");
    EXPECT_STREQ(window.GetKernel(0)->GetKeyboardEntry().GetText(), "");
    // A key that no board, notation or engine takes stays untaken.
    EXPECT_FALSE(window.KeyInput(KeyEvent('z', KeyCode(KernelKey::kLetterA + 25, 0), 1)));
}

// A watched board stops following its player at the first toggle and follows again at the
// second; the board's menu offers the other step each time.
TEST_F(MultiWatchWinTest, FollowingTogglesAndTheBoardMenuOffersTheOtherStep) {
    MultiWatchGameWin& window = OpenFrame();
    MultiWatchGameKernel* kernel = window.GetKernel(0);
    WatchSession* session = window.SessionOfKernel(kernel);
    ASSERT_NE(session, nullptr);
    auto* board = dynamic_cast<BoardWindow2D*>(kernel->GetBoard());
    ASSERT_NE(board, nullptr);
    const auto offered = [&] {
        return window.BuildBoardMenu(board)->GetMenuString(0, plat::MF_BYPOSITION);
    };
    const std::string unplug = GetMessageText(MultiWatchGameWin::kMsgUnplug).GetStr();
    const std::string replug = GetMessageText(MultiWatchGameWin::kMsgReplug).GetStr();
    EXPECT_TRUE(session->IsFollowing());
    EXPECT_EQ(offered(), unplug);
    window.ToggleFollowing(kernel);
    EXPECT_FALSE(session->IsFollowing());
    EXPECT_EQ(offered(), replug);
    window.ToggleFollowing(kernel);
    EXPECT_TRUE(session->IsFollowing());
    EXPECT_EQ(offered(), unplug);
}

TEST_F(MultiWatchWinTest, AFirstOwnBroadcastWithoutIdTakesTheFirstFile) {
    // An own broadcast the user has just started has no id yet: the first file is its game.
    std::unique_ptr<WatchSession> own = WatchSession::CreateOwnBroadcast(&lobby);
    frame = static_cast<MultiWatchFrameWnd*>(MultiBroadcastFrameFactory(*own).CreateFrame());
    ASSERT_NE(frame, nullptr);
    frame->ShowFrame();
    ardenix_testing::PumpAndPaint();
    auto* window = dynamic_cast<MultiWatchGameWin*>(frame->GetManyBoardsWin());
    ASSERT_NE(window, nullptr);
    const std::string file = WriteRelayFile("relay-first.pgn", {{"Ansgar, Tilo", "Berto, Karl"}});
    EXPECT_TRUE(window->AddTransmissionsFromFiles({SString(file.c_str())}));
    EXPECT_EQ(window->GetKernelCount(), 1);
    EXPECT_EQ(window->DescribeGame(window->GetKernel(0), true), SString("Ansgar-Berto"));
    // While the server has not numbered it, a later choice does not take that board again.
    EXPECT_TRUE(window->AddTransmissionsFromFiles({SString(file.c_str())}));
    EXPECT_EQ(window->GetKernelCount(), 2);
    EXPECT_EQ(window->DescribeGame(window->GetKernel(0), true), SString("Ansgar-Berto"));
    plat::DestroyWindow(frame->GetHwnd());
    frame = nullptr;
    Pump();
}

// The broadcaster relays games of the lobby's list onto boards of his own broadcast, each named
// from its list entry; a game the list does not hold relays nothing.
TEST_F(MultiWatchWinTest, RelayedGamesOfTheLobbysListGetBoardsNamedFromTheirEntries) {
    LobbyManager manager{LogonIdentity("tester"), nullptr};
    LobbySessionHost lobbyHost(manager);
    std::unique_ptr<WatchSession> own = WatchSession::CreateOwnBroadcast(&lobbyHost);
    frame = static_cast<MultiWatchFrameWnd*>(MultiBroadcastFrameFactory(*own).CreateFrame());
    ASSERT_NE(frame, nullptr);
    frame->ShowFrame();
    ardenix_testing::PumpAndPaint();
    auto* window = dynamic_cast<MultiWatchGameWin*>(frame->GetManyBoardsWin());
    ASSERT_NE(window, nullptr);
    ClientGameItem game(8801);
    game.name = SString("Ansgar");
    game.secondName = SString("Berto");
    manager.GetGameList()->items.push_back(game);
    EXPECT_FALSE(window->AddTransmissionsFromGames({8999}));
    EXPECT_TRUE(window->AddTransmissionsFromGames({8801}));
    WatchSession* relaying = window->SessionOfKernel(window->GetKernel(0));
    ASSERT_NE(relaying, nullptr);
    EXPECT_EQ(relaying->relayedGame, 8801);
    EXPECT_STREQ(relaying->GetBroadcastRecord().firstPlayerName, "Ansgar");
    EXPECT_STREQ(relaying->GetBroadcastRecord().secondPlayerName, "Berto");
    plat::DestroyWindow(frame->GetHwnd());
    frame = nullptr;
    Pump();
}

TEST_F(MultiWatchWinTest, FiveAndTwelveBoards) {
    MultiWatchGameWin& window = OpenFrame();
    AddBoards(window, 4);
    window.Activate(window.GetKernel(2));
    // The frame is drawn only for the selected cell: without the selection there is nothing to
    // wait for.
    ASSERT_TRUE(window.GetBoardArea()->GetCell(2)->IsSelected());
    // The selected board's frame is drawn on a short timer: the picture waits for it.
    ASSERT_TRUE(ardenix_testing::PaintUntil([&] {
        return window.GetBoardArea()->GetCell(2)->IsFrameDrawn();
    })) << "the selected board's frame";
    SaveScreenshot(window, "multiwatch_five_boards.png");
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(window.GetBoardArea()->GetCell(i)->IsVisible()) << i;
    if (window.GetMaxBoards() >= 12) {
        AddBoards(window, 7);
        ardenix_testing::PumpAndPaint();
        EXPECT_EQ(window.GetBoardArea()->GetBoardCount(), 12);
        SaveScreenshot(window, "multiwatch_twelve_boards.png");
    }
}

} // namespace
