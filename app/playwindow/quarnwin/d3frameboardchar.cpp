#include "app/playwindow/quarnwin/d3frameboardchar.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3scene.h"
#include "app/boards/boarddx/designs/designfactory.h"
#include "app/game/characters/d3charmia.h"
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

} // namespace

D3FrameBoardChar::D3FrameBoardChar(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoard(scene, settings) {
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
    moveTimer.Stop();
    arrowsTimer.Stop();
}

// ---- The character ----

void D3FrameBoardChar::CreateCharacter() {
    if (character)
        return;
    character = MakeCharacter();
    character->SetBoardTurned(IsTurned());
    character->SetTurnLink(Link(this, static_cast<Link::Function>(&D3FrameBoardChar::OnTurnStep)));
    character->SetMoveLink(
        Link(this, static_cast<Link::Function>(&D3FrameBoardChar::OnCharacterMove)));
}

plat::gl::Result D3FrameBoardChar::InitDeviceObjects() {
    const plat::gl::Result result = D3FrameBoard::InitDeviceObjects();
    CreateCharacter();
    DXRuntime* runtime = GetDXRuntime();
    if (character && runtime &&
        character->InitDeviceObjects(runtime->Device(), SString(kCharacterTextures)) < 0)
        character.reset();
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

void D3FrameBoardChar::Deactivate() {
    D3FrameBoard::Deactivate();
    if (script)
        script->Interrupt();
}

bool D3FrameBoardChar::IsPhysicsOn() const {
    return GetSettings() && GetSettings()->GetPhysics() && GetPhysicsWorld();
}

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
    const Board shown = GetShownBoard();
    const auto carry = [&](std::int32_t square, const dxmath::Vector3f& offset) {
        if (IsOnBoard(square) && shown[square] != 0) {
            MoveCarriedPiece(square, offset);
            changed = true;
        }
    };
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
    SetWorldMatrix(GetWorldMatrix());
}

// The character holds its pieces' displacements while it plays a move; at the move's end
// they go back to their squares.
long D3FrameBoardChar::OnCharacterMove(void* flag) {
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
    std::copy_n(position, 64, board.squares);
    PlayMoves(board, first, second, Move(), true, first.captured);
    return 0;
}

void D3FrameBoardChar::PlayMoves(const Board& board, const Move& first, const Move& second,
                                 const Move& last, bool forward, std::uint8_t captured) {
    moveTimer.Stop();
    pendingBoard = board;
    pendingFirst = first;
    pendingSecond = second;
    pendingLast = last;
    pendingForward = forward;
    pendingCaptured = captured;
    suppressNextShow = true;
    moveTimer.Start();
}

long D3FrameBoardChar::PlayPendingMoves(void*) {
    moveTimer.Stop();
    suppressNextShow = false;
    ShowBoardWithCharacter(pendingBoard);
    // Squares beyond the board come from the move data: such a move is not played.
    const auto valid = [](const Move& move) { return move.from < 64 && move.to < 64; };
    if (!valid(pendingFirst) || !valid(pendingSecond))
        return 0;
    const MovePlan plan(pendingBoard.squares, pendingFirst, pendingSecond);
    const std::vector<Move>& transfers = plan.Moves();
    if (transfers.empty())
        return 0;
    Board working = pendingBoard;
    for (std::size_t i = 0; i < transfers.size(); ++i) {
        const bool last = transfers.size() >= 2 && i + 1 == transfers.size();
        PlayMoveStep(working, transfers[i], pendingForward, pendingCaptured, last);
    }
    if (pendingForward && working.FindDifference(pendingBoard) && character)
        character->QueueBoard(working, false);
    return 0;
}

void D3FrameBoardChar::PlayMoveStep(Board& board, const Move& move, bool forward,
                                    std::uint8_t captured, bool last) {
    if (move.from == move.to)
        return;
    MoveStep step;
    step.from = move.from;
    step.to = move.to;
    step.forward = forward;
    step.captured = captured;
    step.style = IsKnightCode(board[move.from]) ? kKnightStyle : kPlainStyle;
    const int fromFile = move.from / 8, fromRank = move.from % 8;
    const int toFile = move.to / 8, toRank = move.to % 8;
    const bool enPassant = (move.special & MoveFlag::kEnPassant) != 0;
    if (enPassant) {
        step.captureSquare = forward ? toFile * 8 + fromRank : fromFile * 8 + toRank;
        if (forward)
            step.captured = board[step.captureSquare];
    } else if (forward) {
        step.captureSquare = (move.special & MoveFlag::kCapture) != 0 ? std::int32_t(move.to) : -1;
    } else {
        step.captureSquare = move.from;
    }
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
    if (enPassant)
        board[step.captureSquare] = forward ? std::uint8_t(0) : captured;
    board[move.to] = board[move.from];
    board[move.from] = 0;
}

dxmath::Vector3f D3FrameBoardChar::ParkingPlace(std::uint8_t code, bool forward) const {
    if (IsPhysicsOn())
        return {kPhysicsParking[0], kPhysicsParking[1], kPhysicsParking[2]};
    const bool black = Piece::ColourOf(code) != 0;
    const int parked = GetPieces().GetCapturedCount(black ? 1 : 0, Piece::KindOf(code));
    const int index = forward ? parked : std::max(parked - 1, 0);
    const dxmath::Vector3f base = GetPieces().GetCapturedBase(black, code);
    const dxmath::Vector3f stepBy = GetPieces().GetCapturedStep(code);
    dxmath::Vector3f place{base.x + stepBy.x * float(index), base.y + stepBy.y * float(index),
                           base.z + stepBy.z * float(index)};
    place.y = float(GetPieces().GetPieceHeight(code)) + kHandClearance;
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
    character->PlayMove(step.from, step.to, step.captureSquare, std::int32_t(step.style),
                        step.height, step.capturedHeight, step.parking, step.to, step.forward,
                        step.forward ? std::uint8_t(0) : step.captured);
    selectedSquare = -1;
}

float D3FrameBoardChar::PieceHeight(const Board& board, std::int32_t square,
                                    float withoutMesh) const {
    if (!IsOnBoard(square) || board[square] == 0)
        return withoutMesh;
    const double height = GetPieces().GetPieceHeight(board[square]);
    return height > 0 ? float(height) : withoutMesh;
}

// ---- Positions ----

void D3FrameBoardChar::ShowBoardWithCharacter(const Board& board) {
    if (suppressNextShow)
        return;
    if (character)
        character->QueueBoard(board, storeNextShownBoard);
    else
        ownBoard = board;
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
    const float angle = IsTurned() ? 3.14f : 0.0f;
    GetPieces().SetWhiteRotation(angle);
    GetPieces().SetBlackRotation(angle);
    return side;
}

// ---- Board turn ----

void D3FrameBoardChar::AnimateBoardTurn() {
    if (!character)
        return;
    turnSteps = 2 * turnStepSetting;
    for (std::int32_t i = 0; i < turnSteps; ++i)
        character->QueueTurnBoard(true, i);
    character->QueueTurnBoard(false, 0);
}

long D3FrameBoardChar::OnTurnStep(void* record) {
    if (!record)
        return 0;
    const CharTurnRecord& turn = *static_cast<const CharTurnRecord*>(record);
    if (turn.on && turn.value == 0) {
        turnStartedTurned = IsTurned();
        boardAngle = 0;
    }
    if (turn.on) {
        const float step = float(std::numbers::pi) / float(std::max(turnSteps, 1));
        boardAngle += turnStartedTurned ? -step : step;
        PlaceTurnedPieces(boardAngle);
        GetPieces().SetCapturedTurnAngle(boardAngle);
        return 0;
    }
    GetPieces().ResetPieceOffsets(IsPhysicsOn());
    GetPieces().SetCapturedTurnAngle(0);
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
        const float x = centre.x * c + centre.z * s, z = -centre.x * s + centre.z * c;
        const std::array<float, 3> offset = GetPieces().GetPieceOffset(square);
        GetPieces().SetPieceOffset(square, x - centre.x, offset[1], z - centre.z);
    }
    SetWorldMatrix(GetWorldMatrix());
}

