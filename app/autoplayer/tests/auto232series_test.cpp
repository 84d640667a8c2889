// The autoplayer's series against an outside computer over a pseudo-terminal: the Auto232
// driver, loaded by the device host, speaks to a scripted outside computer (auto232peer.py,
// playing fairymax's moves) in three manners: answering, refusing and silent. The computer's
// log shows the commands and moves in the order they went out.
#include "app/autoplayer/auto232link.h"
#include "app/autoplayer/autoplayer.h"
#include "app/core/events/pumpingwait.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/engines/devicehostlibrary.h"
#include "app/engines/devicemanager.h"
#include "app/engines/externaldevice.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Moves the stand-in engine tries in turn; the first legal one is played.
const char* const kEngineMoves[] = {"g1f3", "g8f6", "b1c3", "b8c6", "d2d3", "d7d6", "e2e3",
                                    "e7e6", "a2a3", "a7a6", "h2h3", "h7h6", "b2b3", "b7b6"};

// The scripted outside computer: started on a pseudo-terminal, ended by the test. It prints why
// when it leaves the link (the program closed the line, or sent a line it cannot read).
class OutsideComputer {
public:
    OutsideComputer(const std::string& mode, const std::string& log) {
        const std::string command =
            "exec python3 " +
            std::string(ardenix_testing::SourcePath("app/autoplayer/tests/peer/auto232peer.py")) +
            " --lifetime 60 --mode " + mode + " --log " + log;
        pipe = popen(command.c_str(), "re");
        char line[256] = {};
        if (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) {
            char path[200] = {};
            if (std::sscanf(line, "%d %199s", &pid, path) == 2)
                terminal = path;
        }
    }
    ~OutsideComputer() {
        if (pid > 0)
            kill(pid, SIGTERM);
        if (pipe != nullptr)
            pclose(pipe);
    }
    const std::string& Terminal() const { return terminal; }
    // The program holds the line: the computer closes its own copy of the program's end, and
    // from then on sees the program close the line.
    void LetGo() const { kill(pid, SIGUSR1); }
    // Everything the program sent is on the line: the computer reads it and notes "synced";
    // answers how many notes it owes so far.
    long Sync() {
        kill(pid, SIGUSR2);
        return ++syncs;
    }
    // Whether the computer has left the link (or ended); why, once it has.
    bool Gone() {
        pollfd wait{fileno(pipe), POLLIN, 0};
        if (!gone && poll(&wait, 1, 0) > 0) {
            gone = true;
            char line[256] = {};
            if (std::fgets(line, sizeof line, pipe) != nullptr)
                reason = line;
        }
        return gone;
    }
    const std::string& Why() const { return reason; }

private:
    FILE* pipe = nullptr;
    int pid = 0;
    std::string terminal;
    bool gone = false;
    std::string reason = "it ended";
    long syncs = 0;
};

// The side of the autoplay link that the device manager calls, for the test's own greeting:
// notes that the computer answered it (ready or refusing).
class GreetingAnswer : public ChessEngine64::DeviceAutoplayer {
public:
    void StartNewGame() override {}
    void SetReadyFlags() override { answered = true; }
    void SetPartnerDone() override { answered = true; }
    void FirstControl() override {}
    void SecondControl() override {}
    bool answered = false;
};

