/*
 * Drives the board frames on which a 3D character moves the pieces by hand. A move request is
 * stored and started by a timer, split into transfers and handed to the character; the character
 * reports back through links, and in each frame the pieces it holds are hung at its hands. The
 * frame works without a character too: ownBoard then stands for the shown position and the
 * character calls fall away. Mia adds a board mesh, flat texts and lit squares, the Turk a clock.
 * The factory at the end sets up a frame in the order it needs.
 */
#include "app/playwindow/quarnwin/d3frameboardchar.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3scene.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/boards/boarddx/designs/designfactory.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/characters/d3charmia.h"
#include "app/game/characters/d3charqueue.h"
#include "app/game/characters/d3charturk.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/scene/moveplan.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "app/playwindow/quarnwin/d3commandinterpreter.h"
#include "app/sound/speechvoice.h"

#include <cmath>
#include <numbers>

namespace {

// The folder of the character's textures below its "Model" folder.
constexpr const char* kCharacterTextures = "Textures";

bool IsKnightCode(std::uint8_t code) {
    return Piece::KindOf(code) == 3;
}

bool IsOnBoard(std::int32_t square) {
    return square >= 0 && square < 64;
}

// The corners of the flat square the plain board keeps in view, lifted to the character's
// head behind the board.
constexpr float kViewFrameHalf = 11.7f;
constexpr float kViewFrameTop = 41.0f;
constexpr float kViewFrameBack = 23.4f;

// A fixed box of the physics world with the centre and the sizes.
std::unique_ptr<PhysicsBody> MakeCharacterBoardBox(PhysicsWorld* world,
                                                   const dxmath::Vector3f& centre, float lx,
                                                   float ly, float lz) {
    // The corners are the lower and then the upper ends, half a size to each side of the centre: a
    // centre y of -0.5 with a height of 0.5 spans -0.75 to -0.25. The body is answered even if its
    // creation fails, but then it is not made static.
    auto body = std::make_unique<PhysicsBody>();
    const float corners[6] = {centre.x - lx / 2, centre.y - ly / 2, centre.z - lz / 2,
                              centre.x + lx / 2, centre.y + ly / 2, centre.z + lz / 2};
    if (body->CreateFromBounds(corners, 2, world))
        body->MakeStatic();
    return body;
}

// A rotation by the angle about the x axis: an upright text laid flat.
plat::gl::Matrix FlatOnTable(float angle) {
    plat::gl::Matrix m = plat::gl::Matrix::Identity();
    const float c = std::cos(angle), s = std::sin(angle);
    // Vectors are rows here, so row 1 tells where the text's upward direction goes. At a quarter
    // turn c is 0 and s is 1, the row becomes (0, 0, 1) and the text's height runs along z on the
    // table.
    m.m[1][1] = c;
    m.m[1][2] = s;
    m.m[2][1] = -s;
    m.m[2][2] = c;
    return m;
}

} // namespace

D3FrameBoardChar::D3FrameBoardChar(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoard(scene, settings), boardMesh(std::make_unique<D3Object>()) {
    // Each timer handler stops its own timer first, so one start leads to one call. Both links
    // point to this frame.
    moveTimer.ChangeTimeout(kMoveDelay);
    moveTimer.ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&D3FrameBoardChar::PlayPendingMoves)));
    arrowsTimer.ChangeTimeout(kArrowsDelay);
    arrowsTimer.ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&D3FrameBoardChar::OnArrowsTimer)));
    pendingBoard.Clear();
    ownBoard.Clear();
}

D3FrameBoardChar::~D3FrameBoardChar() {
    // The timers hold links to this frame, so neither may fire once its destruction has begun.
    moveTimer.Stop();
    arrowsTimer.Stop();
}

// ---- The character ----

void D3FrameBoardChar::CreateCharacter() {
    // A character that exists is kept, so the factory and InitDeviceObjects can both call this.
    // After DeleteDeviceObjects has dropped it, the next InitDeviceObjects makes a new one with
    // all its links. MakeCharacter is virtual, which is why this cannot be done in the
    // constructor.
    if (character)
        return;
    character = MakeCharacter();
    // SetTurned tells a character that exists; a new one has to be given the present side here.
    character->SetBoardTurned(IsTurned());
    character->SetTurnLink(Link(this, static_cast<Link::Function>(&D3FrameBoardChar::OnTurnStep)));
    character->SetMoveLink(
        Link(this, static_cast<Link::Function>(&D3FrameBoardChar::OnCharacterMove)));
    character->SetArrivalLink(
        Link(this, static_cast<Link::Function>(&D3FrameBoardChar::OnCharacterArrival)));
    character->SetBoneRotationLink(
        Link(this, static_cast<Link::Function>(&D3FrameBoardChar::OnBoneSound)));
}

plat::gl::Result D3FrameBoardChar::InitDeviceObjects() {
    const plat::gl::Result result = D3FrameBoard::InitDeviceObjects();
    CreateCharacter();
    DXRuntime* runtime = GetDXRuntime();
    // A character whose device objects fail to load is dropped and the frame goes on without it;
    // the result stays the base's, so the failure is not reported to the caller.
    if (character && runtime &&
        character->InitDeviceObjects(runtime->Device(), SString(kCharacterTextures)) < 0)
        character.reset();
    if (!character)
        return result;
    // Turned by half a turn about the vertical axis and moved behind the board; the position
    // shown before it was loaded is its board.
    plat::gl::Matrix seat = dxmath::MatrixRotationY(float(std::numbers::pi));
    seat.m[3][2] = kSeatDistance;
    character->SetCharacterTransform(&seat.m[0][0]);
    character->QueueBoard(ownBoard, true);
    return result;
}

plat::gl::Result D3FrameBoardChar::RestoreDeviceObjects() {
    D3FrameBoard::RestoreDeviceObjects();
    if (character)
        character->RestoreDeviceObjects();
    return 0;
}

plat::gl::Result D3FrameBoardChar::InvalidateDeviceObjects() {
    D3FrameBoard::InvalidateDeviceObjects();
    if (character)
        character->InvalidateDeviceObjects();
    return 0;
}

plat::gl::Result D3FrameBoardChar::DeleteDeviceObjects() {
    const plat::gl::Result result = D3FrameBoard::DeleteDeviceObjects();
    if (character)
        character->DeleteDeviceObjects();
    // From here until the next InitDeviceObjects, GetShownBoard answers ownBoard.
    character.reset();
    return result;
}

void D3FrameBoardChar::RenderCharacter(const plat::gl::Matrix& world, bool flag) {
    D3FrameBoard::RenderCharacter(world, flag);
    if (character)
        character->Render(world, flag ? 1 : 0);
}

void D3FrameBoardChar::ResetCharacterPose() {
    if (character)
        character->UpdateFrames();
}

SString D3FrameBoardChar::GetStatusText() const {
    return character ? character->GetQueueReport() : SString();
}

void D3FrameBoardChar::GetViewFramePoints(dxmath::Vector3f& p1, dxmath::Vector3f& p2,
                                          dxmath::Vector3f& p3, dxmath::Vector3f& p4) const {
    // The first and third points are the high ones behind the board, the second and fourth lie on
    // the table at its front edge. Callers depend on this order of the left pair, then the right
    // pair.
    p1 = {-kViewFrameHalf, kViewFrameTop, kViewFrameBack};
    p2 = {-kViewFrameHalf, 0, -kViewFrameHalf};
    p3 = {kViewFrameHalf, kViewFrameTop, kViewFrameBack};
    p4 = {kViewFrameHalf, 0, -kViewFrameHalf};
}

