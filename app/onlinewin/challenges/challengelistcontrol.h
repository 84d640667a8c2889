#pragma once
// ChallengeListControl: the list control of the challenge pane. It shows the challenge
// pictures, a row menu by what the user may do with the challenge (accept, decline, counter,
// withdraw, ask about the challenger), and tool tips of the challenger's photo over the first
// column or his connection lag. Every command first leaves "Challenges_" and its number in the
// program's action trail.
#include "app/toolkit/lists/itemlistcontrol.h"

#include <cstdint>
#include <functional>
#include <memory>

class ChallengeItem;
class ChallengeListItems;
class DirectChallengesWin;
class LobbyManager;

class ChallengeListControl : public ItemListControl {
public:
    // Commands.
    static constexpr unsigned long kCmdClose = 1;
    static constexpr unsigned long kCmdNothing = 1016;
    static constexpr unsigned long kCmdAccept = 1012;
    static constexpr unsigned long kCmdDecline = 1011;
    static constexpr unsigned long kCmdWithdraw = 1010;
    static constexpr unsigned long kCmdCounter = 1009;
    static constexpr unsigned long kCmdSeek = 1013;
    static constexpr unsigned long kCmdFormula = 1014;
    static constexpr unsigned long kCmdRatings = 1021;
    static constexpr unsigned long kCmdDescribe = 1022;
    static constexpr unsigned long kCmdPlayer = 1023;
    // The row pictures (small bitmaps), in picture order.
    static constexpr unsigned kPictures[] = {5015, 5016, 5017, 5018, 5022, 5019, 5132, 5133, 25128};
    // The tip's pictures while the photo comes and when there is none.
    static constexpr unsigned kPhotoPendingPicture = 25103;
    static constexpr unsigned kNoPhotoPicture = 25104;
    // Tool tips show after this many milliseconds.
    static constexpr int kToolTipDelay = 500;

    // Records a command's text in the program's action trail.
    using ActionRecorder = std::function<void(const SString&)>;
    // Whether a setting of the online settings is on (by default every one is).
    using SettingTest = bool (*)(const char* name);
    // The warning beep of a command the challenge does not allow.
    using Beeper = std::function<void()>;

    ChallengeListControl(DirectChallengesWin& window, ChallengeListItems& items);
    ~ChallengeListControl() override;

    static void SetActionRecorder(ActionRecorder recorder);
    static void SetSettingTest(SettingTest test);
    static void SetBeeper(Beeper beeper);

    // The tests of a challenge for the user of the id: accepting (addressed to him, or another's
    // open seek), countering (addressed to him in state 0, 5 or 6) and his own.
    static bool CanAccept(const ChallengeItem* challenge, std::int32_t ownId);
    static bool CanCounter(const ChallengeItem* challenge, std::int32_t ownId);
    static bool IsOwn(const ChallengeItem* challenge, std::int32_t ownId);

    // The selected row's challenge; null without a selection.
    ChallengeItem* GetSelectedChallenge();
    // The selected challenge, or the only one of a list of one row.
    ChallengeItem* GetChosenChallenge();
    // The tip of a row at the model column: the photo placeholder over column 0 with photos
    // on, else the lag text.
    SString GetCellToolTip(int row, int column);
    std::int32_t GetLastRequestedPhoto() const { return photoUserId_; }
    // The photo the lobby asked for arrived.
    void UpdatePhotoTooltip();
    // Whether the photo arrived since the tip last asked for it.
    bool IsPhotoReady() const { return photoArrived_; }

    // ---- ItemListControl ----
    bool KeyInput(const KeyEvent& event) override;
    bool OnCommand(unsigned long command);
    bool ProcessMenuCommand(unsigned long command) override { return OnCommand(command); }
    SString GetToolTipText(int row) override;
    void OnPopToolTip() override;
    void CreateImages() override;
    std::unique_ptr<RZPopupMenu> CreateRowMenu(int column) override;
    std::unique_ptr<RZPopupMenu> CreateBackgroundMenu(int column) override;

private:
    LobbyManager* GetLobbyManager() const;
    std::int32_t GetOwnId() const;
    bool RunCommand(unsigned long command);
    void Accept();
    void Decline();
    void Counter();
    void ShowTipPicture(unsigned picture);

    DirectChallengesWin& window_;
    ChallengeListItems& items_;
    bool photoArrived_ = false;
    std::int32_t photoUserId_ = -1;
    std::int32_t tipUserId_ = -1;
};
