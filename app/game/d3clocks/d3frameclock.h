#pragma once
// D3FrameClock: the base of the 3-D chess clocks (the analogue clock, the digital clock and the
// Turk's wall clock). A clock loads its meshes from its folder below the data root
// ("3d/Clock/<name>"), draws its parts placed by PlacePart and follows the clock events its
// owner (the scene or the clock window) hands it.
#include "app/game/d3scene/d3frame.h"
#include "app/game/d3scene/d3object.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// What a clock draws with: the world matrix, the environment texture (the scene's white sphere
// map) and whether the extras (the wall clock's wheels) are left out.
struct ClockRenderRecord {
    plat::gl::Matrix world = plat::gl::Matrix::Identity();
    plat::gl::Texture* environment = nullptr;
    bool skipExtras = false;
};

// A clock event: the flags (kCarriesTime: the event has a time; kFirstClock: the time is
// White's), the time as the decimal value hhmmsshh (-1: none), the side whose clock ticks (0
// White) and whether the clocks stopped.
struct D3ClockEvent {
    static constexpr std::int32_t kCarriesTime = 0x10;
    static constexpr std::int32_t kFirstClock = 0x01;
    std::int32_t flags = 0;
    std::int32_t time = 0;
    std::int32_t side = 0;
    bool stopped = false;
};

// The shadow-map and effect passes: the effect (may be null), the three matrices and whether
// it is the shadow pass.
struct ClockEffectRecord {
    plat::gl::Effect* effect = nullptr;
    plat::gl::Matrix world = plat::gl::Matrix::Identity();
    plat::gl::Matrix view = plat::gl::Matrix::Identity();
    plat::gl::Matrix projection = plat::gl::Matrix::Identity();
    bool shadowPass = false;
};

// Hours, minutes and seconds of a decimal time value hhmmsshh (its sign ignored).
struct ClockTimeParts {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    static ClockTimeParts Of(std::int32_t time);
};

class D3FrameClock : public D3Frame {
public:
    // What the owner shows when a clock's folder is damaged or missing (the clock draws what
    // it has).
    static constexpr const char* kIncompleteText =
        "Some parts of the 3-D clock are missing; it is drawn without them.";

    explicit D3FrameClock(D3Scene* scene) : D3Frame(scene) {}

    void SetWorldMatrix(plat::gl::Matrix) override {}
    virtual plat::gl::Result Render(ClockRenderRecord record) = 0;
    virtual std::int32_t RenderShadowPass(ClockEffectRecord) { return 0; }
    virtual void SetClockState(const D3ClockEvent& event) = 0;

    // The device the clock draws on (not owned; null: nothing is loaded or drawn).
    void SetDevice(plat::gl::Device* value) { device = value; }
    // The folder holding "3d" (until set: the folder above the program's).
    void SetDataRoot(const std::filesystem::path& folder) { dataRoot = folder; }
    // The clock's folder, "3d/Clock/<name>" below the data root (whatever the case); empty
    // when it does not exist.
    std::filesystem::path GetClockFolder() const;
    // Whether every mesh of the clock loaded; false when the folder or a mesh is missing or
    // damaged (the clock then draws what it has).
    bool IsComplete() const { return complete; }

    // The rotation by yaw, pitch and roll (roll about z first, then pitch about x, then yaw
    // about y) moved to (x, y, z), times the base; set as the device's world transform.
    static plat::gl::Matrix& PlacePart(plat::gl::Matrix& out, const plat::gl::Matrix& base, float x,
                                       float y, float z, float pitch, float yaw, float roll);

protected:
    // The folder name below "3d/Clock".
    virtual const char* FolderName() const = 0;
    // Loads the file of the clock folder into the object as 32-byte lit vertices; false (the
    // object left empty, the clock incomplete) when it is missing or damaged.
    bool LoadPart(D3Object& object, const std::string& file);
    // Draws the part at the place when its mesh loaded.
    static void DrawPart(D3Object& part, const plat::gl::Matrix& base, float x, float y, float z,
                         float pitch, float yaw, float roll);
    void BeginLoading() { complete = true; }

private:
    std::filesystem::path dataRoot;
    bool complete = false;
};
