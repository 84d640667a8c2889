#pragma once
// TournamentOutput: the tournament version of the play window. Every move of the game goes at
// once into the user's games database and into a PGN file that can be published, and a log file
// records every move as "<date time> - <text>". The play window fills it from the version
// dialog's settings (TournamentParams).
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <string>

class TournamentOutput {
public:
    // The PGN file's name when the chosen path names only a folder.
    static constexpr const char* kPublishName = "Publish.pgn";

    // Appends "<date time> - <text>" to the log file when the version and the log are on;
    // false when the line could not be written.
    bool Log(const SString& text);
    // The log is written (the version and the log switch are on).
    bool IsLogging() const { return version && log; }
    // The PGN file: the path, with "Publish.pgn" when it names no file.
    DirEntry GetPublishFile() const;
    // The date and time text that starts a log line ("2026-12-16 17:20:51").
    static std::string DateTimeText();
    // The log is closed (a position was set up): the next line starts a new file section.
    void Reset() { logOpened = false; }

    bool version = false;  // the tournament version runs
    bool log = false;      // a log file is kept
    bool pgn = false;      // the games are written to the PGN file
    DirEntry pgnPath;      // the PGN file or its folder
    DirEntry logFile;      // the log file
    SString opponent;      // the opponent's name
    int operatingTime = 0; // seconds the clocks subtract from every increment

private:
    bool logOpened = false;
};
