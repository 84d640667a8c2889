#pragma once
// BoardSounds: the noises of the pieces of one board window: a move, a capture, castling, a new
// game, a clock tick and the knock of a piece on the 3D board, played with PlaySound from the
// board folder of the sounds. When the chess setting "ReadNotation" is on, moves are spoken
// instead. BoardSounds3D places the sounds in space around a listener: through the sounds and
// the listener of the program's positional sound system (a sound client of the 3-D run-time
// object) when there is one, else on the shared positional sound device, and falls back to
// plain playback when it cannot place them.
#include "app/chess/move.h"
#include "app/game/direct3d/directsoundclient.h"
#include "framework/base/sstring.h"
#include "platform/sound/sounddevice.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Position;

class BoardSounds {
public:
    // One move sounded: the move, the board orientation and where the sound sits (x, y, z in
    // squares from the board's centre).
    struct Request {
        Move move;
        bool flipped = false;
        double x = 0;
        double y = 0;
        double z = 0;
    };

    // Enabled, with the board folder of the program's sounds.
    BoardSounds();
    BoardSounds(const BoardSounds&) = delete;
    BoardSounds& operator=(const BoardSounds&) = delete;
    virtual ~BoardSounds() = default;

    // The clock's tick, looped, through PlaySound (slot below) at (-25, 0, 0).
    virtual void PlayTick();
    // Stops every effect (GameSoundEffects::StopAll).
    virtual void StopSounds();
    // Moves the listener; nothing for plain playback.
    virtual void SetListenerPosition(double x, double y, double z);
    // Plays the named file of the board folder when enabled and it exists; the place and
    // movement are ignored by plain playback.
    virtual void PlaySound(const std::string& name, bool loop, double x, double y, double z,
                           double vx, double vy, double vz);

    // Turns the listener: the board window's view along the direction (its position here).
    void SetListenerOrientation(double x, double y, double z);
    // The sound or the spoken notation of the move made in the position, placed at (x, y, z);
    // the three trailing values are the sound's velocity.
    void PlayMoveSounds(const Position& position, const Move& move, bool flipped, double x,
                        double y, double z, double vx, double vy, double vz);
    // One of six move sounds; one of five capture sounds; "castle.wav" or else a move sound.
    void PlayMoveSound(double x, double y, double z, double vx, double vy, double vz);
    void PlayCaptureSound(double x, double y, double z, double vx, double vy, double vz);
    void PlayCastleSound(double x, double y, double z, double vx, double vy, double vz);
    // "newgame.wav" with plain playback, never positional.
    void PlayNewGame(double x, double y, double z, double vx, double vy, double vz);
    // "bone<n>.wav" of the 3D board's pieces.
    void PlayBoneSound(int n, double x, double y, double z, double vx, double vy, double vz);
    // Whether the board folder holds the file.
    bool HasSound(const std::string& name) const;

    void SetEnabled(bool on) { enabled = on; }
    bool IsEnabled() const { return enabled; }
    void SetBoardFolder(const std::filesystem::path& folder) { boardFolder = folder; }
    const std::filesystem::path& GetBoardFolder() const { return boardFolder; }

    // The listener's direction as last set.
    double orientation[3] = {0, 0, -1};
    // Every move sounded so far, oldest first.
    std::vector<Request> played;

private:
    // A random index from 0 to n - 1 of the program's generator.
    static unsigned Random(unsigned n);

    std::filesystem::path boardFolder;
    bool enabled = true;
};

class BoardSounds3D : public BoardSounds {
public:
    // The set of the 3D folder (the 2D board's "3dboard" of the sounds, or a 3D board design's
    // own); a user of the shared positional device.
    explicit BoardSounds3D(const SString& folder);
    ~BoardSounds3D() override;
    const SString& GetFolder() const { return folder; }

    // Moves the listener, writing its parameters only when the position changes.
    void SetListenerPosition(double x, double y, double z) override;
    // Positional playback of the 3D folder's file, else the sounds' "board3d" file; the board
    // folder's plain file when neither exists or cannot be placed.
    void PlaySound(const std::string& name, bool loop, double x, double y, double z, double vx,
                   double vy, double vz) override;
    // Plays the file once at the place; false when it cannot be placed.
    bool Play3D(const std::filesystem::path& path, double x, double y, double z, double vx,
                double vy, double vz);
    // The listener of the shared device; null when there is none.
    const plat::Listener3D* GetListener() const { return listener; }
    // Where the last positional sound was placed.
    const plat::Placement& GetLastPlacement() const { return placement; }
    // The listener of the positional sound system; null without one.
    plat::SoundListener* GetSoundListener() const { return soundListener.get(); }
    // The sounds made through the positional sound system so far.
    std::size_t GetPlacedSoundCount() const { return placedSounds.size(); }

    // Buffers of each placed sound, so that a sound can overlap itself.
    static constexpr std::uint32_t kBuffersPerSound = 10;

private:
    // Plays the file through the positional sound system; false when it has none or the file
    // cannot be played there.
    bool PlayPlaced(const std::filesystem::path& path);

    SString folder;
    std::unique_ptr<DirectSoundClient> client;
    std::unique_ptr<plat::SoundListener> soundListener;
    std::map<std::string, std::unique_ptr<plat::CSound>> placedSounds;
    plat::Listener3D* listener = nullptr;
    std::map<std::string, std::unique_ptr<plat::Sound3D>> loadedSounds;
    plat::Placement placement;
};
