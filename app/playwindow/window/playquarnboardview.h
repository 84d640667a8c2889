#pragma once
// PlayQuarnBoardView: the product play kernel's view of the board its play window shows now.
// The board is looked up at every call, as the board the kernel drives (the board area hands
// each board it builds to the kernel), so a switch between the flat, the perspective and the
// accelerated board, or of the accelerated board's design, changes the answers at once. Only
// the accelerated board can seat a character and show its text. The side is the one the
// window shows, which the window keeps as the user turns it: the kernel's own turns (among
// them the "TurnBoard" turn of every new game whose colour is open) are not carried out, since
// they would turn the board under the user's first move.
#include "app/play/quarn/quarnboardview.h"

class BoardWindow;
class BoardWindow3D;
class PlayQuarnGameWin;

class PlayQuarnBoardView : public QuarnBoardView {
public:
    // The view of the window's board (the window not owned; it outlives the view).
    explicit PlayQuarnBoardView(PlayQuarnGameWin& window) : window(window) {}

    // The board the window shows now; null without one.
    BoardWindow* GetShownBoard() const;

    // Whether the shown board is the accelerated one and its design seats a character.
    bool HasCharacter() const override;
    // Whether the shown board is the accelerated one with its device window.
    bool IsDirectXBoard() const override;
    // The character's text on the accelerated board's frame; nothing for other boards or
    // before the frame exists.
    void SetBoardText(const SString& text) override;
    // The piece animation's speed: the flat board's own, the accelerated board's design
    // "AnimationTime"; 0 (and nothing set) for the perspective board.
    std::int16_t GetAnimationSpeed() const override;
    void SetAnimationSpeed(std::int16_t speed) override;
    // The shown board's sounds.
    bool HasBoardSounds() const override;
    void PlayNewGameSound(int a, int b, int c, int d, int e, int f) override;
    void SetListenerPosition(int x, int y, int z) override;
    // Black at the bottom, as the window shows it; the kernel's turn request changes nothing.
    bool IsFlipped() const override;
    void SetFlipped(bool) override {}
    // The accelerated board once its device was made; any other board at once.
    bool IsReady() const override;

private:
    BoardWindow3D* GetAcceleratedBoard() const;

    PlayQuarnGameWin& window;
};
