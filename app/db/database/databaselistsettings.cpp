#include "app/db/database/databaselistsettings.h"

#include "app/chess/rztournament.h"
#include "app/core/numbers/randomgenerator.h"
#include "framework/base/config.h"
#include "framework/base/datetime.h"
#include "platform/system/userinfo.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const char* const kEnvironGroup = "Environ";
const char* const kLoadedItemsGroup = "LoadedItems";

SString& CurrentUserName() {
    static SString name(plat::GetRegisteredOwner().c_str());
    return name;
}

bool& FullDateDefault() {
    static bool fullDate = false;
    return fullDate;
}

// Reads the integer under the key; a missing key keeps the value.
void ReadNumber(const Config& config, const char* key, std::int32_t& value) {
    const SString text = config.ReadKey(SString(key));
    if (text.Len() > 0)
        value = static_cast<std::int32_t>(std::strtol(text.GetStr(), nullptr, 10));
}

// Booleans are stored as "2" for true and "1" for false.
void ReadFlag(const Config& config, const char* key, bool& value) {
    const SString text = config.ReadKey(SString(key));
    if (text.Len() > 0)
        value = std::strtol(text.GetStr(), nullptr, 10) == 2;
}

void ReadText(const Config& config, const char* key, SString& value) {
    const SString text = config.ReadKey(SString(key));
    if (text.Len() > 0)
        value = text;
}

void WriteNumber(Config& config, const char* key, std::int32_t value) {
    config.WriteKey(SString(key), SString(static_cast<int>(value)));
}

void WriteFlag(Config& config, const char* key, bool value) {
    config.WriteKey(SString(key), SString(value ? "2" : "1"));
}

} // namespace

DatabaseListSettings::DatabaseListSettings(const DirEntry& settingsFile)
    : lastTournamentYear(static_cast<std::int32_t>(Date().GetYear()) - 2),
      fullDate(FullDateDefault()), file(settingsFile) {}

void DatabaseListSettings::SetCurrentUser(const SString& name) {
    CurrentUserName() = name;
}

SString DatabaseListSettings::GetCurrentUser() {
    return CurrentUserName();
}

void DatabaseListSettings::SetFullDateDefault(bool value) {
    FullDateDefault() = value;
}

void DatabaseListSettings::Load() {
    Config config(file.GetFull());
    config.SetGroup(SString(kEnvironGroup));
    ReadText(config, "LastUser", lastUser);
    const bool sameUser = lastUser.Compare(GetCurrentUser()) == CompareEqual;
    ReadText(config, "TournTitle", tournamentTitle);
    ReadText(config, "TournPlace", tournamentPlace);
    ReadText(config, "LastPlayer", lastPlayer);
    ReadText(config, "LastTourn", lastTournament);
    ReadNumber(config, "LastTrnYear", lastTournamentYear);
    if (const SString date = config.ReadKey(SString("TournDate")); date.Len() > 0)
        tournamentDate.SetWord(
            static_cast<std::uint32_t>(std::strtoul(date.GetStr(), nullptr, 10)));
    ReadNumber(config, "ListNames", playerColumnWidth);
    ReadNumber(config, "ListTourn", tournamentColumnWidth);
    ReadNumber(config, "ListFirstNm", firstNameColumnWidth);
    ReadNumber(config, "ListLastNm", lastNameColumnWidth);
    ReadNumber(config, "FirstName", firstNameSetting);
    ReadNumber(config, "KeyLstShowMoves", keyListShowsMoves);
    ReadNumber(config, "GameLstShowMoves", gameListShowsMoves);
    ReadFlag(config, "Numbers", showNumbers);
    ReadFlag(config, "Sources", showSources);
    ReadFlag(config, "Annotators", showAnnotators);
    ReadFlag(config, "RandomTraining", randomTraining);
    ReadNumber(config, "TotalPoints", totalPoints);
    ReadNumber(config, "ReachedPoints", reachedPoints);
    ReadFlag(config, "FootLine", footLine);
    ReadFlag(config, "AlwaysText", alwaysText);
    ReadFlag(config, "FullDate", fullDate);
    ReadFlag(config, "AlwaysNewTextWind", alwaysNewTextWindow);
    if (sameUser) {
        ReadNumber(config, "LastListTop", lastListTop);
        ReadNumber(config, "LastSelected", lastSelected);
        ReadNumber(config, "QLstSelected", lastQuickListSelected);
        ReadFlag(config, "LoadedDBText", textLoadedWithDatabase);
    }
    ReadNumber(config, "Usage", usage);

    // Key names are game numbers 1 .. 4000 as written by Save. Older files wrote game 4000
    // but read it back as game 0 (4000 modulo 4000) and lost it; it is game 4000 here, and
    // larger names still count modulo 4000.
    config.SetGroup(SString(kLoadedItemsGroup));
    const std::uint16_t count = std::min<std::uint16_t>(config.GetKeyCount(), kCountedGames);
    for (std::uint16_t i = 0; i < count; ++i) {
        const long name = std::strtol(config.GetKeyName(i).GetStr(), nullptr, 10);
        const std::int32_t game =
            name == kCountedGames ? kCountedGames : static_cast<std::int32_t>(name % kCountedGames);
        if (game > 0)
            SetLoadCounter(game, static_cast<std::uint8_t>(
                                     std::strtol(config.ReadKey(i).GetStr(), nullptr, 10)));
    }
}

