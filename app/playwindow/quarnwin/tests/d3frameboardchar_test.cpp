// The character boards own their chess characters: Mia with her right hand, the Turk with his
// left, loaded with the board's device objects, and fed the frame time and game events. The
// boards turn moves into the character's transfers (a quick second request replacing the
// first, the styles of plain moves, knights and castling, captures parked and fetched back),
// turn under it, aim its hands, gate its speech and new games by the design's switches, light
// the squares of its arrows and draw Mia's clock texts and the Turk's clock.
#include "app/boards/boarddx/d3designsettings.h"
#include "app/game/characters/d3charmia.h"
#include "app/game/characters/d3charqueue.h"
#include "app/game/characters/d3charturk.h"
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "app/playwindow/quarnwin/d3frameboardchar.h"
#include "platform/gl/recordingdevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Base of the tests that need a device. It is a recording one, so a test clears the log, calls the
// board and counts the lines that the call left.
class CharacterBoardTest : public Direct3DTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        MakeDevice(MakeRuntime());
    }

    // Makes the frame's character and loads it from the synthetic folder the build writes.
    static void LoadCharacter(D3FrameBoardChar& frame, const char* name) {
        // The order is fixed: the character must exist before it can be given a folder, and the
        // folder must be set before InitDeviceObjects loads from it. A failed assertion leaves
        // just this function, so a caller that goes on to use the character checks the pointer
        // again.
        frame.CreateCharacter();
        ASSERT_NE(frame.GetCharacter(), nullptr);
        frame.GetCharacter()->SetFolder(std::filesystem::path(ARDENIX_BUILD_DIR) / "3d" /
                                        "Character" / name);
        frame.InitDeviceObjects();
    }
};

} // namespace

TEST_F(CharacterBoardTest, MiasBoardOwnsMiaWhoMovesWithHerRightHand) {
    D3FrameBoardMia frame;
    // The constructor makes no character. Code that runs before CreateCharacter has to expect a
    // null pointer here.
    EXPECT_EQ(frame.GetCharacter(), nullptr);
    LoadCharacter(frame, "Mia");
    auto* mia = dynamic_cast<D3CharMia*>(frame.GetCharacter());
    ASSERT_NE(mia, nullptr);
    EXPECT_EQ(mia->GetMoveHand(), HandCommand::kRightHand);
    EXPECT_EQ(mia->GetCaptureHand(), HandCommand::kRightHand);
    ASSERT_NE(mia->GetRootFrame(), nullptr);
    // A second creation keeps the character.
    frame.CreateCharacter();
    EXPECT_EQ(frame.GetCharacter(), mia);
}

TEST_F(CharacterBoardTest, TheTurksBoardOwnsTheTurkWhoMovesWithHisLeftHand) {
    D3FrameBoardTurk frame;
    LoadCharacter(frame, "Turk");
    auto* turk = dynamic_cast<D3CharTurk*>(frame.GetCharacter());
    ASSERT_NE(turk, nullptr);
    EXPECT_EQ(turk->GetMoveHand(), HandCommand::kLeftHand);
    EXPECT_EQ(turk->GetCaptureHand(), HandCommand::kLeftHand);
}

// The character's eight lights go to the device, slots 0 to 7 in order; a board whose character
// is not made yet sets none.
TEST_F(CharacterBoardTest, TheCharactersEightLightsReachTheDeviceAndNoCharacterSetsNone) {
    D3FrameBoardMia frame;
    // LoadCharacter has not run yet, so the device is given to the board by hand. Otherwise the
    // missing lights could come from a missing device and not from the missing character.
    frame.SetDevice(device.get());
    log->Clear();
    frame.ApplyLights();
    EXPECT_EQ(log->Count("SetLight"), 0);
    LoadCharacter(frame, "Mia");
    log->Clear();
    frame.ApplyLights();
    std::vector<std::string> slots;
    // "SetLight " is nine characters long, so ten take in one digit of the slot number. That is
    // enough for the slots 0 to 7, and it cuts off the light's values, which do not matter here.
    for (const std::string& line : log->Lines())
        if (line.starts_with("SetLight "))
            slots.push_back(line.substr(0, 10));
    EXPECT_EQ(slots,
              (std::vector<std::string>{"SetLight 0", "SetLight 1", "SetLight 2", "SetLight 3",
                                        "SetLight 4", "SetLight 5", "SetLight 6", "SetLight 7"}));
}

// Mia's board without its own mesh draws the plain surface's effect passes: the surface's grey
// material, not the white of her mesh.
TEST_F(CharacterBoardTest, MiasBoardWithoutItsMeshDrawsThePlainSurfaceInTheEffectPasses) {
    D3FrameBoardMia frame;
    frame.SetDevice(device.get());
    std::unique_ptr<plat::gl::Effect> effect;
    device->CreateEffect("scene", effect);
    // InitDeviceObjects was not called, so no mesh is loaded. The test means nothing if this does
    // not hold.
    ASSERT_EQ(frame.GetBoardMesh().GetMesh(), nullptr);
    log->Clear();
    EffectPassRecord record;
    record.effect = effect.get();
    frame.RenderBoardEffect(record);
    std::vector<std::string> materials;
    for (const std::string& line : log->Lines())
        if (line.starts_with("Effect.SetVector g_vMaterial"))
            materials.push_back(line);
    EXPECT_EQ(materials, std::vector<std::string>{"Effect.SetVector g_vMaterial 0.8 0.8 0.8 0"});
}

