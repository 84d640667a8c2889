#pragma once
// QuarnBoardView: what the product play kernel and its game environment ask of the board
// window: the 3D character and its text, the animation speed, the board's sounds and the
// orientation. The play window implements it over its board pane; tests record the calls.
#include <cstdint>

class SString;

// The board's sound output.
class BoardSounds {
public:
    virtual ~BoardSounds() = default;
    // The new-game sound with its six placement values.
    virtual void PlayNewGameSound(int a, int b, int c, int d, int e, int f) = 0;
    // Places the listener of positioned sounds.
    virtual void SetListenerPosition(int x, int y, int z) = 0;
};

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
    // The board's sounds; none when the board has no sound output.
    virtual BoardSounds* GetBoardSounds() = 0;
    // Black at the bottom.
    virtual bool IsFlipped() const = 0;
    virtual void SetFlipped(bool flipped) = 0;
    // The board reports itself ready (its window and resources exist).
    virtual bool IsReady() const { return true; }
};
