/*
 * Turns requests for chess gestures into hand, head and synchronisation commands on a queue, and
 * reacts when playback reaches the keys. Control runs in two halves. PlayMove, StraightenPiece,
 * SetUpPiece and similar calls push commands; later FrameMove processes the queue, advances the
 * root frame and passes pose keys to HandleFrame. HandleFrame updates the board copy and calls the
 * links, while HandleCarry tracks the piece in the hand and reports its arrival. Most gestures
 * stand between a kBegin and a kEnd command, so the order of the pushes matters. The carry state
 * is shared by all characters of the class.
 */
#include "app/game/characters/d3charchess.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/characters/d3charqueue.h"
#include "app/game/characters/d3commandprocessor.h"

#include <any>
#include <cstdlib>

namespace {

// The carry values that every chess character shares: only one animates at a time.
struct SharedCarry {
    // Set by the carry kinds 1 to 6 and cleared when the arrival is reported, so one carry seen
    // over many frames gives one report.
    bool pending = false;
    std::int32_t from = -1;
    std::int32_t to = -1;
    // PlayMove fills this and returnPiece when a captured piece comes back from the side, and
    // HandleCarry writes them to the board at kind 5. A negative square means there is nothing to
    // write.
    std::int32_t returnSquare = -1;
    std::uint8_t returnPiece = 0;
};

// There is one instance for all characters, built on the first call. Callers get a reference and
// write straight into it.
SharedCarry& SharedCarryValues() {
    static SharedCarry carry;
    return carry;
}

// Without a feedback manager the message is dropped silently.
void ShowChessCharError(const char* text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(text));
}

// A negative height of a carry offset becomes 0: the piece never hangs below the board.
dxmath::Vector3f AboveBoard(dxmath::Vector3f offset) {
    if (offset.y < 0)
        offset.y = 0;
    return offset;
}

dxmath::Vector3f NegatedOffset(const dxmath::Vector3f& v) {
    return {-v.x, -v.y, -v.z};
}

// The translation is in the fourth row of the matrix, as is usual for row vectors in DirectX.
dxmath::Vector3f TranslationOf(const dxmath::Matrix& m) {
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

CharCommandHeader HeaderOfKind(std::int32_t kind, double secondTime) {
    CharCommandHeader header(kind);
    header.extra = secondTime;
    return header;
}

} // namespace

// The timers are set up here but not started; RestartGestureTimers does that. The handlers are
// members of this class, and the cast makes them fit the function type that Link expects.
D3CharChess::D3CharChess(const SString& characterName) : D3Char(characterName, 0) {
    restTimer.ChangeTimeout(kRestMilliseconds);
    restTimer.ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&D3CharChess::OnRestTimer)));
    openHandTimer.ChangeTimeout(kOpenHandMilliseconds);
    openHandTimer.ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&D3CharChess::OnOpenHandTimer)));
}

// The timer handlers are bound to this object, so both timers stop before its members go away.
D3CharChess::~D3CharChess() {
    restTimer.Stop();
    openHandTimer.Stop();
}

// The hand is kept twice, here for the commands of a move and in the processor. Changing only one
// would let the two disagree.
void D3CharChess::SetMoveHand(std::int32_t hand) {
    moveHand = hand;
    processor->SetMoveHand(hand);
}

// ---- Square geometry and offsets ----

dxmath::Vector3f D3CharChess::SquareToPoint(std::int32_t square) const {
    // The origin is the middle of the board, and the result is the centre of the square at height
    // 0. With a width of 10, file 0 gives (0 - 4) * 10 + 5 = -35 and file 7 gives 35. On a turned
    // board file 0 gives 10 * 4 - 5 = 35, the exact opposite.
    const double file = FileOfSquare(square);
    const double rank = RankOfSquare(square);
    const double w = squareWidth;
    const double d = squareDepth;
    if (boardTurned)
        return {float(w * (4 - file) - w / 2), 0, float(d * (4 - rank) - d / 2)};
    return {float((file - 4) * w + w / 2), 0, float((rank - 4) * d + d / 2)};
}

// On a turned board the offset changes sign, in step with SquareToPoint, whose x and z change sign
// there too.
dxmath::Vector3f D3CharChess::GetLiftedPieceOffset() {
    return boardTurned ? NegatedOffset(carryOffsetA) : carryOffsetA;
}

