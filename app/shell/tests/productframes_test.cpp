// The product's frame manager in a running program: where a shown game goes, the lobby that
// must agree first, the saved game a database game replaces, and the play windows of kernels.
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzannotator.h"
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/collections/gamecopyoptions.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/copyrangequestion.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/online/events/servertournament.h"
#include "app/online/events/simul.h"
#include "app/online/models/tests/recordingsessionhost.h"
#include "app/online/models/watchsession.h"
#include "app/onlinewin/lobbywin/lobbymanagerlobbywinlink.h"
#include "app/onlinewin/lobbywin/quarnlobbywin.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/chessapp.h"
#include "app/shell/commandmanager.h"
#include "app/shell/frames/chessframedialogs.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/laterframefactories.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frames/lobbyframes.h"
#include "app/shell/frames/playserverframewnd.h"
#include "app/shell/frames/sessionframes.h"
#include "app/shell/frames/tableframewnd.h"
#include "app/shell/frames/tacticframewnd.h"
#include "app/shell/frames/watchgameframewnd.h"
#include "app/shell/programenvironment.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/rzframewndcommandmgr.h"
#include "app/shell/shellversion.h"
#include "app/shell/tests/askinggamewindows.h"
#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "framework/window/menubar.h"
#include "platform/controls/menu.h"
#include "platform/system/uiservice.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using shelltest::ProgramFolders;
using shelltest::ScopedEnvironment;
using shelltest::ScriptedApp;

// A lobby whose answer to the closing question the test sets. A lobby that closes deletes
// itself, so it reports on going whether it was marked to close without asking.
class RefusingLobby : public LobbyFrameWnd {
public:
    explicit RefusingLobby(bool& closedWithoutQuestion)
        : LobbyFrameWnd(std::make_unique<QuarnLobbyFactory>(SString())),
          closedWithoutQuestion(closedWithoutQuestion) {}
    ~RefusingLobby() override { closedWithoutQuestion = ClosesWithoutQuestion(); }
    bool CanClose() override { return agrees; }
    bool agrees = false;
    bool& closedWithoutQuestion;
};

// Makes refusing lobbies that report to the flag.
class RefusingLobbyFactory : public QuarnLobbyFactory {
public:
    explicit RefusingLobbyFactory(bool& closedWithoutQuestion)
        : QuarnLobbyFactory(SString()), closedWithoutQuestion(closedWithoutQuestion) {}
    RZFrameWnd* CreateFrameWindow() override { return new RefusingLobby(closedWithoutQuestion); }
    bool& closedWithoutQuestion;
};

class ProductFramesRun : public ::testing::Test {
protected:
    ProductFramesRun()
        : config_("XDG_CONFIG_HOME", (folders.root / "config").c_str()),
          data_("XDG_DATA_HOME", (folders.root / "data").c_str()),
          runtime_("XDG_RUNTIME_DIR", (folders.root / "run").c_str()),
          bus_("DBUS_SESSION_BUS_ADDRESS", nullptr) {
        SetClosingRequested(false);
        previous_ = plat::SetUiService(&ui);
    }
    ~ProductFramesRun() override { plat::SetUiService(previous_); }

    void Run(std::function<void(ScriptedApp&, QuarnWinMgr&)> script) {
        ScriptedApp app([&](ScriptedApp& self) {
            auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr());
            ASSERT_NE(frames, nullptr);
            script(self, *frames);
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        });
        char name[] = "Ardenix11";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(app.Main(1, argv), 0);
    }

    static RZGame GameNumbered(int number) {
        RZGame game;
        game.header.gameNumber = number;
        return game;
    }

    ProgramFolders folders;
    plat::RecordingUiService ui;

private:
    ScopedEnvironment config_;
    ScopedEnvironment data_;
    ScopedEnvironment runtime_;
    ScopedEnvironment bus_;
    plat::UiService* previous_ = nullptr;
};

// The game goes to the frame whose window asked for the list, even when another game frame
// was activated later; without that window, to the last game frame.
// The layout dialogs propose the last layout's name in the layout folder: with the "rzlay"
// extension in any case when saving (else "Noname.rzlay"), with that extension put on when
// loading; the folder alone when there was no layout to load.
TEST(GameFrameLayoutFile, TheProposedNameFollowsTheLastLayout) {
    struct Case {
        const char* last;
        bool save;
        const char* proposed;
    };
    const DirEntry folder(SString("/home/anna/Layouts/"));
    for (const Case& c : {Case{"/old/Club.rzlay", true, "/home/anna/Layouts/Club.rzlay"},
                          Case{"/old/Club.RZLAY", true, "/home/anna/Layouts/Club.rzlay"},
                          Case{"/old/Club.txt", true, "/home/anna/Layouts/Noname.rzlay"},
                          Case{"", true, "/home/anna/Layouts/Noname.rzlay"},
                          Case{"/old/Club.txt", false, "/home/anna/Layouts/Club.rzlay"},
                          Case{"/old/Club.rzlay", false, "/home/anna/Layouts/Club.rzlay"},
                          Case{"", false, "/home/anna/Layouts/"}})
        EXPECT_EQ(
            std::string(CGameFrameWnd::ProposeLayoutPath(folder, SString(c.last), c.save).GetStr()),
            c.proposed)
            << c.last << (c.save ? " saving" : " loading");
}

