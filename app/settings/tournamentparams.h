#pragma once
// The tournament version's settings: the operating time the clocks subtract from every
// increment, the log file, the PGN file the games are written to and the opponent's name. They
// are kept in memory only and start from their defaults at every program start. The set owns
// the open log of engine games: one dated line per entry in "Textfile/Log<n>.log".
#include "app/settings/params.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <fstream>
#include <memory>

class TournamentParams final : public Params {
public:
    // The defaults.
    TournamentParams() = default;
    // Closes the log.
    ~TournamentParams() override;
    TournamentParams(const TournamentParams&) = delete;
    TournamentParams& operator=(const TournamentParams&) = delete;
    // Nothing is read: the set lives in memory only.
    void Load(const DirEntry& path) override;
    // Nothing is written.
    void Save(const DirEntry& path) override;
    // Operating time 0, log file and PGN off, no PGN file, no opponent; the log is closed.
    void SetDefaults() override;
    // The set's class name.
    const char* GetName() const { return "TournamentParams"; }
    // The set has no group in any settings file.
    const char* GetGroup() const { return ""; }

    // The PGN file the games go to when PGN is on and no file is chosen: "Textfile/Publish.pgn"
    // in the user's data folder.
    static DirEntry GetDefaultPublishFile(const DirEntry& userDataFolder);

    // Opens a log unless one is open: "Textfile" in the data folder is made, a fresh file name
    // "Log<n>.log" taken in it and the file opened for writing. Whether a log is open; a
    // failed open is tried again by the next call.
    bool OpenLog(const DirEntry& dataFolder);
    // With the log file switched on and a log open (opened when needed): one line of the
    // current date and time, " - " and the text. Whether it wrote.
    bool WriteLog(const SString& text, const DirEntry& dataFolder);
    // Closes the log; the next entry starts a new file.
    void CloseLog();
    // The file of the open log (the last one opened); empty before any.
    const DirEntry& GetLogPath() const { return logPath_; }

    int operatingTime = 0; // seconds subtracted from every increment, 0 to 99
    bool logFile = false;  // a log file is kept
    bool pgn = false;      // the games are written to the PGN file
    DirEntry pgnFile;      // the PGN file; empty when none is chosen
    SString opponent;      // the opponent's name

private:
    std::unique_ptr<std::ofstream> log_; // the open log; none at first
    DirEntry logPath_;
};
