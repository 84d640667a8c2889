#pragma once
// The board frames of the product's 3D scene with a character: the frame whose board carries a
// 3D character (D3FrameBoardChar) and the two character designs "mia" and "turk". The scene
// asks CreateQuarnBoardFrame for the frame of a view's design name; every other name gets the
// frame the board design factory builds for it.
#include "app/boards/boarddx/d3frameboard.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class D3CommandInterpreter;

// A board frame with a character: leaving the scene stops the character's running script.
class D3FrameBoardChar : public D3FrameBoard {
public:
    // The interpreter of the character's script (not owned; null: no script runs).
    void SetCharacter(D3CommandInterpreter* interpreter) { character = interpreter; }
    D3CommandInterpreter* GetCharacter() const { return character; }
    void Deactivate() override;

private:
    D3CommandInterpreter* character = nullptr;
};

class D3FrameBoardMia : public D3FrameBoardChar {
public:
    SString GetDesign() const override { return SString("mia"); }
};

class D3FrameBoardTurk : public D3FrameBoardChar {
public:
    SString GetDesign() const override { return SString("turk"); }
};

// The frame of a view's design name: "mia" and "turk" (any case) the character frames, every
// other name the design factory's frame of that key.
std::unique_ptr<D3FrameBoard> CreateQuarnBoardFrame(const SString& designName);
