/*
 * Keeps the tournament settings in memory and writes the log of engine games. WriteLog opens the
 * log on its first entry through OpenLog and keeps the stream for the entries that follow;
 * CloseLog, a reset or the destructor ends it. Load and Save only leave a trace.
 */
#include "app/settings/tournamentparams.h"

#include <ctime>

TournamentParams::~TournamentParams() {
    CloseLog();
}

void TournamentParams::Load(const DirEntry&) {
    Trace("load", GetName());
}

void TournamentParams::Save(const DirEntry&) {
    Trace("save", GetName());
}

void TournamentParams::SetDefaults() {
    Trace("reset", GetName());
    operatingTime = 0;
    logFile = false;
    pgn = false;
    pgnFile = DirEntry();
    opponent = SString();
    CloseLog();
}

DirEntry TournamentParams::GetDefaultPublishFile(const DirEntry& userDataFolder) {
    DirEntry file(userDataFolder);
    file += DirEntry(SString("Textfile/Publish.pgn"));
    return file;
}

bool TournamentParams::OpenLog(const DirEntry& dataFolder) {
    if (log_)
        return true;
    DirEntry folder(dataFolder);
    folder += DirEntry(SString("Textfile/"));
    // Without the folder the fresh name would land in the temporary folder.
    if (!folder.MakeDir())
        return false;
    DirEntry pattern(folder);
    pattern += DirEntry(SString("Log.log"));
    const DirEntry fresh = pattern.TempName();
    if (!fresh.IsValid())
        return false;
    // The stream stays local until it is open, so log_ and logPath_ change together and a failure
    // leaves log_ null for the next try.
    auto stream = std::make_unique<std::ofstream>(fresh.GetFull().GetStr(), std::ios::trunc);
    if (!stream->is_open())
        return false;
    log_ = std::move(stream);
    logPath_ = fresh;
    return true;
}

bool TournamentParams::WriteLog(const SString& text, const DirEntry& dataFolder) {
    // The switch is tested first, so with logging off no folder or file is created.
    if (!logFile || !OpenLog(dataFolder))
        return false;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    *log_ << stamp << " - " << text.GetStr() << '\n';
    // Flushing per entry lets the result below cover this line's write instead of text still in
    // the buffer.
    log_->flush();
    return log_->good();
}

void TournamentParams::CloseLog() {
    log_.reset();
}