TEST_F(CharacterBoardTest, FrameTimeAndGameEventsReachTheCharacter) {
    D3FrameBoardMia frame;
    LoadCharacter(frame, "Mia");
    D3CharChess& mia = *frame.GetCharacter();
    mia.SetSquareSize(1.0, 1.0);
    Board board;
    board.SetStart(0);
    // The character gets the start position first, so that the move finds its pawn on e2. Squares
    // count file by file: MakeSquare(4, 1) is 4 * 8 + 1 = 33, and e4 is 35.
    mia.QueueBoard(board, true);
    mia.PlayMove(MakeSquare(4, 1), MakeSquare(4, 3), -1, 1, 4.0f, 4.0f, {6, 0, 0}, MakeSquare(4, 1),
                 false, 0);
    const std::size_t queued = mia.GetQueue()->Count();
    ASSERT_GT(queued, 0u);
    EXPECT_TRUE(frame.FrameMove(1.0 / 30));
    EXPECT_LT(mia.GetQueue()->Count(), queued);
    // A thousand frames of a thirtieth of a second are about 33 seconds of play. The limit turns a
    // queue that never empties into a failed assertion and not into an endless loop.
    for (int i = 0; i < 1000 && mia.GetQueue()->Count() > 0; ++i)
        frame.FrameMove(1.0 / 30);
    ASSERT_EQ(mia.GetQueue()->Count(), 0u);
    // An event without a pose group of its kind plays nothing.
    frame.OnGameEvent(1);
    EXPECT_EQ(mia.GetQueue()->Count(), 0u);
    frame.DeleteDeviceObjects();
}

namespace {

// The owner of a view link: the link's handler.
struct CharacterViewOwner : LinkHdl {
    long OnView(void*) { return 1; }
};

} // namespace

TEST_F(CharacterBoardTest, TheViewRecordBecomesTheCharactersViewLink) {
    D3FrameBoardMia frame;
    CharacterViewOwner owner;
    const Link view(&owner, static_cast<Link::Function>(&CharacterViewOwner::OnView));
    frame.SetCharacterView(view); // no character yet: kept nowhere, no fault
    frame.CreateCharacter();
    ASSERT_NE(frame.GetCharacter(), nullptr);
    // The link set before the creation was not kept for later, so it has to be set again once the
    // character exists.
    EXPECT_FALSE(frame.GetCharacter()->GetViewLink().IsSet());
    frame.SetCharacterView(view);
    EXPECT_EQ(frame.GetCharacter()->GetViewLink(), view);
}

TEST_F(CharacterBoardTest, ACharacterThatDoesNotLoadIsDroppedAndTheBoardGoesOn) {
    D3FrameBoardTurk frame;
    frame.CreateCharacter();
    frame.GetCharacter()->SetFolder(std::filesystem::temp_directory_path() /
                                    "ardenix-no-such-character");
    // The folder does not exist, so the load fails and the board gives the character up. From then
    // on FrameMove reports nothing to do, and a game event has to pass without a character.
    frame.InitDeviceObjects();
    EXPECT_EQ(frame.GetCharacter(), nullptr);
    EXPECT_FALSE(frame.FrameMove(0.1));
    frame.OnGameEvent(1);
}

// ---- Moves, positions, turns, hands and speech through the character ----

namespace {

// Mia's board that keeps every transfer it hands the character.
class RecordingMiaBoard : public D3FrameBoardMia {
public:
    using D3FrameBoardMia::D3FrameBoardMia;
    // Stores the step before handing it on, so the list holds the transfers in the order in which
    // they were asked for, and the character still plays them.
    void AnimateMoveStep(const MoveStep& step) override {
        steps.push_back(step);
        D3FrameBoardMia::AnimateMoveStep(step);
    }
    std::vector<MoveStep> steps;
};

// One design current in a scenery set of its own.
struct CharacterDesign {
    explicit CharacterDesign(const char* name) {
        scenery.Designs().emplace(name, MaterialParams(SString(name)));
        scenery.Current = SString(name);
    }
    MaterialParams& Record() { return MaterialParams::GetCurrent(scenery); }
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
};

Board StartBoard() {
    Board board;
    board.SetStart(0);
    return board;
}

// Counts the commands still waiting in the queue, so one that has been played is no longer seen.
// With "on" left at -1 both the starting and the ending commands of a kind count; 0 or 1 picks one
// of them.
std::size_t CountSync(D3CharChess& character, std::uint32_t kind, int on = -1) {
    std::size_t count = 0;
    for (const D3CharCommands& command : character.GetQueue()->Pending())
        if (command.IsSync(kind) && (on < 0 || command.on == on))
            ++count;
    return count;
}

// A board with its character loaded and a design whose switches a test can set. The frame is built
// with the address of the design's view, so the design is declared first and destroyed last.
class CharacterBoardMoves : public CharacterBoardTest {
protected:
    void SetUp() override {
        CharacterBoardTest::SetUp();
        LoadCharacter(frame, "Mia");
        ASSERT_NE(frame.GetCharacter(), nullptr);
    }
    D3CharChess& Character() { return *frame.GetCharacter(); }
    CharacterDesign design{"mia"};
    RecordingMiaBoard frame{nullptr, &design.view};
};

} // namespace

TEST_F(CharacterBoardMoves, TwoRequestsWithinTheDelayPlayOnlyTheSecond) {
    const Board board = StartBoard();
    // PlayMoves just stores the request. The tests call PlayPendingMoves themselves and so need
    // not wait for the delay to pass.
    frame.PlayMoves(board, Move(MakeSquare(4, 1), MakeSquare(4, 3), 0), Move(), Move(), true, 0);
    frame.PlayMoves(board, Move(MakeSquare(3, 1), MakeSquare(3, 3), 0), Move(), Move(), true, 0);
    EXPECT_TRUE(frame.IsMovePending());
    // The positions shown while the request waits are skipped.
    const std::size_t queued = Character().GetQueue()->Count();
    const std::size_t boards = CountSync(Character(), D3CharCommands::kSyncBoard);
    frame.ShowBoardWithCharacter(board);
    EXPECT_EQ(Character().GetQueue()->Count(), queued);
    frame.PlayPendingMoves();
    EXPECT_FALSE(frame.IsMovePending());
    ASSERT_EQ(frame.steps.size(), 1u);
    EXPECT_EQ(frame.steps[0].from, MakeSquare(3, 1));
    EXPECT_EQ(frame.steps[0].to, MakeSquare(3, 3));
    // The position before the move starts the carry, the one after it follows.
    EXPECT_EQ(CountSync(Character(), D3CharCommands::kSyncBoard), boards + 2);
}