dxmath::Vector3f D3CharChess::GetPlacedPieceOffset() {
    return boardTurned ? NegatedOffset(carryOffsetB) : carryOffsetB;
}

// ---- Synchronisation requests ----

void D3CharChess::QueueBoard(const Board& position, bool keep) {
    // Without keep, the copy in board stays as it is until a kSyncBoard key reaches HandleFrame.
    // With keep it changes at once, which matters to PlayMove, since that reads the side of the
    // moving piece from this copy.
    queue->Push(D3CharCommands(position, CharCommandHeader()));
    if (keep)
        board = position;
}

void D3CharChess::QueueArrows(const ArrowList& list) {
    queue->Push(D3CharCommands(list, CharCommandHeader()));
}

void D3CharChess::QueueNewGame(bool on) {
    queue->Push(D3CharCommands(D3CharCommands::kSyncNewGame, on, CharCommandHeader()));
}

void D3CharChess::QueueTurnBoard(bool on, std::int32_t value) {
    queue->Push(D3CharCommands(D3CharCommands::kSyncTurnBoard, on, value, CharCommandHeader()));
}

std::int32_t D3CharChess::QueueMoveWhite(bool on) {
    return QueueSideMove(on, D3CharCommands::kSyncMoveWhite);
}

std::int32_t D3CharChess::QueueMoveBlack(bool on) {
    return QueueSideMove(on, D3CharCommands::kSyncMoveBlack);
}

std::int32_t D3CharChess::QueueSideMove(bool on, std::uint32_t syncKind) {
    // The command is a named local so that the serial of its header can be returned after the
    // push. PlayMove and StraightenPiece give that serial to SetCancelSerial.
    const D3CharCommands command(syncKind, on, CharCommandHeader());
    queue->Push(command);
    return command.header.serial;
}

void D3CharChess::Pause() {
    // While this is set, FrameMove returns before it touches the queue or the root frame.
    paused = true;
    queue->SetAccepting(false);
}

void D3CharChess::Resume() {
    paused = false;
    // Makes the next FrameMove take up to kCatchUpSteps extra steps, until a board key is reached.
    catchUp = true;
    queue->SetAccepting(true);
}

// ---- Gesture sequences ----

void D3CharChess::Push(const HandCommand& hand, const CharCommandHeader& header) {
    queue->Push(D3CharCommands(hand, header));
}

void D3CharChess::PushHand(std::uint32_t type, const CharCommandHeader& header,
                           std::uint32_t hand) {
    Push(HandCommand(type, header, hand), header);
}

// The last argument ends up in the height field of the command: the piece height for kPickPiece, 0
// for kGoto and kDropPiece.
void D3CharChess::PushGoto(std::uint32_t type, const CharCommandHeader& header, std::uint32_t hand,
                           const dxmath::Vector3f& point, float w) {
    Push(HandCommand(type, header, hand, point.x, point.y, point.z, w), header);
}

void D3CharChess::PushDragSteps(const CharCommandHeader& header,
                                const HandCommand::DragStep& path) {
    // The copy leaves the caller's path unchanged. Both ends are included, so a path of 4 steps
    // gives 5 commands, numbered 0 to 4.
    HandCommand::DragStep step = path;
    for (step.step = 0; step.step <= step.steps; ++step.step)
        Push(HandCommand(header, step), header);
}

void D3CharChess::PickUpWithFirstHand(std::int32_t square, float height) {
    PickUp(HandCommand::kRightHand, square, height);
}

void D3CharChess::PickUpWithSecondHand(std::int32_t square, float height) {
    PickUp(HandCommand::kLeftHand, square, height);
}

void D3CharChess::PickUp(std::uint32_t hand, std::int32_t square, float height) {
    CharCommandHeader header;
    PushHand(HandCommand::kBegin, header);
    PushHand(HandCommand::kCurrent, header);
    // The time changes after the first two pushes, so only the pick and the end carry 1.0.
    header.time = 1.0;
    dxmath::Vector3f point = SquareToPoint(square);
    // A height of 6 gives a target y of 4, while the full 6 still travels in the height field of
    // the command.
    point.y = height - 2.0f;
    PushGoto(HandCommand::kPickPiece, header, hand, point, height);
    PushHand(HandCommand::kEnd, header);
}