TEST_F(ProductFramesRun, TheListRequestingFrameWins) {
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        CGameFrameWnd* first = frames.NewPlayFrame();
        CGameFrameWnd* second = frames.NewPlayFrame();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        frames.ActivateFrame(second);
        // Counted from the last listed: second, then first, then none.
        const CGameFrameWnd* last = frames.GetLastGameFrame();
        const CGameFrameWnd* before = last == second ? first : second;
        EXPECT_EQ(frames.GetNthLastGameFrame(1), last);
        EXPECT_EQ(frames.GetNthLastGameFrame(2), before);
        EXPECT_EQ(frames.GetNthLastGameFrame(3), nullptr);
        EXPECT_EQ(frames.FindLastClassicalGameFrame(), last) << "both hold classical games";
        // A frame of another kind listed after them is passed over.
        TableFrameWnd* table = frames.NewTableFrame();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(frames.GetFrames().back(), table);
        EXPECT_EQ(frames.FindLastClassicalGameFrame(), last);
        EXPECT_EQ(frames.GetNthLastGameFrame(1), last);
        plat::DestroyWindow(table->GetHwnd());
        frames.SetListRequestWindow(first->GetGameWin());
        EXPECT_EQ(frames.GetListRequestingGameFrame(), first);
        EXPECT_EQ(frames.ShowGame(GameNumbered(0)), first);
        frames.SetListRequestWindow(nullptr);
        EXPECT_EQ(frames.ShowGame(GameNumbered(0)), frames.GetLastGameFrame());
        EXPECT_EQ(frames.CountGameFrames(), 2);
        // Play windows: the frame's own for its kernel, the invisible one for any other.
        EXPECT_EQ(frames.FindPlayFrameOfKernel(first->GetKernel()), first);
        EXPECT_EQ(frames.GetPlayGameWin(first->GetKernel()), first->GetGameWin());
        EXPECT_EQ(frames.GetGameWinOfKernel(first->GetKernel()), first->GetGameWin());
        EXPECT_EQ(frames.CountPlayFrames(), 2);
        GameWin* none = frames.GetPlayGameWin(nullptr);
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->GetFrame(), nullptr);
        none->SetFrameTitle(SString("Nowhere")); // a window without a frame has no caption
        // A game window that goes stops being the list-requesting one; another one's going
        // leaves it so.
        frames.SetListRequestWindow(first->GetGameWin());
        plat::DestroyWindow(second->GetHwnd());
        EXPECT_EQ(frames.GetListRequestWindow(), first->GetGameWin());
        plat::DestroyWindow(first->GetHwnd());
        EXPECT_EQ(frames.GetListRequestWindow(), nullptr);
    });
}

// With no game frame, a lobby that refuses to close keeps the game from showing; one that
// agrees is closed without its question. A database game deletes the saved game, a game
// without a number leaves it.
// A game frame's caption: the players' last names, the tournament with its year and the
// opening code after a black player, the annotator on screens wider than 850 pixels, and the
// result; without players the game's database, else the edition's name; a variant's name in
// front.
TEST_F(ProductFramesRun, AGameFramesCaptionNamesThePlayersTheTournamentAndTheResult) {
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        CGameFrameWnd* frame = frames.NewGameFrame();
        ASSERT_NE(frame, nullptr);
        struct Case {
            const char* white;
            const char* black;
            const char* tournament;
            std::uint32_t eco;
            const char* annotator;
            int screenWidth;
            int result;
            const char* caption;
        };
        for (const Case& c : {
                 Case{"Amber, Ada", "Birch, Bo", "Club Cup", 0, "", 1920, 2,
                      "Amber - Birch, Club Cup 2026, 1-0"},
                 Case{"Amber, Ada", "Birch, Bo", "", 0, "", 1920, 1, "Amber - Birch, 1/2-1/2"},
                 Case{"Amber, Ada", "", "Club Cup", 0, "", 1920, 0, "Amber, 0-1"},
                 Case{"Amber, Ada", "Birch, Bo", "", 24448, "Cole", 851, 3,
                      "Amber - Birch  B90  (Cole)"},
                 Case{"Amber, Ada", "Birch, Bo", "", 24448, "Cole", 850, 3, "Amber - Birch  B90"},
                 Case{"", "", "", 0, "", 1920, 3, "Ardenix"},
             }) {
            SCOPED_TRACE(c.caption);
            const plat::RECT screen{0, 0, c.screenWidth, 900};
            plat::SetScreenOverride(&screen, &screen);
            RZGame game = rzgtest::MakeGame(1, 4);
            game.header.whitePlayer = RZPlayer(SString(c.white));
            game.header.blackPlayer = RZPlayer(SString(c.black));
            game.header.tournament =
                *c.tournament ? RZTournament(SString(c.tournament), 2026) : RZTournament();
            game.header.SetEco(c.eco);
            game.header.annotator = RZAnnotator(SString(c.annotator));
            game.header.SetResult(c.result);
            frame->SetGame(game);
            frame->GetGameWin()->UpdateTitle();
            plat::SetScreenOverride(nullptr, nullptr);
            EXPECT_EQ(plat::GetWindowText(frame->GetHwnd()), c.caption)
                << game.header.GetEcoText().GetStr();
        }
        // Without players a game of a database names the database.
        RZGame game = rzgtest::MakeGame(1, 4);
        game.header.whitePlayer = RZPlayer();
        game.header.blackPlayer = RZPlayer();
        game.header.SetResult(3);
        frame->SetGame(game);
        frame->SetSource(SString("/tmp/Club games.rzh"), 2);
        frame->GetGameWin()->UpdateTitle();
        EXPECT_EQ(plat::GetWindowText(frame->GetHwnd()), "Game of Club games.rzh");
        // A game of a variant is captioned with the variant's name in front.
        frame->GetKernel()->GetCursor().SetVariant(Variant::kGiveaway);
        frame->GetGameWin()->UpdateTitle();
        EXPECT_EQ(plat::GetWindowText(frame->GetHwnd()), "Giveaway Chess: Game of Club games.rzh");
    });
}

TEST_F(ProductFramesRun, TheLobbyAndTheSavedGame) {
    bool closedWithoutQuestion = false; // outlives the program run and so any lobby
    Run([&](ScriptedApp& self, QuarnWinMgr& frames) {
        auto* lobby =
            static_cast<RefusingLobby*>(RefusingLobbyFactory(closedWithoutQuestion).CreateFrame());
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(frames.ShowGame(GameNumbered(3)), nullptr);
        EXPECT_EQ(frames.CountGameFrames(), 0);

        DirEntry saved = self.GetUserDataFolder();
        saved += DirEntry(SString(QuarnWinMgr::kAutoSavedGame));
        // The platform reads the folder separators of the program's paths as slashes.
        std::string savedPath = saved.GetFull().GetStr();
        std::replace(savedPath.begin(), savedPath.end(), '\\', '/');
        std::filesystem::create_directories(std::filesystem::path(savedPath).parent_path());
        std::ofstream(savedPath) << "game";
        lobby->agrees = true;
        EXPECT_NE(frames.ShowGame(GameNumbered(0)), nullptr);
        // The lobby is gone (so `lobby` is no longer used); it went marked.
        EXPECT_EQ(frames.FindFrameOfClass<LobbyFrameWnd>(), nullptr);
        EXPECT_TRUE(closedWithoutQuestion);
        EXPECT_TRUE(std::filesystem::exists(savedPath));
        // A second game goes to the open frame and deletes nothing.
        EXPECT_NE(frames.ShowGame(GameNumbered(4)), nullptr);
        EXPECT_TRUE(std::filesystem::exists(savedPath));
        for (CGameFrameWnd* frame = frames.GetLastGameFrame(); frame;
             frame = frames.GetLastGameFrame())
            plat::DestroyWindow(frame->GetHwnd());
        EXPECT_EQ(frames.CountGameFrames(), 0);
        EXPECT_EQ(frames.FindFrameOfClass<LobbyFrameWnd>(), nullptr);
        EXPECT_NE(frames.ShowGame(GameNumbered(4)), nullptr);
        EXPECT_FALSE(std::filesystem::exists(savedPath));
    });
}

