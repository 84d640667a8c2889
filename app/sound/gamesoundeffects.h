#pragma once
// GameSoundEffects: the program-wide player of fixed effects through PlaySound (board effects,
// online-server effects), the builder of the spoken notation of a move, and the owner of the one
// positional sound device that the board sound sets share.
#include "platform/sound/sounddevice.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class ChessPosition;
class Move;
class SoundItem;

// How many other pieces of the moving piece's kind and colour can also move to the move's target
// square in the position (the move's piece byte completed).
int CountSameKindAttackers(const ChessPosition& position, const Move& move);

class GameSoundEffects {
public:
    // Finds a file of the language folders of a folder: the current language's, else another
    // language's, else the current language's path (which then does not exist).
    using LanguageLookup = std::function<std::filesystem::path(const std::filesystem::path& folder,
                                                               const std::string& relative)>;

    // Enabled, with the folders under the sounds folder, no device, PlaySound stopped; the
    // system's alert sounds play through the sound output while it lives. It becomes the
    // program-wide effects player.
    explicit GameSoundEffects(bool enabled = true);
    ~GameSoundEffects();
    GameSoundEffects(const GameSoundEffects&) = delete;
    GameSoundEffects& operator=(const GameSoundEffects&) = delete;

    // The program-wide effects player; null when none exists.
    static GameSoundEffects* Get();
    // The folder "Sounds" of the program's resources.
    static std::filesystem::path GetDefaultSoundsFolder();

    // Effects play only while enabled.
    void SetEnabled(bool on) { enabled = on; }
    bool IsOn() const { return enabled; }
    // Moves the sounds folder (the board and server folders follow).
    void SetSoundsFolder(const std::filesystem::path& folder);
    const std::filesystem::path& GetSoundsFolder() const { return soundsFolder; }
    const std::filesystem::path& GetBoardFolder() const { return boardFolder; }
    // Replaces the language lookup (by default the frame settings' language folders).
    void SetLanguageLookup(LanguageLookup lookup) { findLanguageFile = std::move(lookup); }

    // When enabled and the file exists, plays it asynchronously (looped when asked).
    void PlayFile(const std::filesystem::path& path, bool loop);
    void PlayNewGame();
    void PlayHit();
    void PlayIllegal();
    void PlayFailHigh();
    void PlayCoach();
    // The language file "Draw.wav", played only when it exists.
    void PlayDraw();
    // The server folder's file of the name with the extension "wav".
    void PlayServerSound(const std::string& name, bool loop);
    void PlayFriendEntered() { PlayServerSound("FriendEntered", false); }
    void PlayPing() { PlayServerSound("Ping", false); }
    void PlayGong() { PlayServerSound("Gong", false); }
    void PlayChallengeReceived() { PlayServerSound("ChallengeReceived", false); }
    void PlayChatReceived() { PlayServerSound("ChatReceived", false); }
    void PlayApplause() { PlayServerSound("Applause", false); }
    void PlayClapping() { PlayServerSound("Clapping", false); }
    void PlayMailReceived() { PlayServerSound("MailReceived", false); }
    // When enabled, stops PlaySound and the sound manager.
    void StopAll();
    // The framework's default alert sound.
    void Beep();

    // The spoken notation of a completed move, handed to the sound manager (queued behind).
    void SpeakMove(const Move& move, bool sayDeparture);
    // SpeakMove, naming the departure when another piece of the kind also reaches the target.
    void SpeakMoveInPosition(const ChessPosition& position, const Move& move);
    // The spoken notation as an item of notation files, without playing it.
    SoundItem MakeMoveItem(const Move& move, bool sayDeparture) const;
    // The full paths of the notation files.
    std::filesystem::path GetPieceFile(int piece) const;
    std::filesystem::path GetSquareFile(int square, bool departure) const;
    std::filesystem::path GetTakesFile() const;
    std::filesystem::path GetCastlingFile(int castling) const;

    // Registers a user of the shared positional device, making it for the first.
    void AcquireSoundDevice();
    // Unregisters a user; the last one's leaving shuts the device down.
    void ReleaseSoundDevice();
    plat::SoundDevice* GetSoundDevice() const { return device.get(); }
    int GetDeviceUsers() const { return deviceUsers; }

private:
    std::filesystem::path FindNotationFile(const std::string& name) const;

    bool enabled;
    std::filesystem::path soundsFolder;
    std::filesystem::path boardFolder;
    std::filesystem::path serverFolder;
    LanguageLookup findLanguageFile;
    std::unique_ptr<plat::SoundDevice> device;
    bool deviceMade = false;
    int deviceUsers = 0;
};
