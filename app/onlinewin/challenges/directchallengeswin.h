#pragma once
// DirectChallengesWin: the pane of the challenges and seeks that concern the user: those
// addressed to him, his own and the room's open seeks, copied from the lobby manager whenever
// its challenges change, keeping the selected challenge selected. Its tool bar accepts,
// declines, counters, seeks and edits the challenge formula; a check box on it mirrors the
// lobby's kind-36 state. A click on a challenge shows its description with the rating changes
// a game would bring in the main window's title.
#include "app/online/lobby/lobbyphotolistener.h"
#include "app/panegrid/panes/listparentingridwin.h"

#include <cstdint>
#include <memory>

class ChallengeItem;
class ChallengeListControl;
class ChallengeListItems;
class CheckBox;
class LobbyManager;
class LobbyWin;

class DirectChallengesWin : public ListParentInGridWin, public LobbyPhotoListener {
public:
    // Catalog texts.
    static constexpr std::int32_t kMsgTitle = 1946;
    static constexpr std::int32_t kMsgCheckBox = 911;
    static constexpr std::int32_t kMsgWinWord = 2512;
    static constexpr std::int32_t kMsgDrawWord = 13;
    static constexpr std::int32_t kMsgLossWord = 2513;
    static constexpr std::int32_t kMsgRatingWord = 2514;
    static constexpr std::int32_t kMsgStakesWord = 2609;
    // Lobby events.
    static constexpr std::int32_t kChallengesChanged = 3;
    static constexpr std::int32_t kShowUser = 13;
    static constexpr std::int32_t kFormulaChanged = 35;
    static constexpr std::int32_t kCheckState = 36;
    // The games the rating changes are counted with.
    static constexpr std::int32_t kRatedGames = 30;
    // The formula button's plain picture, its place in the tool bar's pictures when they load.
    static constexpr int kFormulaPlainImage = 4;
    static constexpr unsigned kFormulaReservePicture = 25038;

    // The pane titled with catalog text 1946 over a copy of the lobby's challenges; it listens
    // to the lobby window's manager (which outlives it) for the photos of its tips.
    explicit DirectChallengesWin(Window* parent, int paneNumber = 0);
    ~DirectChallengesWin() override;
    // The photo a challenger's tip asked for is settled: the tip shows it, or that there is none.
    void OnPhotoSettled() override;

    LobbyManager* GetLobbyManager() const;
    ChallengeListControl& GetListControl() const { return *listControl_; }
    ChallengeListItems& GetItems() const { return *items_; }
    CheckBox* GetCheckBox() const { return checkBox_.get(); }
    int GetFormulaImage() const { return formulaImage_; }

    // Copies the lobby's challenges anew, keeping the selected challenge selected.
    void Refill();
    void FillItems() override;
    // A double click: accepts the selected challenge when it may, else counters it.
    void ActivateChallenge();
    // A click: lobby event 13 of the challenger, then the long description in the title.
    void DescribeChallenge(const ChallengeItem& challenge);
    // "[Lag ...]" of a challenger in the lobby's player list, else empty.
    SString GetShortText(const ChallengeItem& challenge) const;
    // The rating changes of a rated challenge with its stakes, then the short text; the short
    // text alone for an unrated one; empty without an own rating in its category.
    SString GetLongDescription(const ChallengeItem& challenge) const;
    // The check box was clicked: lobby event 36 with the new state.
    long OnCheckBoxClicked(void* = nullptr);

    // ---- The pane's operations ----
    bool KeyInput(const KeyEvent& event) override;
    bool ProcessMenuCommand(unsigned long command) override;
    void OnAppEvent(AppEvent& event) override;
    void ArrangeClient() override;

private:
    void UpdateFormulaButton();

    LobbyWin* lobbyWindow_ = nullptr;
    // The manager the pane listens to; null outside a lobby window.
    LobbyManager* listenedManager_ = nullptr;
    std::unique_ptr<ChallengeListItems> items_;
    std::unique_ptr<ChallengeListControl> listControl_;
    std::unique_ptr<CheckBox> checkBox_;
    int formulaImage_ = kFormulaPlainImage;
    int formulaPlainImage_ = kFormulaPlainImage;
    int formulaReserveImage_ = kFormulaPlainImage;
};
