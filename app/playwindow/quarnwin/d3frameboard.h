#pragma once
// The board frames of the product's 3D scene: the frame that holds the board of a scene
// (D3FrameBoard), the frame whose board carries a 3D character (D3FrameBoardChar) and the two
// character designs "mia" and "turk". The scene asks CreateQuarnBoardFrame for the frame of a
// view's design name. A board frame is a node of the scene: the scene calls its device-object
// operations in the node's order; the board itself draws nothing of its own yet.
#include "app/game/d3scene/d3frame.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class D3CommandInterpreter;

class D3FrameBoard : public D3Frame {
public:
    explicit D3FrameBoard(D3Scene* scene = nullptr) : D3Frame(scene) {}

    // ---- D3Frame: no device objects of its own ----
    plat::gl::Result InitDeviceObjects() override { return 0; }
    plat::gl::Result RestoreDeviceObjects() override { return 0; }
    plat::gl::Result InvalidateDeviceObjects() override { return 0; }
    plat::gl::Result DeleteDeviceObjects() override { return 0; }
    void SetWorldMatrix(plat::gl::Matrix matrix) override { world = matrix; }
    const plat::gl::Matrix& GetWorldMatrix() const { return world; }

    // The frame takes part in the scene (its active flag set) or leaves it.
    virtual void Activate() { active = true; }
    virtual void Deactivate() { active = false; }
    bool IsActive() const { return active; }
    // Stores the stamp of the frame's last drawing and answers it.
    std::uint64_t SetStamp(std::uint64_t value) {
        stamp = value;
        return stamp;
    }
    std::uint64_t GetStamp() const { return stamp; }
    // The design the frame was made for; empty for the plain board.
    virtual SString GetDesign() const { return SString(); }

private:
    bool active = false;
    std::uint64_t stamp = 0;
    plat::gl::Matrix world = plat::gl::Matrix::Identity();
};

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
// other name the plain board.
std::unique_ptr<D3FrameBoard> CreateQuarnBoardFrame(const SString& designName);
