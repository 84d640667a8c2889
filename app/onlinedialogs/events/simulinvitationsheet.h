#pragma once
// The simul's invitation wizard, "Invitation to Simul": the settings page (kind of simul,
// clock, rating range, boards, privacy and colours) and the title page (title and invitation
// text). Each page loads from the simul when it becomes active and stores into it when it is
// left, so what a page stored stays even when the wizard is cancelled afterwards.
#include "app/dialogs/rzpropertysheet.h"

#include <cstdint>

class Simul;

namespace simulsheet {

// The settings page's fields as numbers and switches.
struct SettingsValues {
    std::int32_t mode = -1; // no radio chosen
    std::int32_t minutes = 0;
    std::int32_t increment = 0;
    std::int32_t ratingMinimum = 0;
    std::int32_t ratingMaximum = 0;
    std::int32_t boards = 0;
    bool privateSimul = false;
    bool masterHasWhite = false;
};

SettingsValues LoadSettings(const Simul& simul);
// The clock of a walking simul is (0, 0, 0), which the clock keeps as 1 minute.
void StoreSettings(const SettingsValues& values, Simul& simul);
// The simul's title, or the organiser's name and "'s Simul" when it has none.
SString LoadTitle(const Simul& simul);

} // namespace simulsheet

class CPPageSimulSettings : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 5233;
    static constexpr int kModes[3] = {5042, 5043, 5044};
    static constexpr int kMinutes = 1005, kMinutesSpin = 1006;
    static constexpr int kIncrement = 1007, kIncrementSpin = 1008;
    static constexpr int kRatingMinimum = 1014, kRatingMinimumSpin = 1015;
    static constexpr int kRatingMaximum = 1016, kRatingMaximumSpin = 1017;
    static constexpr int kBoards = 1011, kBoardsSpin = 1012;
    static constexpr int kPrivate = 5127, kMasterHasWhite = 5128;

    explicit CPPageSimulSettings(Simul* simul);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnEnterPage() override { LoadData(); }
    void OnLeavePage() override { StoreData(); }
    void OnOK() override;
    plat::DWORD GetWizardButtons() override { return plat::PSWIZB_NEXT; }

    void LoadData();
    void StoreData();
    // The clock fields for the clock simul, the boards field for the waiting-list simul.
    void UpdateControls();

private:
    simulsheet::SettingsValues Read() const;
    void Show(const simulsheet::SettingsValues& values);

    Simul* simul;
};

class CPPageSimulTitle : public RZPropertyPage {
public:
    // The dialogs share one folder with the frame's, where 5232 is the greeting editor's.
    static constexpr unsigned kTemplate = 25232;
    static constexpr int kTitle = 1586, kInvitation = 1003;

    explicit CPPageSimulTitle(Simul* simul);
    plat::BOOL OnInitDialog() override;
    void OnEnterPage() override { LoadData(); }
    void OnLeavePage() override { StoreData(); }
    void OnOK() override;
    plat::DWORD GetWizardButtons() override { return plat::PSWIZB_BACK | plat::PSWIZB_FINISH; }

    void LoadData();
    void StoreData();

private:
    Simul* simul;
};

// The wizard of both pages over the simul; true only when the user finished it.
bool RunSimulInvitationSheet(Simul* simul, plat::CWnd* parent = nullptr);
