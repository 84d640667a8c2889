// The live PGN transmission of a chairman's session: how a new state of the followed game
// reaches the server (two added plies as two moves, a changed fifth-last ply as the differing
// plies, a changed ninth-last ply or a new variation as the whole game), one clock state for
// repeated clock comments, the header sent once and then only the result, and the choice of
// the game among 25 (a list) or 26 (a number); the installed questions of the transmit command.
#include "app/playwindow/watchwin/serverpgntransmission.h"
#include "app/playwindow/watchwin/watchsessionservices.h"

#include "app/chess/annoentry.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gamesnapshot.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/askdialogs.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/follow/internetaddressdialog.h"
#include "app/game/follow/tests/scriptedtransmittedgameview.h"
#include "app/game/follow/transmissionlist.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/models/clockstaterecord.h"
#include "app/online/models/sessiongameactiondata.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/sessionhost.h"
#include "app/pgn/pgndatabase.h"
#include "common/testing/testfolders.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/system/tests/scratchfolder.h"
#include "platform/system/uiservice.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace serverpgntest {

constexpr std::int32_t kSessionId = 3601;

// The lobby of the test: the messages the session sends.
class RelayHost : public SessionHost {
public:
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    std::int32_t GetOwnId() const override { return 41; }
    SString GetOwnName() const override { return "Ludo"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return "someone"; }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return true; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return 0; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}

    // The kinds of what went out: "move", "game" (the whole game), "clock", "status:flags".
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (SocketsMessage message : sent) {
            if (message.subType == SessionGameActionData::kSubType) {
                SessionGameActionData record;
                record.Read(message);
                kinds.push_back(record.action && record.action->GetKind() == GameAction::kSetGame
                                    ? "game"
                                    : "move");
            } else if (message.subType == 39) {
                DataBuffer& payload = message.GetReadStream();
                payload.ReadInt();
                kinds.push_back("status:" + std::to_string(payload.ReadInt()));
            } else {
                kinds.push_back("clock");
            }
        }
        return kinds;
    }
    // White's and Black's times of each clock state that went out.
    std::vector<std::pair<std::int32_t, std::int32_t>> ClockStates() const {
        std::vector<std::pair<std::int32_t, std::int32_t>> states;
        for (SocketsMessage message : sent) {
            if (message.subType != ClockStateRecord::kSubType)
                continue;
            ClockStateRecord record;
            record.Read(message);
            states.push_back({record.whiteTime, record.blackTime});
        }
        return states;
    }
    std::vector<SocketsMessage> sent;
};

class BoardLink : public GameSessionWinLink {
public:
    void SetDisplayFlags(std::uint32_t value) override { flags = value; }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    SessionGameKernel* GetKernel() const override { return kernel; }
    SessionGameKernel* kernel = nullptr;
    std::uint32_t flags = 0;
};

// A game of knights: White's g-knight goes to f3 and back (from changeAt on to h3 and back),
// Black's to f6 and back; a variation at the ply when asked.
std::unique_ptr<RZGame> KnightGame(int plies, int changeAt = -1, int variationAt = -1) {
    GameWithCursor game;
    for (int ply = 0; ply < plies; ++ply) {
        const int turn = ply / 2;
        const bool alt = changeAt >= 0 && ply >= changeAt;
        const char* from = nullptr;
        const char* to = nullptr;
        if (ply % 2 == 0) {
            from = turn % 2 == 0 ? "g1" : (alt ? "h3" : "f3");
            to = turn % 2 == 0 ? (alt ? "h3" : "f3") : "g1";
        } else {
            from = turn % 2 == 0 ? "g8" : "f6";
            to = turn % 2 == 0 ? "f6" : "g8";
        }
        const Move move(chesstest::Square(from), chesstest::Square(to), 0);
        if (ply == variationAt) {
            // The other knight first, as a variation of this ply.
            const Move other(chesstest::Square(ply % 2 == 0 ? "b1" : "b8"),
                             chesstest::Square(ply % 2 == 0 ? "c3" : "c6"), 0);
            GameAction::MakeMove(move, GameCursor::kModeOverwrite).Apply(*game.cursor);
            game.cursor->Back(false);
            GameAction::MakeMove(other, 0).Apply(*game.cursor);
            game.cursor->Back(true);
            game.cursor->Forward();
            continue;
        }
        GameAction::MakeMove(move, GameCursor::kModeOverwrite).Apply(*game.cursor);
    }
    return std::move(game.game);
}

class ServerPgnTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        if (const char* home = std::getenv("HOME"))
            savedHome = home;
        setenv("HOME", scratch.path.c_str(), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        RZStartGameData start;
        start.sessionId = kSessionId;
        session = std::make_unique<WatchSession>(&host, start, true);
        auto owned = std::make_unique<BoardLink>();
        link = owned.get();
        session->SetWinLink(std::move(owned));
        kernel = std::make_unique<SessionGameKernel>(new RZGame, true, &kernelLink, ticks,
                                                     session.get());
        link->kernel = kernel.get();
        kernel->SetSessionControl(true);
        transmission = std::make_unique<ServerPgnTransmission>(
            *session, *kernel, SString((scratch.path / "none.pgn").c_str()), 1);
    }
    void TearDown() override {
        transmission.reset();
        DeleteTransmissionList();
        session.reset();
        kernel.reset();
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        if (!savedHome.empty())
            setenv("HOME", savedHome.c_str(), 1);
        unsetenv("ARDENIX_RESOURCES");
    }
    // The first state goes whole; what follows is what the test looks at.
    void FirstState(int plies) {
        transmission->ApplyGame(*KnightGame(plies));
        host.sent.clear();
    }
    std::string Line() {
        std::string line;
        for (int ply = 0; ply < kernel->GetGame().body.mainLine.GetCount(); ++ply) {
            const Move move(kernel->GetGame().body.mainLine.At(ply));
            line += chesstest::SquareName(move.from) + chesstest::SquareName(move.to) + " ";
        }
        return line;
    }
    static std::string LineOf(RZGame& game) {
        std::string line;
        for (int ply = 0; ply < game.body.mainLine.GetCount(); ++ply) {
            const Move move(game.body.mainLine.At(ply));
            line += chesstest::SquareName(move.from) + chesstest::SquareName(move.to) + " ";
        }
        return line;
    }

    ScratchFolder scratch{"ardenix-serverpgn-"};
    std::string savedHome;
    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    GameKernelWinLink kernelLink;
    ManualClockTickSource ticks;
    RelayHost host;
    BoardLink* link = nullptr;
    std::unique_ptr<WatchSession> session;
    std::unique_ptr<SessionGameKernel> kernel;
    std::unique_ptr<ServerPgnTransmission> transmission;
};

// A new state of a 13-ply game and what goes to the server.
struct StateCase {
    std::string name;
    int plies;
    int changeAt;
    int variationAt;
    std::vector<std::string> expected;
};

class ServerPgnStates : public ServerPgnTest, public testing::WithParamInterface<StateCase> {};

TEST_P(ServerPgnStates, ANewStateReachesTheServerAsMovesOrAsTheWholeGame) {
    FirstState(13);
    const std::unique_ptr<RZGame> state =
        KnightGame(GetParam().plies, GetParam().changeAt, GetParam().variationAt);
    const std::string expectedLine = LineOf(*state);
    transmission->ApplyGame(*state);
    EXPECT_EQ(host.Kinds(), GetParam().expected);
    EXPECT_EQ(Line(), expectedLine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerPgnStates,
    testing::Values(StateCase{"TheSameStateSendsNothing", 13, -1, -1, {}},
                    StateCase{"TwoAddedPliesPlayTwoMoves", 15, -1, -1, {"move", "move"}},
                    StateCase{"AChangedFifthLastPlyPlaysTheDifferingPlies",
                              13,
                              8,
                              -1,
                              {"move", "move", "move", "move", "move"}},
                    StateCase{"AChangedNinthLastPlyGoesWhole", 13, 4, -1, {"game"}},
                    StateCase{"EightAddedPliesGoWhole", 21, -1, -1, {"game"}},
                    StateCase{"AVariationGoesWhole", 13, -1, 3, {"game"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ServerPgnTest, RepeatedClockCommentsSendOneClockState) {
    FirstState(4);
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<RZGame> state = KnightGame(4);
        state->body.gameAnnotations = new MoveAnnoBlock;
        state->body.gameAnnotations->Append(AnnoTypeWhiteClock, 17900);
        state->body.gameAnnotations->Append(AnnoTypeBlackClock, 17500);
        transmission->ApplyGame(*state);
    }
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"clock"}));
}

// States of the file in turn, each with the clock comments it holds (none: not written), and
// the clock states that go to the server.
struct ClockCase {
    std::string name;
    std::vector<std::pair<std::optional<std::int32_t>, std::optional<std::int32_t>>> states;
    std::vector<std::pair<std::int32_t, std::int32_t>> sent;
};

