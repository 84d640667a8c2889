#pragma once
// BoardSounds: the move-sound player of a board. This form plays nothing yet: it keeps the
// listener orientation and every move it was asked to sound, so that boards and kernels can be
// checked for the sounds they request. BoardSounds3D is the positional variant with its own
// sound folder.
#include "app/chess/move.h"
#include "framework/base/sstring.h"

#include <vector>

class Position;

class BoardSounds {
public:
    // One request to sound a move: the move, the board orientation and where the sound sits
    // (x, y, z in squares from the board's centre).
    struct Request {
        Move move;
        bool flipped = false;
        double x = 0;
        double y = 0;
        double z = 0;
    };

    BoardSounds() = default;
    BoardSounds(const BoardSounds&) = delete;
    BoardSounds& operator=(const BoardSounds&) = delete;
    virtual ~BoardSounds() = default;

    // Turns the listener to look along the direction.
    void SetListenerOrientation(double x, double y, double z);
    // Sounds the move made in the position, placed at (x, y, z); the three trailing values are
    // the sound's velocity, kept at zero by boards.
    void PlayMoveSounds(const Position& position, const Move& move, bool flipped, double x,
                        double y, double z, double vx, double vy, double vz);

    // The listener's direction as last set.
    double orientation[3] = {0, 0, -1};
    // Every move sounded so far, oldest first.
    std::vector<Request> played;
};

class BoardSounds3D : public BoardSounds {
public:
    // The player of the sounds in the folder.
    explicit BoardSounds3D(const SString& folder) : folder(folder) {}
    const SString& GetFolder() const { return folder; }

private:
    SString folder;
};
