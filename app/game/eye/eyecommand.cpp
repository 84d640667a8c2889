/*
 * Turns a movement command into a pose and appends it to the key frames. The pose is aimed first
 * and given its duration before Push.
 */
#include "app/game/eye/eyecommand.h"

#include "app/game/eye/eyekeyframes.h"
#include "app/game/eye/eyepose.h"

EyeCommand::EyeCommand(const Vec3& from, const Vec3& to, double duration, std::int32_t sideFlag,
                       std::int32_t arrows, const Vec3& jitter)
    : kind(kMovement), middle{from.x + (to.x - from.x) * 0.5f, from.y + (to.y - from.y) * 0.5f,
                              from.z + (to.z - from.z) * 0.5f},
      from(from), to(to), duration(duration), sideFlag(sideFlag), arrows(arrows), jitter(jitter) {}

std::int32_t EyeCommandProcessor::Execute(const EyeCommand& command, EyeKeyframes& keyframes) {
    // A default command has kind 0 and answers -2; a kind of 3 would answer 1, so failures are not
    // always negative.
    if (command.kind != EyeCommand::kMovementKind && command.kind != EyeCommand::kMovement)
        return command.kind - 2;
    EyePose pose;
    pose.SetFromCommand(command.from, command.to, command.sideFlag != 0,
                        command.arrows ? EyePose::kDrawArrows : 0, command.jitter);
    pose.duration = command.duration;
    keyframes.Push(pose);
    return 0;
}
