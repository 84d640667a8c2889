#pragma once
// The board frames of the product's 3D scene with a character: the frame whose board carries a
// 3D character (D3FrameBoardChar) and the two character designs "mia" and "turk". The scene
// asks CreateQuarnBoardFrame for the frame of its design; every other design gets the frame the
// board design factory builds for it.
//
// A character frame owns its chess character and turns what the scene hands it into the
// character's commands: a played move becomes single-piece transfers the character carries
// (600 ms after the last request, so that a quick second request replaces the first), a board
// turn becomes steps the character plays while the board turns under it, the shown position,
// the arrows (700 ms later), speech and a new game become synchronisation commands. Back from
// the character come the turn steps, the hold of a carried piece and the end of a move; each
// frame the carried pieces follow the character's hands.
#include "app/boards/boarddx/d3frameboard.h"
#include "app/game/characters/d3charchess.h"
#include "app/game/characters/newgameassistant.h"
#include "app/game/d3clocks/d3frameturkclock.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/window/timer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class D3CommandInterpreter;

class D3FrameBoardChar : public D3FrameBoard, public LinkHdl {
public:
    // The delays of a move request and of the arrows before the character gets them.
    static constexpr unsigned long kMoveDelay = 600;
    static constexpr unsigned long kArrowsDelay = 700;
    // The carrying styles of a transfer: a plain move, a knight's jump, the last transfer of
    // a series (castling's second piece) and a transfer taken back before the last.
    static constexpr float kPlainStyle = 1.0f;
    static constexpr float kKnightStyle = 8.0f;
    static constexpr float kLastStyle = 10.0f;
    static constexpr float kTakeBackStyle = 9.0f;
    // The height of a piece without a mesh, and above it where a hand aims.
    static constexpr float kPieceHeightWithoutMesh = 4.0f;
    static constexpr float kHighPieceWithoutMesh = 2.68f;
    static constexpr float kHandClearance = 2.0f;
    // The character's model stands at its board, behind the board's centre; turned by half a
    // turn it faces the board from Black's side, this much further back.
    static constexpr float kSeatDistance = 0.0f;
    // With physics, a captured piece is parked here.
    static constexpr float kPhysicsParking[3] = {27.0f, 9.0f, 0.0f};

    // What one transfer of a move hands the character (a test records it).
    struct MoveStep {
        std::int32_t from = -1;
        std::int32_t to = -1;
        float style = kPlainStyle;
        std::int32_t captureSquare = -1;
        float height = kPieceHeightWithoutMesh;
        float capturedHeight = 0;
        dxmath::Vector3f parking;
        bool forward = true;
        std::uint8_t captured = 0;
    };

