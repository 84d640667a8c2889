#pragma once
// The rules of the server tournament's set-up pages, without windows: the values each page
// shows, which of its fields are open for the chosen kind and match rule, how the two games
// per match follow each other, and how the values come from and go into the tournament.
#include "framework/base/sstring.h"

#include <cstdint>

class ServerTournament;

namespace tournamentsetup {

// The settings page's values.
struct SettingsValues {
    std::int32_t kind = 2; // Swiss
    std::int32_t rounds = 9;
    std::int32_t firstGames = 2;
    std::int32_t laterGames = 2;
    std::int32_t boards = 4;
    bool matchSeries = true;
    bool team = false;
    bool rated = true;
    bool doubleRound = false;
    std::int32_t rule = 0;
};

// Which settings fields are open.
struct SettingsEnabling {
    bool rounds = false;
    bool team = false; // the team check and the boards field
    bool matchSeries = false;
    bool firstGames = false;
    bool laterGames = false;
    bool rules[3] = {false, false, false};
    bool doubleRound = false;
};

// The page's fields for the selected kind; the third match rule, chosen for another kind than
// matches, moves to the second.
SettingsEnabling UpdateSettings(SettingsValues& values);
// The first-round games were edited: the later-round games never fall below them.
void FirstGamesEdited(SettingsValues& values);
// The later-round games were edited: the first-round games never exceed them.
void LaterGamesEdited(SettingsValues& values);
SettingsValues LoadSettings(const ServerTournament& event);
void StoreSettings(const SettingsValues& values, ServerTournament& event);

// The time page's values.
struct TimeValues {
    std::int32_t minutes = 5;
    std::int32_t increment = 0;
    bool timeCut = false;
    std::int32_t drawsPerCut = 2;
    std::int32_t minutesPerCut = 1;
    std::int32_t deciderAddition = 1;
    std::int32_t seconds = 20;
};

struct TimeEnabling {
    bool decider = false;
    bool seconds = false;
    bool timeCut = false;
    bool cutFields = false;
};

TimeEnabling UpdateTime(const TimeValues& values, const ServerTournament* event);
TimeValues LoadTime(const ServerTournament& event);
void StoreTime(const TimeValues& values, ServerTournament& event);

// The title the title page shows: the tournament's, or "<organiser>'s <kind>" for none.
SString LoadTitle(const ServerTournament& event);

} // namespace tournamentsetup