class ServerPgnClocks : public ServerPgnTest, public testing::WithParamInterface<ClockCase> {};

// A clock that came goes out even when the other did not come (-1: the watchers keep that
// side's time); a state without clocks sends none, and the same pair after it is not resent.
TEST_P(ServerPgnClocks, EachClockThatCameIsSent) {
    FirstState(4);
    for (const auto& [white, black] : GetParam().states) {
        std::unique_ptr<RZGame> state = KnightGame(4);
        state->body.gameAnnotations = new MoveAnnoBlock;
        if (white)
            state->body.gameAnnotations->Append(AnnoTypeWhiteClock, *white);
        if (black)
            state->body.gameAnnotations->Append(AnnoTypeBlackClock, *black);
        transmission->ApplyGame(*state);
    }
    EXPECT_EQ(host.ClockStates(), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    States, ServerPgnClocks,
    testing::Values(ClockCase{"BothCame", {{17900, 17500}}, {{17900, 17500}}},
                    ClockCase{"OnlyWhitesCame",
                              {{17900, 17500}, {17300, std::nullopt}},
                              {{17900, 17500}, {17300, -1}}},
                    ClockCase{"OnlyBlacksCame",
                              {{17900, 17500}, {std::nullopt, 17100}},
                              {{17900, 17500}, {-1, 17100}}},
                    ClockCase{"NoneCame",
                              {{17900, 17500}, {std::nullopt, std::nullopt}, {17900, 17500}},
                              {{17900, 17500}}}),
    [](const auto& info) { return info.param.name; });

// A game that goes whole keeps its own event; one without an event keeps the board's.
TEST_F(ServerPgnTest, AWholeGameKeepsItsOwnEventAndOneWithoutKeepsTheBoards) {
    const auto event = [this] {
        return std::string(kernel->GetGame().header.tournament.GetDisplayName().GetStr());
    };
    std::unique_ptr<RZGame> first = KnightGame(13);
    first->header.tournament.SetTitle(SString("Spring Open"));
    transmission->ApplyGame(*first);
    EXPECT_EQ(event(), "Spring Open");
    std::unique_ptr<RZGame> renamed = KnightGame(13, 4);
    renamed->header.tournament.SetTitle(SString("Autumn Open"));
    host.sent.clear();
    transmission->ApplyGame(*renamed);
    ASSERT_EQ(host.Kinds().back(), "game");
    EXPECT_EQ(event(), "Autumn Open");
    host.sent.clear();
    transmission->ApplyGame(*KnightGame(13, 2));
    ASSERT_EQ(host.Kinds().back(), "game");
    EXPECT_EQ(event(), "Autumn Open");
}

TEST_F(ServerPgnTest, AfterTheHeaderOnlyTheResultChangesIt) {
    std::unique_ptr<RZGame> first = KnightGame(4);
    first->header.whitePlayer = RZPlayer(SString("Anna"), SString(""));
    transmission->ApplyGame(*first);
    transmission->SendHeader();
    ASSERT_FALSE(host.Kinds().empty());
    EXPECT_EQ(host.Kinds().back().rfind("status:", 0), 0u);
    host.sent.clear();

    std::unique_ptr<RZGame> renamed = KnightGame(4);
    renamed->header.whitePlayer = RZPlayer(SString("Bella"), SString(""));
    transmission->ApplyGame(*renamed);
    EXPECT_TRUE(host.Kinds().empty()) << "the name stays the header's";
    EXPECT_EQ(std::string(kernel->GetGame().header.whitePlayer.GetLastName().GetStr()), "Anna");

    std::unique_ptr<RZGame> decided = KnightGame(4);
    decided->header.SetResult(2);
    transmission->ApplyGame(*decided);
    EXPECT_EQ(host.Kinds(),
              (std::vector<std::string>{"status:" + std::to_string(ServerPgnTransmission::kResult),
                                        "game"}));
}

// A resumed transmission whose game the rewritten file no longer holds waits for it: taking the
// file's last game instead would put another game on the session's board.
TEST_F(ServerPgnTest, AGameTheFileNoLongerHoldsIsNotReplacedByItsLastGame) {
    const std::filesystem::path file = scratch.path / "shorter.pgn";
    std::ofstream(file) << "[Event \"Relay\"]\n[Result \"*\"]\n\n1. e4 *\n\n"
                        << "[Event \"Relay\"]\n[Result \"*\"]\n\n1. d4 d5 *\n\n";
    ServerPgnTransmission resumed(*session, *kernel, SString(file.c_str()), 3);
    PgnDatabase games(file.string().c_str(), false, false);
    ASSERT_EQ(games.GetGameCount(), 2);
    resumed.OnPgnChanged(&games);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(kernel->GetGame().body.mainLine.GetCount(), 0);
}

// How many games the file holds and how the game is chosen.
struct ChoiceCase {
    std::string name;
    int games;
    int listed;
    int numbered;
};

class ServerPgnChoice : public ServerPgnTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(ServerPgnChoice, TwentyFiveGamesAreListedAndTwentySixNumbered) {
    const std::filesystem::path file = scratch.path / "relay.pgn";
    {
        std::ofstream out(file);
        for (int game = 0; game < GetParam().games; ++game)
            out << "[Event \"Relay\"]\n[Round \"" << game + 1
                << "\"]\n[Result \"*\"]\n\n1. e4 *\n\n";
    }
    ServerPgnTransmission chosen(*session, *kernel, SString(file.c_str()), SString(), SString());
    followtest::GameQuestions questions;
    questions.listAnswer = 2;
    questions.numberAnswer = 3;
    chosen.SetView(std::make_unique<followtest::ScriptedTransmittedGameView>(questions));
    PgnDatabase games(file.string().c_str(), false, false);
    chosen.OnPgnChanged(&games);
    chosen.OnPgnChanged(&games);
    EXPECT_EQ(questions.listed, GetParam().listed);
    ASSERT_EQ(questions.numbers.size(), static_cast<std::size_t>(GetParam().numbered));
    for (const std::vector<int>& asked : questions.numbers)
        EXPECT_EQ(asked, (std::vector<int>{ServerPgnTransmission::kAskNumberText, GetParam().games,
                                           0, GetParam().games}));
    EXPECT_EQ(chosen.GetGameNumber(), GetParam().listed ? 2 : 3) << "asked once";
}

INSTANTIATE_TEST_SUITE_P(Counts, ServerPgnChoice,
                         testing::Values(ChoiceCase{"TwentyFive", 25, 1, 0},
                                         ChoiceCase{"TwentySix", 26, 0, 1}),
                         [](const auto& info) { return info.param.name; });

// A promotion is the board's move only with the same piece: the broadcaster's correction of the
// promoted piece is played on the board, the same promotion again sends nothing.
TEST_F(ServerPgnTest, APromotionToAnotherPieceIsPlayedAgain) {
    const auto promotionGame = [](std::uint8_t piece) {
        GameWithCursor game;
        SetupPosition setup(SString("8/4P3/8/8/8/8/7k/K7 w - - 0 1"), kFenPieceLetters);
        game.cursor->SetStartPosition(*setup.position);
        setup.Free();
        GameAction::MakeMove(Move(chesstest::Square("e7"), chesstest::Square("e8"), piece),
                             GameCursor::kModeOverwrite)
            .Apply(*game.cursor);
        GameAction::MakeMove(Move(chesstest::Square("h2"), chesstest::Square("h3"), 0),
                             GameCursor::kModeOverwrite)
            .Apply(*game.cursor);
        return std::move(game.game);
    };
    transmission->ApplyGame(*promotionGame(Piece::kQueen));
    ASSERT_EQ(kernel->GetGame().body.mainLine.GetCount(), 2);
    host.sent.clear();
    transmission->ApplyGame(*promotionGame(Piece::kQueen));
    EXPECT_EQ(host.Kinds(), std::vector<std::string>{}) << "the same promotion";
    transmission->ApplyGame(*promotionGame(Piece::kRook));
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"move", "move"}));
    EXPECT_EQ(Move(kernel->GetGame().body.mainLine.At(0)).promotion, Piece::kRook);
}

