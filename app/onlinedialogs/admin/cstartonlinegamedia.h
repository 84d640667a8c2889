#pragma once
// CStartOnlineGameDia: a tournament director starts a game between two selected players: who
// plays White, rated, with clock, minutes (1 to 999) and seconds of increment (0 to 999). The
// last choice but the order is kept in "TournamentDirector.ini" (group "StartGame").
#include "app/dialogs/rzdialog.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <filesystem>

class CStartOnlineGameDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25072;
    static constexpr int kFirstOrder = 5234;
    static constexpr int kSecondOrder = 5235;
    static constexpr int kRated = 1011;
    static constexpr int kWithClock = 1012;
    static constexpr int kTimeCaption = 1956;
    static constexpr int kMinutes = 1952;
    static constexpr int kMinutesSpin = 1958;
    static constexpr int kSeconds = 1953;
    static constexpr int kSecondsSpin = 1959;
    static constexpr const char* kSettingsFile = "TournamentDirector.ini";

    struct Choice {
        int order = 0;
        bool rated = true;
        bool withClock = true;
        int minutes = 3;
        int seconds = 2;
    };

    CStartOnlineGameDia(plat::CWnd* parent, const SString& first, const SString& second,
                        const std::filesystem::path& settingsFolder);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void DoDataExchange(plat::CDataExchange* exchange) override;
    void OnOK() override;
    const Choice& GetChoice() const { return choice_; }

    // The settings folder of the program (the maker's application-data folder) unless a
    // caller set another one (empty: the program's again).
    static std::filesystem::path SettingsFolder();
    static void SetSettingsFolder(const std::filesystem::path& folder);

private:
    void ApplyClockRule();
    void ReadSettings();
    void WriteSettings() const;

    SString first_;
    SString second_;
    std::filesystem::path folder_;
    Choice choice_;
    int rated_ = 1;
    int withClock_ = 1;
};

// Runs the dialog over the current frame. On OK the names stand in playing order (the first
// plays White) and the outputs hold the choice; Cancel changes nothing.
bool RunStartOnlineGameDialog(SString& first, SString& second, std::int32_t& minutes,
                              std::int32_t& seconds, bool& withClock, bool& rated);
