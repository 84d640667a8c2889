/*
 * Moves set-up values between plain structs and a ServerTournament and works out which fields are
 * open, without touching a window. The enabling functions start from a struct with everything
 * closed and open what the kind or match rule allows. Settings must be stored before the time
 * fields are worked out, because UpdateTime takes the kind and match rule from the tournament, not
 * from the values passed to it.
 */
#include "app/onlinedialogs/events/tournamentsetuprules.h"

#include "app/online/events/servertournament.h"

namespace tournamentsetup {

// May correct values.rule in place, so the caller has to compare the rule before and after and
// redraw its buttons if it moved.
SettingsEnabling UpdateSettings(SettingsValues& values) {
    SettingsEnabling open;
    const std::int32_t k = values.kind;
    open.rounds = k == KindSwiss || k == KindOutside;
    open.team = k == KindOutside;
    const bool matches = k == KindMatches;
    if (!matches && values.rule == MatchExactGames)
        values.rule = MatchWithDecider;
    open.matchSeries = matches;
    // A knockout opens the game fields outright, while matches open them only with the series
    // check on. Matches with a series open the first games and three rules; a knockout opens both
    // game fields but two rules.
    const bool games = matches ? values.matchSeries : k == KindKnockout;
    open.firstGames = games;
    open.laterGames = games && !matches;
    open.rules[0] = games;
    open.rules[1] = games;
    open.rules[2] = games && matches;
    open.doubleRound = k == KindRoundRobin || k == KindScheveningen;
    return open;
}

void FirstGamesEdited(SettingsValues& values) {
    // With first 5 and later 3, later becomes 5; with first 2 and later 3, nothing changes.
    if (values.firstGames > values.laterGames)
        values.laterGames = values.firstGames;
}

void LaterGamesEdited(SettingsValues& values) {
    // Lowering later to 1 while first is 3 pulls first down to 1.
    if (values.laterGames < values.firstGames)
        values.firstGames = values.laterGames;
}

SettingsValues LoadSettings(const ServerTournament& event) {
    SettingsValues values;
    values.kind = event.kind;
    values.matchSeries = event.matchSeries != 0;
    values.team = event.teams != 0;
    values.rated = event.rated != 0;
    values.doubleRound = event.doubleRound != 0;
    values.boards = event.boardsPerMatch;
    // A Swiss without a stored round count keeps the struct's default of 9.
    if (event.roundCount > 0 && event.kind == KindSwiss)
        values.rounds = event.roundCount;
    if (event.IsMatchKind()) {
        if (event.firstRoundGames > 0)
            values.firstGames = event.firstRoundGames;
        // Later rounds start from the first-round number, so stored games of 4 and 0 show as 4 and
        // 4.
        values.laterGames = values.firstGames;
        if (event.laterRoundGames > 0)
            values.laterGames = event.laterRoundGames;
        values.rule = event.matchRule;
    }
    return values;
}

void StoreSettings(const SettingsValues& values, ServerTournament& event) {
    // Whether the tournament is a match kind is judged as it stands before this store.
    const bool matchKind =
        values.kind == KindKnockout || (values.kind == KindMatches && event.matchSeries);
    event.kind = values.kind;
    if (values.kind == KindSwiss || values.kind == KindOutside)
        event.roundCount = values.rounds;
    event.teams = values.kind == KindOutside && values.team ? 1 : 0;
    // Relies on event.teams having just been set above; without teams the boards go back to 4,
    // whatever the field held.
    event.boardsPerMatch = event.teams ? values.boards : 4;
    if (matchKind) {
        event.firstRoundGames = values.firstGames;
        event.laterRoundGames = values.laterGames;
    }
    event.matchSeries = values.matchSeries ? 1 : 0;
    event.rated = values.rated ? 1 : 0;
    event.doubleRound = values.doubleRound ? 1 : 0;
    event.matchRule = values.rule;
}

TimeEnabling UpdateTime(const TimeValues& values, const ServerTournament* event) {
    TimeEnabling open;
    if (!event || !event->IsMatchKind())
        return open;
    open.decider = event->matchRule == MatchWithDecider;
    open.seconds = true;
    open.timeCut = event->matchRule == MatchFirstToWins;
    // Follows the check alone; the page combines it with timeCut before opening the fields.
    open.cutFields = values.timeCut;
    return open;
}

TimeValues LoadTime(const ServerTournament& event) {
    TimeValues values;
    values.minutes = event.clock.minutes;
    values.increment = event.clock.incrementSeconds;
    values.timeCut = event.timeCut != 0;
    values.drawsPerCut = event.drawsPerTimeCut;
    values.minutesPerCut = event.minutesPerTimeCut;
    values.deciderAddition = event.deciderAddition;
    values.seconds = event.secondsBeforeNextGame;
    return values;
}

void StoreTime(const TimeValues& values, ServerTournament& event) {
    event.clock = ClockParams(values.minutes, values.increment, 0);
    event.drawsPerTimeCut = values.drawsPerCut;
    event.minutesPerTimeCut = values.minutesPerCut;
    event.timeCut = values.timeCut ? 1 : 0;
    event.deciderAddition = values.deciderAddition;
    event.secondsBeforeNextGame = values.seconds;
}

SString LoadTitle(const ServerTournament& event) {
    if (event.title.Len() > 0)
        return event.title;
    return event.organiser + SString("'s ") + event.GetKindText();
}

} // namespace tournamentsetup