void D3CharChess::PointFirstHand(float x, float y, float z) {
    Point(HandCommand::kRightHand, x, y, z);
}

void D3CharChess::PointSecondHand(float x, float y, float z) {
    Point(HandCommand::kLeftHand, x, y, z);
}

void D3CharChess::Point(std::uint32_t hand, float x, float y, float z) {
    const CharCommandHeader header;
    PushHand(HandCommand::kBegin, header);
    PushHand(HandCommand::kCurrent, header);
    PushGoto(HandCommand::kGoto, header, hand, {x, y, z}, 0);
    PushHand(HandCommand::kEnd, header);
}

// Pushes the drag alone, without kBegin, kEnd, pick or drop, unlike the other gestures.
void D3CharChess::DragAcross(std::int32_t from, std::int32_t to, float height, float arc) {
    const CharCommandHeader header;
    PushHand(HandCommand::kCurrent, header);
    HandCommand::DragStep path;
    path.hand = HandCommand::kRightHand;
    path.fromSquare = from;
    path.toSquare = to;
    path.from = SquareToPoint(from);
    path.to = SquareToPoint(to);
    path.carryKind = 1;
    path.height = height;
    path.arc = arc;
    PushDragSteps(header, path);
}

void D3CharChess::SetUpPiece(const dxmath::Vector3f& from, const dxmath::Vector3f& to,
                             std::int32_t square, float height) {
    const CharCommandHeader header = HeaderOfKind(2, 3.0);
    // SetUpPieceWithHand pushes no kBegin or kEnd, so the pair is put round it here. Code that
    // calls it directly has to supply its own.
    PushHand(HandCommand::kBegin, header);
    SetUpPieceWithHand(HandCommand::kRightHand, square, from, to, height, header);
    PushHand(HandCommand::kEnd, header);
}

void D3CharChess::SetUpPieceWithHand(std::uint32_t hand, std::int32_t square,
                                     const dxmath::Vector3f& from, const dxmath::Vector3f& to,
                                     float height, const CharCommandHeader& header) {
    PushHand(HandCommand::kCurrent, header);
    // The hand first comes to a point 2 above the piece height, straight over the piece, and only
    // then goes down to it. For a height of 5 it arrives at y = 7.
    PushGoto(HandCommand::kGoto, header, hand, {from.x, height + 2.0f, from.z}, 0);
    PushGoto(HandCommand::kPickPiece, header, hand, from, height);
    HandCommand::DragStep path;
    path.hand = hand;
    path.fromSquare = square;
    path.toSquare = -1;
    path.from = from;
    path.to = to;
    // Kind 3 is the case in HandleCarry that marks a lifted square but leaves the shared move
    // alone. The target square is -1, so the destination is given by the point only.
    path.carryKind = 3;
    path.height = height;
    path.arc = 4.0f;
    PushDragSteps(header, path);
    PushGoto(HandCommand::kDropPiece, header, hand, to, 0);
    PushHand(HandCommand::kRaise, header, hand);
}

// ---- Moves ----

void D3CharChess::MovePiece(const MoveStep& move, const CharCommandHeader& header) {
    // The gesture is raise, hover over the piece, pick, drag, drop, then go to the rest square at
    // y = 6. Both points must be filled in beforehand; from and to only name the squares in the
    // drag commands.
    if (!move.skipRaise)
        PushHand(HandCommand::kRaise, header, move.hand);
    PushGoto(HandCommand::kGoto, header, move.hand,
             {move.fromPoint.x, move.height + 2.0f, move.fromPoint.z}, 0);
    PushGoto(HandCommand::kPickPiece, header, move.hand, move.fromPoint, move.height);
    HandCommand::DragStep path;
    path.hand = move.hand;
    path.fromSquare = move.from;
    path.toSquare = move.to;
    path.from = move.fromPoint;
    path.to = move.toPoint;
    path.carryKind = move.carryKind;
    path.height = move.height;
    path.arc = float(move.arcCode);
    PushDragSteps(header, path);
    PushGoto(HandCommand::kDropPiece, header, move.hand, move.toPoint, 0);
    const dxmath::Vector3f rest = SquareToPoint(move.restSquare);
    PushGoto(HandCommand::kGoto, header, move.hand, {rest.x, 6.0f, rest.z}, 0);
}