// The lobby's server game lists open only while no game frame is open.
TEST_F(ProductFramesRun, TheLobbySeesWhetherAGameFrameIsOpen) {
    bool closedWithoutQuestion = false;
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        auto* lobby =
            static_cast<RefusingLobby*>(RefusingLobbyFactory(closedWithoutQuestion).CreateFrame());
        ASSERT_NE(lobby, nullptr);
        auto* window = dynamic_cast<QuarnLobbyWin*>(lobby->GetLobbyWin());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(frames.FindGameFrame(), nullptr);
        EXPECT_TRUE(window->NoGameFrameOpen());
        CGameFrameWnd* game = frames.NewPlayFrame();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(frames.FindGameFrame(), game);
        EXPECT_FALSE(window->NoGameFrameOpen());
        plat::DestroyWindow(game->GetHwnd());
        EXPECT_TRUE(window->NoGameFrameOpen());
        lobby->agrees = true;
        plat::DestroyWindow(lobby->GetHwnd());
    });
}

// The chess settings carry the edition's engine once the program runs; no memory warning on a
// computer with enough memory.
TEST_F(ProductFramesRun, TheChessSettingsTakeTheEditionsEngine) {
    Run([&](ScriptedApp& self, QuarnWinMgr&) {
        const auto* edition = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
        ASSERT_NE(edition, nullptr);
        ASSERT_NE(self.GetChessParams(), nullptr);
        EXPECT_EQ(self.GetChessParams()->defaultEngine, edition->GetDefaultEngineName());
        EXPECT_EQ(self.GetChessParams()->editionEngine, edition->GetEngineFile());
    });
    const std::string warning = GetMessageText(50192).GetStr();
    for (const auto& box : ui.boxes)
        EXPECT_NE(box.text, warning);
}

// The session frames open for their session; once the frame list is full they answer none.
TEST_F(ProductFramesRun, SessionFramesOpenUntilTheListIsFull) {
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        GameSession session(SString("Blitz 5"));
        WatchGameFrameWnd* watch = frames.OpenWatchGameFrame(&session);
        PlayServerFrameWnd* play = frames.OpenPlayServerFrame(&session);
        TacticFrameWnd* tactic = frames.OpenTacticFrame(&session);
        ASSERT_NE(watch, nullptr);
        ASSERT_NE(play, nullptr);
        ASSERT_NE(tactic, nullptr);
        EXPECT_EQ(watch->GetSession(), &session);
        EXPECT_EQ(frames.FindActiveWatchFrame(), watch);
        // The list fills with frames that have no window.
        std::vector<std::unique_ptr<LaterFrameWnd>> fillers;
        while (frames.CanAddFrame()) {
            fillers.push_back(std::make_unique<LaterFrameWnd>(SString("Filler")));
            frames.AddFrame(fillers.back().get());
        }
        EXPECT_EQ(frames.OpenWatchGameFrame(&session), nullptr);
        EXPECT_EQ(frames.OpenPlayServerFrame(&session), nullptr);
        EXPECT_EQ(frames.OpenTacticFrame(&session), nullptr);
        EXPECT_EQ(frames.OpenMultiBroadcastFrame(session), nullptr);
        Simul simul(nullptr, SString("Ann"));
        EXPECT_EQ(frames.OpenSimulFrame(simul), nullptr);
        EXPECT_EQ(frames.OpenMultiWatchFrame(session), nullptr);
        EXPECT_EQ(frames.NewTableFrame(), nullptr);
        for (const auto& filler : fillers)
            frames.RemoveFrame(filler.get());
    });
}

// A many-boards window that takes a few sessions, as the multi-watch library's does.
class FewBoardsWindow : public Window, public ManyBoardsWindow {
public:
    static constexpr int kBoards = 4;
    FewBoardsWindow(Window* parent, GameSession& first) : Window(parent, 0, WinKindChild) {
        sessions.push_back(&first);
    }
    bool CanAddBoard() const override { return int(sessions.size()) < kBoards; }
    bool AddSession(GameSession& session) override {
        if (!CanAddBoard())
            return false;
        sessions.push_back(&session);
        return true;
    }
    Window* GetBoardsWindow() const override { return const_cast<FewBoardsWindow*>(this); }
    bool GetScreenCorners(Point&, Point&) const override { return false; }
    std::vector<GameSession*> sessions;
};

std::unique_ptr<Window> MakeFewBoardsWindow(Window* parent, GameSession& session) {
    return std::make_unique<FewBoardsWindow>(parent, session);
}

// Sets the content maker of the many-boards frames for a test's life.
class FewBoardsContent {
public:
    FewBoardsContent() { MultiWatchFrameWnd::SetContentMaker(&MakeFewBoardsWindow); }
    ~FewBoardsContent() { MultiWatchFrameWnd::SetContentMaker(nullptr); }
    FewBoardsContent(const FewBoardsContent&) = delete;
    FewBoardsContent& operator=(const FewBoardsContent&) = delete;
};

