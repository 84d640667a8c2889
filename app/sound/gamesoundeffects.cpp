/*
 * Turns chess events into sound: short wav files for board and server events, and queued sequences
 * of files that speak a move. The effect methods go through PlayFile, which checks the enabled
 * switch and the file, while spoken moves are built as a SoundItem and handed to the SoundManager.
 * Language-dependent files are looked up from the sounds folder at each use. A separate user count
 * governs the sound device, which is created by the first user and shut down with the last.
 */
#include "app/sound/gamesoundeffects.h"

#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/sound/sounditem.h"
#include "app/sound/soundmanager.h"
#include "framework/window/sound.h"
#include "platform/sound/alertsound.h"
#include "platform/sound/playsound.h"
#include "platform/system/resources.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace {

// Not owned: the constructor sets it and the destructor clears it, so Get returns null outside an
// object's lifetime.
GameSoundEffects* theEffects = nullptr;

// Enough for the longest sequence MakeMoveItem builds, which is five files: piece, departure
// square, takes, captured piece, target square.
constexpr std::int16_t kNotationCapacity = 10;
// The notation type of long notation (the low 16 bits of "NotaType").
constexpr std::int32_t kLongNotation = 4;

// The error_code overload keeps a bad path from throwing; an error simply counts as no file.
bool IsFile(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

// The lookup of the frame settings' language folders; "English" when there are none.
std::filesystem::path FindInLanguageFolders(const std::filesystem::path& folder,
                                            const std::string& relative) {
    if (const FrameParams* frame = GetFrameSettings()) {
        const DirEntry found = frame->FindLanguageFile(DirEntry(SString(folder.string().c_str())),
                                                       SString(relative.c_str()));
        // The settings name folders with backslashes.
        std::string path = found.GetFull().GetStr();
        std::replace(path.begin(), path.end(), '\\', '/');
        return std::filesystem::path(path);
    }
    // The path is returned without a check that it exists, for example "Notation/Na.wav" becomes
    // English/Notation/Na.wav below the folder.
    return folder / "English" / relative;
}

// Without chess settings the answer is short notation. Higher bits of the value are masked off, so
// 0x10004 still counts as long.
bool UsesLongNotation() {
    const ChessParams* chess = GetChessSettings();
    return chess && (chess->NotaType & 0xFFFF) == kLongNotation;
}

void StopPlaySound() {
    plat::PlaySound(nullptr, plat::SND_PURGE);
}

} // namespace

GameSoundEffects::GameSoundEffects(bool enabled)
    : enabled(enabled), findLanguageFile(FindInLanguageFolders) {
    SetSoundsFolder(GetDefaultSoundsFolder());
    StopPlaySound();
    plat::InstallAlertSounds(true);
    theEffects = this;
}

// Drains the remaining users first, so that the last release shuts the device down even when some
// never released it.
GameSoundEffects::~GameSoundEffects() {
    while (deviceUsers > 0)
        ReleaseSoundDevice();
    StopPlaySound();
    plat::InstallAlertSounds(false);
    // An object created later may have taken the pointer over; it must stay registered.
    if (theEffects == this)
        theEffects = nullptr;
}

GameSoundEffects* GameSoundEffects::Get() {
    return theEffects;
}

std::filesystem::path GameSoundEffects::GetDefaultSoundsFolder() {
    return std::filesystem::path(plat::GetResourceFolder()) / "sounds";
}

// The two subfolders are derived here and have to change along with the root, which the language
// lookups use directly.
void GameSoundEffects::SetSoundsFolder(const std::filesystem::path& folder) {
    soundsFolder = folder;
    boardFolder = folder / "board";
    serverFolder = folder / "server";
}

void GameSoundEffects::PlayFile(const std::filesystem::path& path, bool loop) {
    if (!enabled || !IsFile(path))
        return;
    // SND_ASYNC returns at once, and SND_LOOP depends on it; SND_NODEFAULT keeps the system's
    // default sound from standing in.
    plat::UINT flags =
        plat::SND_FILENAME | plat::SND_NOWAIT | plat::SND_NODEFAULT | plat::SND_ASYNC;
    if (loop)
        flags |= plat::SND_LOOP;
    plat::PlaySound(path.c_str(), flags);
}

void GameSoundEffects::PlayNewGame() {
    PlayFile(boardFolder / "newgame.wav", false);
}
void GameSoundEffects::PlayHit() {
    PlayFile(boardFolder / "Hit.wav", false);
}
void GameSoundEffects::PlayIllegal() {
    PlayFile(boardFolder / "Illegal.wav", false);
}
void GameSoundEffects::PlayFailHigh() {
    PlayFile(boardFolder / "FailHigh.wav", false);
}
void GameSoundEffects::PlayCoach() {
    PlayFile(boardFolder / "Coach.wav", false);
}

void GameSoundEffects::PlayDraw() {
    const std::filesystem::path draw = findLanguageFile(soundsFolder, "Draw.wav");
    if (IsFile(draw))
        PlayFile(draw, false);
}

