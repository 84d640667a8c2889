// The game kernel of a full window: snapping stream times to marks, game actions replayed from
// a stream in order (also when one arrives during another's animation), recorded actions as
// "GA" commands, the shared clock-input window, the restricted display flags, the move sound
// brought back after recording, the stream's capped wait and the electronic board's refresh.
#include "app/chess/annoentry.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/data/base64.h"
#include "app/core/data/boardmarks.h"
#include "app/core/data/databuffer.h"
#include "app/core/system/systeminfo.h"
#include "app/game/eboard/dgtboard.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/boardview.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/game/kernel/tests/scriptedkernelservices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using GameDocument::GameKernel;

// The "GA" text of an action.
SString ActionText(const GameAction& action) {
    // Two steps: the action writes itself as bytes, and those bytes become Base64 text.
    // ExecuteScriptAction takes that text beside the type "GA", so a test can feed the kernel just
    // what a stream would carry.
    DataBuffer buffer(192);
    action.Write(buffer);
    Base64Coder coder;
    coder.Encode(buffer.GetData(), static_cast<std::uint32_t>(buffer.GetDataLength()));
    return coder.GetEncoded();
}

// The Base64 text of a stream message: the integers, then an optional text.
SString MessageText(std::initializer_list<std::int32_t> values, const char* text = nullptr) {
    // The integers go in first, in list order, so MessageText({1, 3}) holds 1 and then 3. The
    // order matters because the kernel reads the message back by position.
    DataBuffer buffer(64);
    for (std::int32_t value : values)
        buffer.WriteInt(value);
    // Without a text nothing follows the integers, not even an empty string.
    if (text != nullptr)
        buffer.WriteString(text);
    Base64Coder coder;
    coder.Encode(buffer.GetData(), static_cast<std::uint32_t>(buffer.GetDataLength()));
    return coder.GetEncoded();
}

// A player whose clock the test sets by hand: the kernel reads position when it replays an action,
// so a test writes the time first and then executes the action.
class FakePlayer : public MediaPlayer {
public:
    bool IsPlaying() const override { return true; }
    double GetPosition() const override { return position; }
    // A seek is noted but does not move position, so the times recorded for later actions stay the
    // ones the test chose.
    void Seek(double seconds) override { seeks.push_back(seconds); }
    bool IsWaiting() const override { return waiting; }
    // Clearing the flag is the visible sign that the kernel woke the player.
    void LeaveWaiting() override { waiting = false; }

    double position = 0;
    bool waiting = false;
    std::vector<double> seeks;
};

// Stands in for the recorder of a stream. It keeps the commands in the order they were sent, so a
// test can count them or replay them into a second kernel.
class FakeEncoder : public MediaEncoderLink {
public:
    bool IsRecording() const override { return recording; }
    void SendScriptCommand(const SString& type, const SString& text) override {
        // Type and text are copied into std::string, so they stay readable after the kernel's own
        // strings are gone.
        commands.push_back({type.GetStr(), text.GetStr()});
    }
    std::uint32_t GetStartTick() const override { return 0; }

    bool recording = true;
    std::vector<std::pair<std::string, std::string>> commands;
};

// A board that only records the moves it animates and runs a hook while animating.
class AnimatingBoard : public BoardView {
public:
    void ShowPositionWithMarks(const Board&, const BoardMarks&, bool) override {}
    void AnimateMoves(const Move& move, const Move&, const Move&, bool, bool) override {
        // The move is noted before the hook runs, so a move animated from inside the hook lands
        // behind it and animated shows the order of the calls.
        animated.push_back(move);
        if (duringAnimation) {
            // The hook runs from a local, so the function being executed does not live in the
            // member that a nested AnimateMoves looks at.
            auto hook = std::move(duringAnimation);
            hook();
        }
    }
    void RedrawSquare(int) override {}
    bool IsFlipped() const override { return false; }
    void SetMarks(const BoardMarks&, bool) override {}
    void SetBoardVariant(const Position&) override {}
    void SetMoveSquares(int, int) override {}
    void ShowMoveMade(bool, int, int, int) override {}
    void CancelDrag() override {}
    void RestoreDragMark() override {}
    void ShowLastMoveText(const SString&) override {}
    void ShowGameText(const SString&) override {}
    void SetWaitingForInput(bool) override {}
    void PlayMoveSound(const Position&, const Move&) override {}
    void PaintNow() override {}
    bool CanShowEngineAnimation() override { return false; }
    void ShowEngineAnimation(EngineAnimation&) override {}
    void SceneNewGame() override { ++newGames; }

