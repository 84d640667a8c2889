// The chess character: square points, the command sequences of moves, captures and
// straightening, cancellation by a new move, the pose-group kinds of game events, carry events
// with the board frame's links, catch-up after a pause, and a whole move played on the humanoid.
#include "app/game/characters/tests/charfixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using ChessCharTest = CharacterTest<>;

// MakeSquare takes file and rank counted from zero, so e2 is file 4, rank 1.
constexpr int kMoveE2 = MakeSquare(4, 1);
constexpr int kMoveE4 = MakeSquare(4, 3);
constexpr int kMoveD5 = MakeSquare(3, 4);

// What the board frame's links were called with.
class LinkRecorder : public LinkHdl {
public:
    std::vector<bool> moves;
    std::vector<CharArrivalRecord> arrivals;
    int catchUps = 0;

    long OnMove(void* argument) {
        // The argument arrives untyped. The move link passes a CharOnFlag and the arrival link a
        // CharArrivalRecord, so each handler must be attached to its own link.
        moves.push_back(static_cast<CharOnFlag*>(argument)->on);
        return 0;
    }
    long OnArrival(void* argument) {
        // Stores a copy of the record, so that the tests can read it after the call has returned.
        arrivals.push_back(*static_cast<CharArrivalRecord*>(argument));
        return 0;
    }
    long OnCatchUp(void*) {
        ++catchUps;
        return 0;
    }
    // The links keep this recorder's address, so it has to be alive whenever the character reports
    // an event. The casts turn pointers to this class's methods into the base class form that Link
    // stores.
    void Attach(D3CharChess& character) {
        character.SetMoveLink(Link(this, static_cast<Link::Function>(&LinkRecorder::OnMove)));
        character.SetArrivalLink(Link(this, static_cast<Link::Function>(&LinkRecorder::OnArrival)));
        character.SetCatchUpLink(Link(this, static_cast<Link::Function>(&LinkRecorder::OnCatchUp)));
    }
};

std::vector<std::string> RepeatText(const std::string& text, int count) {
    // The count must not be negative, as the conversion to size_t would turn it into a huge
    // length.
    return std::vector<std::string>(std::size_t(count), text);
}

std::vector<std::string> JoinTexts(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Board ChessStartBoard() {
    Board board;
    board.SetStart(0);
    return board;
}

// Builds the key state of a carry as the animation would deliver it, so a test can hand it
// straight to HandleFrame. The offset's y of -2 lies below the board on purpose, to show what
// becomes of a negative height.
FrameKeyState CarryState(int carryKind, int squareA, int squareB) {
    CarryRecord carry;
    carry.carryKind = carryKind;
    carry.squareA = squareA;
    carry.squareB = squareB;
    carry.offsetA = {0.5f, -2.0f, 0.25f};
    return FrameKeyState(dxmath::Matrix::Identity(), carry.ToAction());
}

} // namespace

TEST(ChessCharSquares, SquareToPointOfTheCornersTurnedAndNot) {
    // No model is loaded, as the points depend only on the square size and on the side the board
    // is seen from.
    D3CharChess character(SString("Mia"));
    character.SetSquareSize(1.0, 1.0);
    const struct {
        int square;
        bool turned;
        dxmath::Vector3f point;
    } cases[] = {
        {0, false, {-3.5f, 0, -3.5f}},      {0, true, {3.5f, 0, 3.5f}},
        {63, false, {3.5f, 0, 3.5f}},       {63, true, {-3.5f, 0, -3.5f}},
        {kMoveE2, false, {0.5f, 0, -2.5f}},
    };
    // The board is centred on the origin and points are square centres: with unit squares e2 has x
    // 4 + 0.5 - 4 = 0.5 and z 1 + 0.5 - 4 = -2.5. Turning the board negates x and z.
    for (const auto& c : cases) {
        character.SetBoardTurned(c.turned);
        EXPECT_EQ(character.SquareToPoint(c.square), c.point)
            << SquareToText(c.square).GetStr() << (c.turned ? " turned" : "");
    }
}

