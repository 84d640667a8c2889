#pragma once
// The tournament version's settings: the operating time the clocks subtract from every
// increment, the log file, the PGN file the games are written to and the opponent's name. They
// are kept in memory only and start from their defaults at every program start.
#include "app/settings/params.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

class TournamentParams final : public Params {
public:
    // The defaults.
    TournamentParams() = default;
    // Nothing is read: the set lives in memory only.
    void Load(const DirEntry& path) override;
    // Nothing is written.
    void Save(const DirEntry& path) override;
    // Operating time 0, log file and PGN off, no PGN file, no opponent.
    void SetDefaults() override;
    // The set's class name.
    const char* GetName() const { return "TournamentParams"; }
    // The set has no group in any settings file.
    const char* GetGroup() const { return ""; }

    // The PGN file the games go to when PGN is on and no file is chosen: "Textfile/Publish.pgn"
    // in the user's data folder.
    static DirEntry DefaultPgnFile(const DirEntry& userDataFolder);

    int operatingTime = 0; // seconds subtracted from every increment, 0 to 99
    bool logFile = false;  // a log file is kept
    bool pgn = false;      // the games are written to the PGN file
    DirEntry pgnFile;      // the PGN file; empty when none is chosen
    SString opponent;      // the opponent's name
};
