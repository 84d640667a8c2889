#pragma once
// QuarnBoardView: what the product play kernel and its game environment ask of the board
// window: the 3D character and its text, the animation speed, the board's sounds and the
// orientation. The play window implements it over its board pane; tests record the calls.
#include <cstdint>

class SString;

class QuarnBoardView {
public:
    virtual ~QuarnBoardView() = default;
    // A 3D opponent character is shown, and whether the board is the 3D board.
    virtual bool HasCharacter() const = 0;
    virtual bool IsDirectXBoard() const = 0;
    // The text of the character's speech bubble.
    virtual void SetBoardText(const SString& text) = 0;
    // The speed of the piece animation.
    virtual std::int16_t GetAnimationSpeed() const = 0;
    virtual void SetAnimationSpeed(std::int16_t speed) = 0;
    // The board's sound output: whether it has one, the new-game sound with its six placement
    // values, and the place of the listener of positioned sounds.
    virtual bool HasBoardSounds() const = 0;
    virtual void PlayNewGameSound(int a, int b, int c, int d, int e, int f) = 0;
    virtual void SetListenerPosition(int x, int y, int z) = 0;
    // Black at the bottom.
    virtual bool IsFlipped() const = 0;
    virtual void SetFlipped(bool flipped) = 0;
    // The board reports itself ready (its window and resources exist).
    virtual bool IsReady() const { return true; }
};