    explicit D3FrameBoardChar(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    ~D3FrameBoardChar() override;

    // ---- The character ----
    // The chess character at the board; null before CreateCharacter and after the device
    // objects were deleted.
    D3CharChess* GetCharacter() const { return character.get(); }
    // Makes the design's character (once) and installs its callbacks.
    void CreateCharacter() override;
    // The board's device objects, then the character's from its folder on the current device
    // (a character that does not load is dropped and the board goes on without it).
    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result RestoreDeviceObjects() override;
    plat::gl::Result InvalidateDeviceObjects() override;
    // The board's, then the character's, which is deleted.
    plat::gl::Result DeleteDeviceObjects() override;
    void RenderCharacter(const plat::gl::Matrix& world, bool flag) override;
    // The character's current pose applied to its bones (before its shadow is built).
    void ResetCharacterPose() override;
    SString GetStatusText() const override;
    // The four points the camera framing keeps in view: the board and the character behind
    // it.
    void GetViewFramePoints(dxmath::Vector3f& p1, dxmath::Vector3f& p2, dxmath::Vector3f& p3,
                            dxmath::Vector3f& p4) const override;
    // The character's lights on the device's eight light slots.
    void ApplyLights() override;
    // The board mesh ("board.x" on Mia's board), turned with the board; the translucent pass
    // blends it over the mirrored pieces.
    plat::gl::Result RenderBoard(BoardPassRecord record) override;
    // With physics on, the board's box: the board's size, half a square's height deep.
    void CreatePhysicsBody() override;

    // The interpreter of the character's script (not owned; null: no script runs); leaving
    // the scene stops the running script.
    void SetScriptInterpreter(D3CommandInterpreter* interpreter) { script = interpreter; }
    D3CommandInterpreter* GetScriptInterpreter() const { return script; }
    void Deactivate() override;

    // ---- The character's state and reactions ----
    // The lips follow the speech voice's pending events.
    void ProcessSpeechEvents() override;
    void SetCharacterBoneAngles(const SString& bone, float x, float y, float z) override;
    void SetCharacterOption(std::int32_t value) override;
    // The owner's view link becomes the character's.
    void SetCharacterView(const Link& view) override;
    void CharacterEvent(std::int32_t code) override { OnGameEvent(code); }
    void CharacterHookFirst() override;
    void CharacterHookSecond() override;
    // The character's pause while the user drags a piece; after it the next shown position
    // becomes the character's own board.
    void BeginUserDrag() override;
    void EndUserDrag() override;
    // The pick ray touches the character, who reacts to the touched part.
    bool HitTestCharacter(const dxmath::Vector3f& origin,
                          const dxmath::Vector3f& direction) override;
    // A mouse press while a piece is held: the character's queue and pose cleared and the
    // position shown again.
    void AbortCharacter() override;
    // Whether the character has commands to play.
    bool IsCharacterBusy() const override;
    bool IsCharacterBusyOnDeactivate() const override { return IsCharacterBusy(); }
    // The first hold flag: the character holds the pieces' displacements.
    bool IsHoldMarkSet() const { return holdFlagA; }

    // ---- Frame time and game events ----
    // The character's animation step, the carried pieces following its hands, then with
    // physics the pieces' step; true when a hand state moved a piece or the picture changed.
    bool FrameMove(double seconds);
    // A game event for the character's pose groups.
    void OnGameEvent(std::int32_t event);

    // ---- Moves ----
    // The scene's move: played forwards from the position.
    std::int32_t PlayMoves(const std::uint8_t* position, const Move& first,
                           const Move& second) override;
    // Keeps the request and plays it kMoveDelay later: a second request in between replaces
    // it, and the positions shown meanwhile are skipped.
    void PlayMoves(const Board& board, const Move& first, const Move& second, const Move& last,
                   bool forward, std::uint8_t captured);
    // The move timer's handler: the position before the moves, then each transfer.
    long PlayPendingMoves(void* = nullptr);
    bool IsMovePending() const { return movePending; }
    // One transfer's carry, given to the character.
    virtual void AnimateMoveStep(const MoveStep& step);

    // ---- Positions ----
    // The position the character brings the board to (skipped while a move request waits).
    void ShowBoardWithCharacter(const Board& board) override;
    // The character's board, or the last shown position without a character (a character
    // loaded later starts from it).
    Board GetShownBoard() const override;
    // The side the board is seen from, for the board and the character.
    void SetTurned(bool on);
    // The arrows, handed to the character kArrowsDelay later.
    void SetArrows(const ArrowList& list);
    long OnArrowsTimer(void* = nullptr);
    bool ToggleSide() override;
    // The character stays behind the board: a turned board turns its pieces itself.
    bool TurnsPiecesItself() const override { return true; }
    // The arrows the character shows (the board's arrows once the character took them).
    ArrowList GetShownArrows() const;
    // Whether the pieces are turning with the board.
    bool IsTurning() const { return turning; }

    // ---- Board turn ----
    // The steps of the board turning under the character: twice the turn-step setting, then
    // the end step.
    void AnimateBoardTurn() override;
    void SetTurnStepSetting(std::int32_t steps) { turnStepSetting = steps; }
    std::int32_t GetTurnSteps() const { return turnSteps; }
    // The board's rotation about the vertical axis while it turns.
    float GetBoardAngle() const { return boardAngle; }
    // The character's turn-step callback (a CharTurnRecord).
    long OnTurnStep(void* record);

    // ---- Hands ----
    // Where a hand aims above a square: over the piece (2.68 high without one) with the
    // files spread by 0.4, or over the square's centre (4.0 high without one).
    dxmath::Vector3f HandTargetHigh(std::int32_t square) const;
    dxmath::Vector3f HandTarget(std::int32_t square) const;
    void HandGotoSquareHigh(std::int32_t square) override;
    void HandGotoSquare(std::int32_t square) override;
    // A hand sent to the point: the digit names the hand (0 the right, 1 the left, 4 the left
    // arm); the "Short" ones reach less far.
    void HandGoto0(float x, float y, float z) override;
    void HandGoto1(float x, float y, float z) override;
    void HandGoto4(float x, float y, float z) override;
    void HandGotoWith1(float x, float y, float z) override;
    void HandGotoShort0(float x, float y, float z) override;
    void HandGotoShort1(float x, float y, float z) override;
    void HandClose0() override;
    void HandOpen0() override;
    void HandClose1() override;
    void HandOpen1() override;
    // The piece on the square taken up by the right hand, or put down by the left (nothing on
    // an empty square).
    void PickPieceAt(std::int32_t square) override;
    void DropPieceAt(std::int32_t square) override;
    // The piece on the moving square dragged towards the target square in eleven steps.
    void DragPieceFrom(const Board& position, std::int32_t target) override;
    // Speech of the text or the catalogue number (nothing for neither).
    void Say(const SString& text, std::int16_t value) override;

    // ---- New game ----
    // The new game's start for the character.
    void StartNewGame() override;
    // The set-up the new game needs, planned from the shown position.
    void PrepareNewGame() override;
    // The planned set-up played: the character carries each piece to its home square, between
    // the two new-game marks.
    void PlayNewGameSetup() override;
    const NewGameAssistant& GetNewGameAssistant() const { return newGameAssistant; }

protected:
    virtual std::unique_ptr<D3CharChess> MakeCharacter() const = 0;
    bool IsPhysicsOn() const;
    // The height of the mesh of the piece on the square of the board, the default without one.
    float PieceHeight(const Board& board, std::int32_t square, float withoutMesh) const;
    // The design's "Speaks" and "NewGameAnimation" switches (off without settings).
    bool DesignSpeaks() const;
    bool DesignAnimatesNewGame() const;
    // The new game of the two character designs: with "NewGameAnimation" on the character
    // sets the pieces up; off, the shown position stands at once.
    void PrepareAnimatedNewGame();
    void PlayAnimatedNewGameSetup();
    void StartAnimatedNewGame();

    // One piece of the set-up carried home.
    void SetupEntry(const NewGameAssistant::Return& entry);
    // The centre of the square of the file and rank on the board's surface, whatever side the
    // board is seen from.
    dxmath::Vector3f SquareCenter(int file, int rank) const;

public:
    // ---- Operations without a caller in the program ----
    // The character's shadow pass that sets the light matrices.
    void RenderCharacterShadow(CharShadowPass& pass);
    // The pieces' bodies placed anew.
    void ResetPhysicsPlacement() { RefreshPhysics(false); }
    std::int32_t CharacterNote(const SString& first, const SString& second) const {
        (void)first, (void)second;
        return 0;
    }

    // The board mesh the design loads (empty until then).
    D3Object& GetBoardMesh() const { return *boardMesh; }

private:
    // The assistant's view of this board: the start position, the shown position, the
    // squares' centres and the captured rows of the pieces.
    class SetupBoard : public NewGameBoard {
    public:
        explicit SetupBoard(D3FrameBoardChar& frame) : frame(frame) {}
        Board GetStoredBoard() const override;
        Board GetShownBoard() const override { return frame.GetShownBoard(); }
        void ShowPosition(const Board& board) override { frame.ShowPosition(board); }
        dxmath::Vector3f GetSquareCentre(int square) const override {
            return frame.GetSquareCentre(square);
        }
        bool IsTurned() const override { return frame.IsTurned(); }
        int GetCapturedCount(int colour, int kind) const override;
        dxmath::Vector3f GetCapturedRowStart(int colour, int kind) const override;
        dxmath::Vector3f GetCapturedRowStep(int kind) const override;
        void SetPieceOffset(int containerSquare, const dxmath::Vector3f& offset) override;

    private:
        D3FrameBoardChar& frame;
    };

    // The hand sequence Begin, Current, the action (at the point), End.
    void QueueHandSequence(std::uint32_t action, std::uint32_t hand, const float* point);
    long OnCharacterArrival(void* record);
    long OnBoneSound(void* motion);
    // The single-piece transfers of the pending moves on the pending board (a piece that goes
    // out and straight back passes the nearest empty square).
    std::vector<Move> MoveTransferPlan() const;
    void PlayMoveStep(Board& board, const Move& move, bool forward, std::uint8_t captured,
                      bool last);
    // Where the captured piece of the code is parked: the n-th of its kind beside the board.
    dxmath::Vector3f ParkingPlace(std::uint8_t code, bool forward) const;
    bool UpdateCarriedPieces(double seconds);
    void MoveCarriedPiece(std::int32_t square, const dxmath::Vector3f& offset);
    long OnCharacterMove(void* flag);
    // Turns every square's piece about the board's centre by the angle.
    void PlaceTurnedPieces(float angle);

    std::unique_ptr<D3CharChess> character;
    std::unique_ptr<D3Object> boardMesh;
    SetupBoard setupBoard{*this};
    NewGameAssistant newGameAssistant{&setupBoard};
    D3CommandInterpreter* script = nullptr;
    float boardAngle = 0;
    std::int32_t turnSteps = 10;
    std::int32_t turnStepSetting = 5;
    bool turnStartedTurned = false;
    bool turning = false;
    bool storeNextShownBoard = false;
    std::int32_t storeCount = 0;
    Timer moveTimer;
    Timer arrowsTimer;
    Board pendingBoard;
    Move pendingFirst;
    Move pendingSecond;
    Move pendingLast;
    bool pendingForward = true;
    std::uint8_t pendingCaptured = 0;
    bool suppressNextShow = false;
    bool movePending = false;
    Board ownBoard;
};

// Mia's board: her clock texts lie flat in front of the board in an LCD font, and the squares
// an arrow runs over light up with small discs.
class D3FrameBoardMia : public D3FrameBoardChar {
public:
    // The discs of a lit square: four of 32 slices each around (+-1, +-1), 0.02 high.
    static constexpr int kDiscSlices = 32;
    static constexpr int kDiscVertices = 4 * kDiscSlices * 6;
    static constexpr float kDiscRadiusFactor = 0.06f;
    static constexpr float kMarkerHeight = 0.2f;