// The step is taken by value, so the points can be filled in without changing the caller's step.
// Points set earlier are overwritten with the square centres.
void D3CharChess::MovePieceBetweenSquares(MoveStep move, const CharCommandHeader& header) {
    move.fromPoint = SquareToPoint(move.from);
    move.toPoint = SquareToPoint(move.to);
    MovePiece(move, header);
}

void D3CharChess::RemoveCapturedPiece(std::uint32_t hand, std::int32_t square, float height,
                                      const dxmath::Vector3f& side,
                                      const CharCommandHeader& header) {
    const dxmath::Vector3f point = SquareToPoint(square);
    PushHand(HandCommand::kCurrent, header);
    PushHand(HandCommand::kRaise, header, hand);
    PushGoto(HandCommand::kGoto, header, hand, {point.x, height + 2.0f, point.z}, 0);
    PushGoto(HandCommand::kPickPiece, header, hand, point, height);
    HandCommand::DragStep path;
    path.hand = hand;
    path.fromSquare = square;
    // The captured piece leaves the board, so no square receives it, and no kDropPiece follows the
    // drag either.
    path.toSquare = -1;
    path.from = point;
    path.to = side;
    path.carryKind = 2;
    path.height = height;
    path.arc = 5.5f;
    PushDragSteps(header, path);
    // The hand holds the final point for one more step.
    path.step = path.steps;
    // PushDragSteps counts in its own copy, so the step has to be set here again. A path of 4
    // steps gives 6 commands in all, the last two both with step 4.
    Push(HandCommand(header, path), header);
}

void D3CharChess::BringPieceFromSide(std::uint32_t hand, std::int32_t square,
                                     std::int32_t returnSquare, float height,
                                     const dxmath::Vector3f& side, std::uint8_t piece,
                                     const CharCommandHeader& header) {
    const dxmath::Vector3f point = SquareToPoint(square);
    PushHand(HandCommand::kRaise, header, hand);
    PushGoto(HandCommand::kGoto, header, hand, {side.x, height + 2.0f, side.z}, 0);
    PushGoto(HandCommand::kPickPiece, header, hand, side, height);
    HandCommand::DragStep path;
    path.hand = hand;
    path.fromSquare = square;
    // This is not where the path ends. The returned piece goes to point, while returnSquare names
    // the square that the moved piece went back to.
    path.toSquare = returnSquare;
    path.from = side;
    path.to = point;
    path.carryKind = 5;
    path.height = height;
    path.arc = 5.5f;
    path.pieceCode = piece;
    PushDragSteps(header, path);
    PushGoto(HandCommand::kDropPiece, header, hand, point, 0);
}

bool D3CharChess::IsBlackOn(std::int32_t square) const {
    // The mask keeps the index within 0 to 63 for any value: 64 reads square 0 and -1 reads square
    // 63.
    return (board[square & 63] & Piece::kBlack) != 0;
}