// A game comment the board lacks brings the whole game; a node's empty annotation block is no
// entry and changes nothing.
TEST_F(ServerPgnTest, AGameCommentBringsTheWholeGameAndAnEmptyBlockNothing) {
    FirstState(4);
    const std::unique_ptr<RZGame> empty = KnightGame(4);
    empty->body.mainLine.At(1).annotations = new MoveAnnoBlock;
    transmission->ApplyGame(*empty);
    EXPECT_EQ(host.Kinds(), std::vector<std::string>{}) << "an empty block";
    const std::unique_ptr<RZGame> commented = KnightGame(4);
    commented->body.gameAnnotations = new MoveAnnoBlock;
    commented->body.gameAnnotations->Append(AnnoTypeText, 0, SString("Round two"));
    transmission->ApplyGame(*commented);
    EXPECT_EQ(host.Kinds(), std::vector<std::string>{"game"});
    ASSERT_NE(kernel->GetGame().body.gameAnnotations, nullptr);
    EXPECT_GT(kernel->GetGame().body.gameAnnotations->GetCount(), 0);
}

// The installed services start the chairman's transmission on the session's board; a session
// without a board starts none.
TEST_F(ServerPgnTest, TheInstalledServicesTransmitTheSessionsBoardOnly) {
    InstallWatchSessionServices();
    const SString target((scratch.path / "games.pgn").c_str());
    EXPECT_TRUE(session->StartPgnTransmission(target, SString(), SString()));
    EXPECT_TRUE(session->HasPgnTransmission());
    session->StopPgnTransmission();
    link->kernel = nullptr;
    EXPECT_FALSE(session->StartPgnTransmission(target, SString(), SString()));
    EXPECT_FALSE(session->HasPgnTransmission());
    link->kernel = kernel.get();
    WatchSession::SetServices({});
}

