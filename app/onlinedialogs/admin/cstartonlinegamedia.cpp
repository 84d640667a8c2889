/*
 * Asks for the settings of a game between two players in a modal dialog and hands them back
 * through reference parameters. Stored settings replace the defaults before the controls are
 * filled, and OK validates the fields, stores them and closes. The check boxes pass through int
 * members because the data exchange works on ints, while the times are exchanged directly with the
 * choice. An empty settings folder turns reading and writing off, leaving the dialog usable with
 * its defaults.
 */
#include "app/onlinedialogs/admin/cstartonlinegamedia.h"

#include "app/core/system/systeminfo.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/settings/rzconfig.h"
#include "platform/controls/spincontrol.h"

namespace {

constexpr const char* kStartGameGroup = "StartGame";
constexpr int kMostMinutes = 999;
constexpr int kMostSeconds = 999;

std::filesystem::path& SettingsFolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

} // namespace

// The override wins while it is not empty. Without one and without system information the result
// is empty. A dialog copies the folder when constructed, so a later override does not reach it.
std::filesystem::path CStartOnlineGameDia::SettingsFolder() {
    if (!SettingsFolderOverride().empty())
        return SettingsFolderOverride();
    SystemInfo* system = GetSystemInfo();
    return system ? std::filesystem::path(system->GetMakerAppDataFolder().GetFull().GetStr())
                  : std::filesystem::path();
}

void CStartOnlineGameDia::SetSettingsFolder(const std::filesystem::path& folder) {
    SettingsFolderOverride() = folder;
}

CStartOnlineGameDia::CStartOnlineGameDia(plat::CWnd* parent, const SString& first,
                                         const SString& second,
                                         const std::filesystem::path& settingsFolder)
    : RZDialog(kTemplate, parent), first_(first), second_(second), folder_(settingsFolder) {}

void CStartOnlineGameDia::ReadSettings() {
    if (folder_.empty())
        return;
    // A missing file reads as an empty store: the defaults stay.
    RZConfig config{DirEntry(SString((folder_ / kSettingsFile).string().c_str()))};
    // Without the group in the binary file the reads come from the older text file's
    // section; with neither nothing is read.
    if (!config.OpenGroupToRead(SString(kStartGameGroup)))
        return;
    int value = 0;
    // The flags are stored as numbers: 0 reads as false and any other value as true. When no value
    // is read, the default remains.
    if (config.ReadInt(SString("Rated"), value))
        choice_.rated = value != 0;
    if (config.ReadInt(SString("WithClock"), value))
        choice_.withClock = value != 0;
    config.ReadInt(SString("StartTime"), choice_.minutes);
    config.ReadInt(SString("IncTime"), choice_.seconds);
}

void CStartOnlineGameDia::WriteSettings() const {
    if (folder_.empty())
        return;
    // With the error code the call does not throw, so a folder that cannot be made does not
    // interrupt OK at this point.
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    RZConfig config{DirEntry(SString((folder_ / kSettingsFile).string().c_str()))};
    config.ContinueGroup(SString(kStartGameGroup));
    config.WriteInt(SString("Rated"), choice_.rated ? 1 : 0);
    config.WriteInt(SString("WithClock"), choice_.withClock ? 1 : 0);
    config.WriteInt(SString("StartTime"), choice_.minutes);
    config.WriteInt(SString("IncTime"), choice_.seconds);
    config.Save();
}

plat::BOOL CStartOnlineGameDia::OnInitDialog() {
    // Reading must come first: the base initialisation fills the controls through the data
    // exchange, which takes the values from these members.
    ReadSettings();
    rated_ = choice_.rated ? 1 : 0;
    withClock_ = choice_.withClock ? 1 : 0;
    RZDialog::OnInitDialog();
    SetDlgItemText(kFirstOrder, (first_ + SString(" - ") + second_).GetStr());
    SetDlgItemText(kSecondOrder, (second_ + SString(" - ") + first_).GetStr());
    // The order is not among the stored settings, so each dialog starts with the first player as
    // White.
    CheckButton(GetDlgItem(kFirstOrder), true);
    plat::SendMessage(GetDlgItem(kMinutesSpin), plat::UDM_SETRANGE32, 1, kMostMinutes);
    plat::SendMessage(GetDlgItem(kSecondsSpin), plat::UDM_SETRANGE32, 0, kMostSeconds);
    ApplyClockRule();
    return 1;
}

// Runs in both directions, filling the controls at the start and reading them on OK. Each range
// check directly follows its field's transfer, so that a failure returns the focus to that field.
// The times are checked even when the clock is off: 0 minutes is refused either way, whereas 0
// seconds is accepted.
void CStartOnlineGameDia::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Check(exchange, kRated, rated_);
    plat::DDX_Check(exchange, kWithClock, withClock_);
    plat::DDX_Text(exchange, kMinutes, choice_.minutes);
    plat::DDV_MinMaxInt(exchange, choice_.minutes, 1, kMostMinutes);
    plat::DDX_Text(exchange, kSeconds, choice_.seconds);
    plat::DDV_MinMaxInt(exchange, choice_.seconds, 0, kMostSeconds);
}

// Reads the check box itself and not the member, which still holds the old value until the next
// exchange. It therefore runs after the controls are filled and again at each click.
void CStartOnlineGameDia::ApplyClockRule() {
    const bool on = IsButtonChecked(GetDlgItem(kWithClock));
    for (int id : {kTimeCaption, kMinutes, kMinutesSpin, kSeconds, kSecondsSpin})
        plat::EnableWindow(GetDlgItem(id), on ? 1 : 0);
}

plat::BOOL CStartOnlineGameDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandId(wParam) == kWithClock && CommandCode(wParam) == plat::BN_CLICKED) {
        ApplyClockRule();
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CStartOnlineGameDia::OnOK() {
    // A failed range check leaves the dialog open with nothing stored.
    if (!UpdateData(1))
        return;
    choice_.rated = rated_ != 0;
    choice_.withClock = withClock_ != 0;
    choice_.order = IsButtonChecked(GetDlgItem(kSecondOrder)) ? 1 : 0;
    WriteSettings();
    EndDialog(plat::IDOK);
}

bool RunStartOnlineGameDialog(SString& first, SString& second, std::int32_t& minutes,
                              std::int32_t& seconds, bool& withClock, bool& rated) {
    CurrentFrameParent parent;
    CStartOnlineGameDia dialog(parent.Get(), first, second, CStartOnlineGameDia::SettingsFolder());
    if (dialog.DoModal() != plat::IDOK)
        return false;
    const CStartOnlineGameDia::Choice& choice = dialog.GetChoice();
    // Order 1 stands for the button with the names reversed. For "A" and "B" it reads "B - A", and
    // the swap returns "B" as first, hence White.
    if (choice.order == 1)
        std::swap(first, second);
    minutes = choice.minutes;
    seconds = choice.seconds;
    withClock = choice.withClock;
    rated = choice.rated;
    return true;
}
