/*
 * Appends time-stamped lines to the log, opening the file afresh for each one, and works out where
 * the PGN file lies.
 */
#include "app/play/quarn/tournamentoutput.h"

#include <chrono>
#include <ctime>
#include <fstream>

bool TournamentOutput::Log(const SString& text) {
    if (!IsLogging() || !logFile.IsValid())
        return false;
    std::ofstream out(logFile.GetFull().GetStr(), std::ios::app);
    out << DateTimeText() << " - " << text.GetStr() << "\n";
    logOpened = true;
    return static_cast<bool>(out);
}

DirEntry TournamentOutput::GetPublishFile() const {
    // Works on a copy, so pgnPath itself keeps naming the folder.
    DirEntry file = pgnPath;
    if (file.GetName().Len() == 0)
        file.ChangeName(kPublishName);
    return file;
}

std::string TournamentOutput::DateTimeText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm* local = std::localtime(&now);
    char text[32] = {};
    // A time that cannot be converted leaves the zeroed buffer, giving an empty text.
    if (local != nullptr)
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local);
    return text;
}
