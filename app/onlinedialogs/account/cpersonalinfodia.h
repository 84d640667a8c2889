#pragma once
// CPersonalInfoDia: a member's public profile: names, notes, home page, nation, the nearest
// city, the date, his rank, his picture and the community's votes (their counts for the
// server staff). Its end code: 1 OK, 2 Cancel, 99 his ratings wanted. The home page opens only
// as an http or https address, through the desktop's browser.
#include "app/dialogs/rzdialog.h"
#include "app/online/accounts/playerprofile.h"

#include <functional>
#include <memory>
#include <string>

class Window;

class CPersonalInfoDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 5088;
    static constexpr int kFirstName = 1257;
    static constexpr int kLastName = 1255;
    static constexpr int kNotes = 2133;
    static constexpr int kNation = 2007;
    static constexpr int kCity = 2009;
    static constexpr int kDate = 5001;
    static constexpr int kRankName = 5177;
    static constexpr int kRankIconPlace = 5176;
    // The rank icon's size in pixels.
    static constexpr int kRankIconSize = 18;
    static constexpr int kBehaviour = 5081;
    static constexpr int kFairness = 5080;
    static constexpr int kApplause = 5083;
    static constexpr int kPicturePlace = 1947;
    static constexpr int kHomePage = 2289;
    static constexpr int kRatings = 2191;
    static constexpr int kNameTune = 2192;
    static constexpr int kRatingsWanted = 99;

    // Opens a web address; the desktop's browser unless a caller installed another.
    using AddressOpener = std::function<void(const std::string& address)>;
    static void SetAddressOpener(AddressOpener opener);

    CPersonalInfoDia(plat::CWnd* parent, PlayerProfile& profile, bool detailedVotes);
    ~CPersonalInfoDia() override;

    plat::BOOL OnInitDialog() override;
    // The rank's icon window and the player's picture window (after the initialisation).
    Window* GetRankIcon() const { return rankIcon_.get(); }
    Window* GetPicture() const { return picture_.get(); }
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Opens the home page when it is an http or https address; false otherwise.
    bool OpenHomePage();

private:
    PlayerProfile& profile_;
    bool detailedVotes_;
    std::unique_ptr<Window> picture_;
    std::unique_ptr<Window> rankIcon_;
};

// Runs the profile dialog over the current frame; its end code.
int RunPersonalInfoDialog(PlayerProfile& profile, bool detailedVotes);
