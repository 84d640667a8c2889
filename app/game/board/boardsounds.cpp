/*
 * Stores the listener's direction and appends each requested move to a list that nothing here
 * shortens; position and velocity are ignored.
 */
#include "app/game/board/boardsounds.h"

void BoardSounds::SetListenerOrientation(double x, double y, double z) {
    orientation[0] = x;
    orientation[1] = y;
    orientation[2] = z;
}

void BoardSounds::PlayMoveSounds(const Position& /*position*/, const Move& move, bool flipped,
                                 double x, double y, double z, double /*vx*/, double /*vy*/,
                                 double /*vz*/) {
    played.push_back(Request{move, flipped, x, y, z});
}
