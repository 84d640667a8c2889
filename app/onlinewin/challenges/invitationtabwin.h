#pragma once
// InvitationTabWin: the lobby pane with two tabs: the challenges addressed to the user
// (DirectChallengesWin) and the server's event calendar. Bringing the calendar to the front
// refreshes it and asks the server for the events at most every 10 seconds; the challenges tab
// asks for nothing. The calendar page comes from the program's maker; without one the tab shows
// an empty pane.
#include "app/panegrid/panes/tabingridwindow.h"

#include <cstdint>
#include <functional>
#include <memory>

class DirectChallengesWin;
class LobbyManager;
class RZConfig;

class InvitationTabWin : public TabInGridWindow {
public:
    static constexpr int kChallengesTab = 0;
    static constexpr int kCalendarTab = 1;
    static constexpr std::int32_t kMsgChallenges = 1946;
    static constexpr std::int32_t kMsgCalendar = 3247;
    // The calendar is asked for its events at most this often.
    static constexpr std::uint32_t kCalendarRequestPeriod = 10000;

    // What the pane needs of the calendar page.
    struct CalendarPage {
        std::unique_ptr<Window> window;
        // Shows the entries anew.
        std::function<void()> refresh;
        // Asks the server for the events.
        std::function<void()> request;
        std::function<void(RZConfig&)> saveSettings;
        std::function<void(RZConfig&)> loadSettings;
    };
    using CalendarMaker = std::function<CalendarPage(Window* parent, LobbyManager* manager)>;

    // The two pages over the lobby window's manager; the challenges tab shows.
    explicit InvitationTabWin(Window* lobby, int style = 0);
    ~InvitationTabWin() override;

    static void SetCalendarMaker(CalendarMaker maker);

    LobbyManager* GetLobbyManager() const;
    DirectChallengesWin& GetChallenges() const { return *challenges_; }
    Window& GetCalendar() const { return *calendar_.window; }

    // The calendar came to the front.
    long OnCalendarShown(void* = nullptr);
    // The base's texture, then both pages'.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The challenges page's settings, then the calendar's.
    void SaveSettings(RZConfig& config);
    void LoadSettings(RZConfig& config);
    void WriteSettings(RZConfig& config) override { SaveSettings(config); }
    void ReadSettings(RZConfig& config) override { LoadSettings(config); }

private:
    Window* lobby_;
    std::unique_ptr<DirectChallengesWin> challenges_;
    CalendarPage calendar_;
    std::uint32_t lastCalendarRequest_ = 0;
};