    explicit D3FrameBoardMia(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    ~D3FrameBoardMia() override;
    SString GetDesign() const override { return SString("mia"); }
    void CreateCharacter() override;
    // Speaks a text for Mia with the program's voice.
    long OnSay(void* text);
    // Mia speaks only with the design's "Speaks" on.
    void Say(const SString& text, std::int16_t value) override;
    void PrepareNewGame() override { PrepareAnimatedNewGame(); }
    void PlayNewGameSetup() override { PlayAnimatedNewGameSetup(); }
    void StartNewGame() override { StartAnimatedNewGame(); }

    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result RestoreDeviceObjects() override;
    plat::gl::Result InvalidateDeviceObjects() override;
    plat::gl::Result DeleteDeviceObjects() override;
    // The two clock texts, each drawn only when it is longer than one character; the number
    // of texts drawn.
    std::int32_t ShowClockTexts(const SString& left, const SString& right, bool markLeft) override;
    const SString& GetLeftText() const { return leftText; }
    const SString& GetRightText() const { return rightText; }
    // The squares under the character's arrows, each lit with the marker discs (nothing
    // while the board turns).
    void RenderArrows(const plat::gl::Matrix& world) override;
    // The triangles of the marker discs for the square size.
    static std::array<plat::gl::SceneVertex, kDiscVertices> MarkerDiscs(float squareSize);
    // The board mesh through the scene effect (the plain surface without the mesh).
    std::int32_t RenderBoardEffect(EffectPassRecord record) override;
    // The window's character text lying flat in front of the board, 1.25 times the clock
    // texts' size; drawn only when longer than one character.
    void DrawCaption() override;
    const SString& GetCaptionText() const { return captionText; }
    float GetCaptionWidth() const { return captionWidth; }
    // The reflecting table under the board.
    void GetMirrorPlanePoints(dxmath::Vector3f& p1, dxmath::Vector3f& p2, dxmath::Vector3f& p3,
                              dxmath::Vector3f& p4) const override;
    // The window's marker key: the marker value for the pieces flips between 0 and -1.
    void ToggleMarker() override;
    std::int32_t GetMarkerValue() const { return markerValue; }
    std::int32_t GetMarkerCountdown() const { return markerCountdown; }

protected:
    std::unique_ptr<D3CharChess> MakeCharacter() const override;

private:
    std::int32_t DrawClockText(const std::optional<TextMesh>& mesh, float x);
    // Loads "board.x" of the design's folder of board textures into the board mesh.
    void LoadBoardMesh();
    std::unique_ptr<TextureFont> lcdFont;
    std::optional<TextMesh> leftTextMesh;
    std::optional<TextMesh> rightTextMesh;
    std::optional<TextMesh> captionMesh;
    SString leftText;
    SString rightText;
    SString captionText;
    bool markerToggle = false;
    std::int32_t markerValue = -1;
    std::int32_t markerCountdown = 0;
    std::array<plat::gl::SceneVertex, kDiscVertices> markerVertices{};
    float captionWidth = 0;
};

// The Turk's board: the board stands on the Turk's cabinet with his clock beside it, and the
// arrows lie on the board as flat shapes.
class D3FrameBoardTurk : public D3FrameBoardChar {
public:
    // Below this x of the camera's eye the clock is drawn as in a shadow pass (hands only).
    static constexpr float kClockShadowEyeX = 30.0f;