// Watched games gather in the last many-boards frame until it is full; a broadcast's frame
// is never the one they go to. A simul's frame opens maximised.
TEST_F(ProductFramesRun, WatchedGamesFillOneManyBoardsFrame) {
    const FewBoardsContent content;
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        GameSession round(SString("Round 3"));
        MultiBroadcastFrameWnd* broadcast = frames.OpenMultiBroadcastFrame(round);
        ASSERT_NE(broadcast, nullptr);
        EXPECT_EQ(frames.FindMultiWatchFrame(), nullptr);
        std::vector<std::unique_ptr<GameSession>> games;
        for (int board = 1; board <= FewBoardsWindow::kBoards + 1; ++board)
            games.push_back(std::make_unique<GameSession>(SString("g")));
        MultiWatchFrameWnd* watch = frames.OpenMultiWatchFrame(*games[0]);
        ASSERT_NE(watch, nullptr);
        EXPECT_NE(watch, broadcast);
        for (int board = 2; board <= FewBoardsWindow::kBoards; ++board)
            EXPECT_EQ(frames.OpenMultiWatchFrame(*games[board - 1]), watch) << board;
        auto* boards = dynamic_cast<FewBoardsWindow*>(watch->GetManyBoardsWin());
        ASSERT_NE(boards, nullptr);
        EXPECT_EQ(boards->sessions.size(), std::size_t(FewBoardsWindow::kBoards));
        EXPECT_EQ(frames.OpenMultiWatchFrame(*games.back()), nullptr);
        EXPECT_EQ(frames.GetActiveFrame(), watch);
        EXPECT_EQ(frames.FindMultiWatchFrame(), watch);
        Simul simul(nullptr, SString("Ann"));
        MultiGameFrameWnd* game = frames.OpenSimulFrame(simul);
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(plat::IsZoomed(game->GetHwnd()));
        EXPECT_EQ(&game->GetSimul(), &simul);
        // Every broadcast has a frame of its own.
        GameSession final(SString("Final"));
        MultiBroadcastFrameWnd* second = frames.OpenMultiBroadcastFrame(final);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, broadcast);
    });
}

// The lobby opens the boards of a simul the user hosts through its window link: the simul
// frame, maximised, on that simul. A tournament has no frame of boards; no event opens nothing.
TEST_F(ProductFramesRun, TheLobbysEventBoardsOpenTheSimulFrameMaximised) {
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        InstallLobbyPaneMakers();
        Simul simul(nullptr, SString("Ann"));
        LobbyManagerLobbyWinLink link(nullptr);
        EXPECT_FALSE(link.OpenEventBoards(EventBoardList{"Evening", {"Boris"}, &simul}))
            << "a link without its lobby window opens nothing";
        LobbyWin lobby(nullptr);
        LobbyManagerLobbyWinLink bound(&lobby);
        ServerTournament tournament(SString("Ann"), nullptr);
        EXPECT_FALSE(bound.OpenEventBoards(EventBoardList{"Spring", {"Boris"}, &tournament}));
        EXPECT_FALSE(bound.OpenEventBoards(EventBoardList{"None", {"Boris"}, nullptr}));
        EXPECT_EQ(frames.FindFrameOfClass<MultiGameFrameWnd>(), nullptr);
        ASSERT_TRUE(bound.OpenEventBoards(EventBoardList{"Evening", {"Boris"}, &simul}));
        auto* frame = dynamic_cast<MultiGameFrameWnd*>(frames.GetActiveFrame());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(&frame->GetSimul(), &simul);
        EXPECT_TRUE(plat::IsZoomed(frame->GetHwnd()));
    });
}

// The simul frame: its menu, icon and titles, the extras popup pruned the first time only, no
// options of its own, the work area as its rectangle.
TEST_F(ProductFramesRun, TheSimulFramePrunesItsExtrasOnce) {
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        Simul simul(nullptr, SString("Ann"));
        MultiGameFrameFactory factory(simul);
        EXPECT_EQ(factory.GetMenuResourceId(), 280u);
        EXPECT_EQ(factory.GetIconResourceId(), 5122u);
        EXPECT_EQ(factory.GetFrameName(), SString("Simul"));
        EXPECT_EQ(factory.GetPopupTitle(MultiGameFrameFactory::kPanesFirstItem),
                  GetUiMessageText(MultiGameFrameFactory::kMsgPanesTitle));
        EXPECT_EQ(factory.GetPopupTitle(12345), SString()) << "another popup has no title";
        std::array<SString, RZFrameWnd::kMaxMenuBarTitles> titles;
        factory.FillMenuBarTitles(titles);
        EXPECT_EQ(titles[5], GetUiMessageText(671));

        MultiGameFrameWnd* frame = frames.OpenSimulFrame(simul);
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->ShowOptions());
        EXPECT_FALSE(frame->HasComboBar());
        bool maximize = true;
        EXPECT_GT(frame->GetFrameRect(maximize).GetWidth(), 0);
        const char* extras = "MENUITEM \"Reconnect\", 40257\n"
                             "MENUITEM \"Test\", 40273\n"
                             "MENUITEM \"&Options...\", 40011\n"
                             "MENUITEM \"Close waiting list\", 40376\n";
        const char* game = "MENUITEM \"Maximize\", 40367\n"
                           "MENUITEM \"Test\", 40273\n";
        plat::CMenu other;
        ASSERT_TRUE(other.LoadFromText(game));
        frame->AdjustPopup(&other);
        EXPECT_EQ(other.GetMenuItemCount(), 2); // other popups keep their items
        plat::CMenu first;
        ASSERT_TRUE(first.LoadFromText(extras));
        frame->AdjustPopup(&first);
        EXPECT_TRUE(first.GetMenuString(40273, 0).empty());
        EXPECT_TRUE(first.GetMenuString(40011, 0).empty());
        EXPECT_FALSE(first.GetMenuString(40376, 0).empty());
        plat::CMenu again;
        ASSERT_TRUE(again.LoadFromText(extras));
        frame->AdjustPopup(&again);
        EXPECT_EQ(again.GetMenuItemCount(), 4);
        plat::DestroyWindow(frame->GetHwnd());
    });
}