// The pieces are pairs of a square and a piece code. The styles are listed in the order of the
// transfers, so their number also says how many transfers the two moves must become.
struct TransferCase {
    const char* name;
    std::vector<std::pair<int, std::uint8_t>> pieces;
    Move first;
    Move second;
    std::vector<float> styles;
};

// Uses WithParamInterface because the fixture already derives from testing::Test. TestWithParam
// would bring in that base a second time.
class CharacterBoardTransfers : public CharacterBoardMoves,
                                public testing::WithParamInterface<TransferCase> {};

TEST_P(CharacterBoardTransfers, PlayInTheirStyles) {
    Board board;
    board.Clear();
    // The pieces have to stand on the board before the request, since the same kind of move gets
    // another style when a knight makes it: 8 and not 1.
    for (const auto& [square, piece] : GetParam().pieces)
        board[square] = piece;
    frame.PlayMoves(board, GetParam().first, GetParam().second, Move(), true, 0);
    frame.PlayPendingMoves();
    std::vector<float> styles;
    for (const auto& step : frame.steps)
        styles.push_back(step.style);
    EXPECT_EQ(styles, GetParam().styles);
}

// In castling the rook's transfer follows the king's and carries the 10. In the last case each
// piece stands on the other's target, so one has to step aside first: two moves become three
// transfers, and the mark moves to the third.
INSTANTIATE_TEST_SUITE_P(
    Moves, CharacterBoardTransfers,
    testing::Values(TransferCase{"OneTransferUnmarked",
                                 {{MakeSquare(4, 1), 6}},
                                 Move(MakeSquare(4, 1), MakeSquare(4, 3), 0),
                                 Move(),
                                 {1.0f}},
                    TransferCase{"AKnightJumps",
                                 {{MakeSquare(6, 0), 3}},
                                 Move(MakeSquare(6, 0), MakeSquare(5, 2), 0),
                                 Move(),
                                 {8.0f}},
                    TransferCase{"CastlingsSecondTransferMarked",
                                 {{MakeSquare(4, 0), 1}, {MakeSquare(7, 0), 5}},
                                 Move(MakeSquare(4, 0), MakeSquare(6, 0), 0),
                                 Move(MakeSquare(7, 0), MakeSquare(5, 0), 0),
                                 {1.0f, 10.0f}},
                    TransferCase{"TwoPiecesChangingPlacesPassAnEmptySquare",
                                 {{MakeSquare(5, 0), 1}, {MakeSquare(6, 0), 5}},
                                 Move(MakeSquare(5, 0), MakeSquare(6, 0), 0),
                                 Move(MakeSquare(6, 0), MakeSquare(5, 0), 0),
                                 {1.0f, 1.0f, 10.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterBoardMoves, APieceOutAndStraightBackPassesTheNearestEmptySquare) {
    Board board;
    board.Clear();
    board[MakeSquare(5, 0)] = 1;
    board[MakeSquare(6, 0)] = 5;
    frame.PlayMoves(board, Move(MakeSquare(5, 0), MakeSquare(6, 0), 0),
                    Move(MakeSquare(6, 0), MakeSquare(5, 0), 0), Move(), true, 0);
    frame.PlayPendingMoves();
    ASSERT_EQ(frame.steps.size(), 3u);
    const int parked = frame.steps[0].to;
    EXPECT_EQ(board[parked], 0) << "parked on an empty square";
    // A square number divided by 8 gives the file, the remainder the rank. From f1, which is 5 and
    // 0, the square f2 is 41, giving 5 and 1 and so a distance of 1. The test accepts up to 2 and
    // does not fix which neighbour is chosen.
    EXPECT_LE(std::abs(parked / 8 - 5) + std::abs(parked % 8 - 0), 2) << parked;
    // The middle transfer brings the other piece to its target. The last one starts where the
    // first ended, so the parked piece is not left behind.
    EXPECT_EQ(frame.steps[2].from, parked);
}

TEST_F(CharacterBoardMoves, ATakenBackCaptureComesFromTheLastParkedPlace) {
    PieceContainer& pieces = frame.GetPieces();
    Board missingKnight = StartBoard();
    missingKnight[MakeSquare(1, 7)] = 0;
    // Leaving out the knight on b8 makes it count as captured, so one place beside the board is
    // taken before the capture starts.
    pieces.UpdateCapturedPieces(missingKnight);
    const std::uint8_t knight = Piece::kKnight | Piece::kBlack;
    ASSERT_EQ(pieces.GetCapturedCount(1, Piece::kKnight), 1);
    // The capture forwards parks the piece beside the one already parked ...
    Board before = missingKnight;
    before[MakeSquare(2, 5)] = knight;
    before[MakeSquare(3, 3)] = Piece::kBishop;
    Move capture(MakeSquare(3, 3), MakeSquare(2, 5), 0);
    capture.special = MoveFlag::kCapture;
    frame.PlayMoves(before, capture, Move(), Move(), true, 0);
    // Played at once, because a second request would replace this one while it waits. That is also
    // why the two steps below come from two different requests.
    frame.PlayPendingMoves();
    // ... and taking it back fetches it from the last place.
    Board after = missingKnight;
    after[MakeSquare(2, 5)] = Piece::kBishop;
    frame.PlayMoves(after, Move(MakeSquare(2, 5), MakeSquare(3, 3), 0), Move(), Move(), false,
                    knight);
    frame.PlayPendingMoves();
    ASSERT_EQ(frame.steps.size(), 2u);
    const dxmath::Vector3f base = pieces.GetCapturedBase(true, knight);
    const dxmath::Vector3f step = pieces.GetCapturedStep(knight);
    EXPECT_EQ(frame.steps[0].captureSquare, MakeSquare(2, 5));
    // With one knight parked, the next free place is one step beyond the base, and the capture
    // goes there. Taking back starts from a position in which again one knight is missing, so its
    // last taken place is the base itself, without a step.
    EXPECT_FLOAT_EQ(frame.steps[0].parking.x, base.x + step.x);
    EXPECT_FLOAT_EQ(frame.steps[0].parking.z, base.z + step.z);
    EXPECT_FALSE(frame.steps[1].forward);
    EXPECT_EQ(frame.steps[1].captureSquare, MakeSquare(2, 5));
    EXPECT_EQ(frame.steps[1].captured, knight);
    EXPECT_FLOAT_EQ(frame.steps[1].parking.x, base.x);
    EXPECT_FLOAT_EQ(frame.steps[1].parking.z, base.z);
    EXPECT_FLOAT_EQ(frame.steps[1].style, D3FrameBoardChar::kTakeBackStyle);
}

// Square numbers run from 0 to 63, so a target of 70 has no place on the board. The whole move is
// dropped and no half of it reaches the character.
TEST_F(CharacterBoardMoves, MoveDataBeyondTheBoardIsNotPlayed) {
    frame.PlayMoves(StartBoard(), Move(MakeSquare(4, 1), 70, 0), Move(), Move(), true, 0);
    frame.PlayPendingMoves();
    EXPECT_TRUE(frame.steps.empty());
}

TEST_F(CharacterBoardMoves, AFullTurnQueuesTwiceTheStepSettingAndEndsAtPi) {
    frame.SetTurnStepSetting(5);
    frame.AnimateBoardTurn();
    // The setting counts the steps of half the turn, so 5 gives 10 steps of pi / 10 each. The
    // queue gets ten commands that turn and one that ends the turn.
    EXPECT_EQ(frame.GetTurnSteps(), 10);
    EXPECT_EQ(CountSync(Character(), D3CharCommands::kSyncTurnBoard, 1), 10u);
    EXPECT_EQ(CountSync(Character(), D3CharCommands::kSyncTurnBoard, 0), 1u);
    // The character plays the steps back to the board.
    CharTurnRecord record;
    // The records are handed over directly, without playing the queue. Step i stands at (i + 1) *
    // pi / 10: i = 4 gives pi / 2, the quarter turn checked below, and i = 9 gives pi.
    for (int i = 0; i < 10; ++i) {
        record = {true, i};
        frame.OnTurnStep(&record);
        if (i == 4) {
            // Half-way a1's piece stands a quarter turn round the board's centre.
            const std::array<float, 3> offset = frame.GetPieces().GetPieceOffset(0);
            const dxmath::Vector3f a1 = frame.GetSquareCentre(0);
            // A piece is drawn at its square's centre plus its offset, so the sum is where it
            // stands. A quarter turn takes the point (x, z) to (z, -x), and the two lines check
            // one coordinate each.
            EXPECT_NEAR(a1.x + offset[0], a1.z, 1e-4);
            EXPECT_NEAR(a1.z + offset[2], -a1.x, 1e-4);
            EXPECT_TRUE(frame.IsTurning());
        }
    }
    EXPECT_NEAR(frame.GetBoardAngle(), std::numbers::pi, 1e-5);
    record = {false, 0};
    // The closing record ends the turn: the board itself now counts as turned, so the offsets that
    // carried the pieces round go back to zero. Left in place they would turn the pieces a second
    // time.
    frame.OnTurnStep(&record);
    EXPECT_FALSE(frame.IsTurning());
    EXPECT_TRUE(frame.IsTurned());
    EXPECT_TRUE(Character().IsBoardTurned());
    EXPECT_EQ(frame.GetPieces().GetPieceOffset(0), (std::array<float, 3>{}));
}

TEST_F(CharacterBoardMoves, HandsAimAboveEmptySquaresAtTheirHeights) {
    Board empty;
    empty.Clear();
    frame.ShowBoardWithCharacter(empty);
    // The character takes the empty position from its queue, so frames are played until it is
    // there. With pieces still on the board the heights would not be those above an empty square.
    for (int i = 0; i < 100 && Character().GetQueue()->Count() > 0; ++i)
        frame.FrameMove(1.0 / 30);
    const float s = frame.GetSquareSize();
    const int e3 = MakeSquare(4, 2);
    EXPECT_FLOAT_EQ(frame.HandTargetHigh(e3).y, 4.68f);
    // The high target spaces the files 0.4 wider than the squares. The e-file is the first one
    // right of the centre, so its middle lies half a spacing out.
    EXPECT_FLOAT_EQ(frame.HandTargetHigh(e3).x, (s + 0.4f) * 0 + (s + 0.4f) / 2);
    EXPECT_FLOAT_EQ(frame.HandTarget(e3).y, 6.0f);
    // The third rank starts two squares before the centre, so its middle is at -2 * s + s / 2 =
    // -1.5 * s. This target uses the plain square size.
    EXPECT_FLOAT_EQ(frame.HandTarget(e3).z, s * -2 + s / 2);
    const std::size_t queued = Character().GetQueue()->Count();
    frame.HandGotoSquareHigh(e3);
    const std::vector<D3CharCommands> pending = Character().GetQueue()->Pending();
    ASSERT_EQ(pending.size(), queued + 4) << "Begin, Current, Goto, End";
    EXPECT_EQ(pending[queued + 2].hand.type, HandCommand::kGoto);
    // The number 64 is the first one past the last square, the edge at which the check has to
    // hold.
    frame.HandGotoSquare(64);
    EXPECT_EQ(Character().GetQueue()->Count(), queued + 4) << "no square beyond the board";
}

TEST_F(CharacterBoardMoves, SpeechNeedsATextOrANumberAndMiaTheSpeaksSwitch) {
    design.Record().Speaks = true;
    const std::size_t queued = Character().GetQueue()->Count();
    // An empty text together with the number 0 says nothing, so no command is queued. In the last
    // call the switch is off and blocks the speech although both a text and a number are given.
    frame.Say(SString(), 0);
    EXPECT_EQ(Character().GetQueue()->Count(), queued);
    frame.Say(SString("Hello"), 0);
    EXPECT_EQ(CountSync(Character(), D3CharCommands::kSyncSpeak), 1u);
    design.Record().Speaks = false;
    frame.Say(SString("Hello"), 12);
    EXPECT_EQ(CountSync(Character(), D3CharCommands::kSyncSpeak), 1u);
}

TEST_F(CharacterBoardMoves, WithoutTheNewGameAnimationTheNewPositionShowsAtOnce) {
    design.Record().NewGameAnimation = false;
    frame.StartNewGame();
    EXPECT_EQ(CountSync(Character(), D3CharCommands::kSyncNewGame), 0u);
    const std::size_t boards = CountSync(Character(), D3CharCommands::kSyncBoard);
    // With the animation off the position still has to reach the character, so one board command
    // takes the place of the set-up.
    frame.PrepareNewGame();
    EXPECT_EQ(CountSync(Character(), D3CharCommands::kSyncBoard), boards + 1);
    design.Record().NewGameAnimation = true;
    frame.StartNewGame();
    EXPECT_EQ(CountSync(Character(), D3CharCommands::kSyncNewGame), 1u);
}

TEST_F(CharacterBoardMoves, ArrowsReachTheCharacterAfterTheirDelayAndLightTheirSquares) {
    ArrowList list;
    list.Add(BoardArrow{1, MakeSquare(0, 0), MakeSquare(0, 7)});
    // An arrow from the engine line beyond the board lights nothing.
    list.Add(BoardArrow{1, 70, MakeSquare(0, 7)});
    // SetArrows holds the list back until its timer, which the test calls by hand. After that the
    // arrows still pass through the character's queue, so they show some frames later and not at
    // once.
    frame.SetArrows(list);
    EXPECT_EQ(frame.GetShownArrows().GetCount(), 0);
    frame.OnArrowsTimer();
    for (int i = 0; i < 100 && frame.GetShownArrows().GetCount() == 0; ++i)
        frame.FrameMove(1.0 / 30);
    // The arrow that starts beyond the board stays in the list and is counted here. It is left out
    // when the squares are lit, so eight triangles lists are drawn, all from the first arrow.
    ASSERT_EQ(frame.GetShownArrows().GetCount(), 2);
    log->Clear();
    frame.SetDevice(device.get());
    frame.RenderArrows(plat::gl::Matrix::Identity());
    EXPECT_EQ(frame.GetShownArrows().GetAt(0).from, MakeSquare(0, 0));
    EXPECT_EQ(frame.GetShownArrows().GetAt(0).to, MakeSquare(0, 7));
    EXPECT_EQ(log->Count("DrawSceneTriangles"), 8) << "the a-file's eight squares";
}

// Needs no device and no character, because the functions work from their arguments alone. The
// squares are listed in order along the line, and one that several sub-steps hit appears once.
TEST(CharacterBoardArrows, LightTheSquaresOnTheirLine) {
    struct Case {
        int from, to;
        std::vector<int> squares;
    };
    const Case cases[] = {
        // Along the a-file in ten sub-steps: every square of the file.
        {MakeSquare(0, 0), MakeSquare(0, 7), {0, 1, 2, 3, 4, 5, 6, 7}},
        // The long diagonal in seven.
        {MakeSquare(0, 0), MakeSquare(7, 7), {0, 9, 18, 27, 36, 45, 54, 63}},
        // A knight's jump: its start, the square beside it half-way, and its target.
        {MakeSquare(1, 0), MakeSquare(2, 2), {8, 9, 18}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(D3FrameBoard::LitSquaresOf(c.from, c.to), c.squares) << c.from << "-" << c.to;
    const auto discs = D3FrameBoardMia::MarkerDiscs(2.0f);
    // For a square size of 2 the disc's radius is 0.06 * 2 = 0.12. The point checked lies that far
    // beyond 1, which is half a square.
    EXPECT_FLOAT_EQ(discs[0].z, 1 + 0.12f) << "radius 0.06 of the square";
    EXPECT_FLOAT_EQ(discs[0].y, 0.02f);
    // A knight's jump of one file and two ranks points at 5 pi / 3.
    EXPECT_NEAR(D3FrameBoard::GetArrowAngle(1, 2), 5 * std::numbers::pi / 3, 1e-9);
}

TEST_F(CharacterBoardTest, MiasOneCharacterClockTextIsKeptButNotDrawn) {
    CharacterDesign design("mia");
    D3FrameBoardMia frame(nullptr, &design.view);
    frame.SetDevice(device.get());
    LoadCharacter(frame, "Mia");
    frame.RestoreDeviceObjects();
    // The result is the number of texts drawn. The single character is stored like a longer text
    // but does not count, so the first call gives 1 and the second 2.
    EXPECT_EQ(frame.ShowClockTexts(SString("5"), SString("0:10:00"), true), 1);
    EXPECT_EQ(frame.GetLeftText(), SString("5"));
    EXPECT_EQ(frame.GetRightText(), SString("0:10:00"));
    EXPECT_EQ(frame.ShowClockTexts(SString("0:09:59"), SString("0:10:00"), true), 2);
    frame.DeleteDeviceObjects();
}

// The limit itself belongs to the side without the shadow pass: 29.9 has it, 30.0 does not. The
// row with -40 shows that the signed x is compared and not the distance from the centre.
TEST(TurksBoard, DrawsTheClockAsAShadowPassBelowEyeX30) {
    D3FrameBoardTurk frame;
    struct Case {
        float x;
        bool shadow;
    };
    for (const Case c : {Case{29.9f, true}, Case{30.0f, false}, Case{-40.0f, true}}) {
        frame.SetCameraEye({c.x, 30, -30});
        EXPECT_EQ(frame.ClockRecordOf(PiecePassRecord{}).skipExtras, c.shadow) << c.x;
    }
    EXPECT_NE(frame.GetClock(), nullptr);
}

TEST_F(CharacterBoardTest, WithoutACharacterTheBoardKeepsTheShownPosition) {
    D3FrameBoardTurk frame;
    const Board board = StartBoard();
    // With no queue to pass through, the position is shown at once and no frame has to be played.
    // The speech and the turn at the end of the test have no character to go to and just have to
    // return.
    frame.ShowBoardWithCharacter(board);
    EXPECT_TRUE(frame.GetShownBoard().Equals(board));
    EXPECT_EQ(frame.GetStatusText(), SString());
    frame.Say(SString("Hello"), 3);
    frame.AnimateBoardTurn();
}

TEST_F(CharacterBoardMoves, TheCarriedMoveEndsOnTheCharactersBoard) {
    frame.ShowBoardWithCharacter(StartBoard());
    frame.PlayMoves(StartBoard(), Move(MakeSquare(4, 6), MakeSquare(4, 4), 0), Move(), Move(), true,
                    0);
    frame.PlayPendingMoves();
    int frames = 0;
    // The move is finished on the shown board when the pawn has arrived on e5, at most 3000 frames
    // or 100 seconds later. By then e7 has to be empty, so the pawn never stands on both squares
    // after its arrival.
    for (; frames < 3000 && frame.GetShownBoard()[MakeSquare(4, 4)] == 0; ++frames)
        frame.FrameMove(1.0 / 30);
    EXPECT_NE(frame.GetShownBoard()[MakeSquare(4, 4)], 0) << frames;
    EXPECT_EQ(frame.GetShownBoard()[MakeSquare(4, 6)], 0) << frames;
}

// ---- The new game's set-up ----

namespace {

// The character plays until its board is the expected one (at most ten minutes of frames);
// whether it came.
bool PlayUntilBoard(D3FrameBoardChar& frame, const Board& expected) {
    // The comparison comes before each frame, so a board that already matches costs no time. It is
    // made again after the loop, because the loop may also have ended at its limit.
    for (int i = 0; i < 18000 && !frame.GetShownBoard().Equals(expected); ++i)
        frame.FrameMove(1.0 / 30);
    return frame.GetShownBoard().Equals(expected);
}

// The character plays its queue to the end and a second more.
void PlayQueueOut(D3FrameBoardChar& frame) {
    for (int i = 0; i < 18000 && frame.GetCharacter()->GetQueue()->Count() > 0; ++i)
        frame.FrameMove(1.0 / 30);
    for (int i = 0; i < 30; ++i)
        frame.FrameMove(1.0 / 30);
}

} // namespace

TEST_F(CharacterBoardMoves, ANewGameCarriesTheMovedAndTheCapturedPiecesHome) {
    design.Record().NewGameAnimation = true;
    // After 1. e4 d5 2. exd5: a white pawn on d5, Black's d-pawn captured beside the board.
    Board played = StartBoard();
    played[MakeSquare(4, 1)] = 0;
    played[MakeSquare(3, 6)] = 0;
    played[MakeSquare(3, 4)] = Piece::kPawn;
    frame.ShowBoardWithCharacter(played);
    ASSERT_TRUE(PlayUntilBoard(frame, played));
    // Lays out the pieces for the played position, which is what makes Black's missing pawn count
    // as captured. The set-up brings back both moved and captured pieces, so it needs this count
    // to be right first.
    frame.ShowPosition(frame.GetShownBoard());
    ASSERT_EQ(frame.GetPieces().GetCapturedCount(1, Piece::kPawn), 1);

    frame.PrepareNewGame();
    const NewGameAssistant& assistant = frame.GetNewGameAssistant();
    ASSERT_EQ(assistant.GetReturnCount(), 2);
    EXPECT_EQ(assistant.GetReturn(0).homeSquare, MakeSquare(4, 1)) << "the white pawn to e2";
    EXPECT_EQ(assistant.GetReturn(1).homeSquare, MakeSquare(3, 6)) << "the black pawn to d7";
    // Until the character carries it, the pawn on its home square is drawn on d5.
    const dxmath::Vector3f d5 = frame.GetSquareCentre(MakeSquare(3, 4));
    const dxmath::Vector3f e2 = frame.GetSquareCentre(MakeSquare(4, 1));
    // The pieces are already indexed by the start position, so the pawn belongs to e2 and its
    // offset is the way from there back to d5. The other pieces stand at home and have nothing to
    // return.
    EXPECT_NEAR(frame.GetPieces().GetPieceOffset(MakeSquare(4, 1))[0], d5.x - e2.x, 1e-4);
    EXPECT_NEAR(frame.GetPieces().GetPieceOffset(MakeSquare(4, 1))[2], d5.z - e2.z, 1e-4);

    frame.PlayNewGameSetup();
    const std::vector<D3CharCommands> queued = Character().GetQueue()->Pending();
    ASSERT_GE(queued.size(), 4u);
    // The set-up is enclosed between a command that starts the new game and one that ends it. The
    // hand movements lie between the two.
    EXPECT_TRUE(queued.front().IsSync(D3CharCommands::kSyncNewGame) && queued.front().on);
    EXPECT_TRUE(queued.back().IsSync(D3CharCommands::kSyncNewGame) && !queued.back().on);
    EXPECT_EQ(CountSync(Character(), D3CharCommands::kSyncBoard), 1u) << "the set-up's end";

    // The character carries both pieces: the start position stands, every piece on its square.
    EXPECT_TRUE(PlayUntilBoard(frame, StartBoard()));
    // Leaves the height out and measures along the board only. A piece counts as home when it is
    // less than 0.5 from its square's centre, as the character need not set it down exactly.
    const auto home = [&](int square) {
        const std::array<float, 3> offset = frame.GetPieces().GetPieceOffset(square);
        return std::hypot(offset[0], offset[2]) < 0.5f;
    };
    // The start position on the shown board does not yet mean that the pieces have arrived, since
    // their offsets may still be shrinking. The loop therefore waits for both pawns as well.
    for (int i = 0; i < 18000 && !(home(MakeSquare(4, 1)) && home(MakeSquare(3, 6))); ++i)
        frame.FrameMove(1.0 / 30);
    EXPECT_TRUE(home(MakeSquare(4, 1))) << "the white pawn carried to e2";
    EXPECT_TRUE(home(MakeSquare(3, 6))) << "the black pawn carried to d7";
}

TEST_F(CharacterBoardMoves, ANewGameFromTheStartOrWithoutTheAnimationSetsNothingUp) {
    design.Record().NewGameAnimation = true;
    frame.ShowBoardWithCharacter(StartBoard());
    ASSERT_TRUE(PlayUntilBoard(frame, StartBoard()));
    // The queue has to be empty before the set-up, because the check below counts every command in
    // it.
    PlayQueueOut(frame);
    frame.PrepareNewGame();
    EXPECT_EQ(frame.GetNewGameAssistant().GetReturnCount(), 0);
    frame.PlayNewGameSetup();
    // With nothing to carry the start command is left out, and the end command is still sent.
    EXPECT_EQ(CountSync(Character(), D3CharCommands::kSyncNewGame, 0), 1u);
    EXPECT_EQ(Character().GetQueue()->Count(), 1u) << "only the end of the new game";

    PlayQueueOut(frame);
    Board played = StartBoard();
    played[MakeSquare(4, 1)] = 0;
    played[MakeSquare(4, 3)] = Piece::kPawn;
    frame.ShowBoardWithCharacter(played);
    ASSERT_TRUE(PlayUntilBoard(frame, played));
    // The switch is turned off after the moved pawn is shown, so there would be a piece to carry.
    // That none is listed is then due to the switch and not to the position.
    design.Record().NewGameAnimation = false;
    frame.PrepareNewGame();
    frame.PlayNewGameSetup();
    EXPECT_EQ(frame.GetNewGameAssistant().GetReturnCount(), 0);
    // Without the third argument both kinds are counted, so neither a start nor an end of the new
    // game may be queued.
    EXPECT_EQ(CountSync(Character(), D3CharCommands::kSyncNewGame), 0u);
}

// ---- The hooks the scene and the window reach ----

TEST_F(CharacterBoardMoves, HandHooksQueueTheirHandSequences) {
    struct Case {
        const char* name;
        std::function<void(D3FrameBoardChar&)> call;
        std::uint32_t action;
        std::uint32_t hand;
    };
    const Case cases[] = {
        {"HandGoto0", [](D3FrameBoardChar& f) { f.HandGoto0(1, 2, 3); }, HandCommand::kGoto,
         HandCommand::kRightHand},
        {"HandGoto1", [](D3FrameBoardChar& f) { f.HandGoto1(1, 2, 3); }, HandCommand::kGoto,
         HandCommand::kLeftHand},
        {"HandGotoWith1", [](D3FrameBoardChar& f) { f.HandGotoWith1(1, 2, 3); }, HandCommand::kGoto,
         HandCommand::kLeftHand},
        {"HandGoto4", [](D3FrameBoardChar& f) { f.HandGoto4(1, 2, 3); }, HandCommand::kGoto,
         HandCommand::kLeftArm},
        {"HandGotoShort0", [](D3FrameBoardChar& f) { f.HandGotoShort0(1, 2, 3); },
         HandCommand::kGotoShort, HandCommand::kRightHand},
        {"HandGotoShort1", [](D3FrameBoardChar& f) { f.HandGotoShort1(1, 2, 3); },
         HandCommand::kGotoShort, HandCommand::kLeftHand},
        {"HandClose0", [](D3FrameBoardChar& f) { f.HandClose0(); }, HandCommand::kClose,
         HandCommand::kRightHand},
        {"HandOpen1", [](D3FrameBoardChar& f) { f.HandOpen1(); }, HandCommand::kOpen,
         HandCommand::kLeftHand},
    };
    for (const Case& c : cases) {
        // Emptied for every row, so that the sequence begins at index 0. The number of commands is
        // asserted and not just expected, because the lines after it read up to the fourth.
        Character().GetQueue()->Clear();
        c.call(frame);
        const std::vector<D3CharCommands> queued = Character().GetQueue()->Pending();
        ASSERT_EQ(queued.size(), 4u) << c.name;
        EXPECT_EQ(queued[0].hand.type, std::uint32_t(HandCommand::kBegin)) << c.name;
        EXPECT_EQ(queued[1].hand.type, std::uint32_t(HandCommand::kCurrent)) << c.name;
        EXPECT_EQ(queued[2].hand.type, c.action) << c.name;
        EXPECT_EQ(queued[2].hand.hand, c.hand) << c.name;
        EXPECT_EQ(queued[3].hand.type, std::uint32_t(HandCommand::kEnd)) << c.name;
    }
    // Picking up or putting down on an empty square queues nothing.
    Character().GetQueue()->Clear();
    frame.PickPieceAt(MakeSquare(4, 3));
    frame.DropPieceAt(MakeSquare(4, 3));
    frame.PickPieceAt(70);
    EXPECT_EQ(Character().GetQueue()->Count(), 0u);
}

TEST_F(CharacterBoardMoves, TheUserDragPausesTheCharacterAndItsEndStoresTheNextBoard) {
    frame.BeginUserDrag();
    // The pause and the flag go together: the character must not move pieces while the user holds
    // one, and both are lifted when the drag ends.
    EXPECT_TRUE(frame.userDrag);
    EXPECT_TRUE(Character().IsPaused());
    frame.EndUserDrag();
    EXPECT_FALSE(frame.userDrag);
    EXPECT_FALSE(Character().IsPaused());
    // A mouse press stops the character only while it holds a piece.
    Character().GetQueue()->Clear();
    frame.Say(SString("Hello"), 0);
    design.Record().Speaks = true;
    frame.Say(SString("Hello"), 0);
    ASSERT_TRUE(frame.IsCharacterBusy());
    // The first call comes without the hold flag and leaves the queued speech alone. The second
    // finds the flag set, clears it together with the queue and puts the position back in as the
    // one board command.
    frame.AbortCharacter();
    EXPECT_TRUE(frame.IsCharacterBusy());
    frame.holdFlagA = true;
    frame.AbortCharacter();
    EXPECT_FALSE(frame.holdFlagA);
    EXPECT_EQ(CountSync(Character(), D3CharCommands::kSyncSpeak), 0u) << "the queue cleared";
    EXPECT_EQ(CountSync(Character(), D3CharCommands::kSyncBoard), 1u) << "the position again";
    // The board command queued by the abort is still waiting, so the character counts as busy
    // although its speech is gone.
    EXPECT_TRUE(frame.IsCharacterBusyOnDeactivate());
}

TEST(CharacterBoardHooks, ViewFramingMarkerCaptionAndTheTurksClock) {
    D3FrameBoardMia mia;
    dxmath::Vector3f p[4];
    mia.GetViewFramePoints(p[0], p[1], p[2], p[3]);
    EXPECT_FLOAT_EQ(p[0].y, 41.0f) << "the character's head behind the board";
    EXPECT_FLOAT_EQ(p[0].z, 23.4f);
    EXPECT_FLOAT_EQ(p[3].x, 11.7f);
    EXPECT_FLOAT_EQ(p[3].z, -11.7f);
    // The plain board is asked for the same points as a comparison: its first point lies at height
    // 0, so the 41 above comes from the character board's own framing.
    D3FrameBoard plain;
    plain.GetViewFramePoints(p[0], p[1], p[2], p[3]);
    EXPECT_FLOAT_EQ(p[0].y, 0.0f) << "the plain board keeps its flat square";
    // The marker flips between 0 and -1 and starts its countdown.
    EXPECT_EQ(mia.GetMarkerValue(), -1);
    mia.ToggleMarker();
    // The value starts at -1, so the first call gives 0 and the second brings -1 back.
    EXPECT_EQ(mia.GetMarkerValue(), 0);
    EXPECT_EQ(mia.GetMarkerCountdown(), 20);
    mia.ToggleMarker();
    EXPECT_EQ(mia.GetMarkerValue(), -1);
    // A one-character caption is kept but not drawn (no device: nothing drawn at all).
    mia.characterText = SString("A");
    mia.DrawCaption();
    EXPECT_EQ(mia.GetCaptionText(), SString("A"));
    // Without a character the touch misses and the board is idle.
    EXPECT_FALSE(mia.HitTestCharacter({0, 10, -30}, {0, 0, 1}));
    EXPECT_FALSE(mia.IsCharacterBusy());
    // The Turk's clock takes the window's clock event.
    D3FrameBoardTurk turk;
    D3ClockEvent event;
    event.flags = D3ClockEvent::kCarriesTime | D3ClockEvent::kFirstClock;
    event.time = 1020304;
    // The event is handed over through the base class, so the call has to find its way from there
    // to the Turk's board.
    static_cast<D3FrameBoard&>(turk).SetClockState(event);
    ASSERT_NE(turk.GetClock(), nullptr);
}

TEST_F(CharacterBoardMoves, TheCharactersArrivalIsReportedToTheWindow) {
    std::vector<std::pair<int, int>> reports;
    // The sink keeps just the squares and ignores the board that comes with them.
    frame.SetMoveReportSink(
        [&](const Board&, std::int32_t from, std::int32_t to) { reports.emplace_back(from, to); });
    frame.ShowBoardWithCharacter(StartBoard());
    frame.PlayMoves(StartBoard(), Move(MakeSquare(4, 1), MakeSquare(4, 3), 0), Move(), Move(), true,
                    0);
    frame.PlayPendingMoves();
    // The report comes when the character has carried the piece and not when the move is
    // requested, so frames are played until the first one arrives. It has to name the requested
    // squares, e2 and e4.
    for (int i = 0; i < 18000 && reports.empty(); ++i)
        frame.FrameMove(1.0 / 30);
    ASSERT_FALSE(reports.empty()) << "the carried move is reported";
    EXPECT_EQ(reports.front(), std::make_pair(MakeSquare(4, 1), MakeSquare(4, 3)));
}