    int newGames = 0;
    std::vector<Move> animated;
    std::function<void()> duringAnimation;
};

// A link whose display flags a test can read.
class FlagsLink : public GameKernelWinLink {
public:
    // Setter and getter share one field, so a test can compare what the kernel wrote with the
    // start value below, which the restore test expects to get back.
    void SetDisplayFlags(std::uint32_t value) override { flags = value; }
    std::uint32_t GetDisplayFlags(std::uint32_t& out) override {
        out = flags;
        return flags;
    }
    std::uint32_t flags = 0x1234;
};

// The kernel with its waits recorded instead of waited.
class TestGameKernel : public GameKernel {
public:
    // The true makes the kernel the owner of the new game, so no test deletes it. The link is
    // passed as a plain pointer and has to outlive the kernel.
    explicit TestGameKernel(GameKernelWinLink* link) : GameKernel(new RZGame, true, link) {}
    std::vector<int> waits;
    int engineCloses = 0;

protected:
    // Waits are noted in milliseconds and return at once, so the cap on the stream's wait can be
    // checked without the test taking that long.
    void WaitPumping(int milliseconds) override { waits.push_back(milliseconds); }
    void CloseEngines(bool) override { ++engineCloses; }
};

// Close only counts and deletes nothing, since the tests keep this window as a local variable and
// read closes afterwards.
class ClosingWindow : public ClockInputWindow {
public:
    void Close() override { ++closes; }
    int closes = 0;
};

// A clock-input view that makes its window with the test's function.
class MadeClockInput final : public ClockInputView {
public:
    // The function is called once for each window the kernel asks for, so a counter inside it
    // shows how often that happens. A null result plays a creation that failed.
    explicit MadeClockInput(std::function<ClockInputWindow*()> make) : make(std::move(make)) {}
    ClockInputWindow* CreateClockInput(GameKernel&) override { return make(); }

private:
    std::function<ClockInputWindow*()> make;
};

// The set-game action at 20 leaves a mark, the move at 25 does not. A seek shortly after a mark
// goes back to half a second before it, so the stream runs through the set-game action again.
TEST(MoveTimeMapTest, SeeksNearAMarkSnapToJustBeforeIt) {
    MoveTimeMap map;
    map.Record(GameAction(GameAction::kSetGame), "a", 20.0);
    map.Record(GameAction(GameAction::kMove), "b", 25.0);
    struct Case {
        double seek;
        double expected;
    };
    // With the mark at 20.0, the seeks 20.1 and 29.9 both become 19.5. The mark itself, 30.0 (ten
    // seconds later) and 15.0 (before it) stay as they are, so both ends of the range are left
    // alone.
    for (const Case& item :
         {Case{29.9, 19.5}, Case{30.0, 30.0}, Case{20.0, 20.0}, Case{20.1, 19.5}, Case{15.0, 15.0}})
        EXPECT_DOUBLE_EQ(map.Snap(item.seek), item.expected) << item.seek;
    // The move left no mark, but its time can still be looked up under its key: marks and times
    // are separate results of Record.
    double seconds = 0;
    EXPECT_TRUE(map.Lookup("b", seconds));
    EXPECT_DOUBLE_EQ(seconds, 25.0);
    EXPECT_EQ(map.GetMarkCount(), 1u) << "only set-game actions leave marks";

    // The new-game action empties the map and leaves no entry of its own behind as a mark, so the
    // count is 0 and not 1.
    map.Record(GameAction(GameAction::kNewGame), "c", 40.0);
    EXPECT_FALSE(map.Lookup("b", seconds)) << "a new game empties the map";
    EXPECT_EQ(map.GetMarkCount(), 0u);
}

// The link stands before the kernel because the kernel is constructed with its address; members
// are built in the order of their declaration.
class GameKernelTest : public ::testing::Test {
protected:
    void SetUp() override { kernel.SetMediaPlayer(&player); }

    FlagsLink link;
    TestGameKernel kernel{&link};
    FakePlayer player;
};

