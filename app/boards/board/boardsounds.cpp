/*
 * Turns board events into sound files: PlayMoveSounds completes the move, chooses between speech,
 * capture, castling and a plain move, and passes a file name to the virtual PlaySound. The plain
 * class plays that name from one folder through the platform call. The positional class looks in
 * two folders of its own first and comes back to the plain call when the sound cannot be placed.
 * Its placement has two routes, PlayPlaced and then the shared device, and each keeps its own map
 * of sounds by path.
 */
#include "app/boards/board/boardsounds.h"

#include "app/chess/position.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/sound/gamesoundeffects.h"
#include "platform/sound/playsound.h"

namespace {

constexpr std::uint8_t kNoSoundSquare = 0xFF;

// With the error_code overload a path that cannot be examined gives false instead of throwing.
bool IsFile(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

// The name with a number appended before ".wav": 0 gives the name alone ("move.wav"), 2 gives
// "move2.wav".
std::string NumberedName(const char* base, unsigned index) {
    // The number is the index plus one, so index 1 gives "move2.wav" and index 5 "move6.wav";
    // Random(6) thus covers the bare name and the numbers 2 to 6.
    return std::string(base) + (index == 0 ? "" : std::to_string(index + 1)) + ".wav";
}

} // namespace

BoardSounds::BoardSounds() : boardFolder(GameSoundEffects::GetDefaultSoundsFolder() / "board") {}

unsigned BoardSounds::Random(unsigned n) {
    // Built on the first call and then kept; it draws the number only while there is no global
    // generator.
    static RandomGenerator fallback;
    RandomGenerator* generator = RandomGenerator::GetGlobal();
    return (generator ? generator : &fallback)->GetRandom(n);
}

void BoardSounds::PlayTick() {
    PlaySound("tick.wav", true, -25, 0, 0, 0, 0, 0);
}

void BoardSounds::StopSounds() {
    if (GameSoundEffects* effects = GameSoundEffects::Get())
        effects->StopAll();
}

void BoardSounds::SetListenerPosition(double, double, double) {}

void BoardSounds::PlaySound(const std::string& name, bool loop, double, double, double, double,
                            double, double) {
    const std::filesystem::path path = boardFolder / name;
    if (!enabled || !IsFile(path))
        return;
    // Asynchronous, so the board does not stall while the sound plays, and with no system default
    // sound if the file cannot be played. SND_LOOP below is valid only together with SND_ASYNC.
    plat::UINT flags =
        plat::SND_FILENAME | plat::SND_NOWAIT | plat::SND_NODEFAULT | plat::SND_ASYNC;
    if (loop)
        flags |= plat::SND_LOOP;
    plat::PlaySound(path.c_str(), flags);
}

// The same three numbers are stored as the direction and passed on as the listener's position, so
// with positional sounds a flip from (0, 0, -1) to (0, 0, 1) also moves the listener.
void BoardSounds::SetListenerOrientation(double x, double y, double z) {
    orientation[0] = x;
    orientation[1] = y;
    orientation[2] = z;
    SetListenerPosition(x, y, z);
}

void BoardSounds::PlayMoveSounds(const Position& position, const Move& move, bool flipped, double x,
                                 double y, double z, double vx, double vy, double vz) {
    // Recorded before the settings are read, so a move that stays silent is in the list too.
    played.push_back(Request{move, flipped, x, y, z});
    const ChessParams* chess = GetChessSettings();
    if (!chess || (!chess->MoveSound && !chess->ReadNotation))
        return;
    Move completed = move;
    const ChessPosition* chessPosition = position.AsChessPosition();
    // Without both squares and a chess position the kind of move cannot be worked out, so it gets
    // the plain move sound, even when only ReadNotation is on.
    if (move.from == kNoSoundSquare || move.to == kNoSoundSquare || !chessPosition) {
        PlayMoveSound(x, y, z, vx, vy, vz);
        return;
    }
    // Works on the copy because the caller's move is const; the captured piece and the special
    // flags tested below are read from this copy.
    ChessPosition::CompleteMove(*chessPosition, completed);
    if (chess->ReadNotation) {
        if (GameSoundEffects* effects = GameSoundEffects::Get())
            effects->SpeakMoveInPosition(*chessPosition, completed);
        // Speech takes the place of the noise: no file is played here even when there is no
        // effects object to speak.
        return;
    }
    if (completed.captured)
        PlayCaptureSound(x, y, z, vx, vy, vz);
    else if (completed.special & MoveFlag::kCastlingMask)
        PlayCastleSound(x, y, z, vx, vy, vz);
    else
        PlayMoveSound(x, y, z, vx, vy, vz);
}

void BoardSounds::PlayMoveSound(double x, double y, double z, double vx, double vy, double vz) {
    PlaySound(NumberedName("move", Random(6)), false, x, y, z, vx, vy, vz);
}

void BoardSounds::PlayCaptureSound(double x, double y, double z, double vx, double vy, double vz) {
    PlaySound(NumberedName("capture", Random(5)), false, x, y, z, vx, vy, vz);
}

void BoardSounds::PlayCastleSound(double x, double y, double z, double vx, double vy, double vz) {
    if (HasSound("castle.wav"))
        PlaySound("castle.wav", false, x, y, z, vx, vy, vz);
    else
        PlayMoveSound(x, y, z, vx, vy, vz);
}

void BoardSounds::PlayNewGame(double x, double y, double z, double vx, double vy, double vz) {
    // The qualified call bypasses the override, which is what keeps this sound plain for
    // BoardSounds3D as well.
    BoardSounds::PlaySound("newgame.wav", false, x, y, z, vx, vy, vz);
}

void BoardSounds::PlayBoneSound(int n, double x, double y, double z, double vx, double vy,
                                double vz) {
    PlaySound("bone" + std::to_string(n) + ".wav", false, x, y, z, vx, vy, vz);
}

bool BoardSounds::HasSound(const std::string& name) const {
    return IsFile(boardFolder / name);
}

BoardSounds3D::BoardSounds3D(const SString& folder) : folder(folder) {
    // The sound manager's level: the priority level of the positional sound system.
    constexpr std::uint32_t kPriorityLevel = 2;
    // The two positional systems are set up independently: the client needs the run-time object,
    // the listener below needs the shared device, and either may be missing.
    if (GetDXRuntime()) {
        client = std::make_unique<DirectSoundClient>();
        if (client->Initialize(0, kPriorityLevel) == plat::kSoundOk)
            Create3DListener(soundListener);
    }
    if (GameSoundEffects* effects = GameSoundEffects::Get()) {
        // Paired with ReleaseSoundDevice in the destructor. The listener taken from the device is
        // a borrowed pointer and is never deleted here.
        effects->AcquireSoundDevice();
        if (plat::SoundDevice* device = effects->GetSoundDevice())
            listener = device->Get3DListener();
    }
}

BoardSounds3D::~BoardSounds3D() {
    // Sounds and listeners go before what made them: placed sounds before the client, loaded
    // sounds before the hold on the shared device is given up.
    placedSounds.clear();
    soundListener.reset();
    client.reset();
    loadedSounds.clear();
    listener = nullptr;
    if (GameSoundEffects* effects = GameSoundEffects::Get())
        effects->ReleaseSoundDevice();
}

void BoardSounds3D::SetListenerPosition(double x, double y, double z) {
    // Narrowed to float before comparing; a double such as 0.1 would differ from the stored float
    // each time and cause a write at every call.
    const plat::Vector3 wanted{float(x), float(y), float(z)};
    if (soundListener && !(soundListener->GetPosition() == wanted))
        soundListener->SetPosition(wanted);
    if (!listener)
        return;
    if (listener->GetPosition() == wanted)
        return;
    listener->SetParameters(wanted, 0, 0);
}

void BoardSounds3D::PlaySound(const std::string& name, bool loop, double x, double y, double z,
                              double vx, double vy, double vz) {
    if (!IsEnabled())
        return;
    const std::filesystem::path own = std::filesystem::path(folder.GetStr()) / name;
    const std::filesystem::path shared =
        GameSoundEffects::GetDefaultSoundsFolder() / "board3d" / name;
    bool placed = false;
    // The first folder that has the file decides. If that file cannot be placed, the other folder
    // is not tried; the name is looked up afresh in the board folder.
    if (IsFile(own))
        placed = Play3D(own, x, y, z, vx, vy, vz);
    else if (IsFile(shared))
        placed = Play3D(shared, x, y, z, vx, vy, vz);
    if (!placed)
        BoardSounds::PlaySound(name, loop, x, y, z, vx, vy, vz);
}

bool BoardSounds3D::Play3D(const std::filesystem::path& path, double x, double y, double z,
                           double vx, double vy, double vz) {
    // Kept in a member because PlayPlaced reads its position and GetLastPlacement reports it;
    // starting from a fresh value leaves nothing over from the sound before.
    placement = plat::Placement{};
    placement.position = {float(x), float(y), float(z)};
    placement.velocity = {float(vx), float(vy), float(vz)};
    placement.minDistance = 100;
    placement.maxDistance = 100;
    placement.headRelative = true;
    placement.rolloff = listener ? listener->GetRolloff() : 1;
    if (PlayPlaced(path))
        return true;
    // A null sound is stored as well, so a file that could not be created, or had no device, is
    // not tried again by this object.
    auto found = loadedSounds.find(path.string());
    if (found == loadedSounds.end()) {
        GameSoundEffects* effects = GameSoundEffects::Get();
        plat::SoundDevice* device = effects ? effects->GetSoundDevice() : nullptr;
        found =
            loadedSounds.emplace(path.string(), device ? device->CreateSound(path) : nullptr).first;
    }
    if (!found->second)
        return false;
    return found->second->Play(placement);
}

bool BoardSounds3D::PlayPlaced(const std::filesystem::path& path) {
    if (!client || !client->IsRegistered())
        return false;
    auto found = placedSounds.find(path.string());
    if (found == placedSounds.end()) {
        char name[512];
        CopyStringBounded(name, path.string().c_str(), sizeof name);
        std::unique_ptr<plat::CSound> sound;
        client->CreateSound(sound, name, plat::kSoundCtrl3D, kBuffersPerSound);
        found = placedSounds.emplace(path.string(), std::move(sound)).first;
    }
    plat::CSound* sound = found->second.get();
    if (!sound)
        return false;
    // Every buffer sits at the place, so whichever one plays is heard there.
    for (std::uint32_t index = 0; index < sound->GetBufferCount(); ++index) {
        plat::SoundBuffer* buffer = nullptr;
        // This route takes over only the position; the velocity and the distances serve the shared
        // device's route.
        if (sound->Get3DBufferInterface(index, buffer) == plat::kSoundOk)
            buffer->SetPosition(placement.position);
    }
    return sound->Play(0, 0, 0, -1, 0) >= 0;
}
