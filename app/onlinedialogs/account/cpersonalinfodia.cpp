/*
 * Shows another player's profile read-only: OnInitDialog() turns the profile into texts, a picture
 * and a rank icon, and nothing is written back. Two buttons act: the ratings button ends the
 * dialog with a result of its own, which the caller of RunPersonalInfoDialog() evaluates, and the
 * home page button opens the address. Opening goes through a program-wide opener if one is
 * installed, otherwise through the desktop's own command.
 */
#include "app/onlinedialogs/account/cpersonalinfodia.h"

#include "app/core/nations/citylist.h"
#include "app/core/nations/nationtable.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/onlinedialogs/members/memberrankpicture.h"
#include "framework/draw/bitmap.h"
#include "framework/window/fixedbitmap.h"
#include "platform/system/sysinfo.h"

#include <algorithm>

namespace {

constexpr std::int32_t kProfileTitleText = 502;
constexpr std::int32_t kNoCityText = 9;

// The opener lives in a function-local static, created at the first call, so it can be installed
// at any time during start-up. Until then it is empty, which OpenHomePage() tests.
CPersonalInfoDia::AddressOpener& InstalledOpener() {
    static CPersonalInfoDia::AddressOpener opener;
    return opener;
}

// The lower-case copy serves only the scheme test, so a scheme in capitals passes while the
// address itself is opened as written. Blanks, tabs or line ends anywhere refuse it.
bool IsBrowserAddress(const std::string& address) {
    std::string lower = address;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) &&
           address.find_first_of(" \t\r\n") == std::string::npos;
}

// The nearest city of the program's list; none at a position with latitude or longitude 0.
SString CityText(const GeoPosition& position) {
    // One zero coordinate is enough to count as no position, so a place exactly on the equator or
    // the prime meridian gets the no-city text too.
    if (position.latitude != 0.0 && position.longitude != 0.0) {
        if (ProgramMessageManager* messages = GetProgramMessageManager()) {
            const CitiesList cities(messages->GetCitiesFile());
            // The city belongs to the local list, so its name is returned by value before the list
            // goes.
            if (const RZCitiesData* city = cities.FindNearest(position))
                return city->name;
        }
    }
    return GetUiMessageText(kNoCityText);
}

} // namespace

// Installing an empty opener brings back the desktop's command.
void CPersonalInfoDia::SetAddressOpener(AddressOpener opener) {
    InstalledOpener() = std::move(opener);
}

CPersonalInfoDia::CPersonalInfoDia(plat::CWnd* parent, PlayerProfile& profile, bool detailedVotes)
    : RZDialog(kTemplate, parent), profile_(profile), detailedVotes_(detailedVotes) {}

CPersonalInfoDia::~CPersonalInfoDia() = default;

plat::BOOL CPersonalInfoDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    CreateWindowWrap();
    SString title = GetUiMessageText(kProfileTitleText, true);
    title += ": ";
    title += profile_.name;
    plat::SetWindowText(m_hWnd, title.GetStr());
    // The picture at the place's top left corner, no larger than the place.
    auto picture = std::make_unique<FixedBitmap>(GetWindowWrap(), 0);
    Bitmap bitmap;
    if (!profile_.picture.empty())
        bitmap.ConstructFromJPEGData(profile_.picture.data(),
                                     static_cast<int>(profile_.picture.size()));
    picture->SetTopAligned(true);
    picture->SetBitmap(bitmap);
    picture_ = std::move(picture);
    ReplaceControlByWindow(GetDlgItem(kPicturePlace), picture_);
    // The place is measured once the window has taken over the control and before it shrinks. A
    // place of 120 x 160 with a picture of 100 x 200 gives a window of 100 x 160; without a
    // picture the bitmap's own size decides.
    const Size place = picture_->GetSizePixel();
    const Size size = bitmap.GetSize();
    picture_->ChangeSizePixel(
        Size(std::min(place.Width(), size.Width()), std::min(place.Height(), size.Height())));
    // The rank's icon beside its name.
    auto rankIcon = std::make_unique<FixedBitmap>(GetWindowWrap(), 0);
    rankIcon->SetBitmap(MemberRankPicture(profile_.rank));
    rankIcon_ = std::move(rankIcon);
    ReplaceControlByWindow(GetDlgItem(kRankIconPlace), rankIcon_);
    rankIcon_->ChangeSizePixel(Size(kRankIconSize, kRankIconSize));
    // One list pairs control ids with texts, so a further field needs just another pair. Null
    // texts are shown as empty.
    for (const auto& [id, text] :
         {std::pair{kFirstName, profile_.firstName}, std::pair{kLastName, profile_.lastName},
          std::pair{kNotes, profile_.notes}, std::pair{kNation, Nation(profile_.nation).GetText()},
          std::pair{kCity, CityText(profile_.position)},
          std::pair{kDate, profile_.date.ToLocaleText()},
          std::pair{kRankName, profile_.rank.GetFullName()},
          std::pair{kBehaviour, profile_.votes.GetBehaviourText(detailedVotes_)},
          std::pair{kFairness, profile_.votes.GetFairnessText(detailedVotes_)},
          std::pair{kApplause, profile_.votes.GetApplause()},
          std::pair{kHomePage, profile_.homePage}})
        SetDlgItemText(id, text.GetStr() ? text.GetStr() : "");
    plat::ShowWindow(GetDlgItem(kHomePage),
                     profile_.homePage.Len() > 0 ? plat::SW_SHOW : plat::SW_HIDE);
    // The name tune needs the music of a later part of the program.
    plat::EnableWindow(GetDlgItem(kNameTune), 0);
    plat::SetFocus(GetDlgItem(plat::IDOK));
    return 0;
}

plat::BOOL CPersonalInfoDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        if (CommandId(wParam) == kRatings) {
            // The dialog's result carries the wish to the caller: the lobby callback compares it
            // with kRatingsWanted and answers true only then.
            EndDialog(kRatingsWanted);
            return 1;
        }
        if (CommandId(wParam) == kHomePage) {
            OpenHomePage();
            return 1;
        }
    }
    return RZDialog::OnCommand(wParam, lParam);
}

// True means that the address was accepted and handed on, not that a browser came up. The address
// is passed to the command as one argument of its own.
bool CPersonalInfoDia::OpenHomePage() {
    const std::string address = profile_.homePage.GetStr() ? profile_.homePage.GetStr() : "";
    if (!IsBrowserAddress(address))
        return false;
    if (InstalledOpener())
        InstalledOpener()(address);
    else
        plat::StartDetachedProcess("xdg-open", {address});
    return true;
}

// The parent helper is declared first, so it stays in place until the modal run is over.
int RunPersonalInfoDialog(PlayerProfile& profile, bool detailedVotes) {
    CurrentFrameParent parent;
    CPersonalInfoDia dialog(parent.Get(), profile, detailedVotes);
    return static_cast<int>(dialog.DoModal());
}