void D3FrameBoardChar::ApplyLights() {
    DXRuntime* runtime = DrawingRuntime();
    if (!character || !runtime)
        return;
    // Light slots 0 to 7 are all overwritten with the character's lights; without a character the
    // lights stay as they were set.
    for (std::uint32_t i = 0; i < 8; ++i) {
        plat::gl::Light light;
        character->GetLight(i, light);
        runtime->Device()->SetLight(i, light);
    }
}

// A board without a mesh of its own (the Turk's) shows the plain surface.
plat::gl::Result D3FrameBoardChar::RenderBoard(BoardPassRecord record) {
    DXRuntime* runtime = DrawingRuntime();
    if (!boardMesh->GetMesh())
        return D3FrameBoard::RenderBoard(record);
    if (!runtime)
        return 0;
    // The mesh turns with the board; its texture is drawn in a white material, the colours
    // the surface of the other designs shows.
    BoardPassRecord turned = record;
    // The turn stands on the left, so it is applied first, about the board's own middle, and the
    // scene's world matrix after it.
    turned.world = dxmath::MatrixRotationY(boardAngle) * record.world;
    RenderMeshBoard(boardMesh.get(), turned, d3state::kBlendOne, d3state::kBlendDestColor, true);
    // The device gets the unturned world matrix back, so that what is drawn next does not inherit
    // the board's angle.
    runtime->SetTransform(plat::gl::kWorld, record.world);
    runtime->SetTextureStageMode(2);
    runtime->SetAlphaBlend(false, d3state::kBlendOne, d3state::kBlendDestColor);
    runtime->SetTextureStageMode(6);
    return 0;
}

void D3FrameBoardChar::CreatePhysicsBody() {
    if (!IsPhysicsOn())
        return;
    // The thickness follows the square size: squares of 2.6 give c = 0.5 and a side of 20.8. With
    // its centre at -c the box spans y from -0.75 to -0.25, just below the table plane.
    const float c = GetSquareSize() * 0.5f / 2.6f, size = 8 * GetSquareSize();
    PhysicsBodySlot() = MakeCharacterBoardBox(GetPhysicsWorld(), {0, -c, 0}, size, c, size);
}

// ---- The character's state and reactions ----

void D3FrameBoardChar::ProcessSpeechEvents() {
    if (character)
        character->PollSpeechEvents();
}

void D3FrameBoardChar::SetCharacterBoneAngles(const SString& bone, float x, float y, float z) {
    if (character)
        character->RotateBoneByName(bone, x, y, z);
}

void D3FrameBoardChar::SetCharacterOption(std::int32_t value) {
    if (character)
        character->SetRenderOption(value);
}

void D3FrameBoardChar::SetCharacterView(const Link& view) {
    if (character)
        character->SetViewLink(view);
}

void D3FrameBoardChar::CharacterHookFirst() {
    if (character)
        character->BoardCallbackFirst(this, 0, 0, 0, 0);
}

void D3FrameBoardChar::CharacterHookSecond() {
    if (character)
        character->BoardCallbackSecond(this, 0, 0, 0, 0);
}

void D3FrameBoardChar::BeginUserDrag() {
    D3FrameBoard::BeginUserDrag();
    // The character pauses while the user holds a piece; EndUserDrag has to follow, since it is
    // what resumes it.
    if (character)
        character->Pause();
}

void D3FrameBoardChar::EndUserDrag() {
    D3FrameBoard::EndUserDrag();
    if (character)
        character->Resume();
    // The count of 1 makes the flag last for one shown board: ShowBoardWithCharacter passes the
    // flag on, counts down to 0 and clears it. A call that is suppressed there does not use it up.
    storeCount = 1;
    storeNextShownBoard = true;
}

bool D3FrameBoardChar::HitTestCharacter(const dxmath::Vector3f& origin,
                                        const dxmath::Vector3f& direction) {
    return character && character->TouchAt(origin, direction);
}

void D3FrameBoardChar::AbortCharacter() {
    // holdFlagA is set by OnCharacterMove while a move is played, so outside a move this does
    // nothing. The animation is reset first and the character's present board is then shown again,
    // which brings the pieces to the squares they have on it.
    if (!holdFlagA)
        return;
    if (character)
        character->ResetAnimation();
    holdFlagA = false;
    ShowBoardWithCharacter(GetShownBoard());
}

bool D3FrameBoardChar::IsCharacterBusy() const {
    return character && character->GetQueue() && character->GetQueue()->Count() > 0;
}

void D3FrameBoardChar::Deactivate() {
    D3FrameBoard::Deactivate();
    if (script)
        script->Interrupt();
}

bool D3FrameBoardChar::IsPhysicsOn() const {
    return GetSettings() && GetSettings()->GetPhysics() && GetPhysicsWorld();
}

// Missing settings or scenery count as a design that does not speak. Mia's Say asks this before it
// queues a text.
bool D3FrameBoardChar::DesignSpeaks() const {
    return GetSettings() && GetSettings()->GetScenery() &&
           MaterialParams::GetCurrent(*GetSettings()->GetScenery()).Speaks;
}

bool D3FrameBoardChar::DesignAnimatesNewGame() const {
    return GetSettings() && GetSettings()->GetScenery() &&
           MaterialParams::GetCurrent(*GetSettings()->GetScenery()).NewGameAnimation;
}

// ---- Frame time and game events ----

bool D3FrameBoardChar::FrameMove(double seconds) {
    // The pieces are hung at the hands before the physics step runs. The answer tells of the
    // character and its pieces alone; a change made by the physics does not show in it.
    const bool moved = UpdateCarriedPieces(seconds);
    if (IsPhysicsOn())
        FrameMovePhysics(seconds);
    return moved;
}

void D3FrameBoardChar::OnGameEvent(std::int32_t event) {
    if (character)
        character->OnGameEvent(event);
}

// The character plays its animation; then each piece in a hand hangs where that hand is: the
// lifted piece at the first hand, the piece being put down at the second, both while one
// hand takes a piece and the other puts one down.
bool D3FrameBoardChar::UpdateCarriedPieces(double seconds) {
    if (!character)
        return false;
    bool changed = character->FrameMove(seconds);
    // The board is read after the character's step, because that step may finish a transfer and
    // change which squares are filled. An empty square is skipped by carry, so no offset is given
    // to a piece that is not there.
    const Board shown = GetShownBoard();
    const auto carry = [&](std::int32_t square, const dxmath::Vector3f& offset) {
        if (IsOnBoard(square) && shown[square] != 0) {
            MoveCarriedPiece(square, offset);
            changed = true;
        }
    };
    // The states decide which hand holds something: 1, 3 and 6 the lifted piece, 2 and 5 the one
    // being put down, 4 both at once.
    if (character->IsInState(1) || character->IsInState(3) || character->IsInState(6))
        carry(character->GetLiftedSquare(), character->GetLiftedPieceOffset());
    else if (character->IsInState(2) || character->IsInState(5))
        carry(character->GetPlacedSquare(), character->GetPlacedPieceOffset());
    else if (character->IsInState(4)) {
        carry(character->GetLiftedSquare(), character->GetLiftedPieceOffset());
        carry(character->GetPlacedSquare(), character->GetPlacedPieceOffset());
    }
    return changed;
}