void GameSoundEffects::PlayServerSound(const std::string& name, bool loop) {
    std::filesystem::path path = serverFolder / name;
    // Replaces whatever follows the last dot, so "tell" and "tell.mp3" both give tell.wav.
    path.replace_extension("wav");
    PlayFile(path, loop);
}

void GameSoundEffects::StopAll() {
    if (!enabled)
        return;
    StopPlaySound();
    if (SoundManager* sounds = SoundManager::Get())
        sounds->StopPlaying();
}

void GameSoundEffects::Beep() {
    Sound::Beep(SoundType(0));
}

std::filesystem::path GameSoundEffects::FindNotationFile(const std::string& name) const {
    return findLanguageFile(soundsFolder, "Notation/" + name);
}

// The modulo maps 7 to index 0 and keeps the index inside the letters. Bits above the low three
// are dropped: 3 and 11 both give "Na.wav".
std::filesystem::path GameSoundEffects::GetPieceFile(int piece) const {
    static constexpr char kLetters[] = " KQNBRP";
    return FindNotationFile(std::string(1, kLetters[(piece & 7) % 7]) + "a.wav");
}

// Squares count up each file in turn, a1 = 0, a2 = 1, b1 = 8. Square 42 gives 42 / 8 = 5, "f", and
// 42 % 8 = 2, "3": "f3.wav", or "f3_lv.wav" as a departure.
std::filesystem::path GameSoundEffects::GetSquareFile(int square, bool departure) const {
    std::string name{char('a' + square / 8 % 8), char('1' + square % 8)};
    return FindNotationFile(name + (departure ? "_lv.wav" : ".wav"));
}

std::filesystem::path GameSoundEffects::GetTakesFile() const {
    return FindNotationFile("takes.wav");
}

std::filesystem::path GameSoundEffects::GetCastlingFile(int castling) const {
    const bool isLong = castling == MoveFlag::kWhiteLong || castling == MoveFlag::kBlackLong;
    return FindNotationFile(isLong ? "000.wav" : "00.wav");
}

// The order of the Add calls is the spoken order. A knight taking on f3 from g1 gives Na, takes,
// f3; with the departure said, g1_lv follows Na. Castling is a single file and ignores
// sayDeparture.
SoundItem GameSoundEffects::MakeMoveItem(const Move& move, bool sayDeparture) const {
    SoundItem item(kNotationCapacity, SoundItem::PlayQueueBehind);
    const int castling = move.special & MoveFlag::kCastlingMask;
    if (castling) {
        item.Add(GetCastlingFile(castling).string());
        return item;
    }
    const bool longNotation = UsesLongNotation();
    item.Add(GetPieceFile(move.piece).string());
    if (sayDeparture || longNotation)
        item.Add(GetSquareFile(move.from, true).string());
    if (move.captured) {
        item.Add(GetTakesFile().string());
        if (longNotation)
            item.Add(GetPieceFile(move.captured).string());
    }
    item.Add(GetSquareFile(move.to, false).string());
    return item;
}

void GameSoundEffects::SpeakMove(const Move& move, bool sayDeparture) {
    if (SoundManager* sounds = SoundManager::Get())
        sounds->Play(MakeMoveItem(move, sayDeparture));
}

// The departure square is spoken when another piece of the same kind could also reach the target.
void GameSoundEffects::SpeakMoveInPosition(const ChessPosition& position, const Move& move) {
    SpeakMove(move, CountSameKindAttackers(position, move) > 0);
}

int CountSameKindAttackers(const ChessPosition& position, const Move& move) {
    // The caller owns the new list, hence the unique_ptr.
    const std::unique_ptr<MoveList> moves(position.NewMoveList(true, true));
    if (!moves)
        return 0;
    // Each departure square counts once (a promoting pawn has a move for each piece).
    std::uint64_t departures = 0;
    for (int i = 0; i < moves->GetCount(); ++i) {
        const CompactMove& candidate = moves->At(i);
        if (candidate.to == move.to && candidate.from != move.from &&
            position.GetBoard()[candidate.from] == move.piece)
            departures |= std::uint64_t(1) << candidate.from;
    }
    // With rooks on a1 (0) and h1 (56) both able to reach d1, the move from a1 sets only bit 56
    // and the result is 1.
    return std::popcount(departures);
}

void GameSoundEffects::AcquireSoundDevice() {
    // deviceMade records the attempt, not its success: after a failed Initialize, later calls do
    // not retry until the count has dropped to zero.
    if (!deviceMade && !device) {
        deviceMade = true;
        auto made = std::make_unique<plat::SoundDevice>();
        if (made->Initialize())
            device = std::move(made);
    }
    // Counted even when no device could be made, so each call needs its own release.
    ++deviceUsers;
}

void GameSoundEffects::ReleaseSoundDevice() {
    if (deviceUsers > 0)
        --deviceUsers;
    // A surplus release leaves the count at zero. Clearing deviceMade lets the next acquire try
    // again.
    if (deviceUsers == 0) {
        if (device)
            device->Shutdown();
        device.reset();
        deviceMade = false;
    }
}