// The lobby's watched games that prefer many boards fill the many-boards frame; once it is
// full the next one gets a watch frame of its own.
TEST_F(ProductFramesRun, AFullManyBoardsFrameSendsTheNextGameToAWatchFrame) {
    const FewBoardsContent content;
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        std::vector<std::unique_ptr<WatchSession>> games;
        for (int board = 1; board <= FewBoardsWindow::kBoards + 1; ++board) {
            RZStartGameData start;
            start.sessionId = 3200 + board;
            games.push_back(std::make_unique<WatchSession>(start, true));
            OpenLobbySessionWindow(*games.back());
        }
        MultiWatchFrameWnd* boards = frames.FindMultiWatchFrame();
        ASSERT_NE(boards, nullptr);
        EXPECT_FALSE(boards->CanAddBoard());
        WatchGameFrameWnd* single = frames.FindActiveWatchFrame();
        ASSERT_NE(single, nullptr);
        EXPECT_EQ(single->GetSession(), games.back().get());
    });
}

// The many-boards frame takes the publishing item from every popup and, the first time each
// opens, the toolbars and manual clock from its View popup, the test and options items from
// its Tools popup, the transmissions from its Game popup and the header from its Edit popup,
// with the separators left double, first or last; a broadcast's frame keeps the clock, the
// transmissions and the header.
TEST_F(ProductFramesRun, TheManyBoardsFramesPruneTheirPopupsOnce) {
    const FewBoardsContent content;
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        GameSession game(SString("g"));
        MultiWatchFrameWnd* watch = frames.OpenMultiWatchFrame(game);
        ASSERT_NE(watch, nullptr);
        GameSession round(SString("Round 3"));
        MultiBroadcastFrameWnd* broadcast = frames.OpenMultiBroadcastFrame(round);
        ASSERT_NE(broadcast, nullptr);
        const auto item = [](const char* name, int id) {
            return std::string("MENUITEM \"") + name + "\", " + std::to_string(id) + "\n";
        };
        const std::string separator = "MENUITEM SEPARATOR\n";
        const std::string view = item("Flip", 32931) + item("Toolbars", 40002) + separator +
                                 separator + item("Manual clock", 40417) + item("Other", 101);
        const std::string tools = item("Test", 40273) + item("Options", 40011) + separator +
                                  item("Engine", 102) + separator;
        const std::string gamePopup = item("Maximize", 40367) + item("Refresh", 40343) +
                                      item("Transmit", 40347) + item("Add", 40518) +
                                      item("Board", 103) + separator;
        const std::string edit = item("Copy", 104) + separator + item("Header", 33035);
        struct Case {
            const char* name;
            MultiWatchFrameWnd* frame;
            std::string items;
            std::vector<int> kept;
        };
        const Case cases[] = {
            {"any", watch, item("Save", 100) + item("Publish", 40535), {100}},
            {"view", watch, view, {32931, 0, 101}},
            {"tools", watch, tools, {102}},
            {"game", watch, gamePopup, {40367, 103}},
            {"edit", watch, edit, {104}},
            {"view again", watch, view, {32931, 40002, 0, 0, 40417, 101}},
            {"broadcast view", broadcast, view, {32931, 0, 0, 40417, 101}},
            {"broadcast game", broadcast, gamePopup, {40367, 40343, 40347, 40518, 103, 0}},
            {"broadcast edit", broadcast, edit, {104, 0, 33035}},
        };
        for (const Case& c : cases) {
            plat::CMenu menu;
            ASSERT_TRUE(menu.LoadFromText(c.items)) << c.name;
            c.frame->AdjustPopup(&menu);
            std::vector<int> ids;
            for (int position = 0; position < menu.GetMenuItemCount(); ++position)
                ids.push_back(menu.GetMenuItemID(position));
            EXPECT_EQ(ids, c.kept) << c.name;
        }

        // The popups of the panes and of the copies take their titles by their first items;
        // another popup has none. The frame has no options of its own to show.
        MultiWatchFrameFactory factory(game);
        struct Title {
            unsigned firstItem;
            SString title;
        };
        for (const Title& t :
             {Title{32888, GetUiMessageText(MultiWatchFrameFactory::kMsgPanesTitle)},
              Title{40066, GetUiMessageText(MultiWatchFrameFactory::kMsgPanesTitle)},
              Title{32973, GetUiMessageText(MultiWatchFrameFactory::kMsgCopyTitle)},
              Title{33068, GetUiMessageText(MultiWatchFrameFactory::kMsgCopyTitle)},
              Title{12345, SString()}})
            EXPECT_EQ(factory.GetPopupTitle(t.firstItem), t.title) << t.firstItem;
        EXPECT_FALSE(watch->ShowOptions());
    });
}

// A session another user shares by invitation opens on a session frame of its own, with the
// game frame's menu and the session window; a watched game keeps the watch frame's menu.
// Neither is a play frame.
TEST_F(ProductFramesRun, ASharedSessionOpensOnASessionFrameAndAWatchedGameOnAWatchFrame) {
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        WatchSession shared(3302);
        OpenLobbySessionWindow(shared);
        RZStartGameData start;
        start.sessionId = 3210;
        WatchSession watched(start, false);
        OpenLobbySessionWindow(watched);
        SessionGameFrameWnd* sharedFrame = nullptr;
        for (RZFrameWnd* frame : frames.GetFrames())
            if (auto* session = dynamic_cast<SessionGameFrameWnd*>(frame);
                session && session->GetSession() == &shared)
                sharedFrame = session;
        ASSERT_NE(sharedFrame, nullptr);
        EXPECT_EQ(dynamic_cast<WatchGameFrameWnd*>(sharedFrame), nullptr);
        EXPECT_EQ(sharedFrame->GetMenuResourceId(), CGameFrameWnd::kGameFrameMenu);
        EXPECT_NE(sharedFrame->GetGameWin(), nullptr);
        WatchGameFrameWnd* watch = frames.FindActiveWatchFrame();
        ASSERT_NE(watch, nullptr);
        EXPECT_EQ(watch->GetSession(), &watched);
        EXPECT_EQ(watch->GetMenuResourceId(), WatchGameFrameWnd::kWatchMenu);
        // Neither is a play frame.
        EXPECT_EQ(frames.FindPlayFrameOfKernel(sharedFrame->GetKernel()), nullptr);
        EXPECT_EQ(frames.FindPlayFrameOfKernel(watch->GetKernel()), nullptr);
        // The session frame's panes popup ends with the session's own items, added once; other
        // popups keep their items.
        const auto ids = [&](const char* items) {
            plat::CMenu menu;
            EXPECT_TRUE(menu.LoadFromText(items));
            sharedFrame->AdjustPopup(&menu);
            std::vector<unsigned> shown;
            for (int position = 0; position < menu.GetMenuItemCount(); ++position)
                shown.push_back(static_cast<unsigned>(menu.GetMenuItemID(position)));
            return shown;
        };
        const char* other = "MENUITEM \"Extract tournament\", 40528\n";
        const char* panes = "MENUITEM \"Board\", 32888\n";
        EXPECT_EQ(ids(other), std::vector<unsigned>{40528});
        EXPECT_EQ(ids(panes), (std::vector<unsigned>{32888, SessionGameFrameWnd::kChatPaneItem,
                                                     SessionGameFrameWnd::kWatchersItem,
                                                     SessionGameFrameWnd::kAnalysisFocusItem}));
        EXPECT_EQ(ids(panes), std::vector<unsigned>{32888});
    });
}