void D3FrameBoardChar::MoveCarriedPiece(std::int32_t square, const dxmath::Vector3f& offset) {
    GetPieces().SetPieceOffset(square, offset.x, offset.y, offset.z);
    // Setting the frame's own matrix again is not idle: the places in this code that change piece
    // offsets all follow up with it, PlaceTurnedPieces once after its loop. Keep the two steps
    // together.
    SetWorldMatrix(GetWorldMatrix());
}

// A carried piece arrived: the board window hears of the move.
long D3FrameBoardChar::OnCharacterArrival(void* record) {
    if (const auto* arrival = static_cast<const CharArrivalRecord*>(record))
        ReportMove(arrival->board, arrival->from, arrival->to);
    return 0;
}

// A bone's sound at its place in the scene; a failing sound leaves the scene running.
long D3FrameBoardChar::OnBoneSound(void* motion) {
    const auto* bone = static_cast<const BoneMotion*>(motion);
    if (!bone || !bone->changed)
        return 0;
    try {
        PlayPositionalSound(bone->notifyId, bone->position.x, bone->position.y, bone->position.z);
    } catch (...) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString("Error in OnBoneSound"));
    }
    return 0;
}

// The character holds its pieces' displacements while it plays a move; at the move's end
// they go back to their squares.
long D3FrameBoardChar::OnCharacterMove(void* flag) {
    // A null flag counts as the end of the move. AbortCharacter reads holdFlagA to know whether
    // there is a move to break off.
    const bool on = flag && static_cast<const CharOnFlag*>(flag)->on;
    holdFlagA = on;
    if (!on) {
        ResetDisplacementsIfIdle();
        RefreshPhysics(false);
    }
    return 0;
}

// ---- Moves ----

std::int32_t D3FrameBoardChar::PlayMoves(const std::uint8_t* position, const Move& first,
                                         const Move& second) {
    if (!position)
        return 0;
    Board board;
    // The 64 codes are copied, so the caller's array need not outlive the call although the move
    // starts later. This form plays forward, with the first move's captured piece and no last
    // move.
    std::copy_n(position, 64, board.squares);
    PlayMoves(board, first, second, Move(), true, first.captured);
    return 0;
}

void D3FrameBoardChar::PlayMoves(const Board& board, const Move& first, const Move& second,
                                 const Move& last, bool forward, std::uint8_t captured) {
    // Nothing is played yet: the request is stored and the timer restarted, so a second request
    // before the timer fires takes the place of the first.
    moveTimer.Stop();
    pendingBoard = board;
    pendingFirst = first;
    pendingSecond = second;
    pendingLast = last;
    pendingForward = forward;
    pendingCaptured = captured;
    // Until the timer fires, ShowBoardWithCharacter returns at once. Without this a caller that
    // shows the final position right after the move would put the pieces on their goals before the
    // hand has carried them.
    suppressNextShow = true;
    movePending = true;
    moveTimer.Start();
}

long D3FrameBoardChar::PlayPendingMoves(void*) {
    moveTimer.Stop();
    if (!movePending)
        return 0;
    movePending = false;
    // The flag has to fall before the next line, or the start position would be held back as well.
    suppressNextShow = false;
    ShowBoardWithCharacter(pendingBoard);
    // Squares beyond the board come from the move data: such a move is not played.
    const auto valid = [](const Move& move) { return move.from < 64 && move.to < 64; };
    // The start position is already shown at this point, so a move off the board leaves that
    // position standing and is not animated.
    if (!valid(pendingFirst) || !valid(pendingSecond))
        return 0;
    const std::vector<Move> transfers = MoveTransferPlan();
    if (transfers.empty())
        return 0;
    // Each transfer is carried out on this copy, so the next one finds the heights and pieces as
    // the transfer before left them.
    Board working = pendingBoard;
    for (std::size_t i = 0; i < transfers.size(); ++i) {
        // A lone transfer does not count as the last one. With three transfers the flag is set for
        // index 2; with one it stays false, so a single step back gets the take-back style in
        // PlayMoveStep.
        const bool last = transfers.size() >= 2 && i + 1 == transfers.size();
        PlayMoveStep(working, transfers[i], pendingForward, pendingCaptured, last);
    }
    // After a forward play the resulting board is handed over behind the steps, so that the
    // character ends on the position they lead to. A take-back queues no such board.
    if (pendingForward && working.FindDifference(pendingBoard) && character)
        character->QueueBoard(working, false);
    return 0;
}

std::vector<Move> D3FrameBoardChar::MoveTransferPlan() const {
    return MovePlan(pendingBoard.squares, pendingFirst, pendingSecond).Moves();
}

void D3FrameBoardChar::PlayMoveStep(Board& board, const Move& move, bool forward,
                                    std::uint8_t captured, bool last) {
    // A move that stays on its square carries nothing, so it is neither animated nor applied to
    // the board.
    if (move.from == move.to)
        return;
    MoveStep step;
    step.from = move.from;
    step.to = move.to;
    step.forward = forward;
    step.captured = captured;
    // The style is read from the board before the transfer empties the from square; the choice
    // further down may still replace it.
    step.style = IsKnightCode(board[move.from]) ? kKnightStyle : kPlainStyle;
    // Squares count file by file: 28 is file 3 and rank 4, counted from 0, which is d5.
    const int fromFile = move.from / 8, fromRank = move.from % 8;
    const int toFile = move.to / 8, toRank = move.to % 8;
    const bool enPassant = (move.special & MoveFlag::kEnPassant) != 0;
    if (enPassant) {
        // The pawn taken en passant stands beside the moving pawn. Forward, e5 to d6 is 36 to 29,
        // so file 3 with rank 4 gives 28, d5. Taken back, the transfer runs from 29 to 36 and the
        // from file with the to rank gives 28 again.
        step.captureSquare = forward ? toFile * 8 + fromRank : fromFile * 8 + toRank;
        if (forward)
            step.captured = board[step.captureSquare];
    } else if (forward) {
        // -1 means that nothing is captured; the IsOnBoard test below then leaves out the captured
        // piece's height and parking place.
        step.captureSquare = (move.special & MoveFlag::kCapture) != 0 ? std::int32_t(move.to) : -1;
    } else {
        // When a capture is taken back, the captured piece returns to the square the moving piece
        // leaves.
        step.captureSquare = move.from;
    }
    // The last of several forward transfers gets its own style even for a knight. Going back it is
    // the other way round: the transfers before the last take the take-back style, and the last
    // keeps the style of its piece.
    if (forward && last)
        step.style = kLastStyle;
    else if (!forward && !last)
        step.style = kTakeBackStyle;
    // The heights and the parking place come from the board before this transfer.
    step.height = PieceHeight(board, move.from, kPieceHeightWithoutMesh);
    if (IsOnBoard(step.captureSquare)) {
        const std::uint8_t code = forward ? board[step.captureSquare] : step.captured;
        step.capturedHeight = float(GetPieces().GetPieceHeight(code)) + kHandClearance;
        step.parking = ParkingPlace(code, forward);
    }
    AnimateMoveStep(step);
    // The pawn taken en passant is not on the to square, so the lines below would not touch it.
    // Forward its square is emptied here; taken back, the captured piece is put there again.
    if (enPassant)
        board[step.captureSquare] = forward ? std::uint8_t(0) : captured;
    board[move.to] = board[move.from];
    board[move.from] = 0;
}

