#pragma once
// BackgroundMusic: the music played behind a game, MIDI pieces chosen by style from the date and
// the time of day. It speaks to the multimedia layer only with command strings under the alias
// "currmusic"; at the successful end of a piece the next one follows while it is continuing.
//
// Styles (the setting "Music"): 2 vocal works ("Cantatas", "Dunvale", "XMasOrat", "BMinMass"),
// 3 organ works ("Organ"), 4 keyboard works ("Toccatas", "Partitas", "English", "French"),
// 5 concertos ("Concert"), 6 one of the styles 2 to 5 at random; any other: the piece folder
// itself. The folders lie in "music/pelvorn" of the program's resources.
//
// Every piece asked for is recorded ("PlayNextPiece <style>"), and the stops are counted, for
// the play window and its tests.
#include "app/play/quarn/talkrecorder.h"
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class BackgroundMusic : public TalkRecorder {
public:
    // The most MIDI files of a folder that a piece is chosen from.
    static constexpr std::size_t kMaxPieces = 100;
    // The alias the pieces are opened under.
    static constexpr const char* kAlias = "currmusic";
    // What the main window's title shows before the name of the piece.
    static constexpr const char* kTitlePrefix = "Music: ";

    // Not continuing; asks whether the sequencer is available. The window is the program's main
    // window (null: none).
    explicit BackgroundMusic(plat::HWND window = nullptr);
    ~BackgroundMusic();
    BackgroundMusic(const BackgroundMusic&) = delete;
    BackgroundMusic& operator=(const BackgroundMusic&) = delete;

    plat::HWND GetWindow() const { return window; }
    // Whether the next piece follows the one that plays.
    bool IsPlaying() const { return continuing; }
    bool IsSequencerAvailable() const { return sequencerAvailable; }
    // Stops every piece of music at once; counted.
    void CloseAll();
    int GetStopCount() const { return stops; }
    // Lets the playing piece end, after which no other follows.
    void ClearPlayingFlag() { continuing = false; }
    // Starts a piece of the style when none plays.
    void PlayNextPiece(int style);
    // Opens and plays one MIDI file; with reportErrors the user is told of a failure. A path
    // holding a double quote is refused. Answers whether it plays.
    bool OpenPiece(const std::string& path, bool reportErrors);
    // The end notice of a piece; answers whether it was the music's.
    bool OnMciNotify(plat::HWND target, plat::UINT message, plat::WPARAM wParam,
                     plat::LPARAM lParam);

    // The full paths of the plain files of the folder whose extension is "mid" in any case, in
    // name order, at most kMaxPieces.
    static std::vector<std::string> ListMidiFiles(const std::filesystem::path& folder);
    // The style folder of the style at that day of the month, hour and month (1-12); empty for
    // the piece folder itself.
    static std::string ChooseSubfolder(int style, int day, int hour, int month);
    // The index of the piece among count files at that day, hour and minute.
    static int ChoosePiece(int day, int hour, int minute, int count);

    // Moves the piece folder (tests; by default "music/pelvorn" of the resources).
    void SetPieceFolder(const std::filesystem::path& folder) { pieceFolder = folder; }
    // Replaces the clock that gives the local date and time.
    void SetClock(std::function<std::tm()> clock) { now = std::move(clock); }
    // The piece that was opened last ("" before any).
    const std::string& GetCurrentPiece() const { return currentPiece; }

private:
    // Whether the piece under the alias has ended or none is open.
    bool HasPieceEnded() const;

    plat::HWND window;
    plat::HWND noticeWindow;
    std::filesystem::path pieceFolder;
    std::function<std::tm()> now;
    bool sequencerAvailable = false;
    bool continuing = false;
    std::uint32_t device = 0;
    int lastStyle = 0;
    int stops = 0;
    std::string currentPiece;
};

// The procedure of the music's notice window: forwards to the music that owns the window.
plat::LRESULT BackgroundMusicHook(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                                  plat::LPARAM lParam);