// A watcher of the given member rank, a system operator or not.
class RankedHost : public RecordingSessionHost {
public:
    RankedHost(std::int32_t rank, bool sysop)
        : RecordingSessionHost(7, SString("Watcher")), rank_(rank), sysop_(sysop) {}
    bool IsSysop() const override { return sysop_; }
    std::int32_t GetOwnRankCode() const override { return rank_; }
    bool MaySetRoomMoves() const override { return true; }

private:
    std::int32_t rank_;
    bool sysop_;
};

// A watched game's Extras popup keeps the cheating analysis from member rank 9 and for system
// operators, the restart for system operators only, and the room moves for no watcher; its
// Game popup loses the refresh, the live time and the transmission, and keeps the chat
// permission from rank 9. Each popup is pruned once; two buttons take texts of their own.
TEST_F(ProductFramesRun, AWatchFramesPopupsFollowTheWatchersRank) {
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        const auto item = [](const char* name, unsigned id) {
            return std::string("MENUITEM \"") + name + "\", " + std::to_string(id) + "\n";
        };
        const std::string extras = item("Cheating", WatchGameFrameWnd::kCheatingAnalysisItem) +
                                   item("Room moves", WatchGameFrameWnd::kRoomMovesItem) +
                                   item("Restart", WatchGameFrameWnd::kRestartGameItem) +
                                   item("Other", 100);
        const std::string game = item("Game", WatchGameFrameWnd::kGamePopupFirst) +
                                 item("Refresh", WatchGameFrameWnd::kRefreshItem) +
                                 item("Live time", WatchGameFrameWnd::kLiveTimeItem) +
                                 item("Transmit", WatchGameFrameWnd::kTransmitPgnItem) +
                                 item("Allow chat", WatchGameFrameWnd::kAllowChatItem);
        const auto ids = [](WatchGameFrameWnd& frame, const std::string& items) {
            plat::CMenu menu;
            EXPECT_TRUE(menu.LoadFromText(items.c_str()));
            frame.AdjustPopup(&menu);
            std::vector<unsigned> shown;
            for (int position = 0; position < menu.GetMenuItemCount(); ++position)
                shown.push_back(static_cast<unsigned>(menu.GetMenuItemID(position)));
            return shown;
        };
        struct Case {
            std::int32_t rank;
            bool sysop;
            std::vector<unsigned> extras;
            std::vector<unsigned> game;
        };
        const unsigned cheating = WatchGameFrameWnd::kCheatingAnalysisItem;
        const unsigned restart = WatchGameFrameWnd::kRestartGameItem;
        const unsigned first = WatchGameFrameWnd::kGamePopupFirst;
        const unsigned chat = WatchGameFrameWnd::kAllowChatItem;
        for (const Case& c :
             {Case{8, false, {100}, {first}}, Case{9, false, {cheating, 100}, {first, chat}},
              Case{0, true, {cheating, restart, 100}, {first}}}) {
            SCOPED_TRACE(c.rank);
            RankedHost host(c.rank, c.sysop);
            RZStartGameData start;
            start.sessionId = 4100 + c.rank;
            WatchSession watched(&host, start, false);
            WatchGameFrameWnd* frame = frames.OpenWatchGameFrame(&watched);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(ids(*frame, extras), c.extras);
            EXPECT_EQ(ids(*frame, game), c.game);
            // Each popup is pruned the first time only.
            EXPECT_EQ(ids(*frame, extras).size(), 4u);
            EXPECT_EQ(ids(*frame, game).size(), 5u);
            plat::DestroyWindow(frame->GetHwnd());
        }
        // The chairman of a transmission keeps the room moves, and the separator that the
        // removed analysis leaves first goes; a separator further down stays.
        {
            RankedHost host(0, false);
            RZStartGameData start;
            start.sessionId = 4300;
            WatchSession chaired(&host, start, true);
            WatchGameFrameWnd* frame = frames.OpenWatchGameFrame(&chaired);
            ASSERT_NE(frame, nullptr);
            const std::string separator = "MENUITEM SEPARATOR\n";
            const unsigned room = WatchGameFrameWnd::kRoomMovesItem;
            EXPECT_EQ(ids(*frame, item("Cheating", cheating) + separator +
                                      item("Room moves", room) + item("Board", 101) +
                                      item("Clock", 102) + separator + item("Other", 100)),
                      (std::vector<unsigned>{room, 101, 102, 0, 100}));
            plat::DestroyWindow(frame->GetHwnd());
        }
        // The applause and player information buttons take their own texts; other commands
        // the command manager's.
        {
            RZStartGameData start;
            start.sessionId = 4400;
            WatchSession texts(start, false);
            WatchGameFrameWnd* frame = frames.OpenWatchGameFrame(&texts);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->GetCommandText(WatchGameFrameWnd::kApplaudWhiteItem),
                      GetMessageText(WatchGameFrameWnd::kMsgApplaudButton));
            EXPECT_EQ(frame->GetCommandText(WatchGameFrameWnd::kPlayerInfoWhiteItem),
                      GetMessageText(WatchGameFrameWnd::kMsgPlayerInfoButton));
            EXPECT_EQ(frame->GetCommandText(40001), frame->GetCommandManager()->GetTextById(40001));
            EXPECT_NE(frame->GetCommandText(40001),
                      GetMessageText(WatchGameFrameWnd::kMsgApplaudButton));
            plat::DestroyWindow(frame->GetHwnd());
        }
        // A session without a host counts as a plain watcher's.
        RZStartGameData start;
        start.sessionId = 4200;
        WatchSession unhosted(start, false);
        WatchGameFrameWnd* frame = frames.OpenWatchGameFrame(&unhosted);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(ids(*frame, extras), std::vector<unsigned>{100});
        EXPECT_EQ(ids(*frame, game), std::vector<unsigned>{first});
        plat::DestroyWindow(frame->GetHwnd());
    });
}