void D3CharChess::PlayMove(std::int32_t from, std::int32_t to, std::int32_t captureSquare,
                           std::int32_t arcCode, float height, float capturedHeight,
                           const dxmath::Vector3f& sidePoint, std::int32_t restSquare,
                           bool captureFirst, std::uint8_t returnedPiece) {
    // The side comes from the character's own board, so that copy must hold the moving piece on
    // from at the time of the call.
    const std::uint32_t side =
        IsBlackOn(from) ? D3CharCommands::kSyncMoveBlack : D3CharCommands::kSyncMoveWhite;
    SetCancelSerial(QueueSideMove(true, side));
    const CharCommandHeader header = HeaderOfKind(1, 6.0);
    // The serial of the side key has to be set before CancelBefore is called. In a series of moves
    // kKeepingArc skips the cancelling, so the commands of earlier steps stay.
    if (arcCode != kKeepingArc)
        CancelBefore();
    PushHand(HandCommand::kBegin, header);
    PushHand(HandCommand::kCurrent, header);
    PushHand(HandCommand::kHeadBack, header);
    PushHand(HandCommand::kHeadDown, header);
    // Offsets left by an earlier carry would otherwise be returned by the getters until the first
    // carry key of this move.
    carryOffsetA = carryOffsetB = {};

    // A square of -1 or a hand of kNoHand turns off both the removal and the return of a piece.
    const bool capture = captureSquare != -1 && captureHand != HandCommand::kNoHand;
    MoveStep move;
    move.hand = std::uint32_t(moveHand);
    move.from = from;
    move.to = to;
    move.height = height;
    move.arcCode = arcCode;
    move.restSquare = restSquare;
    if (captureFirst) {
        if (capture)
            RemoveCapturedPiece(std::uint32_t(captureHand), captureSquare, capturedHeight,
                                sidePoint, header);
        // RemoveCapturedPiece has already pushed a raise, so after a capture the moving hand
        // begins with its goto.
        move.skipRaise = capture;
        MovePieceBetweenSquares(move, header);
    } else {
        MovePieceBetweenSquares(move, header);
        if (returnedPiece != 0 && capture) {
            // HandleCarry reads these later, at carry kind 5. Taking back e4xd5, for example, has
            // from and captureSquare on d5 and to on e4: e4 gets the piece now on d5, and d5 gets
            // returnedPiece. The moving piece is saved now because d5 is overwritten at that key.
            SharedCarryValues().returnSquare = to;
            SharedCarryValues().returnPiece = board[from & 63];
            BringPieceFromSide(std::uint32_t(captureHand), captureSquare, to, capturedHeight,
                               sidePoint, returnedPiece, header);
        }
    }
    PushHand(HandCommand::kHeadUp, header);
    PushHand(HandCommand::kEnd, header);
    // The off key makes HandleFrame restart the gesture timers. It comes after kEnd, so they count
    // from the end of the move.
    QueueSideMove(false, side);
}

void D3CharChess::StraightenPiece(std::int32_t square, const dxmath::Matrix& home,
                                  const dxmath::Matrix& displaced) {
    const std::uint32_t side =
        IsBlackOn(square) ? D3CharCommands::kSyncMoveBlack : D3CharCommands::kSyncMoveWhite;
    SetCancelSerial(QueueSideMove(true, side));
    const CharCommandHeader header = HeaderOfKind(2, 3.0);
    PushHand(HandCommand::kBegin, header);
    PushHand(HandCommand::kCurrent, header);
    PushHand(HandCommand::kHeadDown, header);
    carryOffsetA = carryOffsetB = {};
    MoveStep move;
    move.hand = std::uint32_t(moveHand);
    move.from = move.to = move.restSquare = square;
    // The piece starts from where it stands, not from the centre of its square, so MovePiece is
    // called directly. MovePieceBetweenSquares would overwrite both points, and the path would
    // have no length.
    move.fromPoint = TranslationOf(displaced);
    move.toPoint = TranslationOf(home);
    move.height = 5.0f;
    move.arcCode = 5;
    // Kind 6 is not recorded as a move between two squares: HandleCarry then sets the shared from
    // to 0 and to to the first empty square.
    move.carryKind = 6;
    MovePiece(move, header);
    PushHand(HandCommand::kHeadUp, header);
    PushHand(HandCommand::kEnd, header);
    QueueSideMove(false, side);
}

// ---- Game events ----

std::int32_t D3CharChess::GroupKindOfGameEvent(std::int32_t event) {
    // Each event from 1 to 61 gets a kind of its own, within 2 to 28 or 47 to 80. Event 4 gives 7,
    // event 22 gives 4 and event 24 gives 25.
    if (event == 1)
        return 6;
    if (event == 2 || event == 3)
        return event;
    if (event >= 4 && event <= 21)
        return event + 3;
    if (event == 22 || event == 23)
        return event - 18;
    if (event >= 24 && event <= 27)
        return event + 1;
    if (event < 28 || event > 61)
        return 0;
    // The pairs 31/32 and 36/37, and every pair from 42/43 on, give the higher kind for the
    // lower code.
    if (event == 31 || event == 36)
        return event + 20;
    if (event == 32 || event == 37)
        return event + 18;
    // Event 42 gives 62 and 43 gives 61, and so on up to 60 with 80 and 61 with 79. Events that
    // reach the last line, such as 28 and 41, give 47 and 60.
    if (event >= 42)
        return event % 2 == 0 ? event + 20 : event + 18;
    return event + 19;
}