dxmath::Vector3f D3FrameBoardChar::ParkingPlace(std::uint8_t code, bool forward) const {
    // With physics on, one fixed place serves all captured pieces, whatever their colour or kind.
    if (IsPhysicsOn())
        return {kPhysicsParking[0], kPhysicsParking[1], kPhysicsParking[2]};
    const bool black = Piece::ColourOf(code) != 0;
    const int parked = GetPieces().GetCapturedCount(black ? 1 : 0, Piece::KindOf(code));
    // Forward the piece goes to the first free place of its row, backward it is fetched from the
    // last filled one. With two pieces parked the index is 2 forward and 1 backward; the lower
    // limit of 0 covers an empty row.
    const int index = forward ? parked : std::max(parked - 1, 0);
    const dxmath::Vector3f base = GetPieces().GetCapturedBase(black, code);
    const dxmath::Vector3f stepBy = GetPieces().GetCapturedStep(code);
    dxmath::Vector3f place{base.x + stepBy.x * float(index), base.y + stepBy.y * float(index),
                           base.z + stepBy.z * float(index)};
    // The height replaces the one from the row: the hand has to stop above the top of the piece,
    // not at its foot.
    place.y = float(GetPieces().GetPieceHeight(code)) + kHandClearance;
    // A turned board is a half turn about the vertical axis, so x and z change sign: (3, y, 4)
    // becomes (-3, y, -4).
    if (IsTurned())
        place = {-place.x, place.y, -place.z};
    return place;
}

void D3FrameBoardChar::AnimateMoveStep(const MoveStep& step) {
    if (!character)
        return;
    const float s = GetSquareSize();
    character->SetSquareSize(s, s);
    SetMovingSquare(step.from);
    if (!step.forward)
        ShowPosition(GetShownBoard());
    // The captured piece's code is passed when a move is taken back, since the piece then has to
    // reappear; forward the code is 0 and the capture square tells what to remove.
    character->PlayMove(step.from, step.to, step.captureSquare, std::int32_t(step.style),
                        step.height, step.capturedHeight, step.parking, step.to, step.forward,
                        step.forward ? std::uint8_t(0) : step.captured);
    selectedSquare = -1;
}

float D3FrameBoardChar::PieceHeight(const Board& board, std::int32_t square,
                                    float withoutMesh) const {
    // The fallback serves three cases: a square off the board, an empty square and a piece whose
    // height is 0. Callers choose the fallback that suits their movement.
    if (!IsOnBoard(square) || board[square] == 0)
        return withoutMesh;
    const double height = GetPieces().GetPieceHeight(board[square]);
    return height > 0 ? float(height) : withoutMesh;
}

// ---- Positions ----

void D3FrameBoardChar::ShowBoardWithCharacter(const Board& board) {
    if (suppressNextShow)
        return;
    // The board is kept here even when a character takes it, because InitDeviceObjects queues
    // ownBoard for a character that is loaded later.
    ownBoard = board;
    if (character)
        character->QueueBoard(board, storeNextShownBoard);
    --storeCount;
    if (storeCount == 0)
        storeNextShownBoard = false;
    suppressNextShow = false;
}

Board D3FrameBoardChar::GetShownBoard() const {
    return character ? character->GetBoard() : ownBoard;
}

void D3FrameBoardChar::SetTurned(bool on) {
    D3FrameBoard::SetTurned(on);
    if (character)
        character->SetBoardTurned(on);
}

void D3FrameBoardChar::SetArrows(const ArrowList& list) {
    D3FrameBoard::SetArrows(list);
    // The character's own arrows are drawn; the board's record only keeps them.
    HideArrows();
    // Each new list starts the delay anew. The handler reads GetArrows when it fires, so of
    // several lists in quick succession the character gets the latest.
    arrowsTimer.Stop();
    arrowsTimer.Start();
}

long D3FrameBoardChar::OnArrowsTimer(void*) {
    arrowsTimer.Stop();
    if (character)
        character->QueueArrows(GetArrows());
    return 0;
}

bool D3FrameBoardChar::ToggleSide() {
    const bool side = D3FrameBoard::ToggleSide();
    // The base has switched the side already, so IsTurned tells the new state. Both colours get
    // the same half turn, so that the figures face rightly from the other side.
    const float angle = IsTurned() ? 3.14f : 0.0f;
    GetPieces().SetWhiteRotation(angle);
    GetPieces().SetBlackRotation(angle);
    return side;
}

ArrowList D3FrameBoardChar::GetShownArrows() const {
    return character ? character->GetArrows() : ArrowList();
}

// ---- Board turn ----

void D3FrameBoardChar::AnimateBoardTurn() {
    if (!character)
        return;
    // A turn setting of 10 gives 20 steps of 9 degrees each. They carry the numbers 0 to 19, and a
    // closing record with the flag off lets OnTurnStep finish the turn.
    turnSteps = 2 * turnStepSetting;
    for (std::int32_t i = 0; i < turnSteps; ++i)
        character->QueueTurnBoard(true, i);
    character->QueueTurnBoard(false, 0);
}

long D3FrameBoardChar::OnTurnStep(void* record) {
    if (!record)
        return 0;
    const CharTurnRecord& turn = *static_cast<const CharTurnRecord*>(record);
    // Number 0 opens the turn and notes the side it began with. It also goes on into the step
    // below, so that turnSteps steps add up to the full half turn.
    if (turn.on && turn.value == 0) {
        turning = true;
        turnStartedTurned = IsTurned();
        boardAngle = 0;
    }
    if (turn.on) {
        // The lower limit of 1 keeps the division defined while no steps are set. A board that was
        // already turned goes back the other way.
        const float step = float(std::numbers::pi) / float(std::max(turnSteps, 1));
        boardAngle += turnStartedTurned ? -step : step;
        PlaceTurnedPieces(boardAngle);
        GetPieces().SetCapturedTurnAngle(boardAngle);
        return 0;
    }
    turning = false;
    // The offsets and the captured pieces' angle belong to the movement alone. They are cleared
    // before the other side is applied, or the pieces would be turned twice.
    GetPieces().ResetPieceOffsets(IsPhysicsOn());
    GetPieces().SetCapturedTurnAngle(0);
    // The base's version is called on purpose: it sets the frame's side without telling the
    // character. The change to the new side follows, through the scene if there is one, else
    // through the frame's own SetTurned.
    D3FrameBoard::SetTurned(turnStartedTurned);
    if (GetScene())
        GetScene()->ApplyBoardSide();
    else
        SetTurned(!turnStartedTurned);
    SetWorldMatrix(GetWorldMatrix());
    return 0;
}