// The second action arrives while the first is still being animated, the case in which an action
// could get lost, be applied twice or overtake the first.
TEST_F(GameKernelTest, TwoActionsBackToBackApplyOnceEachInOrder) {
    AnimatingBoard board;
    kernel.SetBoard(&board);
    const SString first = ActionText(GameAction::MakeMove(MoveOf("e2e4"), 64));
    const SString second = ActionText(GameAction::MakeMove(MoveOf("e7e5"), 64));
    // The hook captures second by reference, which holds because it runs inside the
    // ExecuteScriptAction call below, while second is still alive.
    board.duringAnimation = [this, &second] { kernel.ExecuteScriptAction("GA", second); };
    kernel.ExecuteScriptAction("GA", first);
    // The board is a local of this test, while the kernel belongs to the fixture and lives longer.
    // It is detached before the first ASSERT, since a failed ASSERT leaves the function at once.
    kernel.SetBoard(nullptr);

    // Ply 2 shows that both moves were made. The line length catches a second action that was also
    // stored again behind the cursor, which the ply alone would not show.
    ASSERT_EQ(kernel.GetCurrentPly(), 2);
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 2) << "the second applied exactly once";
    ASSERT_EQ(board.animated.size(), 2u);
    EXPECT_EQ(board.animated[0].to, MoveOf("e2e4").to);
    EXPECT_EQ(board.animated[1].to, MoveOf("e7e5").to);
}

TEST_F(GameKernelTest, ANewGameTellsTheBoardOnce) {
    AnimatingBoard board;
    kernel.SetBoard(&board);
    // A move must not count as a new game, so the counter is checked before NewGame as well.
    kernel.PlayMove(MoveOf("e2e4"), 64);
    EXPECT_EQ(board.newGames, 0);
    kernel.NewGame();
    kernel.SetBoard(nullptr);
    EXPECT_EQ(board.newGames, 1) << "the 3-D board puts its pieces back";
    // Run with the board detached, so the counter must stay where it was and the kernel has to
    // cope with having no board.
    kernel.NewGame();
    EXPECT_EQ(board.newGames, 1) << "without a board nothing is told";
}

TEST_F(GameKernelTest, ReplayedPositionsSeekTheStreamAndANewGameForgetsThem) {
    player.position = 12.0;
    kernel.ExecuteScriptAction("GA", ActionText(GameAction::MakeMove(MoveOf("d2d4"), 64)));
    // Back at the start, so the set-game action made below stands on the start position with 1.d4
    // still following it.
    kernel.GotoStart();
    player.position = 30.0;
    // The action is made from the kernel's own cursor: it changes no moves, but it gives the start
    // position the time 30.
    kernel.ExecuteScriptAction("GA", ActionText(GameAction::MakeSetGame(kernel.GetCursor())));
    kernel.GotoStart();
    kernel.SyncMediaToCurrentMove();
    ASSERT_EQ(player.seeks.size(), 1u);
    EXPECT_DOUBLE_EQ(player.seeks.back(), 30.0) << "the start position was reached last at 30";

    // The new-game action drops the stored times. 1.d4 is then entered by PlayMove and not from
    // the stream, so it gets no time: the same position as before now finds nothing to seek to.
    kernel.ExecuteScriptAction("GA", ActionText(GameAction(GameAction::kNewGame)));
    kernel.GotoStart();
    kernel.PlayMove(MoveOf("d2d4"), 64);
    kernel.GotoStart();
    kernel.SyncMediaToCurrentMove();
    EXPECT_EQ(player.seeks.size(), 1u) << "no time known: the player stays";
}

// The seek takes the move that follows the cursor: the line's last position has none, so the
// player stays there, while one move before it seeks to the time of the position.
TEST_F(GameKernelTest, AtTheEndOfTheLineThePlayerStays) {
    // 1.d4 is reached at 12 and 1...d5 at 20, two different times, so the seek at the end shows
    // which of the two was taken.
    player.position = 12.0;
    kernel.ExecuteScriptAction("GA", ActionText(GameAction::MakeMove(MoveOf("d2d4"), 64)));
    player.position = 20.0;
    kernel.ExecuteScriptAction("GA", ActionText(GameAction::MakeMove(MoveOf("d7d5"), 64)));
    ASSERT_EQ(kernel.GetCurrentPly(), 2);
    kernel.SyncMediaToCurrentMove();
    EXPECT_TRUE(player.seeks.empty()) << "no move follows the last position";
    // After GotoMove(1) the cursor stands behind 1.d4 with 1...d5 following. The following move
    // has to exist, yet the time is that of the position reached, 12 and not 20.
    kernel.GotoMove(1);
    kernel.SyncMediaToCurrentMove();
    ASSERT_EQ(player.seeks.size(), 1u);
    EXPECT_DOUBLE_EQ(player.seeks.back(), 12.0) << "1.d4 was reached at 12";
}