void D3CharChess::OnGameEvent(std::int32_t event) {
    if (!IsEnabled())
        return;
    const std::int32_t kind = GroupKindOfGameEvent(event);
    // The random number is drawn for event 2 alone, and a remainder of 0, one value in five, lets
    // it play.
    if (kind == 0 || (event == 2 && std::rand() % 5 != 0))
        return;
    PlayRandomGroup(std::int16_t(kind));
}

// ---- Frame and events ----

bool D3CharChess::FrameMove(double step, std::int32_t) {
    if (paused)
        return false;
    D3FrameEx* root = GetRootFrame();
    if (!root)
        return false;
    bool changed = false;
    try {
        changed = queue->Process();
        // The |= operator evaluates its right side in any case. A short-circuiting || would skip
        // the frame step once changed is true.
        changed |= root->FrameMove(step);
        FrameKeyState state = root->GetKeyState();
        // After Resume the animation runs forward within this one call, at most 100 steps, and
        // stops at a board key. OnKeyFrameEvent may clear catchUp during a step, which is why the
        // flag is tested on each turn.
        if (catchUp) {
            queue->Process();
            for (int i = 0; i < kCatchUpSteps; ++i) {
                state = root->GetKeyState();
                if (state.kind == std::int32_t(D3CharCommands::kSyncBoard) || !catchUp)
                    break;
                root->FrameMove(step);
            }
            catchUp = false;
        }
        bool update = false;
        if (state.kind == KeyFrame::kPoseKey) {
            HandleFrame(state);
            if (root->PendingAnimationCount() > 0) {
                idleTimer.Start();
                update = changed = true;
            }
        }
        // Called on a line of its own so that the mouth is stepped whether or not the pose
        // changed.
        const bool mouth = FrameMoveMouth();
        changed |= mouth;
        if (update || mouth)
            UpdateFrames();
    } catch (...) {
        // An exception ends the work of this frame: the message is shown and the changes noted so
        // far are returned.
        ShowChessCharError("Error in D3Char::FrameMove");
    }
    return changed;
}

bool D3CharChess::OnKeyFrameEvent(const FrameKeyState& event) {
    // HandleFrame comes first, so the board key has been dealt with before the catch-up link is
    // called. catchUp is still true during that call.
    const bool handled = HandleFrame(event);
    if (event.kind == D3CharCommands::kSyncBoard && catchUp) {
        if (catchUpLink.IsSet())
            catchUpLink.Call(nullptr);
        catchUp = false;
    }
    return handled;
}

bool D3CharChess::HandleFrame(const FrameKeyState& event) {
    // When the base class takes the key, the state word and the two squares below stay untouched.
    if (D3Char::HandleFrame(event))
        return true;
    // Each key starts with nothing in the hand. HandleCarry sets these again while a piece is
    // being carried.
    SetStateWord(0);
    liftedSquare = placedSquare = -1;
    switch (event.kind) {
    case KeyFrame::kPoseKey:
        HandleCarry(event);
        return true;
    case D3CharCommands::kSyncNewGame: {
        lastNewGame = event.byteParam1 != 0;
        CharOnFlag flag{lastNewGame};
        if (newGameLink.IsSet())
            newGameLink.Call(&flag);
        if (!flag.on)
            RestartGestureTimers();
        return true;
    }
    case D3CharCommands::kSyncTurnBoard: {
        CharTurnRecord record{event.byteParam1 != 0, event.intParam2};
        if (turnLink.IsSet())
            turnLink.Call(&record);
        return true;
    }
    case D3CharCommands::kSyncMoveWhite:
    case D3CharCommands::kSyncMoveBlack: {
        CharOnFlag flag{event.byteParam1 != 0};
        if (moveLink.IsSet())
            moveLink.Call(&flag);
        if (!flag.on)
            RestartGestureTimers();
        return true;
    }
    case D3CharCommands::kSyncBoard: {
        // The pointer form of any_cast gives null when the payload is not a Board. The old
        // position then stays, and the link is called all the same.
        if (const Board* position = std::any_cast<Board>(&event.payload))
            board = *position;
        CharOnFlag flag{true};
        if (boardLink.IsSet())
            boardLink.Call(&flag);
        return true;
    }
    case D3CharCommands::kSyncArrows:
        arrows = ArrowList(event.text2);
        return true;
    default:
        return false;
    }
}