void D3FrameBoardChar::PlaceTurnedPieces(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    for (int square = 0; square < 64; ++square) {
        const dxmath::Vector3f centre = GetSquareCentre(square);
        // Each square's centre is rotated about the middle of the board, and the offset is the way
        // from the old centre to the new one. At a quarter turn (1.3, 3.9) goes to (3.9, -1.3), an
        // offset of 2.6 and -5.2. It is worked out from the centre each time, so errors do not add
        // up over the steps; the height offset is kept.
        const float x = centre.x * c + centre.z * s, z = -centre.x * s + centre.z * c;
        const std::array<float, 3> offset = GetPieces().GetPieceOffset(square);
        GetPieces().SetPieceOffset(square, x - centre.x, offset[1], z - centre.z);
    }
    SetWorldMatrix(GetWorldMatrix());
}

// ---- Hands ----

dxmath::Vector3f D3FrameBoardChar::HandTargetHigh(std::int32_t square) const {
    // The files lie 0.4 further apart here than on the board, the ranks do not. With squares of
    // 2.6 file 0 is aimed at x = -10.5, where HandTarget gives -9.1.
    const float s = GetSquareSize(), spread = s + 0.4f;
    // The mask keeps file and rank within 0 to 7 for any number; PieceHeight gets the number
    // unmasked and answers its fallback for one off the board.
    const int file = (square & 63) / 8, rank = (square & 63) % 8;
    const float height = PieceHeight(GetShownBoard(), square, kHighPieceWithoutMesh);
    return {spread * float(file - 4) + spread / 2, height + kHandClearance,
            s * float(rank - 4) + s / 2};
}

dxmath::Vector3f D3FrameBoardChar::HandTarget(std::int32_t square) const {
    dxmath::Vector3f point = SquareCenter((square & 63) / 8, (square & 63) % 8);
    point.y = PieceHeight(GetShownBoard(), square, kPieceHeightWithoutMesh) + kHandClearance;
    return point;
}

dxmath::Vector3f D3FrameBoardChar::SquareCenter(int file, int rank) const {
    const float s = GetSquareSize();
    // The origin is the middle of the board, so the files run evenly to both sides: with squares
    // of 2.6 file 0 lies at -9.1 and file 7 at 9.1.
    return {s * float(file - 4) + s / 2, 0, s * float(rank - 4) + s / 2};
}

void D3FrameBoardChar::RenderCharacterShadow(CharShadowPass& pass) {
    if (character)
        character->RenderShadowPass(pass);
}

void D3FrameBoardChar::HandGotoSquareHigh(std::int32_t square) {
    if (!character || !IsOnBoard(square))
        return;
    // This target is for the first hand; HandGotoSquare sends the second hand to the closer one.
    const dxmath::Vector3f point = HandTargetHigh(square);
    character->PointFirstHand(point.x, point.y, point.z);
}

void D3FrameBoardChar::HandGotoSquare(std::int32_t square) {
    if (!character || !IsOnBoard(square))
        return;
    const dxmath::Vector3f point = HandTarget(square);
    character->PointSecondHand(point.x, point.y, point.z);
}

void D3FrameBoardChar::QueueHandSequence(std::uint32_t action, std::uint32_t hand,
                                         const float* point) {
    if (!character || !character->GetQueue())
        return;
    const CharCommandHeader header;
    D3CharQueue& queue = *character->GetQueue();
    // The action is enclosed by a begin and an end command, with kCurrent ahead of it. The queue
    // gets them in this order, and a new action has to keep the same enclosure.
    queue.Push(D3CharCommands(HandCommand(HandCommand::kBegin, header), header));
    queue.Push(D3CharCommands(HandCommand(HandCommand::kCurrent, header), header));
    // A null point marks an action without a goal, such as opening or closing a hand. Otherwise
    // the coordinates are passed singly, since the callers' arrays end with their calls.
    if (point)
        queue.Push(D3CharCommands(
            HandCommand(action, header, hand, point[0], point[1], point[2], 0), header));
    else
        queue.Push(D3CharCommands(HandCommand(action, header, hand), header));
    queue.Push(D3CharCommands(HandCommand(HandCommand::kEnd, header), header));
}

void D3FrameBoardChar::HandGoto0(float x, float y, float z) {
    const float point[] = {x, y, z};
    QueueHandSequence(HandCommand::kGoto, HandCommand::kRightHand, point);
}

void D3FrameBoardChar::HandGoto1(float x, float y, float z) {
    const float point[] = {x, y, z};
    QueueHandSequence(HandCommand::kGoto, HandCommand::kLeftHand, point);
}

void D3FrameBoardChar::HandGoto4(float x, float y, float z) {
    const float point[] = {x, y, z};
    QueueHandSequence(HandCommand::kGoto, HandCommand::kLeftArm, point);
}

void D3FrameBoardChar::HandGotoWith1(float x, float y, float z) {
    HandGoto1(x, y, z);
}

void D3FrameBoardChar::HandGotoShort0(float x, float y, float z) {
    const float point[] = {x, y, z};
    QueueHandSequence(HandCommand::kGotoShort, HandCommand::kRightHand, point);
}

void D3FrameBoardChar::HandGotoShort1(float x, float y, float z) {
    const float point[] = {x, y, z};
    QueueHandSequence(HandCommand::kGotoShort, HandCommand::kLeftHand, point);
}

void D3FrameBoardChar::HandClose0() {
    QueueHandSequence(HandCommand::kClose, HandCommand::kRightHand, nullptr);
}

void D3FrameBoardChar::HandOpen0() {
    QueueHandSequence(HandCommand::kOpen, HandCommand::kRightHand, nullptr);
}

void D3FrameBoardChar::HandClose1() {
    QueueHandSequence(HandCommand::kClose, HandCommand::kLeftHand, nullptr);
}

void D3FrameBoardChar::HandOpen1() {
    QueueHandSequence(HandCommand::kOpen, HandCommand::kLeftHand, nullptr);
}

void D3FrameBoardChar::PickPieceAt(std::int32_t square) {
    if (!character || !IsOnBoard(square) || GetShownBoard()[square] == 0)
        return;
    const float s = GetSquareSize();
    character->SetSquareSize(s, s);
    character->PickUpWithFirstHand(square,
                                   PieceHeight(GetShownBoard(), square, kPieceHeightWithoutMesh));
}

void D3FrameBoardChar::DropPieceAt(std::int32_t square) {
    if (!character || !IsOnBoard(square) || GetShownBoard()[square] == 0)
        return;
    const float s = GetSquareSize();
    character->SetSquareSize(s, s);
    // The checks and the height are those of PickPieceAt; the difference is that the second hand
    // acts.
    character->PickUpWithSecondHand(square,
                                    PieceHeight(GetShownBoard(), square, kPieceHeightWithoutMesh));
}

void D3FrameBoardChar::DragPieceFrom(const Board& position, std::int32_t target) {
    // The piece starts from movingSquare, which is apart from the arguments: position serves for
    // its height alone. If either square is off the board nothing is dragged, but the selection is
    // still cleared.
    if (character && IsOnBoard(movingSquare) && IsOnBoard(target))
        character->DragAcross(movingSquare, target,
                              PieceHeight(position, movingSquare, kPieceHeightWithoutMesh), 0);
    selectedSquare = -1;
}

void D3FrameBoardChar::Say(const SString& text, std::int16_t value) {
    // A positive value is enough without a text, and a text is enough without a value; with
    // neither, nothing is queued.
    if (character && (value > 0 || text.Len() > 0))
        character->QueueSpeech(text, value);
}

// ---- New game ----