class Auto232SeriesTest : public playtest::PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        ASSERT_TRUE(ChessEngine64::DeviceHostLibrary::Load(ARDENIX_DEVICE_HOST_LIBRARY));
        counterName = "/ardenix-test-auto232-" + std::to_string(getpid());
        ChessEngine64::SetDeviceIdCounterName(counterName.c_str());
        devices =
            std::make_unique<ChessEngine64::DeviceManager>(SString(ARDENIX_AUTO232_DRIVER_FOLDER));
    }
    void TearDown() override {
        Disconnect();
        devices.reset();
        shm_unlink(counterName.c_str());
        PlayKernelTest::TearDown();
    }
    // Short pauses, and limits that hold on a loaded machine (each ends early once its answer
    // came).
    static Auto232Link::Waits TestWaits() {
        Auto232Link::Waits waits;
        waits.firstReady = ardenix_testing::kGenerousWaitMs;
        waits.afterReady = 100;
        waits.beforeSave = 50;
        waits.save = 50;
        waits.transferStep = 60;
        waits.syncReady = ardenix_testing::kGenerousWaitMs;
        waits.noMove = ardenix_testing::kGenerousWaitMs;
        return waits;
    }
    // Starts the outside computer and attaches its device, greets it; the link gets the test's
    // waits and the stand-in engine, and ends the series once the computer has left (or, with
    // endOnNoMove, once a game was given up for want of a move: the test fails then).
    void Connect(const std::string& mode, bool endOnNoMove = false) {
        // A game given up comes only at the no-move ceiling: the later tests need not wait
        // for it again.
        ASSERT_FALSE(endOnNoMove && gameGivenUp) << "an earlier test's game was given up";
        computer = std::make_unique<OutsideComputer>(mode, dir.Path("computer.log"));
        ASSERT_FALSE(computer->Terminal().empty());
        const int index = devices->AddDevice(
            SString("Auto232"), SString(computer->Terminal().c_str()), 0, false, kernel.get());
        ASSERT_GE(index, 0);
        // The device takes commands once its thread has reported and its driver opened.
        const ChessEngine64::ExternalDevice* device = devices->GetDevice(index);
        ASSERT_TRUE(PumpUntil([&] { return device->statusKnown && device->threadId != 0; }));
        ASSERT_TRUE(device->ready) << "the driver opened the terminal";
        computer->LetGo();
        ASSERT_NO_FATAL_FAILURE(Greet(mode != "silent"));
        link = std::make_unique<Auto232Link>(kernel.get(), devices.get());
        link->SetWaits(TestWaits());
        link->SetCancelCheck([this, endOnNoMove] {
            gameGivenUp = gameGivenUp || (endOnNoMove && GameGivenUp());
            return computer->Gone() || (endOnNoMove && gameGivenUp);
        });
        Auto232Link::EngineHooks hooks;
        hooks.move = [this](bool) { EngineMoves(); };
        hooks.name = [] { return SString("Stand-in"); };
        hooks.score = [](EvalScore& score) {
            score.kind = 0;
            score.value = 75;
            return true;
        };
        link->SetEngineHooks(hooks);
        standInHooks = hooks;
    }
    // The test's own greeting (769) before the series: it reaches the computer, and an
    // answering computer's answer comes back. A line that carries nothing fails here at once.
    void Greet(bool answers) {
        ASSERT_FALSE(answerLost && answers) << "an earlier test's greeting got no answer";
        GreetingAnswer answer;
        devices->OpenLink(&answer);
        const bool synced = Sync();
        const std::vector<std::string> log = ComputerLog();
        const bool arrived = InOrder(log, {"C 769"});
        if (synced && arrived && answers)
            PumpUntil([&] { return answer.answered || computer->Gone(); });
        devices->SetAutoplayLink(nullptr);
        ASSERT_TRUE(synced) << "the computer " << computer->Why();
        ASSERT_TRUE(arrived) << "the greeting did not arrive: " << testing::PrintToString(log);
        // The answer comes back only at the ceiling, if at all: the later tests need not wait
        // for it again.
        answerLost = answers && !answer.answered;
        ASSERT_FALSE(answerLost) << "the computer's answer did not come back";
    }
    // Waits until the computer has read everything the program sent: the driver has written it
    // (the device's thread answers a text request after the records posted before it), and
    // the computer, told so, has read its line and noted it. False once the computer left.
    bool Sync() {
        ChessEngine64::ExternalDevice* device = devices->GetDevice(0);
        device->description = SString();
        device->GetDescription();
        if (!PumpUntil([&] { return device->description.Len() > 0; }))
            return false;
        const long notes = computer->Sync();
        const bool noted = PumpUntil([&] {
            const std::vector<std::string> log = ComputerLog();
            return std::count(log.begin(), log.end(), "synced") == notes || computer->Gone();
        });
        return noted && !computer->Gone();
    }
    // Whether the link reported a game given up for want of a move.
    bool GameGivenUp() const {
        const auto& report = link->GetReport();
        return std::any_of(report.begin(), report.end(), [](const SString& line) {
            return std::string(line.GetStr()).find(Auto232Link::kNoMoveText) == 0;
        });
    }
    // Ends the series' link; the outside computer has stayed on the line until then.
    void Disconnect() {
        link.reset();
        if (computer)
            EXPECT_FALSE(computer->Gone()) << "the computer left: " << computer->Why();
        if (devices)
            devices->RemoveAllDevices();
        computer.reset();
    }
    // Dispatches the program's messages until the condition holds or the tests' ceiling.
    static bool PumpUntil(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
        while (!condition() && std::chrono::steady_clock::now() < end)
            WaitPumpingMessages(5, false);
        return condition();
    }
    // Hands the device manager an event of the outside computer, as its driver would.
    void OutsideEvent(std::int32_t kind) {
        std::array<std::uint8_t, 128> block{};
        block[0] = static_cast<std::uint8_t>(block.size());
        std::memcpy(block.data() + 20, &kind, 4);
        devices->HandleDeviceMessage(Comwire32::kMsgDriverEvent, devices->GetDevice(0)->deviceId,
                                     block.data());
    }
    // The autoplayer with the settings of the test.
    Autoplayer& MakeAutoplayer(const std::function<void(Autoplayer&)>& settings) {
        EXPECT_TRUE(link->CreateAutoplayer(
            DirEntry(dir.SPath("CompBase")),
            [&](Autoplayer& player) {
                settings(player);
                return true;
            },
            SString("Series")));
        return *link->GetAutoplayer();
    }
    // The stand-in engine: its first legal move of the list, then what the test script says.
    void EngineMoves() {
        ++engineMoves;
        if (onEngineMove && onEngineMove(engineMoves))
            return;
        for (const char* text : kEngineMoves) {
            const Move move = playtest::MoveOf(text);
            if (kernel->GetCursor().position->IsLegal(move)) {
                kernel->EnterProgramMove(move, GameCursor::kModeOverwrite);
                return;
            }
        }
    }
    // The lines the outside computer received.
    std::vector<std::string> ComputerLog() const {
        std::ifstream log(dir.Path("computer.log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }
    // The computer's log once it has read all the program sent (the last commands are still on
    // their way when a series ends).
    std::vector<std::string> ComputerLogAtEnd() {
        EXPECT_TRUE(Sync()) << "the computer " << computer->Why();
        return ComputerLog();
    }
    // Whether the lines occur in this order (others may come between).
    static bool InOrder(const std::vector<std::string>& log,
                        const std::vector<std::string>& expected) {
        auto at = log.begin();
        for (const std::string& line : expected) {
            at = std::find(at, log.end(), line);
            if (at == log.end())
                return false;
            ++at;
        }
        return true;
    }

    std::string counterName;
    Auto232Link::EngineHooks standInHooks;
    std::unique_ptr<ChessEngine64::DeviceManager> devices;
    std::unique_ptr<OutsideComputer> computer;
    std::unique_ptr<Auto232Link> link;
    // A greeting's answer that did not come back, a game given up for want of a move, in an
    // earlier test.
    static inline bool answerLost = false;
    static inline bool gameGivenUp = false;
    int engineMoves = 0;
    // Answers true when it handled the engine's turn itself.
    std::function<bool(int move)> onEngineMove;
};

// Two games on one opening: the link is opened, the opening handed over in both games, the
// engine moves first in the odd game and the outside computer is told to go in the even one;
// the engine offers a draw and resigns (516 before the result), the game is saved on the
// other side (773, then 3) and both games are stored.
TEST_F(Auto232SeriesTest, GamesComeInPairsOnEachOpening) {
    {
        RzgDatabase openings(dir.SPath("Openings.rzh"), true, false);
        RZGame opening = rzgtest::GameOfMoves({"e2e4", "c7c5"});
        ASSERT_EQ(openings.AppendGame(&opening), 0);
    }
    RzgDatabase games(dir.SPath("AutoPlay.rzh"), true, false);
    ASSERT_NO_FATAL_FAILURE(Connect("normal", true));
    link->SetGamesDatabase(&games);
    Autoplayer& player = MakeAutoplayer([&](Autoplayer& settings) {
        settings.Database = DirEntry(dir.SPath("Openings.rzh"));
        settings.FirstGame = 1;
        settings.Opponent = SString("Fairymax");
    });
    int resultWhenResigned = -1;
    onEngineMove = [&](int move) {
        if (move == 3)
            link->OnEngineDrawOffer(nullptr);
        if (move == 4 || move == 7) {
            link->OnEngineResignOffer(nullptr);
            resultWhenResigned = kernel->GetResult();
            if (move == 7)
                player.RequestStop();
            return true;
        }
        return false;
    };
    link->Run();

    EXPECT_EQ(player.GetLosses(), 2);
    EXPECT_EQ(link->GetEngineColour(), 1) << "the engine plays Black in the even game";
    EXPECT_EQ(resultWhenResigned, 2) << "the engine's side lost";
    EXPECT_EQ(games.GetGameCount(), 2);
    // The engine's first evaluation came after 3 plies in the second game, after 2 in the first.
    EXPECT_STREQ(kernel->GetGameHeader().annotator.Name, "2... 0.75");
    RZGame first;
    ASSERT_EQ(games.LoadGame(1, &first, 0), 0);
    EXPECT_STREQ(first.header.annotator.Name, "");
    GameCursor& cursor = kernel->GetCursor();
    ASSERT_GT(cursor.GetLineLength(), 0);
    EXPECT_STREQ(cursor.GetMove(cursor.GetLineLength() - 1).GetAnnotations()->GetText(7).GetStr(),
                 Auto232Link::kResignsText)
        << "the engine's last move carries its resignation";
    const std::vector<std::string> log = ComputerLogAtEnd();
    // The test's greeting, then the link's; e2e4 and c7c5 as the device numbers their squares
    // (file × 8 + rank).
    EXPECT_TRUE(InOrder(log, {"C 769",       "C 769",        "C 3",   "C 260", "C 264",
                              "M 33 35 6 0", "M 22 20 14 0", "C 261", "C 513", "C 516",
                              "C 773",       "C 3",          "C 3",   "C 260", "C 264",
                              "M 33 35 6 0", "M 22 20 14 0", "C 261", "C 257", "C 516"}))
        << testing::PrintToString(log);
}

// The engine's own callbacks of the game. Its owner's are given back after the game.
// The engine's side of the hook: its own listener to offers, and the two the link installs.
class EngineCallbacks : public ChessEngine64::EngineOfferListener {
public:
    using Listeners =
        std::pair<ChessEngine64::EngineOfferListener*, ChessEngine64::EngineOfferListener*>;
    bool OnEngineResignOffer(ChessEngine64::EngineWrapper*) override { return false; }
    bool OnEngineDrawOffer(ChessEngine64::EngineWrapper*) override { return false; }
    // The hook of the link: sets both listeners and answers the ones they replace.
    Listeners Set(ChessEngine64::EngineOfferListener* offer,
                  ChessEngine64::EngineOfferListener* resign) {
        const Listeners old(drawOffer, resigns);
        drawOffer = offer;
        resigns = resign;
        return old;
    }
    ChessEngine64::EngineOfferListener* drawOffer = this;
    ChessEngine64::EngineOfferListener* resigns = this;
};

// The engine offers a draw and resigns through the callbacks the link installed on it for the
// game (as its judge calls them); the outside computer's book switches reach the engine; the
// decided game teaches the engine's book; the engine's own callbacks come back afterwards.
TEST_F(Auto232SeriesTest, TheEnginesOwnOffersBookSwitchesAndLearning) {
    ASSERT_NO_FATAL_FAILURE(Connect("normal", true));
    EngineCallbacks engineCallbacks;
    std::vector<bool> bookSwitches;
    std::vector<int> learned;
    Auto232Link::EngineHooks hooks = standInHooks;
    hooks.offers = [&](ChessEngine64::EngineOfferListener* offer,
                       ChessEngine64::EngineOfferListener* resign) {
        return engineCallbacks.Set(offer, resign);
    };
    hooks.book = [&](bool on) { bookSwitches.push_back(on); };
    hooks.canLearn = [] { return true; };
    hooks.learn = [&](int colour) { learned.push_back(colour); };
    link->SetEngineHooks(hooks);
    Autoplayer& player = MakeAutoplayer([](Autoplayer&) {});
    bool offered = false;
    bool resigned = false;
    int resultWhenResigned = -1;
    onEngineMove = [&](int move) {
        if (move == 1) {
            OutsideEvent(264);
            OutsideEvent(263);
            offered = engineCallbacks.drawOffer->OnEngineDrawOffer(nullptr);
            return false;
        }
        resigned = engineCallbacks.resigns->OnEngineResignOffer(nullptr);
        resultWhenResigned = kernel->GetResult();
        player.RequestStop();
        return true;
    };
    link->Run();

    EXPECT_TRUE(offered);
    EXPECT_TRUE(resigned);
    EXPECT_EQ(resultWhenResigned, 0) << "the engine played White and lost";
    EXPECT_EQ(bookSwitches, (std::vector<bool>{false, true, true}))
        << "the outside computer's two switches, then the book on again as the series ends";
    EXPECT_EQ(learned, (std::vector<int>{0}));
    EXPECT_EQ(engineCallbacks.drawOffer, &engineCallbacks);
    EXPECT_EQ(engineCallbacks.resigns, &engineCallbacks);
    const std::vector<std::string> log = ComputerLogAtEnd();
    EXPECT_TRUE(InOrder(log, {"C 769", "C 769", "C 513", "C 516"})) << testing::PrintToString(log);
}

// Without openings, a game left open (here: the engine stops moving) is decided by the user
// when the engine's book learns, and teaches the book with the user's result.
TEST_F(Auto232SeriesTest, AnOpenGameIsDecidedByTheUserBeforeTheBookLearns) {
    ASSERT_NO_FATAL_FAILURE(Connect("normal"));
    Auto232Link::Waits waits = TestWaits();
    waits.noMove = 300;
    link->SetWaits(waits);
    Autoplayer* player = nullptr;
    int proposed = -1;
    std::vector<int> learned;
    Auto232Link::EngineHooks hooks = standInHooks;
    hooks.canLearn = [] { return true; };
    hooks.learn = [&](int colour) { learned.push_back(colour); };
    hooks.askResult = [&](int& result) {
        proposed = result;
        result = 1;
        player->RequestStop();
        return true;
    };
    link->SetEngineHooks(hooks);
    player = &MakeAutoplayer([](Autoplayer&) {});
    onEngineMove = [](int move) { return move >= 2; };
    link->Run();

    EXPECT_EQ(proposed, GameDocument::PlayGameKernel::kNoResult);
    EXPECT_EQ(kernel->GetResult(), 1);
    EXPECT_EQ(learned, (std::vector<int>{0}));
}

// OneGame 2: the engine does not start the game; the outside computer is told to go and its
// move comes in as White's. Playing on one game saves nothing on the other side.
TEST_F(Auto232SeriesTest, OneGameTwoLetsTheOutsideComputerStart) {
    ASSERT_NO_FATAL_FAILURE(Connect("normal", true));
    Autoplayer& player = MakeAutoplayer([](Autoplayer& settings) { settings.OneGame = 2; });
    onEngineMove = [&](int) {
        link->OnEngineResignOffer(nullptr);
        return true;
    };
    link->Run();

    EXPECT_EQ(link->GetEngineColour(), 1);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 1) << "the outside computer's first move";
    EXPECT_EQ(kernel->GetResult(), 2);
    EXPECT_EQ(player.GetLosses(), 1);
    const std::vector<std::string> log = ComputerLogAtEnd();
    EXPECT_TRUE(InOrder(log, {"C 769", "C 769", "C 257", "C 516"})) << testing::PrintToString(log);
    EXPECT_EQ(std::count(log.begin(), log.end(), "C 773"), 0);
}

// A computer that breaks the link ends the game unfinished and the series with it; a silent
// one leaves the game without moves until the no-move limit. Neither is asked to save the game.
TEST_F(Auto232SeriesTest, RefusingAndSilentComputersLeaveTheGameUnfinished) {
    for (const char* mode : {"refusing", "silent"}) {
        SCOPED_TRACE(mode);
        ASSERT_NO_FATAL_FAILURE(Connect(mode));
        Auto232Link::Waits waits;
        waits.firstReady = 1500;
        waits.noMove = 300;
        link->SetWaits(waits);
        // A save asked of a computer that never joined ends the series at once (and fails).
        link->SetCancelCheck([this] {
            const std::vector<std::string> log = ComputerLog();
            return computer->Gone() || std::count(log.begin(), log.end(), "C 773") > 0;
        });
        Autoplayer& player = MakeAutoplayer([](Autoplayer&) {});
        link->Run();
        EXPECT_EQ(player.GetWins() + player.GetDraws() + player.GetLosses(), 0);
        EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0);
        const std::vector<std::string> log = ComputerLogAtEnd();
        EXPECT_TRUE(InOrder(log, {"C 769", "C 769"})) << "the link greeted too";
        EXPECT_EQ(std::count(log.begin(), log.end(), "C 773"), 0) << "nothing to save";
        const auto& report = link->GetReport();
        const bool noMoveReported = std::any_of(report.begin(), report.end(), [](const SString& l) {
            return std::string(l.GetStr()).find(Auto232Link::kNoMoveText) == 0;
        });
        EXPECT_EQ(noMoveReported, std::string(mode) == "silent");
        Disconnect();
    }
}

} // namespace