TEST_F(GameKernelTest, AWaitingPlayerDropsActionsUntilASetGameWakesIt) {
    // A second kernel supplies a game with 1.c4 in it, so the set-game action carries something
    // that the tested kernel does not hold yet.
    GameKernelWinLink plainLink;
    GameKernel recorded(new RZGame, true, &plainLink);
    recorded.PlayMove(MoveOf("c2c4"), 64);
    player.waiting = true;
    // The move is dropped and not kept for later: after the set-game action the last move is 1.c4,
    // with no trace of e2e4.
    kernel.ExecuteScriptAction("GA", ActionText(GameAction::MakeMove(MoveOf("e2e4"), 64)));
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
    // The set-game action does two things here: it ends the waiting and is itself applied. It can
    // be taken at any time because it carries the whole game and needs no earlier action.
    kernel.ExecuteScriptAction("GA", ActionText(GameAction::MakeSetGame(recorded.GetCursor())));
    EXPECT_FALSE(player.waiting);
    EXPECT_EQ(kernel.GetLastMove().to, MoveOf("c2c4").to);
}

TEST_F(GameKernelTest, RecordedEditsGoToTheEncoderAsGameActions) {
    FakeEncoder encoder;
    kernel.SetMediaEncoder(&encoder);
    // The encoder is set first, so the recording has somewhere to send its commands.
    kernel.StartRecording();
    kernel.PlayMove(MoveOf("e2e4"), 64);
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(encoder.commands.empty());
    EXPECT_EQ(encoder.commands.back().first, "GA");
    EXPECT_EQ(kernel.GetRecordedActionCount(), static_cast<int>(encoder.commands.size()));

    // What was recorded replays into another kernel.
    FlagsLink otherLink;
    TestGameKernel other(&otherLink);
    other.SetMediaEncoder(&encoder);
    // The loop walks encoder.commands itself, so replaying must not send commands to this same
    // encoder: a push_back could invalidate the loop's iterators. The second kernel has not been
    // told to record.
    for (const auto& command : encoder.commands)
        other.ExecuteScriptAction(command.first.c_str(), command.second.c_str());
    EXPECT_EQ(other.GetCurrentPly(), 1);
    EXPECT_EQ(other.GetLastMove().to, MoveOf("e2e4").to);
    std::int32_t stamp = -1;
    EXPECT_TRUE(GetTimeStamp(kernel.GetCursor().GetMove(0), stamp)) << "the move is stamped";

    // An action given directly is recorded the same way, and nothing while the recorder is
    // not recording.
    const std::size_t before = encoder.commands.size();
    kernel.RecordGameAction(GameAction(GameAction::kNewGame));
    ASSERT_EQ(encoder.commands.size(), before + 1);
    EXPECT_EQ(encoder.commands.back().first, "GA");
    // The kernel is still in its recording state here; the encoder alone says no, and neither the
    // command list nor the kernel's count may grow.
    encoder.recording = false;
    kernel.RecordGameAction(GameAction(GameAction::kNewGame));
    EXPECT_EQ(encoder.commands.size(), before + 1);
    EXPECT_EQ(kernel.GetRecordedActionCount(), static_cast<int>(before + 1));
}

TEST_F(GameKernelTest, RecordingBringsTheMoveSoundBack) {
    // Both old values are tried: a StopRecording that simply turned the sound on would pass with
    // true and fail with false.
    for (const bool before : {true, false}) {
        kernel.settings.moveSound = before;
        kernel.StartRecording();
        EXPECT_FALSE(kernel.settings.moveSound);
        // The second start comes while the sound is already off. If it saved the setting again,
        // false would replace the saved true and the sound would stay off after the stop.
        kernel.StartRecording();
        kernel.StopRecording();
        EXPECT_EQ(kernel.settings.moveSound, before);
    }
    // The same kernel serves both rounds and the counter is not reset, so 4 is the sum over the
    // two.
    EXPECT_EQ(kernel.engineCloses, 4);
}

