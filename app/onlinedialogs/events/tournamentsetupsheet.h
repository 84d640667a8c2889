#pragma once
// The server tournament's set-up sheet: the settings page (kind, rounds, games per match,
// boards of team matches, switches and match rule), the time page (clock and the clock rules
// of match games) and the title page (title and invitation text). Each page loads from the
// tournament when it becomes active and stores into it when it is left; the full sheet runs
// as a wizard when a tournament is created, the settings page alone to adjust a Swiss field.
#include "app/dialogs/rzpropertysheet.h"
#include "app/onlinedialogs/events/tournamentsetuprules.h"

class ServerTournament;

class CServerTournamentSettingsPPage : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 132;
    static constexpr int kKind = 2024;
    static constexpr int kRounds = 1012, kRoundsSpin = 1013;
    static constexpr int kFirstGames = 1015, kFirstGamesSpin = 1016;
    static constexpr int kLaterGames = 1020, kLaterGamesSpin = 1021;
    static constexpr int kBoards = 5434, kBoardsSpin = 5435;
    static constexpr int kMatchSeries = 1019, kTeam = 1022, kRated = 1011, kDoubleRound = 1014;
    static constexpr int kRules[3] = {5267, 5268, 5269};

    // The page edits the tournament (none: it loads and stores nothing).
    explicit CServerTournamentSettingsPPage(ServerTournament* event);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnEnterPage() override { LoadData(); }
    void OnLeavePage() override { StoreData(); }
    void OnOK() override;
    plat::DWORD GetWizardButtons() override { return plat::PSWIZB_NEXT; }

    void LoadData();
    void StoreData();
    // Opens and closes the fields for the selected kind and match rule.
    void UpdateControls();

private:
    tournamentsetup::SettingsValues Read() const;
    void Show(const tournamentsetup::SettingsValues& values);

    ServerTournament* event;
    tournamentsetup::SettingsValues values;
    bool initialised = false;
    bool showing = false;
};

class CServerTournamentTimePPage : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 25073;
    static constexpr int kMinutes = 1005, kMinutesSpin = 1006;
    static constexpr int kIncrement = 1007, kIncrementSpin = 1008;
    static constexpr int kTimeCut = 5268;
    static constexpr int kDrawsPerCut = 1015, kDrawsPerCutSpin = 1016;
    static constexpr int kMinutesPerCut = 1012, kMinutesPerCutSpin = 1013;
    static constexpr int kDecider = 1018, kDeciderSpin = 1019;
    static constexpr int kSeconds = 1022, kSecondsSpin = 1023;

    explicit CServerTournamentTimePPage(ServerTournament* event);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The fields follow the kind and rule the settings page stored just before.
    void OnEnterPage() override;
    void OnLeavePage() override { StoreData(); }
    void OnOK() override;
    plat::DWORD GetWizardButtons() override { return plat::PSWIZB_BACK | plat::PSWIZB_NEXT; }

    void LoadData();
    void StoreData();
    void UpdateControls();

private:
    tournamentsetup::TimeValues Read() const;
    void Show(const tournamentsetup::TimeValues& values);

    ServerTournament* event;
};

class CServerTournamentTitlePPage : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 131;
    static constexpr int kTitle = 1586, kInvitation = 1003;

    explicit CServerTournamentTitlePPage(ServerTournament* event);
    plat::BOOL OnInitDialog() override;
    void OnEnterPage() override { LoadData(); }
    void OnLeavePage() override { StoreData(); }
    void OnOK() override;
    plat::DWORD GetWizardButtons() override { return plat::PSWIZB_BACK | plat::PSWIZB_FINISH; }

    void LoadData();
    void StoreData();

private:
    ServerTournament* event;
};

// The wizard of the three pages over the tournament; true only when the user finished it.
bool RunTournamentSetupSheet(ServerTournament* event, plat::CWnd* parent = nullptr);
// The settings page alone; true when the user closed it with OK.
bool RunTournamentSettingsSheet(ServerTournament* event, plat::CWnd* parent = nullptr);