// Each session frame's menu-bar titles name their own popups: a watched game's menu has no
// Insert popup and an Extras popup of its own, so its titles are not the game frame's by
// position.
TEST_F(ProductFramesRun, SessionFramesTitleEachPopupOfTheirOwnMenu) {
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        GameSession session(SString("Blitz 5"));
        const auto titles = [](RZFrameWnd* frame) {
            std::vector<std::string> shown;
            CMenuBar* bar = frame->GetMenuBar();
            plat::CMenu* menu = bar ? bar->GetMenuHandle() : nullptr;
            for (int position = 0; menu && position < bar->GetButtonCount(); ++position)
                shown.push_back(menu->GetMenuString(plat::UINT(position), plat::MF_BYPOSITION));
            return shown;
        };
        WatchGameFrameWnd* watch = frames.OpenWatchGameFrame(&session);
        ASSERT_NE(watch, nullptr);
        EXPECT_EQ(titles(watch),
                  (std::vector<std::string>{"&File", "&Edit", "&View", "Game", "E&xtras",
                                            "E&ngines", "&Window", "&Help"}));
        PlayServerFrameWnd* play = frames.OpenPlayServerFrame(&session);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(titles(play), (std::vector<std::string>{"&File", "&Edit", "&Insert", "&View",
                                                          "Game", "E&ngines", "&Window", "&Help"}));
    });
}

// A popup goes beside the many-boards window of the active frame: right of it when there is
// more room there. Without such a frame it goes to the top-left corner.
TEST_F(ProductFramesRun, PopupsGoBesideTheManyBoardsWindow) {
    const FewBoardsContent content;
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        const Size popup(300, 200);
        EXPECT_EQ(frames.GetPopupPosition(popup), Point(0, 0));
        GameSession game(SString("g1"));
        MultiWatchFrameWnd* watch = frames.OpenMultiWatchFrame(game);
        ASSERT_NE(watch, nullptr);
        plat::MoveWindow(watch->GetHwnd(), 20, 40, 400, 300, 1);
        frames.ActivateFrame(watch);
        plat::RECT boards{};
        ASSERT_TRUE(
            plat::GetWindowRect(watch->GetManyBoardsWin()->GetBoardsWindow()->GetHWND(), &boards));
        ASSERT_LT(boards.left, plat::GetSystemMetrics(plat::SM_CXSCREEN) - boards.right);
        EXPECT_EQ(frames.GetPopupPosition(popup),
                  Point(boards.right + ChessFrameWinMgr::kBesideGap, boards.top));
    });
}

// Without a many-boards frame a popup goes beside the game board the play window names; without
// that either, PlacePopup leaves the window where it stands.
TEST_F(ProductFramesRun, PopupsGoBesideTheGameBoardTheFinderNames) {
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        const Size popup(300, 200);
        ChessFrameWinMgr::SetGameBoardFinder([](plat::RECT& board) {
            board = plat::RECT{20, 40, 420, 440};
            return true;
        });
        EXPECT_EQ(frames.GetPopupPosition(popup), Point(420 + ChessFrameWinMgr::kBesideGap, 40));
        ChessFrameWinMgr::SetGameBoardFinder(nullptr);
        EXPECT_EQ(frames.GetPopupPosition(popup), Point(0, 0));
        RZFrameWnd* main = frames.GetMainFrame();
        ASSERT_NE(main, nullptr);
        plat::MoveWindow(main->GetHwnd(), 70, 80, 300, 200, 1);
        frames.PlacePopup(main->GetHwnd());
        plat::RECT placed{};
        ASSERT_TRUE(plat::GetWindowRect(main->GetHwnd(), &placed));
        EXPECT_EQ(placed.left, 70) << "no board: the window stays";
        EXPECT_EQ(placed.top, 80);
    });
}

// A game file opens in a new game frame at its first game, with move sounds silenced only
// meanwhile; a file that does not load leaves the new frame empty.
TEST_F(ProductFramesRun, AGameFileOpensInANewFrame) {
    ScratchDir scratch;
    const SString path = scratch.SPath("File.rzh");
    {
        RzgDatabase db(path, true, false);
        RZGame game = rzgtest::MakeGame(7, 6);
        db.AppendGame(&game);
    }
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        GetChessSettings()->MoveSound = true;
        CGameFrameWnd* frame = frames.OpenGameFile(path);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetGameNumber(), 1);
        EXPECT_EQ(frame->GetDatabasePath(), path);
        EXPECT_GT(frame->GetGame().body.CountMoves(), 0);
        EXPECT_TRUE(GetChessSettings()->MoveSound);
        CGameFrameWnd* empty = frames.OpenGameFile(scratch.SPath("Missing.rzh"));
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->GetGameNumber(), 0);
    });
}

// A game frame's popups take their titles from the catalogs by their first items; the print,
// variation and "New" popups keep their menu's titles, and other popups ask the item frames.
// Its mate search may run.
TEST_F(ProductFramesRun, AGameFramesPopupsTakeTheirTitlesByTheirFirstItems) {
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        CGameFrameWnd* frame = frames.OpenGameFile(SString("/nowhere/Missing.rzh"));
        ASSERT_NE(frame, nullptr);
        struct Case {
            unsigned firstItem;
            const char* title;
        };
        for (const Case& c :
             {Case{32832, "Options"}, Case{32877, "&Open"}, Case{40306, "Standard Layouts"},
              Case{32809, "keeptitle"}, Case{40048, "keeptitle"}, Case{32961, "keeptitle"},
              Case{12345, "No Popup Title yet"}})
            EXPECT_EQ(std::string(frame->GetPopupTitle(c.firstItem).GetStr()), c.title)
                << c.firstItem;
        // The frame holds a game: its mate search may run.
        frames.ActivateFrame(frame);
        MateSearchCmd mateSearch;
        ASSERT_TRUE(mateSearch.Bind());
        EXPECT_TRUE(mateSearch.IsEnabled());
    });
}