TEST_F(GameKernelTest, BothSidesShareOneClockInputWindow) {
    ClosingWindow window;
    int made = 0;
    // The view's function refers to the two locals above, so it must not be called after this
    // test; the view set further down replaces it.
    kernel.SetClockInputView(std::make_unique<MadeClockInput>([&] {
        ++made;
        return &window;
    }));
    EXPECT_TRUE(kernel.OpenClockInput(GameKernel::kWhite));
    EXPECT_TRUE(kernel.OpenClockInput(GameKernel::kBlack));
    // Black opens a second time and is still counted once: a single release of Black further down
    // is enough to close the window.
    EXPECT_TRUE(kernel.OpenClockInput(GameKernel::kBlack));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(kernel.GetClockInput(GameKernel::kWhite), &window);
    // White's release takes the window away from White alone. It stays open for Black, so Close
    // may not have been called yet.
    kernel.ReleaseClockInput(GameKernel::kWhite);
    EXPECT_EQ(window.closes, 0);
    EXPECT_EQ(kernel.GetClockInput(GameKernel::kWhite), nullptr);
    EXPECT_TRUE(kernel.IsClockInputOpen(GameKernel::kBlack));
    kernel.ReleaseClockInput(GameKernel::kBlack);
    EXPECT_EQ(window.closes, 1);
    EXPECT_FALSE(kernel.IsClockInputOpen(GameKernel::kBlack));

    // With both sides released, opening again asks the view anew. This one gives null, so the call
    // reports false.
    kernel.SetClockInputView(std::make_unique<MadeClockInput>([] { return nullptr; }));
    EXPECT_FALSE(kernel.OpenClockInput(GameKernel::kWhite)) << "no window, no mark";
}

TEST_F(GameKernelTest, AKernelThatGoesClosesItsClockInputWindow) {
    ClosingWindow window;
    {
        // The inner block deletes this kernel while the window still exists, so the close count
        // can be read afterwards. Black is never released, which leaves the closing to the
        // kernel's destructor.
        TestGameKernel doomed(&link);
        doomed.SetClockInputView(std::make_unique<MadeClockInput>([&] { return &window; }));
        ASSERT_TRUE(doomed.OpenClockInput(GameKernel::kBlack));
    }
    EXPECT_EQ(window.closes, 1) << "the window would read a deleted kernel";
}

TEST_F(GameKernelTest, RestrictingTwiceKeepsTheFlagsSavedFirst) {
    kernel.RestrictDisplayFlags();
    EXPECT_EQ(link.flags, GameKernel::kRestrictedFlags);
    // If the second call saved the flags again, it would save the restricted ones, and the restore
    // would bring those back in place of 0x1234.
    kernel.RestrictDisplayFlags();
    kernel.RestoreDisplayFlags();
    EXPECT_EQ(link.flags, 0x1234u);
}

TEST_F(GameKernelTest, TheStreamsWaitIsCappedAndBadMessagesDoNothing) {
    kernel.ExecuteScriptControl(MessageText({1, 3}));
    kernel.ExecuteScriptControl(MessageText({1, 3600}));
    kernel.ExecuteScriptControl(MessageText({1, -5}));
    // The second integer counts seconds: 3 becomes 3000 ms, 3600 is cut to 5000, and -5 becomes 0
    // and not a negative wait.
    EXPECT_EQ(kernel.waits, (std::vector<int>{3000, 5000, 0}));
    kernel.ExecuteScriptControl(MessageText({9}));
    kernel.ExecuteScriptControl("!!not base64!!");
    kernel.ExecuteScriptControl("");
    // The three waits from above are still the whole list: neither the message {9}, nor text that
    // is not Base64, nor an empty text added one.
    EXPECT_EQ(kernel.waits.size(), 3u);
}

