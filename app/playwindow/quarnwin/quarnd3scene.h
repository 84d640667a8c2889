#pragma once
// QuarnD3Scene: the product's 3D scene. Its board frame comes from the play mode's factory
// (CreateQuarnBoardFrame), and while the design seats a character at the board (the design's
// Mia or Turk flag) it routes the board's turning, the side shown, the position and the
// character's shadow to that character board: the board itself turns under the character,
// whose shadow volume is built beside the pieces'. Outside character mode it is a D3Scene.
#include "app/boards/boarddx/d3scene.h"
#include "app/chess/board.h"

#include <cstdint>

class D3FrameBoardChar;

class QuarnD3Scene : public D3Scene {
public:
    // The light point the character's shadow volume is built for.
    static constexpr float kCharacterLight[3] = {-20.0f, 20.0f, 0.0f};

    using D3Scene::D3Scene;

    // The position the character shows (in every mode).
    void SetCharacterPosition(const std::uint8_t* position) override;
    // The side turned in the link and on the board frame.
    void ApplyBoardSide() override;
    // Character mode: the character board animates the turn; otherwise the camera turns.
    void TurnBoard() override;
    // Character mode: the character board's shown position; otherwise the link's.
    const std::uint8_t* GetPositionBytes() const override;
    void ViewFromSide(bool black) override;
    // Character mode: a volume that also casts the character's shadow.
    void CreateShadowVolume() override;
    // The play mode's board frame; a failure is shown and leaves the design factory's frame.
    void CreateBoardFrame() override;
    // Rebuilds the character's shadow volume from its current pose (nothing without one).
    void UpdateCharacterShadow() override;
    // The pieces' volumes, then the character's at the world's origin.
    void RenderShadowVolumes() override;

    // The board frame when it carries a character, else null.
    D3FrameBoardChar* GetCharacterBoard() const;

protected:
    // The character board's animation step.
    void FrameMoveBoardFrame(double elapsedSeconds) override;

private:
    // The pieces of the character board's shown position, kept for GetPositionBytes.
    mutable Board characterPosition;
};
