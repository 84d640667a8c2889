#pragma once
// The per-database settings record of the list and game windows: column widths and which
// columns show, the tournament and player last entered for new games, the list position the
// user left, the load counters of the random training mode and the usage count that every
// last close raises. It lives in group "Environ" (and "LoadedItems") of the database's
// settings file, a text ini file beside the database.
#include "app/core/dates/packeddate.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

class RZTournament;

class DatabaseListSettings {
public:
    // Games that have a load counter.
    static constexpr std::int32_t kCountedGames = 4000;

    // The record of the settings file (an ini file), with its defaults.
    explicit DatabaseListSettings(const DirEntry& file);
    // Reads the record from the file; missing keys keep their values. The list position keys
    // are read only when the file was written by the current user.
    void Load();
    // Writes the record into the file (its extension made "ini").
    void Save();
    // Sets the 4000 load counters to 0.
    void ClearLoadedItems();
    // Copies title, place and date of the last tournament into the record (texts cut to its
    // lengths), or takes them from it.
    void CopyTournamentTo(RZTournament& tournament) const;
    void TakeTournamentFrom(const RZTournament& tournament);
    // Picks one of the first min(n, 4000) games whose load counter is smallest, raises its
    // counter (8 bits, wrapping) and answers its number; 1 for n of 0.
    std::int32_t PickRandomGame(std::int32_t n);
    // The load counter of game n (1 .. 4000); 0 outside.
    std::uint8_t GetLoadCounter(std::int32_t n) const;
    void SetLoadCounter(std::int32_t n, std::uint8_t value);
    // The settings file.
    const DirEntry& GetFile() const { return file; }

    // The name of the program's user, written as "LastUser"; the login's name until the
    // program's settings give it.
    static void SetCurrentUser(const SString& name);
    static SString GetCurrentUser();
    // The default of "FullDate", a flag of the window layout settings.
    static void SetFullDateDefault(bool fullDate);

    SString tournamentTitle;
    SString tournamentPlace;
    PackedDate tournamentDate;
    std::int32_t playerColumnWidth = 22;
    std::int32_t tournamentColumnWidth = 18;
    std::int32_t firstNameColumnWidth = 15;
    std::int32_t lastNameColumnWidth = 10;
    std::int32_t firstNameSetting = 99;
    bool showSources = false;
    bool showAnnotators = true;
    bool showNumbers = true;
    std::int32_t keyListShowsMoves = 1;
    std::int32_t gameListShowsMoves = 0;
    std::int32_t lastListTop = 0;
    std::int32_t lastSelected = 0;
    std::int32_t lastQuickListSelected = 0;
    bool textLoadedWithDatabase = false;
    bool alwaysText = false;
    SString lastUser;
    SString lastPlayer{"A"};
    SString lastTournament{"A"};
    std::int32_t lastTournamentYear = 0;
    // The footer under the game list (the count of listed games and the cursor game's moves)
    // shows until the user switches it off.
    bool footLine = true;
    bool fullDate = false;
    bool alwaysNewTextWindow = false;
    bool randomTraining = false;
    std::int32_t totalPoints = 0;
    std::int32_t reachedPoints = 0;
    // How often the last reference to the database was released ("Usage").
    std::int32_t usage = 0;

private:
    DirEntry file;
    std::array<std::uint8_t, kCountedGames> loadCounters{};
};