// The installed transmit questions: the kind of target first (a file on this computer
// preselected), then the file chooser or the installed internet-address dialog. Cancel at any
// question starts nothing; a chosen file starts the transmission, and the command stops it again.
class TransmitQuestionsTest : public ServerPgnTest {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        InstallEntryDialogs();
        ServerPgnTest::SetUp();
        driver = std::make_unique<ModalDialogDriver>();
        InstallWatchSessionServices();
    }
    void TearDown() override {
        EXPECT_EQ(driver->Pending(), 0u);
        driver.reset();
        InternetAddressDialogHook() = nullptr;
        WatchSession::SetServices({});
        ServerPgnTest::TearDown();
    }
    // Answers the kind question: 0 cancels it, 1 takes a file, 2 an internet address.
    void AnswerKind(int kind) {
        driver->Arm([kind](plat::HWND dialog) {
            if (kind == 2)
                for (plat::HWND child = plat::GetWindow(dialog, plat::GW_CHILD); child;
                     child = plat::GetWindow(child, plat::GW_HWNDNEXT))
                    if (plat::GetClassName(child) == plat::WC_BUTTON)
                        plat::SendMessage(child, plat::BM_SETCHECK,
                                          plat::GetWindowText(child) == Internet()
                                              ? plat::BST_CHECKED
                                              : plat::BST_UNCHECKED,
                                          0);
            ModalDialogDriver::Click(dialog, kind == 0 ? plat::IDCANCEL : plat::IDOK);
        });
    }
    // The second answer of the kind question: a file on a web or FTP server.
    static std::string Internet() { return GetMessageText(2253).GetStr(); }

    std::unique_ptr<ModalDialogDriver> driver;
};

TEST_F(TransmitQuestionsTest, CancelAtTheKindOrTheFileStartsNothingAndAChosenFileStarts) {
    AnswerKind(0);
    EXPECT_FALSE(session->TogglePgnTransmission());
    EXPECT_FALSE(session->HasPgnTransmission());

    AnswerKind(1);
    ui.ScriptChoice("");
    EXPECT_FALSE(session->TogglePgnTransmission());
    EXPECT_FALSE(session->HasPgnTransmission());

    const std::string target = (scratch.path / "games.pgn").string();
    std::ofstream(target) << "";
    AnswerKind(1);
    ui.ScriptChoice(target);
    EXPECT_TRUE(session->TogglePgnTransmission());
    EXPECT_TRUE(session->HasPgnTransmission());
    EXPECT_TRUE(session->TogglePgnTransmission()) << "the command stops it again";
    EXPECT_FALSE(session->HasPgnTransmission());
}

// An internet target asks the installed address dialog; without one nothing starts, and a
// dialog the user cancels starts nothing either.
TEST_F(TransmitQuestionsTest, AnInternetTargetAsksTheInstalledAddressDialog) {
    AnswerKind(2);
    EXPECT_FALSE(session->TogglePgnTransmission());
    EXPECT_FALSE(session->HasPgnTransmission());

    static int asked = 0;
    asked = 0;
    InternetAddressDialogHook() = [](SString&, SString&, SString&) {
        ++asked;
        return false;
    };
    AnswerKind(2);
    EXPECT_FALSE(session->TogglePgnTransmission());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(session->HasPgnTransmission());
}

} // namespace serverpgntest