// ---- Hands ----

dxmath::Vector3f D3FrameBoardChar::HandTargetHigh(std::int32_t square) const {
    const float s = GetSquareSize(), spread = s + 0.4f;
    const int file = (square & 63) / 8, rank = (square & 63) % 8;
    const float height = PieceHeight(GetShownBoard(), square, kHighPieceWithoutMesh);
    return {spread * float(file - 4) + spread / 2, height + kHandClearance,
            s * float(rank - 4) + s / 2};
}

dxmath::Vector3f D3FrameBoardChar::HandTarget(std::int32_t square) const {
    const float s = GetSquareSize();
    const int file = (square & 63) / 8, rank = (square & 63) % 8;
    const float height = PieceHeight(GetShownBoard(), square, kPieceHeightWithoutMesh);
    return {s * float(file - 4) + s / 2, height + kHandClearance, s * float(rank - 4) + s / 2};
}

void D3FrameBoardChar::HandGotoSquareHigh(std::int32_t square) {
    if (!character || !IsOnBoard(square))
        return;
    const dxmath::Vector3f point = HandTargetHigh(square);
    character->PointFirstHand(point.x, point.y, point.z);
}

void D3FrameBoardChar::HandGotoSquare(std::int32_t square) {
    if (!character || !IsOnBoard(square))
        return;
    const dxmath::Vector3f point = HandTarget(square);
    character->PointSecondHand(point.x, point.y, point.z);
}

void D3FrameBoardChar::Say(const SString& text, std::int16_t value) {
    if (character && (value > 0 || text.Len() > 0))
        character->QueueSpeech(text, value);
}

// ---- New game ----

void D3FrameBoardChar::StartNewGame() {
    if (character && DesignAnimatesNewGame())
        character->QueueNewGame(true);
}

void D3FrameBoardChar::PrepareNewGame(const Board& board) {
    ShowBoardWithCharacter(board);
}

// ---- Mia ----

// Mia moves the pieces and takes captured ones with her right hand.
std::unique_ptr<D3CharChess> D3FrameBoardMia::MakeCharacter() const {
    auto mia = std::make_unique<D3CharMia>(SString("Mia"));
    mia->SetMoveHand(HandCommand::kRightHand);
    mia->SetCaptureHand(HandCommand::kRightHand);
    return mia;
}

void D3FrameBoardMia::CreateCharacter() {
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
    frame->SetPhysicsWorld(physicsWorld);
    frame->CreateCharacter();
    frame->CreatePieceObjects();
    return frame;
}
