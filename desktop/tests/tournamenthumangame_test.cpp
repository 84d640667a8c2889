// The user's own game of an engine tournament: the last tournament file invites Stockfish,
// Fairy-Stockfish and the user ("Player") to a round robin at a blitz of a minute; Game ›
// New › Open Engine Tournament... and Start/Continue play the engines' game on the board, the
// run stopping at the games of the user, which wait. Game › New › Next Human Game then sets the
// user's first game up on the board against its engine as a serious game: the title names both
// players, the engine moves first when the user has Black, the user plays a move when White,
// and resigns with Game › Resign, which the engine's word answers. The tournament database holds
// the engines' game and the user's lost game, each with its result, and the user's second game
// still unplayed.
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/engines/configuredengine.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"
#include "desktop/tests/operatorbar.h"
#include "desktop/tests/playwindowtest.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace desktoptest {
// A namespace of its own: the desktop tests build as one unit with the other paths' helpers.
namespace tournamenthumangame {

// The tournament dialog's size and its Start/Continue button's middle, in its description's
// units.
constexpr int kHumanDialogWidth = 330;
constexpr int kHumanDialogHeight = 236;
constexpr std::pair<int, int> kHumanStartButton{43, 195};
// The user's title among the participants.
constexpr const char* kUserTitle = "Player";
// Two engines loading and one game of at most ten moves; a loaded machine takes longer.
constexpr auto kHumanTournamentWait = 6 * kWait;

class TournamentHumanGamePath : public PlayWindowTest {
protected:
    std::filesystem::path CompBase() const {
        return program.Home() / "Documents" / "Ardenix" / "CompBase";
    }
    // The tournament file the program opens first: both engines and the user, a blitz of a
    // minute, at most ten moves.
    void WriteTournament() {
        const std::filesystem::path uci =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(uci);
        std::filesystem::create_directories(CompBase());
        RZConfig config(DirEntry(SString((CompBase() / "Default.rztourn").c_str())));
        config.ResetGroup(SString("TimeControl"));
        config.WriteInt(SString("TCType"), 3);
        config.WriteLong(SString("BlitzTime"), 6000);
        config.WriteLong(SString("BlitzMoveTime"), 0);
        config.ResetGroup(SString("Tournament"));
        config.WriteInt(SString("Moves"), 10);
        config.ResetGroup(SString("Engines"));
        config.WriteInt(SString("NEngines"), 3);
        RZEngineConfigStore store(config);
        const char* names[2] = {"Stockfish", "Fairy-Stockfish"};
        const char* programs[2] = {"/usr/games/stockfish", "/usr/games/fairy-stockfish"};
        for (int i = 0; i < 2; ++i) {
            const std::filesystem::path descriptor = uci / (std::string(names[i]) + ".uci");
            std::ofstream(descriptor)
                << "[ENGINE]\nName=" << names[i]
                << "\nAuthor=The developers\nFilename=" << programs[i] << "\n";
            ChessEngine64::EngineSpec engine(SString(programs[i]), SString(descriptor.c_str()),
                                             16 * 1024);
            engine.Name = engine.Title = SString(names[i]);
            engine.Elo = static_cast<std::uint32_t>(2900 - 100 * i);
            engine.WithBook = false;
            engine.WriteToConfig(store, i);
        }
        ChessEngine64::EngineSpec user(SString(ChessEngine64::EngineSpec::kHumanPath), SString(),
                                       0);
        user.Name = SString(ChessEngine64::EngineSpec::kHumanPath);
        user.Title = SString(kUserTitle);
        user.Elo = 1800;
        user.WriteToConfig(store, 2);
        ASSERT_TRUE(config.Save());
    }
    // The tournament database's games: their results (3 open), whether the move limit ended
    // them (the limit's class of evaluation, 0 for none), whether the user plays in them and
    // their plies, in order. An unplayed game is open without a class.
    struct StoredGame {
        int result = 3;
        int limitClass = 0;
        bool user = false;
        int plies = 0;
        bool Unplayed() const { return result == 3 && limitClass == 0; }
    };
    std::vector<StoredGame> StoredGames() const {
        std::vector<StoredGame> games;
        RzgDatabase database(SString((CompBase() / "EngTourn.rzh").c_str()), false, false);
        for (int g = 1; g <= database.GetGameCount(); ++g) {
            RZGame game;
            if (database.LoadGame(g, &game, 0) != 0)
                continue;
            StoredGame stored;
            std::uint8_t result = 0, line = 0, qualifier = 0;
            game.header.GetResultInfo(result, line, qualifier);
            stored.result = result;
            stored.limitClass = qualifier;
            stored.user = game.header.whitePlayer.GetLastName() == SString(kUserTitle) ||
                          game.header.blackPlayer.GetLastName() == SString(kUserTitle);
            stored.plies = game.body.mainLine.GetCount();
            games.push_back(stored);
        }
        return games;
    }
};

TEST_F(TournamentHumanGamePath, TheUsersGameIsPlayedOnTheBoardAndStoredWithTheEnginesResults) {
    for (const char* engine : {"/usr/games/stockfish", "/usr/games/fairy-stockfish"})
        if (!std::filesystem::exists(engine))
            GTEST_SKIP() << engine << " is not installed";
    ASSERT_NO_FATAL_FAILURE(WriteTournament());
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const ScreenImage start = desk.SettledScreen(kWait);
    const Rect row = operatorbar::ToolBarRow(desk, frame, start);
    ASSERT_FALSE(row.Empty()) << desk.Shot("no-menu-bar", start);

    // Game › New › Tournament... on the last tournament's file; Start/Continue in its dialog.
    ASSERT_TRUE(PressSubMenuItem(frame, "Game", "New", "Tournament..."))
        << desk.Shot("no-new-menu");
    const WindowId chooser = WaitForOtherWindow({portal, frame});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-file-dialog");
    WaitForSettledWindow(chooser);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("file-dialog-stays");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << desk.Shot("no-tournament-dialog");
    ASSERT_EQ(desk.WindowTitle(dialog), "Engine Tournament") << desk.Shot("not-tournament");
    WaitForSettledWindow(dialog);
    desk.Shot("tournament-dialog");
    ClickDialogPlace(dialog, kHumanStartButton, kHumanDialogWidth, kHumanDialogHeight);
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("tournament-dialog-stays");

    // The engines' game plays with the operator's bar standing; the run stops at the user's
    // games and the window comes back.
    bool playing = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return operatorbar::FindOperatorBar(operatorbar::Buttons(row, now)).found;
        },
        kHumanTournamentWait, &playing);
    ASSERT_TRUE(playing) << "the engines' game did not start; " << desk.Shot("no-engine-game");
    bool stopped = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const std::vector<Rect> buttons = operatorbar::Buttons(row, now);
            return buttons.size() > 2 && !operatorbar::FindOperatorBar(buttons).found;
        },
        kHumanTournamentWait, &stopped);
    ASSERT_TRUE(stopped) << "the run did not end; " << desk.Shot("run-goes-on");
    desk.Shot("engines-played", desk.SettledScreen(kWait));

    // Game › New › Next Human Game: the user's game against its engine.
    ASSERT_TRUE(PressSubMenuItem(frame, "Game", "New", "Next &Human Game"))
        << desk.Shot("no-new-menu-again");
    std::string title;
    const bool named = WaitUntil(
        [&] {
            title = desk.WindowTitle(frame);
            return title.find(kUserTitle) != std::string::npos &&
                   title.find("Stockfish") != std::string::npos;
        },
        kHumanTournamentWait);
    ASSERT_TRUE(named) << "the user's game is not on the board: " << title << "; "
                       << desk.Shot("no-users-game");
    const bool userWhite = title.find(std::string(kUserTitle) + " -") != std::string::npos;
    const ScreenImage game = desk.SettledScreen(kWait);
    const Rect board = BoardRect(game, desk.WindowRect(frame));
    ASSERT_FALSE(board.Empty()) << desk.Shot("no-board", game);
    if (userWhite) {
        bool moved = false;
        DragUntilMoved(board, "e2", "e4", moved);
        ASSERT_TRUE(moved) << desk.Shot("users-move-not-played");
    }
    // The engine's answer: a black piece leaves its start. With the user on Black the engine
    // has opened the game at once (the stored game's moves show it).
    if (userWhite) {
        bool answered = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return ABlackPieceLeftItsStart(now, board); },
            kEngineAnswerWait, &answered);
        ASSERT_TRUE(answered) << "the engine did not answer; " << desk.Shot("no-engine-move");
    }
    desk.Shot("users-game", desk.SettledScreen(kWait));

    // The user resigns: the serious game ends and its result goes over the scheduled game.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Resign", kWait))
        << desk.Shot("no-resign");
    // The opponent's word on the result comes in an information box.
    WindowId word = 0;
    WaitUntil([&] {
        const std::vector<WindowId> found = desk.FindWindows("^Info$");
        word = found.empty() ? 0 : found.front();
        return word != 0;
    });
    ASSERT_NE(word, 0u) << "the resignation ended nothing; " << desk.Shot("no-result");
    desk.Shot("resigned", desk.SettledScreen(kWait));
    ASSERT_TRUE(desk.WaitForActive(word, kWait)) << desk.Shot("word-not-active");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(word, kWait)) << desk.Shot("word-stays");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("no-file-menu");
    ASSERT_EQ(WaitForEnd(), 0) << desk.Shot("no-end");
    const std::vector<StoredGame> games = StoredGames();
    ASSERT_EQ(games.size(), 3u) << "three games of three participants";
    int enginesGames = 0, usersPlayed = 0, usersWaiting = 0;
    for (const StoredGame& stored : games) {
        if (!stored.user) {
            ++enginesGames;
            EXPECT_FALSE(stored.Unplayed()) << "the engines' game has its result";
        } else if (stored.Unplayed()) {
            ++usersWaiting;
        } else {
            ++usersPlayed;
            EXPECT_EQ(stored.result, userWhite ? 0 : 2) << "the user resigned";
            EXPECT_GE(stored.plies, 1) << "with the game's moves";
        }
    }
    EXPECT_EQ(enginesGames, 1);
    EXPECT_EQ(usersPlayed, 1) << "the user's game is stored with its result";
    EXPECT_EQ(usersWaiting, 1) << "the user's second game still waits";
}

} // namespace tournamenthumangame
} // namespace desktoptest