void D3FrameBoardChar::StartNewGame() {
    if (character)
        character->QueueNewGame(true);
}

void D3FrameBoardChar::PrepareNewGame() {
    // The plan made here is what PlayNewGameSetup reads, so this has to run first, while the old
    // position still stands.
    newGameAssistant.PlanReturns();
}

// The character's board becomes the set-up's end at once, each returning piece drawn where it
// still stands; the character then carries them home one by one.
void D3FrameBoardChar::PlayNewGameSetup() {
    // With nothing to carry home the character gets just the closing call, and the board is left
    // as it is.
    if (!character || newGameAssistant.GetReturnCount() == 0) {
        if (character)
            character->QueueNewGame(false);
        return;
    }
    // The pieces from beside the board appear on the planned board below, so their counts are
    // cleared to keep them from being shown in both places.
    GetPieces().ClearCapturedCounts();
    character->QueueNewGame(true);
    // The planning board, with the pieces that come back from beside the board on their
    // home squares too.
    Board planned;
    for (int square = 0; square < 64; ++square)
        planned[square] = newGameAssistant.GetPieceAt(square);
    for (int i = 0; i < newGameAssistant.GetReturnCount(); ++i) {
        const NewGameAssistant::Return& entry = newGameAssistant.GetReturn(i);
        // A return without a home on the board is left out here, and SetupEntry passes over it by
        // the same test.
        if (IsOnBoard(entry.homeSquare))
            planned[entry.homeSquare] = std::uint8_t(entry.piece);
    }
    // The board has to be handed over before the entries, since each of them moves a piece that
    // already stands on its home square there.
    ShowBoardWithCharacter(planned);
    for (int i = 0; i < newGameAssistant.GetReturnCount(); ++i)
        SetupEntry(newGameAssistant.GetReturn(i));
    character->QueueNewGame(false);
}

void D3FrameBoardChar::SetupEntry(const NewGameAssistant::Return& entry) {
    if (!character || !IsOnBoard(entry.homeSquare))
        return;
    const float s = GetSquareSize();
    character->SetSquareSize(s, s);
    // A piece number of 16 or more is not taken as a piece code; its height counts as 0 and the
    // entry is carried out all the same.
    const std::uint8_t code = entry.piece >= 16 ? std::uint8_t(0) : std::uint8_t(entry.piece);
    const float height = code != 0 ? float(GetPieces().GetPieceHeight(code)) : 0.0f;
    character->SetUpPiece(entry.from, entry.to, entry.homeSquare, height);
}

void D3FrameBoardChar::PrepareAnimatedNewGame() {
    // The class name in the call binds it to this class's version, so an override that forwards
    // here is not called back. A design without the animation just shows its present board again.
    if (DesignAnimatesNewGame())
        D3FrameBoardChar::PrepareNewGame();
    else
        ShowBoardWithCharacter(GetShownBoard());
}

void D3FrameBoardChar::PlayAnimatedNewGameSetup() {
    if (DesignAnimatesNewGame())
        D3FrameBoardChar::PlayNewGameSetup();
}

void D3FrameBoardChar::StartAnimatedNewGame() {
    if (DesignAnimatesNewGame())
        D3FrameBoardChar::StartNewGame();
}

Board D3FrameBoardChar::SetupBoard::GetStoredBoard() const {
    Board start;
    // The answer is the start position, whatever the frame shows at the moment.
    start.SetStart(0);
    return start;
}

int D3FrameBoardChar::SetupBoard::GetCapturedCount(int colour, int kind) const {
    return frame.GetPieces().GetCapturedCount(colour, kind);
}

dxmath::Vector3f D3FrameBoardChar::SetupBoard::GetCapturedRowStart(int colour, int kind) const {
    const std::uint8_t code = std::uint8_t(kind + (colour ? Piece::kBlack : 0));
    return frame.GetPieces().GetCapturedBase(colour != 0, code);
}

dxmath::Vector3f D3FrameBoardChar::SetupBoard::GetCapturedRowStep(int kind) const {
    return frame.GetPieces().GetCapturedStep(std::uint8_t(kind));
}

// The assistant counts squares rank by rank; the pieces file by file.
void D3FrameBoardChar::SetupBoard::SetPieceOffset(int containerSquare,
                                                  const dxmath::Vector3f& offset) {
    // The low three bits are the file and the next three the rank: 12 has file 4 and rank 1, which
    // gives 4 * 8 + 1 = 33, the same square e2 counted file by file.
    const int square = (containerSquare & 7) * 8 + ((containerSquare >> 3) & 7);
    frame.GetPieces().SetPieceOffset(square, offset.x, offset.y, offset.z);
    frame.SetWorldMatrix(frame.GetWorldMatrix());
}

// ---- Mia ----

D3FrameBoardMia::D3FrameBoardMia(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoardChar(scene, settings),
      lcdFont(std::make_unique<TextureFont>(SString("lcdD"), 12, 0)) {}

D3FrameBoardMia::~D3FrameBoardMia() = default;

plat::gl::Result D3FrameBoardMia::InitDeviceObjects() {
    const plat::gl::Result result = D3FrameBoardChar::InitDeviceObjects();
    if (DXRuntime* runtime = DrawingRuntime())
        lcdFont->InitDeviceObjects(runtime->Device());
    LoadBoardMesh();
    return result;
}

void D3FrameBoardMia::LoadBoardMesh() {
    DXRuntime* runtime = DrawingRuntime();
    std::filesystem::path path = GetBoardTextureFolder() / "board.x";
    // Without the file the mesh stays empty, and RenderBoard and RenderBoardEffect then fall back
    // to the base's drawing.
    if (!runtime || !CheckFileExists(path))
        return;
    D3Object& mesh = GetBoardMesh();
    if (mesh.Create(runtime->Device(), path, false) != 0 || !mesh.GetMesh()) {
        // A half loaded object is destroyed, because the drawing methods go by GetMesh alone to
        // decide whether the board has a mesh.
        mesh.Destroy();
        return;
    }
    mesh.SetVertexFormat(d3state::kFormatLit);
}

plat::gl::Result D3FrameBoardMia::RestoreDeviceObjects() {
    markerVertices = MarkerDiscs(GetSquareSize());
    D3FrameBoardChar::RestoreDeviceObjects();
    lcdFont->RestoreDeviceObjects();
    return 0;
}

plat::gl::Result D3FrameBoardMia::InvalidateDeviceObjects() {
    D3FrameBoardChar::InvalidateDeviceObjects();
    lcdFont->InvalidateDeviceObjects();
    // The text meshes go with the device state. An empty mesh is also the sign for DrawCaption and
    // ShowClockTexts to build it anew, even if the text has not changed.
    leftTextMesh.reset();
    rightTextMesh.reset();
    captionMesh.reset();
    return 0;
}

plat::gl::Result D3FrameBoardMia::DeleteDeviceObjects() {
    const plat::gl::Result result = D3FrameBoardChar::DeleteDeviceObjects();
    GetBoardMesh().Destroy();
    lcdFont->DeleteDeviceObjects();
    return result;
}

std::int32_t D3FrameBoardMia::RenderBoardEffect(EffectPassRecord record) {
    D3Object& mesh = GetBoardMesh();
    DXRuntime* runtime = DrawingRuntime();
    if (!mesh.GetMesh())
        return D3FrameBoardChar::RenderBoardEffect(record);
    if (!runtime || !record.effect)
        return 0;
    runtime->SetAlphaBlend(false, d3state::kBlendOne, d3state::kBlendOne);
    runtime->SetCullMode(d3state::kCullCounterClockwise);
    runtime->SetZWriteEnable(true);
    runtime->SetEffect(record.effect);
    // The shadow pass uses its own technique and needs no material or textures, so those are set
    // for the scene pass alone.
    runtime->SetEffectTechnique(SString(record.shadowPass ? "RenderShadow" : "RenderScene"));
    runtime->SetEffectMatrix(SString("g_mWorldView"), record.world * record.view);
    runtime->SetTexCoordIndex(0, 0);
    runtime->SetTexCoordIndex(1, 1);
    RunEffectPasses(*record.effect, [&] {
        if (!record.shadowPass) {
            runtime->SetEffectVector(SString("g_vMaterial"), {1, 1, 1, 0});
            runtime->SetEffectTexture(SString("g_txScene"), mesh.GetTexture(0));
            runtime->SetEffectSecondTexture(SString("g_txCube"), nullptr);
        }
        // Values set while an effect pass is open reach the device with this call, so it has to
        // stand between the settings and the drawing.
        runtime->CommitEffectChanges();
        mesh.DrawSubset(0);
    });
    return 0;
}

void D3FrameBoardMia::DrawCaption() {
    const SString& caption = characterText;
    // The mesh is rebuilt when the caption changes or the mesh was dropped. An empty caption keeps
    // the old mesh, but the length test below stops it from being drawn.
    if ((!(caption == captionText) || !captionMesh) && caption.Len() > 0)
        CreateTextMesh(*lcdFont, captionMesh, caption, captionWidth);
    captionText = caption;
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime || !captionMesh || captionText.Len() <= 1)
        return;
    runtime->SetTextureStageMode(7);
    SetPlainMaterial(0, 1.0f, 0.5f, 1);
    // The steps apply from left to right: lay flat, move left by half the width, enlarge. The
    // scaling takes the shift along, so the text stays centred: a width of 8 starts at -4, then at
    // -5, and ends at 5.
    runtime->SetTransform(plat::gl::kWorld,
                          FlatOnTable(float(std::numbers::pi / 2)) *
                              dxmath::MatrixTranslation(-captionWidth / 2, 0.15f, -10.0f) *
                              dxmath::MatrixScaling(1.25f, 1.25f, 1.25f));
    lcdFont->Render3DText(captionText.GetStr());
    SetPlainMaterial(1, 1, 1, 1);
}