TEST_F(GameKernelTest, AnnotationsShowTheirMediaPawnStructureAndPiecePathBesideTheBoard) {
    // Board and arrow count are copied, so the checks can run after ShowAnnotationMedia has
    // returned and its own objects may be gone.
    struct Shown {
        Board board;
        int arrows;
        LinkPoint at;
    };
    std::vector<Shown> shown;
    int mediaPlayed = 0;
    kerneltest::ScriptedKernelServices& services = kerneltest::ScriptServices(kernel);
    services.showPicture = [&](const Board& board, const BoardMarks& marks, LinkPoint at) {
        shown.push_back({board, marks.arrows.GetCount(), at});
    };
    services.playAnnotationMedia = [&](const MoveAnnoBlock&) { ++mediaPlayed; };
    for (const char* move : {"g1f3", "e7e5", "f3g5", "d7d6", "g5e4"})
        kernel.PlayMove(MoveOf(move), 64);
    // Moves count from 0, so index 4 is the fifth ply, g5-e4, the move that led to the current
    // position.
    MoveNode& last = kernel.GetCursor().GetMove(4);
    last.annotations = new MoveAnnoBlock;
    SquareList path;
    // MoveOf("e4e4").from is just a way to get the square number of e4. The path names the square
    // where the knight ends up, and the kernel finds the way there from the moves played.
    path.Add({1, static_cast<std::uint8_t>(MoveOf("e4e4").from)});
    last.annotations->SetPiecePath(path.GetText());
    last.annotations->Append(AnnoTypePawnStructure, 0);

    kernel.ShowAnnotationMedia();
    // The pawn structure comes first and the piece path second. The ASSERT guards the indexing
    // below.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].board[MoveOf("e5e5").from], Piece::kPawn | Piece::kBlack);
    EXPECT_EQ(shown[0].board[MoveOf("e4e4").from], 0) << "only pawns";
    // Three of the five plies are the knight's; Black's two pawn moves get no arrow.
    EXPECT_EQ(shown[1].arrows, 3) << "g1-f3, f3-g5, g5-e4";
    EXPECT_EQ(shown[1].board[MoveOf("e4e4").from], Piece::kKnight);
    EXPECT_EQ(mediaPlayed, 0) << "no media marks";

    kernel.ShowAnnotationMedia();
    EXPECT_EQ(shown.size(), 2u) << "shown once per position";

    const LinkRect board = link.GetBoardRect();
    const LinkPoint at = shown[1].at;
    // The expected place is worked out from the real work area, since it depends on the screen:
    // right of the board if kWidth fits there, exactly kWidth included, otherwise to its left.
    const bool roomRight =
        GetWorkArea().right - board.right >= GameDocument::BesideBoardPictures::kWidth;
    EXPECT_EQ(at, (LinkPoint{roomRight ? board.right
                                       : board.left - GameDocument::BesideBoardPictures::kWidth,
                             board.top}));
}

// A move's sound, picture or video annotation goes to the window's services, once per position;
// a kernel without services plays nothing.
TEST_F(GameKernelTest, AnAnnotationsMediaPlaysThroughTheServices) {
    for (const char* move : {"e2e4", "e7e5"})
        kernel.PlayMove(MoveOf(move), 64);
    MoveNode& last = kernel.GetCursor().GetMove(1);
    last.annotations = new MoveAnnoBlock;
    last.annotations->SetAudio(SString("note.wav"));
    // At this point the kernel has no services yet, so the call has to get by without them.
    kernel.ShowAnnotationMedia();

    std::vector<std::string> played;
    kerneltest::ScriptedKernelServices& services = kerneltest::ScriptServices(kernel);
    services.playAnnotationMedia = [&](const MoveAnnoBlock& block) {
        played.emplace_back(block.GetMediaText(AnnoTypeAudio).GetStr());
    };
    // Leaving the annotated position and coming back makes it count as new, so the sound plays
    // although ShowAnnotationMedia was already called there once, without services.
    kernel.GotoMove(1);
    kernel.ShowAnnotationMedia();
    EXPECT_TRUE(played.empty()) << "1.e4 has no media";
    kernel.GotoMove(2);
    kernel.ShowAnnotationMedia();
    EXPECT_EQ(played, std::vector<std::string>{"note.wav"});
    kernel.ShowAnnotationMedia();
    EXPECT_EQ(played.size(), 1u) << "played once per position";
}

TEST(GameKernelBoardTest, StartsTheElectronicBoardOnceAndStopsItWhenDeleted) {
    // The folder must not hold a driver, so that the test runs the same way whether or not a board
    // is attached to the machine.
    ASSERT_TRUE(SetElectronicBoardDriverFolder("/nonexistent-ardenix-driver-folder"));
    GameKernelWinLink link;
    // Held by pointer so that the kernel can be deleted inside the test, before the link it uses.
    auto kernel = std::make_unique<GameKernel>(new RZGame, true, &link);
    EXPECT_TRUE(kernel->HasElectronicBoard());
    kernel->UpdateElectronicBoard();
    EXPECT_FALSE(IsElectronicBoardOf(kernel.get())) << "no driver: stopped at once";
    // The board was already stopped by now, so the destructor has to cope with having nothing left
    // to stop.
    kernel.reset();
}

} // namespace
