#pragma once
// The board frames of the product's 3D scene with a character: the frame whose board carries a
// 3D character (D3FrameBoardChar) and the two character designs "mia" and "turk". The scene
// asks CreateQuarnBoardFrame for the frame of a view's design name; every other name gets the
// frame the board design factory builds for it. A character frame owns its chess character,
// loads and draws it with the board and hands it the frame time and the game events.
#include "app/boards/boarddx/d3frameboard.h"
#include "app/game/characters/d3charchess.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class D3CommandInterpreter;

// A board frame with a character: leaving the scene stops the character's running script.
class D3FrameBoardChar : public D3FrameBoard, public LinkHdl {
public:
    ~D3FrameBoardChar() override;

    // The interpreter of the character's script (not owned; null: no script runs).
    void SetCharacter(D3CommandInterpreter* interpreter) { character = interpreter; }
    D3CommandInterpreter* GetCharacter() const { return character; }
    void Deactivate() override;

    // The chess character at the board; null before CreateCharacter.
    D3CharChess* GetChessCharacter() const { return chessCharacter.get(); }
    // Makes the design's character (once).
    void CreateCharacter() override;
    // The board's device objects, then the character's from its folder on the current device
    // (a character that does not load is dropped and the board goes on without it).
    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result DeleteDeviceObjects() override;
    void RenderCharacter(const plat::gl::Matrix& world, bool flag) override;
    // One frame of the character's animation; true when its picture changed.
    bool FrameMove(double seconds);
    // A game event for the character's pose groups.
    void OnGameEvent(std::int32_t event);

protected:
    virtual std::unique_ptr<D3CharChess> MakeCharacter() const = 0;

private:
    D3CommandInterpreter* character = nullptr;
    std::unique_ptr<D3CharChess> chessCharacter;
};

class D3FrameBoardMia : public D3FrameBoardChar {
public:
    SString GetDesign() const override { return SString("mia"); }
    void CreateCharacter() override;
    // Speaks a text for Mia with the program's voice.
    long OnSay(void* text);

protected:
    std::unique_ptr<D3CharChess> MakeCharacter() const override;
};

class D3FrameBoardTurk : public D3FrameBoardChar {
public:
    SString GetDesign() const override { return SString("turk"); }

protected:
    std::unique_ptr<D3CharChess> MakeCharacter() const override;
};

// The frame of a view's design name: "mia" and "turk" (any case) the character frames, every
// other name the design factory's frame of that key.
std::unique_ptr<D3FrameBoard> CreateQuarnBoardFrame(const SString& designName);