TEST(ChessCharEvents, GameEventsPlayTheirPoseGroupKinds) {
    // The last three rows are events without a kind, which give 0: 0 and -1 lie below the smallest
    // event listed and 62 above the largest.
    const struct {
        int event;
        int kind;
    } cases[] = {{1, 6},   {2, 2},   {3, 3},   {4, 7},   {21, 24}, {22, 4},  {23, 5},
                 {24, 25}, {27, 28}, {28, 47}, {30, 49}, {31, 51}, {32, 50}, {33, 52},
                 {35, 54}, {36, 56}, {37, 55}, {38, 57}, {41, 60}, {42, 62}, {43, 61},
                 {44, 64}, {45, 63}, {60, 80}, {61, 79}, {0, 0},   {62, 0},  {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(D3CharChess::GroupKindOfGameEvent(c.event), c.kind) << "event " << c.event;
}

// A game event plays a group of its kind; an event of no kind plays nothing, and the plain
// move (event 2) only about one time in five.
TEST_F(ChessCharTest, GameEventsPlayAGroupOfTheirKindAndAPlainMoveNowAndThen) {
    Load();
    // The getter gives a read-only view, so the constness is cast away to replace the loaded
    // groups. With one group for each kind, the choice within a kind has a single possible result.
    auto& groups = const_cast<std::map<SString, GroupPoseItem>&>(character->GetPoseGroups());
    groups.clear();
    // Kind 6 is what event 1 maps to and kind 2 what event 2 maps to.
    for (const auto& [name, kind] : {std::pair{"Cheer", 6}, {"Nod", 2}}) {
        GroupPoseItem group;
        group.groupName = SString(name);
        group.flags = static_cast<std::int16_t>(kind);
        groups[SString(name)] = group;
    }
    Queue().Clear();
    character->OnGameEvent(1);
    EXPECT_EQ(PendingTexts(), (std::vector<std::string>{"Begin", "SetGroup : Cheer", "End"}));
    Queue().Clear();
    for (const int none : {0, 62, -1})
        character->OnGameEvent(none);
    EXPECT_TRUE(PendingTexts().empty());
    // A fixed seed makes the run repeatable, but the sequence still differs between C libraries,
    // which is why the bounds below are wide.
    std::srand(20270101);
    int nods = 0;
    for (int i = 0; i < 200; ++i) {
        Queue().Clear();
        character->OnGameEvent(2);
        // The queue was emptied just before, so it holds three commands (Begin, SetGroup, End) if
        // a group was chosen and none if not; the comparison adds 1 or 0.
        nods += PendingTexts().size() == 3u;
    }
    // One in five of 200 rounds gives about 40, well inside the accepted 16 to 69.
    EXPECT_GT(nods, 15);
    EXPECT_LT(nods, 70);
}

// The sync keys the board frame waits for are handled (a new game with its flag, a turned
// board, a move's end, the position); a key of another kind is left to the caller. The
// position's key ends a catch-up and tells the board frame so.
TEST_F(ChessCharTest, SyncKeysAreHandledAndThePositionEndsACatchUp) {
    Load();
    LinkRecorder links;
    links.Attach(*character);
    const auto key = [](std::int32_t kind, std::uint8_t flag) {
        FrameKeyState state;
        state.kind = kind;
        state.byteParam1 = flag;
        return state;
    };
    // Both values are sent one after the other, so a flag that was only ever set and never cleared
    // would be noticed.
    for (const std::uint8_t flag : {1, 0}) {
        EXPECT_TRUE(character->HandleFrame(key(D3CharCommands::kSyncNewGame, flag)));
        EXPECT_EQ(character->GetLastNewGame(), flag != 0);
    }
    EXPECT_TRUE(character->HandleFrame(key(D3CharCommands::kSyncTurnBoard, 1)));
    EXPECT_TRUE(character->HandleFrame(key(D3CharCommands::kSyncMoveWhite, 1)));
    EXPECT_EQ(links.moves, std::vector<bool>{true});
    // False tells the caller that the key was not consumed and is still its own to deal with.
    EXPECT_FALSE(character->HandleFrame(key(9999, 0)));

    // With no catch-up running the key is handled all the same, but the catch-up link stays
    // silent.
    EXPECT_TRUE(character->OnKeyFrameEvent(key(D3CharCommands::kSyncBoard, 0)));
    EXPECT_EQ(links.catchUps, 0);
    // Resuming after a pause is what starts a catch-up; the next board key then has something to
    // end.
    character->Pause();
    character->Resume();
    ASSERT_TRUE(character->IsCatchingUp());
    EXPECT_TRUE(character->OnKeyFrameEvent(key(D3CharCommands::kSyncBoard, 0)));
    EXPECT_EQ(links.catchUps, 1);
    EXPECT_FALSE(character->IsCatchingUp());
}

TEST_F(ChessCharTest, APlainMovePushesItsTwentyFourCommandsInOrder) {
    Load();
    character->QueueBoard(ChessStartBoard(), true);
    // QueueBoard leaves a board sync in the queue. It is dropped here so that the indices below
    // count from the move's first command.
    Queue().Clear();
    character->PlayMove(kMoveE2, kMoveE4, -1, 1, 4.0f, 4.0f, {6, 0, 0}, kMoveE2, false, 0);
    // Eight commands lead up to the drags, which take indices 8 to 18, and five follow them: 8 +
    // 11 + 5 = 24.
    const std::vector<std::string> expected =
        JoinTexts({{"Sync MoveWhite On", "Begin", "Current", "HeadBack", "HeadDown", "Raise",
                    "Goto", "PickPiece"},
                   RepeatText("DragPiece", 11),
                   {"DropPiece", "Goto", "HeadUp", "End", "Sync MoveWhite Off"}});
    EXPECT_EQ(PendingTexts(), expected);
    ASSERT_EQ(expected.size(), 24u);
    const std::vector<D3CharCommands> pending = Queue().Pending();
    EXPECT_EQ(pending[1].header.mode, 1);
    EXPECT_EQ(pending[1].header.extra, 6.0);
    EXPECT_EQ(pending[8].hand.step, 0);
    // Steps run from 0 to 10, so eleven drags cover the path with both of its ends included.
    EXPECT_EQ(pending[18].hand.step, 10);
    // Kind 1 marks the moving piece's own carry; the other tests expect 2 for a captured piece, 3
    // for setting up and 6 for straightening.
    EXPECT_EQ(pending[18].hand.carryKind, 1);
    EXPECT_EQ(pending[18].hand.arc, 1.0f);
}

TEST_F(ChessCharTest, ABlackMoveSyncsBlackAndACaptureFirstTakesThePieceOffBeforeTheMove) {
    Load();
    character->SetCaptureHand(HandCommand::kLeftHand);
    Board board = ChessStartBoard();
    // Puts the two pieces on top of the start position: a black pawn on d5 and a white one on e4
    // for it to take.
    board[kMoveD5] = Piece::kPawn | Piece::kBlack;
    board[kMoveE4] = Piece::kPawn;
    character->QueueBoard(board, true);
    Queue().Clear();
    character->PlayMove(kMoveD5, kMoveE4, kMoveE4, 1, 4.0f, 3.0f, {6, 0, 0}, kMoveD5, true, 0);
    // The captured piece is lifted and carried away completely before the second Goto reaches for
    // the moving piece, so the two never meet on e4.
    const std::vector<std::string> expected =
        JoinTexts({{"Sync MoveBlack On", "Begin", "Current", "HeadBack", "HeadDown", "Current",
                    "Raise", "Goto", "PickPiece"},
                   RepeatText("DragPiece", 12),
                   {"Goto", "PickPiece"},
                   RepeatText("DragPiece", 11),
                   {"DropPiece", "Goto", "HeadUp", "End", "Sync MoveBlack Off"}});
    EXPECT_EQ(PendingTexts(), expected);
    const std::vector<D3CharCommands> pending = Queue().Pending();
    // The captured piece's twelve drags take indices 9 to 20 and use the capture hand set above;
    // from index 21 on the right hand makes the move.
    EXPECT_EQ(pending[9].hand.hand, HandCommand::kLeftHand);
    EXPECT_EQ(pending[9].hand.carryKind, 2);
    // Though there are twelve drags here instead of eleven, the last one still carries step 10,
    // the end of the path.
    EXPECT_EQ(pending[20].hand.step, 10);
    EXPECT_EQ(pending[21].hand.hand, HandCommand::kRightHand);
}

TEST_F(ChessCharTest, ANewMoveCancelsEarlierMovementsButArcTenKeepsThem) {
    for (const int arc : {1, 10}) {
        Load();
        character->QueueBoard(ChessStartBoard(), true);
        character->PlayMove(kMoveE2, kMoveE4, -1, 1, 4.0f, 4.0f, {6, 0, 0}, kMoveE2, false, 0);
        // Taken from the queue rather than written as 24, because the board sync is waiting in it
        // as well.
        const std::size_t first = Queue().Count();
        character->PlayMove(MakeSquare(6, 0), MakeSquare(5, 2), -1, arc, 4.0f, 4.0f, {6, 0, 0},
                            MakeSquare(6, 0), false, 0);
        // With arc 10 the new move's 24 commands are simply appended and nothing queued earlier is
        // removed.
        if (arc == 10) {
            EXPECT_EQ(Queue().Count(), first + 24);
            continue;
        }
        // The board sync and the first move's on and off syncs stay, then the new move.
        const std::vector<std::string> texts = PendingTexts();
        // Of the first move's 24 commands only its two syncs survive. Without the kept Off, the
        // move link would be told of a start that has no end.
        ASSERT_EQ(texts.size(), 3u + 24u);
        EXPECT_EQ(texts[0].rfind("Board : ", 0), 0u);
        EXPECT_EQ(texts[1], "Sync MoveWhite On");
        EXPECT_EQ(texts[2], "Sync MoveWhite Off");
        EXPECT_EQ(texts[3], "Sync MoveWhite On");
        EXPECT_EQ(texts[4], "Begin");
    }
}

TEST_F(ChessCharTest, StraighteningCarriesThePieceFromWhereItStandsToItsPlace) {
    Load();
    character->QueueBoard(ChessStartBoard(), true);
    Queue().Clear();
    // The home matrix is the centre of e2 as SquareToPoint gives it; the displaced one stands 0.3
    // away along both x and z.
    dxmath::Matrix home = dxmath::MatrixTranslation(0.5f, 0, -2.5f);
    dxmath::Matrix displaced = dxmath::MatrixTranslation(0.8f, 0, -2.2f);
    character->StraightenPiece(kMoveE2, home, displaced);
    const std::vector<D3CharCommands> pending = Queue().Pending();
    // One command fewer than a plain move, so the first drag is at index 7 here and not at 8.
    ASSERT_EQ(pending.size(), 23u);
    EXPECT_EQ(pending[1].header.mode, 2);
    EXPECT_EQ(pending[1].header.extra, 3.0);
    const HandCommand& drag = pending[7].hand;
    EXPECT_EQ(drag.type, HandCommand::kDragPiece);
    EXPECT_EQ(drag.carryKind, 6);
    // The carry runs against the order of the arguments: it starts at the displaced matrix's
    // translation and ends at the home one's.
    EXPECT_EQ(drag.fromPoint, (dxmath::Vector3f{0.8f, 0, -2.2f}));
    EXPECT_EQ(drag.toPoint, (dxmath::Vector3f{0.5f, 0, -2.5f}));
    EXPECT_EQ(drag.height, 5.0f);
    EXPECT_EQ(drag.arc, 5.0f);
}

TEST_F(ChessCharTest, ACarryOfACapturedPieceOnAFullBoardReportsTheMoveFromNowhereToNowhere) {
    Load();
    // A pawn on each of the 64 squares leaves no square empty.
    Board full;
    for (int square = 0; square < 64; ++square)
        full[square] = Piece::kPawn;
    character->QueueBoard(full, true);
    LinkRecorder links;
    links.Attach(*character);

    // The carry's first square becomes the placed square, and with -1 as its second no square
    // counts as lifted.
    character->HandleFrame(CarryState(2, kMoveE4, -1));
    EXPECT_EQ(character->GetPlacedSquare(), kMoveE4);
    EXPECT_EQ(character->GetLiftedSquare(), -1);
    EXPECT_TRUE(character->IsInState(2));
    // The offset's negative height is lifted to the board.
    EXPECT_EQ(character->GetPlacedPieceOffset(), (dxmath::Vector3f{0.5f, 0, 0.25f}));

    // A key of carry kind 0 ends the carry that was under way, and only then is the arrival
    // reported.
    character->HandleFrame(CarryState(0, -1, -1));
    ASSERT_EQ(links.arrivals.size(), 1u);
    EXPECT_EQ(links.arrivals[0].from, -1);
    EXPECT_EQ(links.arrivals[0].to, -1);
    // Clearing the placed square goes with the report: the next idle key finds no carry to finish,
    // so the link is not called again.
    EXPECT_EQ(character->GetPlacedSquare(), -1);
    // Reported once only.
    character->HandleFrame(CarryState(0, -1, -1));
    EXPECT_EQ(links.arrivals.size(), 1u);
}

TEST_F(ChessCharTest, CatchUpAdvancesAtMostAHundredStepsInOneFrame) {
    Load();
    const CharCommandHeader header;
    // A minimal group made by hand, whose one pose is far longer than the steps taken below. It
    // therefore cannot finish, and its elapsed time shows how far the character advanced.
    Queue().Push(D3CharCommands(HandCommand(HandCommand::kBegin, header), header));
    Queue().Push(D3CharCommands(HandCommand(HandCommand::kCurrent, header), header));
    D3CharCommands pose;
    pose.kind = D3CharCommands::kSetPose;
    pose.name = SString("Long");
    pose.poseTime = 100000;
    pose.header = header;
    Queue().Push(pose);
    Queue().Push(D3CharCommands(HandCommand(HandCommand::kEnd, header), header));
    LinkRecorder links;
    links.Attach(*character);

    character->Pause();
    // A paused character ignores the frame, so this call adds nothing to the elapsed time checked
    // at the end.
    EXPECT_FALSE(character->FrameMove(0.01));
    character->Resume();
    EXPECT_TRUE(character->IsCatchingUp());
    character->FrameMove(0.01);
    EXPECT_FALSE(character->IsCatchingUp());
    // The catch-up ended at its step limit and not at a board key, so the board frame is not told.
    EXPECT_EQ(links.catchUps, 0);
    // Current needs a queued animation, so this has to hold before the next line uses it.
    ASSERT_GT(Root().PendingAnimationCount(), 0u);
    // Together 1.01 seconds: the hundred steps of the limit and one more, all within a single
    // FrameMove. The tolerance allows for the rounding of repeated additions of 0.01.
    EXPECT_NEAR(Root().animationQueue->Current().Elapsed(), 101 * 0.01, 1e-9);
}

// A change asks the board scene for a repaint: a character paused or still without its model
// has nothing to show, and one that plays a move has.
TEST_F(ChessCharTest, AFrameChangesNothingWhilePausedOrBeforeTheModelIsLoaded) {
    // Replaces the fixture's character with a new one that has no model yet, so the first frame
    // has no frames or meshes to move.
    character = std::make_unique<D3CharChess>(SString("Mia"));
    EXPECT_FALSE(character->FrameMove(0.01)) << "no model";
    Load();
    character->Pause();
    EXPECT_FALSE(character->FrameMove(0.01)) << "paused";
    character->Resume();
    // Requested after Resume, because a paused character does not take moves.
    character->PlayMove(kMoveE2, kMoveE4, -1, 1, 4.0f, 4.0f, {6, 0, 0}, kMoveE2, false, 0);
    EXPECT_TRUE(character->FrameMove(0.01)) << "playing a move";
}

TEST_F(ChessCharTest, ARequestWhilePausedIsLost) {
    Load();
    character->Pause();
    character->QueueNewGame(true);
    character->PlayMove(kMoveE2, kMoveE4, -1, 1, 4.0f, 4.0f, {6, 0, 0}, kMoveE2, false, 0);
    EXPECT_EQ(Queue().Count(), 0u);
    character->Resume();
    // Checked again after resuming, since requests that were merely held back would turn up in the
    // queue only now.
    EXPECT_EQ(Queue().Count(), 0u);
}

TEST_F(ChessCharTest, AWholeMovePlaysOnTheHumanoidAndReportsItsArrival) {
    Load();
    character->QueueBoard(ChessStartBoard(), false);
    LinkRecorder links;
    links.Attach(*character);
    character->PlayMove(kMoveE2, kMoveE4, -1, 1, 4.0f, 4.0f, {6, 0, 0}, kMoveE2, false, 0);

    bool lifted = false;
    // Stops at the second move event, the one sent when the move ends. The limit of 20000 frames,
    // about eleven minutes of animation, turns a move that never finishes into a failure instead
    // of a hang.
    for (int frame = 0; frame < 20000 && links.moves.size() < 2; ++frame) {
        character->FrameMove(1.0 / 30);
        // The piece is lifted for only part of the move, so the state is sampled in every frame
        // and remembered once seen.
        lifted |= character->GetLiftedSquare() == kMoveE2;
    }
    EXPECT_TRUE(lifted);
    EXPECT_EQ(links.moves, (std::vector<bool>{true, false}));
    ASSERT_EQ(links.arrivals.size(), 1u);
    EXPECT_EQ(links.arrivals[0].from, kMoveE2);
    EXPECT_EQ(links.arrivals[0].to, kMoveE4);
    // Playing the move does not change the character's own board: the pawn is still on e2, as in
    // the position that was queued.
    EXPECT_EQ(character->GetBoard()[kMoveE2], Piece::kPawn);
}

TEST_F(ChessCharTest, GestureSequencesPushTheirCommandsInOrder) {
    Load();
    // DragAcross is the one request here that pushes neither Begin nor End. The others each form a
    // complete group of their own.
    const struct {
        const char* name;
        std::function<void(D3CharChess&)> request;
        std::vector<std::string> texts;
    } cases[] = {
        {"pick up with the first hand",
         [](D3CharChess& c) { c.PickUpWithFirstHand(kMoveE2, 4.0f); },
         {"Begin", "Current", "PickPiece", "End"}},
        {"point with the second hand",
         [](D3CharChess& c) { c.PointSecondHand(1, 6, 2); },
         {"Begin", "Current", "Goto", "End"}},
        {"drag across", [](D3CharChess& c) { c.DragAcross(kMoveE2, kMoveE4, 4.0f, 2.0f); },
         JoinTexts({{"Current"}, RepeatText("DragPiece", 11)})},
        {"set up a piece",
         [](D3CharChess& c) {
             c.SetUpPiece({8, 0, 1}, {0.5f, 0, -2.5f}, kMoveE2, 4.0f);
         },
         JoinTexts({{"Begin", "Current", "Goto", "PickPiece"},
                    RepeatText("DragPiece", 11),
                    {"DropPiece", "Raise", "End"}})},
    };
    for (const auto& c : cases) {
        // Requests append to the queue, so without this each case would also see the commands of
        // the one before.
        Queue().Clear();
        c.request(*character);
        EXPECT_EQ(PendingTexts(), c.texts) << c.name;
    }
    // The pick-up reaches for the piece's top with the header's time of one second.
    Queue().Clear();
    character->PickUpWithSecondHand(kMoveE4, 4.0f);
    const std::vector<D3CharCommands> pickUp = Queue().Pending();
    ASSERT_EQ(pickUp.size(), 4u);
    // The second hand is the left one.
    EXPECT_EQ(pickUp[2].hand.hand, HandCommand::kLeftHand);
    // The x and z are the centre of e4: 4 + 0.5 - 4 = 0.5 and 3 + 0.5 - 4 = -0.5.
    EXPECT_EQ(pickUp[2].hand.toPoint, (dxmath::Vector3f{0.5f, 2.0f, -0.5f}));
    EXPECT_EQ(pickUp[2].hand.height, 4.0f);
    EXPECT_EQ(pickUp[2].header.time, 1.0);
    // Current takes no time of its own, so the whole second belongs to the reach.
    EXPECT_EQ(pickUp[1].header.time, 0.0);
    // The set-up carries the piece between the two points with carry kind 3.
    Queue().Clear();
    character->SetUpPiece({8, 0, 1}, {0.5f, 0, -2.5f}, kMoveE2, 4.0f);
    const std::vector<D3CharCommands> setUp = Queue().Pending();
    EXPECT_EQ(setUp[0].header.mode, 2);
    EXPECT_EQ(setUp[0].header.extra, 3.0);
    // Index 4 is the first of the eleven drags, after Begin, Current, Goto and PickPiece.
    EXPECT_EQ(setUp[4].hand.carryKind, 3);
    EXPECT_EQ(setUp[4].hand.toSquare, -1);
    EXPECT_EQ(setUp[4].hand.arc, 4.0f);
    // The hand first goes to a point 6 above the start. With unit squares the board ends at x 4,
    // so x 8 is beside it, where the piece waits to be set up.
    EXPECT_EQ(setUp[2].hand.toPoint, (dxmath::Vector3f{8, 6.0f, 1}));
}