    explicit D3FrameBoardTurk(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    ~D3FrameBoardTurk() override;
    SString GetDesign() const override { return SString("turk"); }
    void PrepareNewGame() override { PrepareAnimatedNewGame(); }
    void PlayNewGameSetup() override { PlayAnimatedNewGameSetup(); }
    void StartNewGame() override { StartAnimatedNewGame(); }

    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result RestoreDeviceObjects() override;
    plat::gl::Result InvalidateDeviceObjects() override;
    plat::gl::Result DeleteDeviceObjects() override;
    // The Turk's board has no texture of its own.
    plat::gl::Result LoadBoardTexture() override { return 0; }
    // The pieces and the arrows, then the clock.
    std::int32_t RenderPieces(PiecePassRecord record) override;
    // The character's arrows as flat shapes (nothing while the board turns).
    void RenderArrows(const plat::gl::Matrix& world) override;
    // The clock's record for a piece pass: drawn as a shadow pass with the eye's x below 30.
    ClockRenderRecord ClockRecordOf(const PiecePassRecord& record) const;
    D3FrameTurkClock* GetClock() const { return clock.get(); }
    // The window's clock event turns the clock's hands.
    void SetClockState(const D3ClockEvent& event) override;
    // The cabinet the board stands on, whatever the physics setting.
    void CreatePhysicsBody() override;

protected:
    std::unique_ptr<D3CharChess> MakeCharacter() const override;

private:
    std::unique_ptr<D3FrameTurkClock> clock;
};

// The frame of the settings' current design: the character frames for the designs with the
// Mia or the Turk flag, made for the scene (may be null), with the pieces in the physics
// world (may be null); every other design the design factory's frame.
std::unique_ptr<D3FrameBoard> CreateQuarnBoardFrame(D3DesignSettings* settings, D3Scene* scene,
                                                    PhysicsWorld* physicsWorld);