void D3FrameBoardMia::GetMirrorPlanePoints(dxmath::Vector3f& p1, dxmath::Vector3f& p2,
                                           dxmath::Vector3f& p3, dxmath::Vector3f& p4) const {
    p1 = {-45, 0, 14.5f};
    p2 = {45, 0, 14.5f};
    p3 = {-45, 0, -14.5f};
    p4 = {45, 0, -14.5f};
}

void D3FrameBoardMia::ToggleMarker() {
    // The value is chosen from the flag before it flips, so repeated calls alternate between 0 and
    // -1, and each call starts the countdown at 20 again.
    markerValue = markerToggle ? -1 : 0;
    markerToggle = !markerToggle;
    markerCountdown = 20;
}

std::int32_t D3FrameBoardMia::ShowClockTexts(const SString& left, const SString& right, bool) {
    float width = 0;
    // A clock text is shown far more often than it changes, so a mesh is built for a new text or
    // after InvalidateDeviceObjects has dropped it. The old texts are replaced after both
    // comparisons.
    if (!(left == leftText) || !leftTextMesh)
        CreateTextMesh(*lcdFont, leftTextMesh, left, width);
    if (!(right == rightText) || !rightTextMesh)
        CreateTextMesh(*lcdFont, rightTextMesh, right, width);
    leftText = left;
    rightText = right;
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime)
        return 0;
    runtime->SetTextureStageMode(7);
    SetPlainMaterial(0, 1.0f, 0.5f, 1);
    // The answer counts the texts drawn, 0 to 2; a text of one character or none is not drawn and
    // does not count.
    const std::int32_t drawn =
        DrawClockText(leftTextMesh, -10.5f) + DrawClockText(rightTextMesh, 7.5f);
    SetPlainMaterial(1, 1, 1, 1);
    return drawn;
}

// A clock text lies flat on the table in front of the board.
std::int32_t D3FrameBoardMia::DrawClockText(const std::optional<TextMesh>& mesh, float x) {
    if (!mesh || mesh->text.Len() <= 1)
        return 0;
    GetDXRuntime()->SetTransform(plat::gl::kWorld,
                                 FlatOnTable(1.57f) * dxmath::MatrixTranslation(x, 0.15f, -12.0f));
    lcdFont->Render3DText(mesh->text.GetStr());
    return 1;
}

