#pragma once
// CMMOptionsPage: the options page for sound: whether the opponent talks, moves are announced
// or all stays silent, chatter, board sounds and 3D sounds, and the background music with a
// button that tries it. It stores on Apply and on OK.
#include "app/optionssheet/optionspage.h"

#include <array>

class AppParams;
class BackgroundMusic;
class BoardParams;
class ChessParams;
class NameTunePlayer;

class CMMOptionsPage : public OptionsPage {
public:
    static constexpr unsigned kTemplate = 435;
    static constexpr int kHelpContext = 66;
    static constexpr int kTalk = 1361;
    static constexpr int kAnnounce = 1363;
    static constexpr int kSilent = 2622;
    static constexpr int kTalkFile = 1364;
    static constexpr int kChatter = 1360;
    static constexpr int kBoardSounds = 1362;
    static constexpr int kSound3D = 1366;
    static constexpr int kMusic = 1048;
    static constexpr int kTestMusic = 1365;
    // The change bit the page announces itself: the 3D sounds changed.
    static constexpr std::uint32_t kSound3DBit = 0x40000;
    // The music list's texts: no music, the tune of a name, then the styles.
    // The mode in which the music test composes the tune of the name "Test".
    static constexpr int kTestTuneMode = 2;
    static constexpr std::array<std::int32_t, 7> kMusicTexts = {905, 3254, 907, 908, 909, 910, 990};

    // What the page changes besides the settings sets: the board sets "Board" and
    // "ServerBoard", the background music and the name-tune player (null: none), and whether
    // the edition has a talking opponent.
    struct Sound {
        BoardParams& board;
        BoardParams& serverBoard;
        BackgroundMusic* music;
        NameTunePlayer* tunes;
        bool talkingOpponent;
    };

    // The page over the settings (not owned), which outlive it.
    CMMOptionsPage(AppParams& app, ChessParams& chess, Sound sound);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Stores the controls and starts or stops the music as chosen; announces changed 3D sounds.
    bool Apply() override;
    void StoreOnOk() override;

private:
    void Store();
    void TestMusic();
    // Runs the talk file dialog and shows the talk switch it left.
    void FindTalkFile();
    void EnableSound3D();

    AppParams& app;
    ChessParams& chess;
    Sound sound;
    bool garrulous = false;
    bool speechToText = false;
    bool sound3DChanged = false;
};
