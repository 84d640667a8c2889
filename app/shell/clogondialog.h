#pragma once
// CLogonDialog: the user data dialog. It asks for the user's last and first name, town, the
// computer's name, the player type (beginner, hobby player, club player) and the salutation,
// and whether it opens again at program start. OK writes straight into the frame settings
// ("UserLast", "UserFirst", "UserTown", "MachineName", "Male") and the product settings
// ("UserType", "DoLogon"); Cancel changes nothing.
#include "app/dialogs/rzframedialog.h"

class AppParams;
class FrameParams;

class CLogonDialog : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 372;
    static constexpr int kHelpTopic = 87;
    static constexpr int kLastName = 1256, kFirstName = 1258, kTown = 1260, kMachine = 1262;
    static constexpr int kBeginner = 1267, kHobbyPlayer = 1263, kClubPlayer = 1264;
    static constexpr int kMale = 1265, kFemale = 1266, kSkipAtStart = 1253, kCredits = 1254;

    // The dialog over the parent (null: none) on the application's settings.
    explicit CLogonDialog(plat::CWnd* parent);
    // The dialog over the parent on the settings given (kept by the caller).
    CLogonDialog(plat::CWnd* parent, FrameParams& frame, AppParams& app);
    // Runs the dialog; true when the user confirmed. Without settings it counts as
    // cancelled and shows nothing.
    bool Run();
    // The player type chosen (0 beginner, 1 hobby, 2 club player); -1 before a confirmed run.
    int GetUserLevel() const { return level; }

    // Texts, the names from the settings, the radios and the check box.
    plat::BOOL OnInitDialog() override;
    // The radios of the two groups and the credits button.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Ends the dialog, then stores the values into the settings.
    void OnOK() override;

private:
    // Shows the salutation and the player type on their radios.
    void ShowRadios();

    FrameParams* frame = nullptr;
    AppParams* app = nullptr;
    int level = -1;
    bool male = true;
    int playerType = 0;
};

// Runs the user data dialog over the parent on the application's settings; true on OK.
bool RunUserDataDialog(plat::HWND parent);
