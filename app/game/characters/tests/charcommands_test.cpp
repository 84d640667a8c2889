// The character's commands, their queue and the command processor: texts and copies of the
// command records, accepting, cancellation and the purge of stale commands, and how the
// processor lays hand, pose and sync commands out on the humanoid's animation timeline.
#include "app/game/characters/tests/charfixture.h"
#include "platform/system/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using CommandsTest = CharacterTest<>;

// The header goes into both the hand record and the command around it, so the two carry the same
// serial. A call that leaves it out draws a fresh header, and kNoHand serves the types that
// concern neither hand.
D3CharCommands HandOf(std::uint32_t type, const CharCommandHeader& header = CharCommandHeader(),
                      std::uint32_t hand = HandCommand::kNoHand) {
    return D3CharCommands(HandCommand(type, header, hand), header);
}

// The sync constructor takes only the kind and the on flag, so the note is filled in afterwards.
// The command draws its own header, so its serial is later than that of a header made earlier in
// the test.
D3CharCommands MidiNote(std::uint8_t note, bool on) {
    D3CharCommands command(D3CharCommands::kSyncMidi, on, CharCommandHeader());
    command.midiNote = note;
    return command;
}

// Starts from the empty command, whose text is "?", so the kind has to be set by hand along with
// the name and the time. The header is new here too.
D3CharCommands SetPose(const char* name, double time) {
    D3CharCommands command;
    command.kind = D3CharCommands::kSetPose;
    command.name = SString(name);
    command.header.time = time;
    return command;
}

// Only the step, the heights and the target's y vary between tests. On the fixed path x runs from
// -1.5 to 1.5 and z from -1.5 to 0.5 over steps 0 to 10, so step 5 stands at x 0 and z -0.5.
HandCommand::DragStep DragPath(int step, float height, float arc, float toY = 0) {
    HandCommand::DragStep path;
    path.from = {-1.5f, 0, -1.5f};
    path.to = {1.5f, toY, 0.5f};
    path.height = height;
    path.arc = arc;
    path.carryKind = 1;
    path.fromSquare = 10;
    path.toSquare = 20;
    path.step = step;
    return path;
}

// The root's newest animation.
const KeyFrameContainer& NewestAnimation(D3FrameEx& root) {
    // Index 0 is the animation queued last and older ones follow, so call this only once something
    // has been queued. Fetch it again after a command that may open another animation, because
    // index 0 then means that one.
    return root.animationQueue->At(0);
}

} // namespace