std::array<plat::gl::SceneVertex, D3FrameBoardMia::kDiscVertices>
D3FrameBoardMia::MarkerDiscs(float squareSize) {
    // The loops write 4 discs * kDiscSlices * 6 vertices through an unchecked index, so
    // kDiscVertices has to match that product whenever the slices or the discs change.
    std::array<plat::gl::SceneVertex, kDiscVertices> vertices{};
    const float r = kDiscRadiusFactor * squareSize, y = 0.02f;
    const float centres[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    std::size_t n = 0;
    const auto put = [&](float x, float z) { vertices[n++] = {x, y, z, 0, 1, 0, 0, 0}; };
    for (const auto& centre : centres)
        for (int i = 0; i < kDiscSlices; ++i) {
            // A slice runs from angle a to angle b, and b of one slice is a of the next. The last
            // b is a full turn, which closes the disc.
            const float a = float(i) / kDiscSlices * 2 * float(std::numbers::pi);
            const float b = float(i + 1) / kDiscSlices * 2 * float(std::numbers::pi);
            const float cx = centre[0], cz = centre[1];
            put(cx + std::sin(a) * r, cz + std::cos(a) * r);
            put(cx, cz);
            put(cx + std::sin(b) * r, cz + std::cos(b) * r);
            // A degenerate triangle keeps the discs' slices apart.
            for (int k = 0; k < 3; ++k)
                put(cx, cz);
        }
    return vertices;
}

void D3FrameBoardMia::RenderArrows(const plat::gl::Matrix& world) {
    DXRuntime* runtime = DrawingRuntime();
    const ArrowList shown = GetShownArrows();
    // The list is the character's and not the board's record, so arrows appear once the character
    // has taken them from its queue. During a turn they are left out, as they would lie on the
    // squares' resting places.
    if (!runtime || IsTurning() || shown.GetCount() == 0)
        return;
    plat::gl::Device& device = *runtime->Device();
    runtime->SetCullMode(d3state::kCullNone);
    runtime->SetZWriteEnable(false);
    runtime->SetTextureStageMode(7);
    // Source times its own colour is added to what is there, so the discs brighten the board.
    // Depth writing is off, so they do not hide what is drawn after them.
    runtime->SetAlphaBlend(true, d3state::kBlendSrcColor, d3state::kBlendOne);
    const float s = GetSquareSize();
    const std::array<plat::gl::SceneVertex, kDiscVertices> discs = MarkerDiscs(s);
    for (std::uint16_t i = 0; i < shown.GetCount(); ++i) {
        const BoardArrow arrow = shown.GetAt(i);
        if (!IsOnBoard(arrow.from) || !IsOnBoard(arrow.to))
            continue;
        arrowsShown = true;
        device.SetMaterial(MakeArrowMaterial(arrow.color));
        // An arrow is not drawn as a line: four small discs light up each square that LitSquaresOf
        // gives for it.
        for (const int square : LitSquaresOf(arrow.from, arrow.to)) {
            const dxmath::Vector3f centre = GetSquareCentre(square);
            runtime->SetTransform(plat::gl::kWorld,
                                  dxmath::MatrixTranslation(centre.x, kMarkerHeight, centre.z) *
                                      world);
            runtime->SetFVF(d3state::kFormatPosition);
            device.DrawSceneTriangles(discs.data(), std::uint32_t(discs.size()));
        }
    }
    // The states changed above go back to the values the other passes expect, and the material to
    // white; leaving one out would colour or blend what follows.
    runtime->SetAlphaBlend(false, d3state::kBlendSrcColor, d3state::kBlendOne);
    runtime->SetCullMode(d3state::kCullCounterClockwise);
    runtime->SetZWriteEnable(true);
    runtime->SetTextureStageMode(6);
    SetPlainMaterial(1, 1, 1, 1);
}

// Mia moves the pieces and takes captured ones with her right hand.
std::unique_ptr<D3CharChess> D3FrameBoardMia::MakeCharacter() const {
    auto mia = std::make_unique<D3CharMia>(SString("Mia"));
    mia->SetMoveHand(HandCommand::kRightHand);
    mia->SetCaptureHand(HandCommand::kRightHand);
    return mia;
}

void D3FrameBoardMia::CreateCharacter() {
    // This is noted before the base call, which makes a character if there is none. Mia's speech
    // link is then set once for each new character and not again on repeated calls.
    const bool made = GetCharacter() != nullptr;
    D3FrameBoardChar::CreateCharacter();
    if (auto* mia = dynamic_cast<D3CharMia*>(GetCharacter()); mia && !made)
        mia->SetSayLink(Link(this, static_cast<Link::Function>(&D3FrameBoardMia::OnSay)));
}

long D3FrameBoardMia::OnSay(void* text) {
    SpeechVoice* voice = SpeechVoice::Get();
    if (!voice || !text)
        return 0;
    return voice->Speak(static_cast<const SString*>(text)->GetStr());
}

void D3FrameBoardMia::Say(const SString& text, std::int16_t value) {
    // A design that does not speak drops the text here, before it reaches the character's queue
    // and comes back through OnSay to the voice.
    if (DesignSpeaks())
        D3FrameBoardChar::Say(text, value);
}

// ---- The Turk ----

// The Turk moves the pieces and takes captured ones with his left hand.
std::unique_ptr<D3CharChess> D3FrameBoardTurk::MakeCharacter() const {
    auto turk = std::make_unique<D3CharTurk>(SString("Turk"));
    turk->SetMoveHand(HandCommand::kLeftHand);
    turk->SetCaptureHand(HandCommand::kLeftHand);
    return turk;
}

D3FrameBoardTurk::D3FrameBoardTurk(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoardChar(scene, settings), clock(std::make_unique<D3FrameTurkClock>(scene)) {}

D3FrameBoardTurk::~D3FrameBoardTurk() = default;

plat::gl::Result D3FrameBoardTurk::InitDeviceObjects() {
    const plat::gl::Result result = D3FrameBoardChar::InitDeviceObjects();
    if (DXRuntime* runtime = DrawingRuntime()) {
        // The clock needs the device before it can make its objects. Without a drawing runtime
        // both steps are left out.
        clock->SetDevice(runtime->Device());
        clock->InitDeviceObjects();
    }
    return result;
}

plat::gl::Result D3FrameBoardTurk::RestoreDeviceObjects() {
    const plat::gl::Result result = D3FrameBoardChar::RestoreDeviceObjects();
    clock->RestoreDeviceObjects();
    return result;
}

plat::gl::Result D3FrameBoardTurk::InvalidateDeviceObjects() {
    D3FrameBoardChar::InvalidateDeviceObjects();
    clock->InvalidateDeviceObjects();
    return 0;
}

plat::gl::Result D3FrameBoardTurk::DeleteDeviceObjects() {
    const plat::gl::Result result = D3FrameBoardChar::DeleteDeviceObjects();
    clock->DeleteDeviceObjects();
    return result;
}

void D3FrameBoardTurk::SetClockState(const D3ClockEvent& event) {
    if (clock)
        clock->SetClockState(event);
}

void D3FrameBoardTurk::CreatePhysicsBody() {
    // The Turk's box is wider than the board: x spans about -36.2 to 36.6, z -17.88 to 17.88 and y
    // -0.75 to -0.25.
    PhysicsBodySlot() =
        MakeCharacterBoardBox(GetPhysicsWorld(), {0.2f, -0.5f, 0}, 72.79765f, 0.5f, 35.76f);
}

ClockRenderRecord D3FrameBoardTurk::ClockRecordOf(const PiecePassRecord& record) const {
    // The last field depends on the camera: it is true while the eye's x lies below
    // kClockShadowEyeX.
    return {record.world, record.whiteTexture, GetCameraEye().x < kClockShadowEyeX};
}

std::int32_t D3FrameBoardTurk::RenderPieces(PiecePassRecord record) {
    const std::int32_t result = D3FrameBoardChar::RenderPieces(record);
    // The clock is drawn in the same pass, after the pieces; the answer remains that of the
    // pieces.
    clock->Render(ClockRecordOf(record));
    return result;
}

void D3FrameBoardTurk::RenderArrows(const plat::gl::Matrix& world) {
    if (IsTurning() || !DrawingRuntime())
        return;
    // The flat shapes are drawn from the board's record: it takes the character's arrows
    // for the pass.
    const ArrowList board = GetArrows();
    // The record is borrowed for the drawing and put back at the end, because OnArrowsTimer later
    // queues what GetArrows answers.
    arrows = GetShownArrows();
    FlatArrowStyle style;
    style.source = d3state::kBlendSrcColor;
    style.destination = d3state::kBlendDestColor;
    style.ambientOverride = true;
    RenderFlatArrows(world, style);
    arrows = board;
}

// ---- The factory ----

std::unique_ptr<D3FrameBoard> CreateQuarnBoardFrame(D3DesignSettings* settings, D3Scene* scene,
                                                    PhysicsWorld* physicsWorld) {
    std::unique_ptr<D3FrameBoard> frame;
    if (settings && settings->IsMiaDesign())
        frame = std::make_unique<D3FrameBoardMia>(scene, settings);
    else if (settings && settings->IsTurkDesign())
        frame = std::make_unique<D3FrameBoardTurk>(scene, settings);
    else
        return CreateBoardFrameForDesign(settings, nullptr, nullptr, physicsWorld);
    // The physics world comes first, since IsPhysicsOn is false without it. The character is made
    // here because MakeCharacter needs the finished object of the subclass. Other designs, and
    // null settings, have left above through the general factory.
    frame->SetPhysicsWorld(physicsWorld);
    frame->CreateCharacter();
    frame->CreatePieceObjects();
    return frame;
}
