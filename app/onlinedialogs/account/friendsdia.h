#pragma once
// FriendsDia: the user's friends and foes. A name is added when no entry begins with it
// (whatever the letter case) and stored in lower case; on OK each set keeps the numbers its
// names had and new names take the next numbers; Cancel changes nothing.
#include "app/dialogs/rzdialog.h"

class FriendsFoes;

class FriendsDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 5093;
    static constexpr int kFriends = 2126;
    static constexpr int kFriendsLabel = 2129;
    static constexpr int kFriendName = 2125;
    static constexpr int kAddFriend = 2123;
    static constexpr int kRemoveFriend = 2124;
    static constexpr int kNameTune = 5396;
    static constexpr int kFoes = 2134;
    static constexpr int kFoesLabel = 2133;
    static constexpr int kFoeName = 2135;
    static constexpr int kAddFoe = 2136;
    static constexpr int kRemoveFoe = 2137;

    FriendsDia(plat::CWnd* parent, FriendsFoes& sets);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

private:
    void AddName(int list, int edit);
    void RemoveSelected(int list);
    void ShowCounts();

    FriendsFoes& sets_;
};

// Runs the dialog over the current frame; true on OK with the sets edited.
bool RunFriendsDialog(FriendsFoes& sets);