TEST(CharCommandText, EachKindHasItsLine) {
    Board board;
    // One king gives the board something to list. The expected line is built with the same
    // ToPieceListText, so the case pins the "Board : " prefix and not the format of the list.
    board[MakeSquare(4, 0)] = Piece::kKing;
    // Hand types without a line of their own, the unknown type 42 among them, give an empty text,
    // while a command without a kind gives "?". TurnBoard shows its argument only when it is on: 7
    // appears after On and is left out after Off.
    const struct {
        D3CharCommands command;
        std::string text;
    } cases[] = {
        {D3CharCommands(SString("Rest"), CharCommandHeader()), "SetGroup : Rest"},
        {SetPose("Idle", 0.5), "SetPose : Idle Time=0.500000"},
        {HandOf(HandCommand::kDragPiece), "DragPiece"},
        {HandOf(HandCommand::kHeadCamera), "HeadCamera"},
        {HandOf(HandCommand::kGotoShort), ""},
        {HandOf(HandCommand::kReset), ""},
        {HandOf(42), ""},
        {D3CharCommands(D3CharCommands::kSyncNewGame, true, CharCommandHeader()),
         "Sync NewGame On"},
        {D3CharCommands(D3CharCommands::kSyncTurnBoard, true, 7, CharCommandHeader()),
         "Sync TurnBoard On 7"},
        {D3CharCommands(D3CharCommands::kSyncTurnBoard, false, 7, CharCommandHeader()),
         "Sync TurnBoard Off"},
        {D3CharCommands(D3CharCommands::kSyncMoveWhite, false, CharCommandHeader()),
         "Sync MoveWhite Off"},
        {D3CharCommands(D3CharCommands::kSyncMoveBlack, true, CharCommandHeader()),
         "Sync MoveBlack On"},
        {D3CharCommands(board, CharCommandHeader()),
         std::string("Board : ") + board.ToPieceListText().GetStr()},
        {D3CharCommands(12, SString("Hello"), CharCommandHeader()), "Speak : 12 / Hello"},
        {MidiNote(60, true), "Midi Note 60 on"},
        {MidiNote(61, false), "Midi Note 61 off"},
        {D3CharCommands(ArrowList(), CharCommandHeader()), "Arrows"},
        {D3CharCommands(), "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.command.ToText().GetStr(), c.text);
}

TEST(CharCommandCopy, AHandCommandCopiesTheWholeHandRecordButNotTheNameOrTheBoard) {
    CharCommandHeader header;
    header.time = 1.5;
    HandCommand::DragStep path = DragPath(3, 4.0f, 2.0f);
    path.pieceCode = Piece::kQueen;
    D3CharCommands hand(HandCommand(header, path), header);
    // A hand command has no use for a name or a board. Both are filled so that the copy shows what
    // is carried over: the hand record arrives whole, while the name comes out empty and square 0
    // holds no piece.
    hand.name = SString("stray");
    hand.board[0] = Piece::kRook;

    const D3CharCommands copy(hand);
    EXPECT_EQ(copy.kind, D3CharCommands::kHand);
    EXPECT_EQ(copy.header.serial, header.serial);
    EXPECT_EQ(copy.hand.header.serial, header.serial);
    EXPECT_EQ(copy.hand.type, HandCommand::kDragPiece);
    EXPECT_EQ(copy.hand.step, 3);
    EXPECT_EQ(copy.hand.pieceCode, Piece::kQueen);
    // The drag path's end point becomes the hand record's toPoint, which is also the field an
    // ordinary goto aims at.
    EXPECT_EQ(copy.hand.toPoint, path.to);
    EXPECT_EQ(copy.name.Len(), 0u);
    EXPECT_EQ(copy.board[0], Piece::kNone);

    D3CharCommands assigned;
    assigned = hand;
    // Assigning the command to itself has to keep the record. An assignment that cleared its
    // fields before copying would lose step 3 here.
    const D3CharCommands& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.hand.step, 3);
    EXPECT_EQ(assigned.name.Len(), 0u);
}

TEST(CharDragPoint, FollowsAnArcAboveTheCarryHeightOrRisesStraightToAHighTarget) {
    // With these values the carry height is 3 + 1.9 = 4.9. For a target at y 0 the arc adds 5 /
    // 2.5 = 2 at step 5, giving 6.9, and nothing at steps 0 and 10. For a target at y 8 the arc
    // plays no part: the point rises evenly, by 4 to 8.9 at step 5 and by 8 to 12.9 at step 10.
    const float h = 3.0f, a = 5.0f;
    const struct {
        int step;
        float toY;
        float x, y, z;
    } cases[] = {
        {0, 0, -1.5f, h + 1.9f, -1.5f},          {5, 0, 0.0f, h + 1.9f + a / 2.5f, -0.5f},
        {10, 0, 1.5f, h + 1.9f, 0.5f},           {5, 8.0f, 0.0f, h + 1.9f + 4.0f, -0.5f},
        {10, 8.0f, 1.5f, h + 1.9f + 8.0f, 0.5f},
    };
    for (const auto& c : cases) {
        // DragPoint works from the hand command alone, so the test needs neither a loaded
        // character nor a device.
        const dxmath::Vector3f p = D3CommandProcessor::DragPoint(
            HandCommand(CharCommandHeader(), DragPath(c.step, h, a, c.toY)));
        EXPECT_NEAR(p.x, c.x, 1e-5) << "step " << c.step << " to y " << c.toY;
        EXPECT_NEAR(p.y, c.y, 1e-5) << "step " << c.step << " to y " << c.toY;
        EXPECT_NEAR(p.z, c.z, 1e-5) << "step " << c.step << " to y " << c.toY;
    }
}

TEST(CharCarryRecord, TravelsThroughAKeyFrameActionWhole) {
    CarryRecord carry;
    carry.carryKind = 6;
    carry.squareA = 12;
    carry.squareB = 28;
    carry.hand = 1;
    carry.offsetA = {0.5f, -1.25f, 2.0f};
    // 1e-3 has no exact binary form and the offsets are compared with EXPECT_EQ, so the action
    // must hold the floats unchanged. Scaling or rounding them on the way would show here.
    carry.offsetB = {-3.0f, 0.75f, 1e-3f};
    carry.pieceCode = Piece::kKnight | Piece::kBlack;
    const KeyAction action = carry.ToAction();
    EXPECT_TRUE(action.IsActive());
    const CarryRecord back = CarryRecord::FromAction(action);
    EXPECT_EQ(back.carryKind, 6);
    EXPECT_EQ(back.squareA, 12);
    EXPECT_EQ(back.squareB, 28);
    EXPECT_EQ(back.hand, 1);
    EXPECT_EQ(back.offsetA, carry.offsetA);
    EXPECT_EQ(back.offsetB, carry.offsetB);
    EXPECT_EQ(back.pieceCode, carry.pieceCode);
    // An empty action reads back as carry kind 0, which is how a key frame without a carried piece
    // can be told from one with it.
    EXPECT_EQ(CarryRecord::FromAction(KeyAction{}).carryKind, 0);
}

TEST_F(CommandsTest, ACommandPushedWhileNotAcceptingNeverRuns) {
    Load();
    EXPECT_TRUE(Queue().IsAccepting());
    Queue().SetAccepting(false);
    // The push itself drops the command. It is not held back until the queue accepts again, as the
    // count of 0 after reopening shows.
    Queue().Push(D3CharCommands(D3CharCommands::kSyncNewGame, true, CharCommandHeader()));
    EXPECT_FALSE(Queue().Process()) << "a queue that does not accept executes nothing";
    Queue().SetAccepting(true);
    EXPECT_EQ(Queue().Count(), 0u);
    // Reopened but empty, the queue again reports that nothing ran, and no animation has reached
    // the root frame.
    EXPECT_FALSE(Queue().Process());
    EXPECT_EQ(Root().PendingAnimationCount(), 0u);
}

TEST_F(CommandsTest, ProcessRunsACheapCommandAndEmptiesTheQueue) {
    Load();
    // Process answers false on an empty queue and true once it has run something, so its result
    // tells the caller whether work was done.
    EXPECT_FALSE(Queue().Process());
    Queue().Push(D3CharCommands(D3CharCommands::kSyncNewGame, true, CharCommandHeader()));
    EXPECT_TRUE(Queue().Process());
    EXPECT_EQ(Queue().Count(), 0u);
    ASSERT_EQ(Root().PendingAnimationCount(), 1u);
    // The new game sync arrives as a key of kind 1, the first key of an animation of its own.
    EXPECT_EQ(NewestAnimation(Root()).FirstKeyKind(), 1);
}

TEST_F(CommandsTest, CancelBeforeKeepsOnlyTheSyncsOfTheFinalBoardAndTheSpeech) {
    Load();
    // Serials grow with each header made, so commands sharing this one are older than any header
    // drawn later in the test.
    const CharCommandHeader old;
    Queue().Push(D3CharCommands(SString("Rest"), old));
    Queue().Push(HandOf(HandCommand::kBegin, old));
    Queue().Push(SetPose("Idle", 0));
    for (std::uint32_t kind : {D3CharCommands::kSyncNewGame, D3CharCommands::kSyncMoveWhite,
                               D3CharCommands::kSyncMoveBlack})
        Queue().Push(D3CharCommands(kind, true, old));
    Queue().Push(D3CharCommands(D3CharCommands::kSyncTurnBoard, true, 1, old));
    Queue().Push(D3CharCommands(Board(), old));
    Queue().Push(D3CharCommands(3, SString("Hi"), old));
    Queue().Push(MidiNote(60, true));
    Queue().Push(D3CharCommands(ArrowList(), old));

    // Drawn after the last push, so it is later than the serials of all eleven commands, including
    // those SetPose and MidiNote drew for themselves.
    const std::int32_t serial = CharCommandHeader().serial;
    Queue().CancelBefore(serial);
    EXPECT_EQ(Queue().GetCancelSerial(), serial);
    // Comparing the whole list checks the number and the order of the survivors too. Five of the
    // eleven stay, in the order they were pushed; the group, hand and pose commands go, and so do
    // the NewGame, TurnBoard and MIDI syncs.
    std::vector<std::uint32_t> kept;
    for (const D3CharCommands& command : Queue().Pending())
        kept.push_back(command.syncKind);
    EXPECT_EQ(kept, (std::vector<std::uint32_t>{
                        D3CharCommands::kSyncMoveWhite, D3CharCommands::kSyncMoveBlack,
                        D3CharCommands::kSyncBoard, D3CharCommands::kSyncSpeak,
                        D3CharCommands::kSyncArrows}));
}

TEST_F(CommandsTest, AStaleSyncBoardStopsThePurgeAndTheStaleCommandsBehindItRun) {
    Load();
    const CharCommandHeader old;
    // The queue is still empty at this point, so the call removes nothing. It leaves a cancel
    // serial behind, and that is what makes the commands pushed next stale.
    Queue().CancelBefore(CharCommandHeader().serial);
    Queue().Push(D3CharCommands(D3CharCommands::kSyncNewGame, true, old)); // purged
    Queue().Push(D3CharCommands(Board(), old));
    Queue().Push(D3CharCommands(D3CharCommands::kSyncNewGame, false, old));
    EXPECT_TRUE(Queue().Process());
    EXPECT_EQ(Queue().Count(), 0u);
    // Three commands went in and two animations come out of one Process call. The purge works from
    // the front: it drops the first sync, stops at the board, and the last sync runs although its
    // serial is just as old.
    ASSERT_EQ(Root().PendingAnimationCount(), 2u);
    // The board ran first, so its key of kind 5 lies in the older animation at index 1 and the
    // later sync's key of kind 1 at index 0.
    EXPECT_EQ(Root().animationQueue->At(1).FirstKeyKind(), 5);
    EXPECT_EQ(Root().animationQueue->At(0).FirstKeyKind(), 1);
}

TEST_F(CommandsTest, BeginCurrentEndLaysOutOneKeyAtTimeZero) {
    Load();
    const CharCommandHeader header;
    // Both readings are unsigned 32-bit, so after - before stays right even if the tick counter
    // wraps between them.
    const std::uint32_t before = plat::GetTickCount();
    for (std::uint32_t type : {HandCommand::kBegin, HandCommand::kCurrent})
        Processor().Execute(HandOf(type, header));
    // The animation is in the root's queue before End is executed. End closes the layout without
    // adding a key, so the count is still one afterwards.
    ASSERT_EQ(Root().PendingAnimationCount(), 1u);
    ASSERT_EQ(NewestAnimation(Root()).KeyCount(), 1u);
    EXPECT_EQ(NewestAnimation(Root()).KeyAt(0).header.time, 0.0);
    Processor().Execute(HandOf(HandCommand::kEnd, header));
    const std::uint32_t after = plat::GetTickCount();
    EXPECT_EQ(Processor().GetRunningTime(), 0.0);
    // The milliseconds the layout took, from Begin to End: no more than passed around it.
    EXPECT_LE(Processor().GetTickCount(), after - before);
    EXPECT_EQ(NewestAnimation(Root()).KeyCount(), 1u);
}

TEST_F(CommandsTest, ADragPieceSequenceOfElevenStepsAdvancesEightTenthsOfASecond) {
    Load();
    const CharCommandHeader header;
    Processor().Execute(HandOf(HandCommand::kBegin, header));
    // Both ends are included, which makes eleven steps. Each adds 0.05 seconds and the sequence
    // 0.25 once: 0.55 + 0.25 = 0.8.
    for (int i = 0; i <= 10; ++i)
        Processor().Execute(D3CharCommands(HandCommand(header, DragPath(i, 4.0f, 1.0f)), header));
    EXPECT_NEAR(Processor().GetRunningTime(), 11 * 0.05 + 0.25, 1e-9);
    // Every step is a key frame that carries the piece.
    ASSERT_EQ(NewestAnimation(Root()).KeyCount(), 11u);
    // The last key stands at the full running time, so no time follows the final step. Its carry
    // record names square 20, the path's toSquare.
    const KeyFrame& last = NewestAnimation(Root()).KeyAt(10);
    EXPECT_NEAR(last.header.time, 0.8, 1e-9);
    EXPECT_EQ(CarryRecord::FromAction(last.action).carryKind, 1);
    EXPECT_EQ(CarryRecord::FromAction(last.action).squareB, 20);
}

// A short reach of an arm lasts the command's own time; one of a hand half a second, whatever
// the command says.
TEST_F(CommandsTest, AShortReachOfAnArmTakesItsOwnTimeAndOneOfAHandHalfASecond) {
    Load();
    for (const auto& [name, hand, seconds] :
         {std::tuple{"right hand", HandCommand::kRightHand, 0.5},
          {"left hand", HandCommand::kLeftHand, 0.5},
          {"right arm", HandCommand::kRightArm, 2.0},
          {"left arm", HandCommand::kLeftArm, 2.0}}) {
        // Begin sets the running time back to zero. Without it the second case would read the sum
        // of two reaches instead of its own 0.5 seconds.
        Processor().Execute(HandOf(HandCommand::kBegin));
        Processor().Execute(HandOf(HandCommand::kGotoShort, CharCommandHeader(2.0), hand));
        EXPECT_DOUBLE_EQ(Processor().GetRunningTime(), seconds) << name;
    }
}

TEST_F(CommandsTest, CommandsThatChangeNothing) {
    Load();
    const CharCommandHeader header;
    Processor().Execute(HandOf(HandCommand::kBegin, header));
    // The baseline is read after Begin and Reset, so each case is judged against the state those
    // two leave behind. The cases run on one timeline, and a change made by one would also show in
    // those after it.
    Processor().Execute(HandOf(HandCommand::kReset, header));
    const double time = Processor().GetRunningTime();
    const std::size_t keys = NewestAnimation(Root()).KeyCount();
    const struct {
        const char* name;
        D3CharCommands command;
    } cases[] = {
        {"speech 0 without text", D3CharCommands(0, SString(), header)},
        {"level", HandOf(HandCommand::kLevel, header, HandCommand::kRightHand)},
        {"unknown pose group", D3CharCommands(SString("NoSuchGroup"), header)},
        {"key event",
         [] {
             D3CharCommands key;
             key.kind = D3CharCommands::kKeyEvent;
             return key;
         }()},
    };
    for (const auto& c : cases) {
        // Execute answers true for these commands too, so its result does not tell whether
        // anything was laid out. Only the time, the animation count and the key count do.
        EXPECT_TRUE(Processor().Execute(c.command)) << c.name;
        EXPECT_EQ(Processor().GetRunningTime(), time) << c.name;
        EXPECT_EQ(Root().PendingAnimationCount(), 1u) << c.name;
        EXPECT_EQ(NewestAnimation(Root()).KeyCount(), keys) << c.name;
    }
    // The unknown pose group is passed over quietly: no error box appears for it.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CommandsTest, SyncCommandsBecomeEventsAtTheEndOfTheTimeline) {
    Load();
    Board board;
    board.SetStart(0);
    const struct {
        D3CharCommands command;
        std::int32_t kind;
    } cases[] = {
        {D3CharCommands(D3CharCommands::kSyncTurnBoard, true, 9, CharCommandHeader()), 2},
        {D3CharCommands(D3CharCommands::kSyncMoveBlack, false, CharCommandHeader()), 4},
        {D3CharCommands(board, CharCommandHeader()), 5},
        {D3CharCommands(12, SString(), CharCommandHeader()), 6},
        {MidiNote(64, true), 7},
        {D3CharCommands(ArrowList(SString("\x02\x0d\x1d")), CharCommandHeader()), 8},
    };
    for (const auto& c : cases) {
        // No Begin comes first, so each sync opens an animation of its own. That is why its key is
        // found as the first key of the newest animation on every round.
        Processor().Execute(c.command);
        const KeyFrame& key = NewestAnimation(Root()).KeyAt(0);
        EXPECT_EQ(key.kind, c.kind);
        // Each kind keeps its argument in a different field of the key state: the turn in
        // intParam2, the speech number in intParam, the note in byteParam2, the arrows in
        // shortParam. A reader has to go by the kind before it picks a field.
        const FrameKeyState state(key);
        switch (c.kind) {
        case 2:
            EXPECT_EQ(state.intParam2, 9);
            break;
        case 5:
            // The board travels as a std::any, and any_cast throws unless the payload is exactly a
            // Board.
            EXPECT_EQ(std::any_cast<Board>(state.payload)[0], board[0]);
            break;
        case 6:
            EXPECT_EQ(state.intParam, 12);
            break;
        case 7:
            EXPECT_EQ(state.byteParam2, 64);
            break;
        case 8:
            EXPECT_EQ(state.shortParam, 1);
            break;
        default:
            break;
        }
    }
    // Sync events take no time, so the running time is still zero after all six.
    EXPECT_EQ(Processor().GetRunningTime(), 0.0);
}

TEST_F(CommandsTest, AGotoReachesItsTargetAndReplaysTheCachedPostureTheSecondTime) {
    Load();
    const CharCommandHeader header;
    Processor().Execute(HandOf(HandCommand::kBegin, header));
    const dxmath::Vector3f target =
        character->GetBonePosition(character->FindBone(SString("RightPointUp")));
    // The target lies half a unit away on each axis, about 0.87 in all. A hand that stayed where
    // it was would therefore miss the limit of 0.5 below.
    const HandCommand go(HandCommand::kGoto, header, HandCommand::kRightHand, target.x - 0.5f,
                         target.y - 0.5f, target.z + 0.5f, 0);
    Processor().Execute(D3CharCommands(go, header));
    EXPECT_NEAR(Processor().GetRunningTime(), 0.5, 1e-9);
    const dxmath::Vector3f reached =
        character->GetBonePosition(character->FindBone(SString("RightPointUp")));
    const float miss =
        std::hypot(reached.x - go.toPoint.x, reached.y - go.toPoint.y, reached.z - go.toPoint.z);
    EXPECT_LT(miss, 0.5f);
    // Reset comes between the two gotos, and together with the second one it takes the time from
    // 0.5 to 1.4 seconds.
    Processor().Execute(HandOf(HandCommand::kReset, header));
    Processor().Execute(D3CharCommands(go, header));
    EXPECT_NEAR(Processor().GetRunningTime(), 1.4, 1e-9);
    const dxmath::Vector3f again =
        character->GetBonePosition(character->FindBone(SString("RightPointUp")));
    // The second goto repeats the same command and has to end within 1e-4 of the first result, far
    // closer than the 0.5 allowed for reaching the target itself.
    EXPECT_NEAR(again.x, reached.x, 1e-4);
    EXPECT_NEAR(again.y, reached.y, 1e-4);
    EXPECT_NEAR(again.z, reached.z, 1e-4);
}

TEST_F(CommandsTest, APoseGroupLaysItsPosesOutAtTheirOwnTimesWithTheirValues) {
    Load();
    const auto found = character->GetPoseGroups().find(SString("Idle"));
    ASSERT_NE(found, character->GetPoseGroups().end());
    const GroupPoseItem& group = found->second;
    // With at least two poses the loop below compares times within the group and not just its
    // first key.
    ASSERT_GE(group.PoseCount(), 2u);
    const CharCommandHeader header;
    Processor().Execute(HandOf(HandCommand::kBegin, header));
    Processor().Execute(D3CharCommands(SString("Idle"), header));
    // The group plays beside the running time, which stays.
    EXPECT_EQ(Processor().GetRunningTime(), 0.0);
    const KeyFrameContainer& keys = NewestAnimation(Root());
    // The group puts a key at time 0 ahead of its poses, so pose i is found at key i + 1.
    ASSERT_EQ(keys.KeyCount(), 1 + group.PoseCount());
    EXPECT_EQ(keys.KeyAt(0).header.time, 0.0);
    for (std::size_t i = 0; i < group.PoseCount(); ++i) {
        const PoseItem pose = group.GetPose(i);
        // Pose times are in milliseconds and key times in seconds: a number of 1500 would give a
        // key at 1.5.
        EXPECT_DOUBLE_EQ(keys.KeyAt(i + 1).header.time, pose.number / 1000.0) << i;
        EXPECT_EQ(HeaderValue(keys.KeyAt(i + 1).header), pose.keyFrameValue) << i;
    }
}