void DatabaseListSettings::Save() {
    DirEntry path(file);
    path.ChangeExtension(SString("ini"));
    Config config(path.GetFull());
    config.BeginBatch(); // a few thousand keys: one replacement of the file, not one per key
    config.DeleteGroup(SString(kEnvironGroup));
    config.SetGroup(SString(kEnvironGroup));
    lastUser = GetCurrentUser();
    config.WriteKey(SString("LastUser"), lastUser);
    config.WriteKey(SString("TournTitle"), tournamentTitle);
    config.WriteKey(SString("TournPlace"), tournamentPlace);
    config.WriteKey(SString("TournDate"),
                    SString(static_cast<long long>(tournamentDate.GetWord())));
    WriteNumber(config, "ListNames", playerColumnWidth);
    WriteNumber(config, "ListTourn", tournamentColumnWidth);
    WriteNumber(config, "ListFirstNm", firstNameColumnWidth);
    WriteNumber(config, "ListLastNm", lastNameColumnWidth);
    WriteNumber(config, "FirstName", firstNameSetting);
    WriteFlag(config, "Sources", showSources);
    WriteFlag(config, "Annotators", showAnnotators);
    WriteFlag(config, "Numbers", showNumbers);
    WriteNumber(config, "KeyLstShowMoves", keyListShowsMoves);
    WriteNumber(config, "GameLstShowMoves", gameListShowsMoves);
    WriteNumber(config, "LastListTop", lastListTop);
    WriteNumber(config, "LastSelected", lastSelected);
    WriteNumber(config, "QLstSelected", lastQuickListSelected);
    WriteFlag(config, "LoadedDBText", textLoadedWithDatabase);
    WriteFlag(config, "AlwaysText", alwaysText);
    config.WriteKey(SString("LastPlayer"), lastPlayer);
    config.WriteKey(SString("LastTourn"), lastTournament);
    WriteNumber(config, "LastTrnYear", lastTournamentYear);
    WriteFlag(config, "FootLine", footLine);
    WriteFlag(config, "FullDate", fullDate);
    WriteFlag(config, "AlwaysNewTextWind", alwaysNewTextWindow);
    WriteFlag(config, "RandomTraining", randomTraining);
    WriteNumber(config, "TotalPoints", totalPoints);
    WriteNumber(config, "ReachedPoints", reachedPoints);
    WriteNumber(config, "Usage", usage);
    config.DeleteGroup(SString(kLoadedItemsGroup));
    config.SetGroup(SString(kLoadedItemsGroup));
    for (std::int32_t game = 1; game <= kCountedGames; ++game)
        if (const std::uint8_t counter = GetLoadCounter(game); counter != 0)
            WriteNumber(config, SString(static_cast<int>(game)).GetStr(), counter);
    config.Flush();
}

void DatabaseListSettings::ClearLoadedItems() {
    loadCounters.fill(0);
}

void DatabaseListSettings::CopyTournamentTo(RZTournament& tournament) const {
    tournament.SetTitle(tournamentTitle);
    tournament.SetPlace(tournamentPlace);
    tournament.Date = tournamentDate.GetWord();
}

void DatabaseListSettings::TakeTournamentFrom(const RZTournament& tournament) {
    tournamentTitle = tournament.Title;
    tournamentPlace = tournament.Place;
    tournamentDate.SetWord(tournament.Date);
}

std::uint8_t DatabaseListSettings::GetLoadCounter(std::int32_t n) const {
    return n >= 1 && n <= kCountedGames ? loadCounters[static_cast<std::size_t>(n - 1)] : 0;
}

void DatabaseListSettings::SetLoadCounter(std::int32_t n, std::uint8_t value) {
    if (n >= 1 && n <= kCountedGames)
        loadCounters[static_cast<std::size_t>(n - 1)] = value;
}

std::int32_t DatabaseListSettings::PickRandomGame(std::int32_t n) {
    const std::int32_t considered = std::clamp(n, 0, kCountedGames);
    std::int32_t picked = 1;
    if (considered > 0) {
        const auto first = loadCounters.begin();
        const std::uint8_t smallest = *std::min_element(first, first + considered);
        std::vector<std::int32_t> games;
        for (std::int32_t game = 1; game <= considered; ++game)
            if (GetLoadCounter(game) == smallest)
                games.push_back(game);
        RandomGenerator* random = RandomGenerator::GetGlobal();
        RandomGenerator local;
        const std::uint32_t at = (random != nullptr ? random : &local)
                                     ->GetRandom(static_cast<std::uint32_t>(games.size()));
        picked = games[std::min<std::size_t>(at, games.size() - 1)];
    }
    SetLoadCounter(picked, static_cast<std::uint8_t>(GetLoadCounter(picked) + 1));
    return picked;
}