// The kinds match the carryKind values of the drag paths: 1 for a move, 2 for a removed piece, 3
// for setting up, 5 for a returned piece and 6 for straightening. Kinds 3, 4 and 5 leave the
// shared from and to as an earlier carry set them.
void D3CharChess::HandleCarry(const FrameKeyState& event) {
    const CarryRecord carry = CarryRecord::FromAction(event.action);
    SharedCarry& shared = SharedCarryValues();
    SetStateWord(carry.carryKind);
    switch (carry.carryKind) {
    case 0:
        // For a move from 12 to 28, the frames of kind 1 store both squares and set pending, and
        // the first frame of kind 0 reports them. The flag is cleared before the call, so a nested
        // call would not report the same arrival again.
        if (arrivalLink.IsSet() && shared.pending) {
            shared.pending = false;
            CharArrivalRecord arrival{board, shared.from, shared.to};
            arrivalLink.Call(&arrival);
        }
        return;
    case 1:
        liftedSquare = carry.squareA;
        shared.from = carry.squareA;
        shared.to = carry.squareB;
        carryOffsetA = AboveBoard(carry.offsetA);
        break;
    case 2:
        placedSquare = carry.squareA;
        shared.to = FirstEmptySquare();
        shared.from = -1;
        carryOffsetB = AboveBoard(carry.offsetA);
        break;
    case 3:
        liftedSquare = carry.squareA;
        carryOffsetA = AboveBoard(carry.offsetA);
        break;
    case 4:
        liftedSquare = carry.squareA;
        carryOffsetA = AboveBoard(carry.offsetA);
        placedSquare = carry.squareB;
        carryOffsetB = AboveBoard(carry.offsetB);
        break;
    case 5:
        placedSquare = carry.squareA;
        // Both squares are written on each frame of the carry, with the same values, so repeating
        // it changes nothing further.
        board[carry.squareA & 63] = carry.pieceCode;
        if (shared.returnSquare >= 0)
            board[shared.returnSquare & 63] = shared.returnPiece;
        carryOffsetB = AboveBoard(carry.offsetA);
        break;
    case 6:
        liftedSquare = carry.squareA;
        shared.to = FirstEmptySquare();
        shared.from = 0;
        carryOffsetA = AboveBoard(carry.offsetA);
        break;
    default:
        // An unknown kind leaves here so that it does not mark an arrival as pending.
        return;
    }
    shared.pending = true;
}

std::int32_t D3CharChess::FirstEmptySquare() const {
    for (int square = 0; square < 64; ++square)
        if (board[square] == Piece::kNone)
            return square;
    // A full board has no empty square, and the shared to then becomes -1 for kinds 2 and 6.
    return -1;
}

void D3CharChess::RestartGestureTimers() {
    // Stopping first lets each timer count its whole time from this key: the hand opens after 8
    // seconds and the rest pose comes after 10.
    restTimer.Stop();
    restTimer.Start();
    openHandTimer.Stop();
    openHandTimer.Start();
}

long D3CharChess::OnRestTimer(void*) {
    if (IsEnabled())
        PlayGroup(SString("Rest"));
    // Makes the pose play once per restart. A disabled character plays nothing, but its timer
    // stops as well.
    restTimer.Stop();
    return 0;
}

long D3CharChess::OnOpenHandTimer(void*) {
    if (IsEnabled()) {
        CharCommandHeader header(0.0);
        PushHand(HandCommand::kBegin, header);
        PushHand(HandCommand::kCurrent, header);
        // Each command stores its own copy of the header, so a new time affects later pushes only:
        // the hand opens at 0.1 and the gesture ends at 0.4.
        header.time = 0.1;
        PushHand(HandCommand::kOpen, header, std::uint32_t(moveHand));
        header.time = 0.4;
        PushHand(HandCommand::kEnd, header);
    }
    openHandTimer.Stop();
    return 0;
}