// A game frame drops the streaming editor from its Panes popup and the tournament extract from
// its Book popup the first time each opens, keeping the other items in their order; the
// popups opened again, and other popups, keep all their items.
TEST_F(ProductFramesRun, AGameFramePrunesItsPanesAndBookPopupsOnce) {
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        CGameFrameWnd* frame = frames.OpenGameFile(SString("/nowhere/Missing.rzh"));
        ASSERT_NE(frame, nullptr);
        const auto ids = [](plat::CMenu& menu) {
            std::vector<int> found;
            for (int position = 0; position < menu.GetMenuItemCount(); ++position)
                found.push_back(menu.GetMenuItemID(position));
            return found;
        };
        const char* panes = "MENUITEM \"Board\", 32888\n"
                            "MENUITEM \"Streaming editor\", 40433\n"
                            "MENUITEM \"Encoder\", 40421\n"
                            "MENUITEM \"Notation\", 32889\n";
        const char* book = "MENUITEM \"Book\", 32863\n"
                           "MENUITEM \"Extract tournament\", 40528\n"
                           "MENUITEM \"Weights\", 32864\n";
        const char* other = "MENUITEM \"Extract tournament\", 40528\n"
                            "MENUITEM \"Streaming editor\", 40433\n";
        struct Case {
            const char* name;
            const char* items;
            std::vector<int> kept;
        };
        for (const Case& c :
             {Case{"other", other, {40528, 40433}}, Case{"panes", panes, {32888, 40421, 32889}},
              Case{"book", book, {32863, 32864}},
              Case{"panes again", panes, {32888, 40433, 40421, 32889}},
              Case{"book again", book, {32863, 40528, 32864}}}) {
            plat::CMenu menu;
            ASSERT_TRUE(menu.LoadFromText(c.items)) << c.name;
            frame->AdjustPopup(&menu);
            EXPECT_EQ(ids(menu), c.kept) << c.name;
        }
    });
}

// The target the user chooses to save a game into: a new PGN file is made empty, for the game
// to be appended; an existing file and a new native database are left to the saving kernel.
// Each is a target to save into; a cancelled choice is none.
TEST_F(ProductFramesRun, TheSaveTargetMakesANewPgnFileEmptyAndLeavesOtherFilesAlone) {
    ScratchDir scratch;
    std::ofstream(scratch.Path("Old.pgn")) << "[Event \"Club\"]\n\n1. e4 *\n";
    std::ofstream(scratch.Path("Old.rzh")) << "games";
    const shelltest::AskingGameWindows gameWindows;
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        CGameFrameWnd* frame = frames.OpenGameFile(scratch.SPath("Missing.rzh"));
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->GetKernel(), nullptr);
        ASSERT_EQ(frame->GetKernel()->GetSaveTargetChooser(), frame);
        struct Case {
            const char* name;
            bool made;
            std::uintmax_t size;
        };
        for (const Case& c : {Case{"New.pgn", true, 0}, Case{"Old.pgn", true, 24},
                              Case{"Old.rzh", true, 5}, Case{"New.rzh", false, 0}}) {
            ui.ScriptChoice(scratch.Path(c.name));
            DirEntry chosen;
            EXPECT_TRUE(frame->GetKernel()->GetSaveTargetChooser()->AskTargetPath(
                DirEntry(scratch.SPath("")), chosen))
                << c.name;
            EXPECT_EQ(chosen.GetFull(), scratch.SPath(c.name)) << c.name;
            const std::filesystem::path file = scratch.Path(c.name);
            ASSERT_EQ(std::filesystem::exists(file), c.made) << c.name;
            if (c.made)
                EXPECT_EQ(std::filesystem::file_size(file), c.size) << c.name;
        }
        ui.ScriptChoice("");
        DirEntry chosen;
        EXPECT_FALSE(frame->GetKernel()->GetSaveTargetChooser()->AskTargetPath(
            DirEntry(scratch.SPath("")), chosen));
    });
}

// An item frame's options are the program's options with the "Board" settings; without an
// answer they count as cancelled.
TEST_F(ProductFramesRun, ItemFramesShowTheOptionsWithTheBoardSettings) {
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        CGameFrameWnd* frame = frames.NewPlayFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->ShowOptions());
        BoardParams* shown = nullptr;
        QuarnChessFrameDialogs::SetOptionsAnswer([&](BoardParams& board) {
            shown = &board;
            return true;
        });
        EXPECT_TRUE(frame->ShowOptions());
        QuarnChessFrameDialogs::SetOptionsAnswer(nullptr);
        ASSERT_NE(GetChessApp(), nullptr);
        EXPECT_EQ(shown, GetChessApp()->GetBoardSettings());
    });
}

// A copy of a database without games shows message 2226 instead of asking; one with games
// asks the copy options.
TEST_F(ProductFramesRun, ACopyOfNoGamesShowsItsNoticeInsteadOfTheOptions) {
    ScratchDir scratch;
    Run([&](ScriptedApp&, QuarnWinMgr&) {
        ChessFrameDialogs* dialogs = GetChessFrameDialogs();
        ASSERT_NE(dialogs, nullptr);
        int asked = 0;
        CopyRangeQuestion::SetAnswerer([&](GameCopyOptions&) { return ++asked, true; });
        RzgDatabase empty(scratch.SPath("Empty.rzh"), true, false);
        GameCopyOptions nothing(&empty, nullptr);
        EXPECT_FALSE(dialogs->RunCopyGameOptions(nothing));
        EXPECT_EQ(asked, 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(ui.boxes[0].text.find(
                      GetMessageText(QuarnChessFrameDialogs::kMsgNothingToCopy).GetStr()),
                  std::string::npos);
        RzgDatabase filled(scratch.SPath("Filled.rzh"), true, false);
        RZGame game = rzgtest::MakeGame(3, 4);
        filled.AppendGame(&game);
        GameCopyOptions some(&filled, nullptr);
        EXPECT_TRUE(dialogs->RunCopyGameOptions(some));
        EXPECT_EQ(asked, 1);
        CopyRangeQuestion::SetAnswerer(nullptr);
    });
}

} // namespace
