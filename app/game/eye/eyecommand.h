#pragma once
// EyeCommand: one movement of the watching eye (where it looks from and to, how long the move
// takes, from which side the camera looks, whether the arrows show, the base's jitter), and
// EyeCommandProcessor, which turns a movement into the key-frame pose the eye reaches at its
// end.
#include "app/game/direct3d/dxmath.h"

#include <cstdint>

class EyeKeyframes;

struct EyeCommand {
    using Vec3 = dxmath::Vector3f;

    // The kinds: none (a default command) and a movement built from points; both movement
    // kinds are executed alike.
    static constexpr std::int32_t kNone = 0;
    static constexpr std::int32_t kMovementKind = 1;
    static constexpr std::int32_t kMovement = 2;

    EyeCommand() = default;
    // A movement; its middle is halfway from from to to.
    EyeCommand(const Vec3& from, const Vec3& to, double duration, std::int32_t sideFlag,
               std::int32_t arrows, const Vec3& jitter);
    virtual ~EyeCommand() = default;
    EyeCommand(const EyeCommand&) = default;
    EyeCommand& operator=(const EyeCommand&) = default;

    std::int32_t kind = kNone;
    Vec3 middle{};
    Vec3 from{}, to{};
    double duration = 0;
    std::int32_t sideFlag = 1;
    std::int32_t arrows = 0;
    Vec3 jitter{};
};

class EyeCommandProcessor {
public:
    // A movement aims a reset pose at the command and appends it to the key frames with the
    // command's duration: 0. Another kind adds nothing and answers kind - 2.
    static std::int32_t Execute(const EyeCommand& command, EyeKeyframes& keyframes);
};
