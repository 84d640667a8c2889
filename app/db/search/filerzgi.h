#pragma once
// The game-position table of the search booster: entry n holds the game-file position of
// game n as it was when the booster took the game in.
#include "app/db/files/fileio.h"

#include <cstdint>

// Layout: little-endian 32-bit words at 4 × n. Word 0 is lastGame (the highest game number
// stored, brought up to date when the file is closed); word n ≥ 1 is the position of game n.
class FileRzgi : public FileIO {
public:
    // Opens path with its extension replaced; a created file gets word 0 = 0. A file too
    // short for word 0 is reported with status 13.
    FileRzgi(const SString& path, const SString& extension, bool create);
    // Closes (bringing word 0 up to date).
    ~FileRzgi() override;

    // The position of game n; 0, or 1 when n is above lastGame or the read fails.
    std::int32_t Get(std::int32_t n, std::uint32_t& value);
    // Writes the position of game n and raises lastGame to n; 0 or 1.
    std::int32_t Set(std::int32_t n, std::uint32_t value);
    // Makes n the highest game when it is below word 0, then closes; 0 or 1.
    std::int32_t Truncate(std::int32_t n);
    // Writes lastGame into word 0 when it differs, then closes the file.
    std::int32_t Close();
    // Close.
    void Shutdown() override;
    // The highest game number stored.
    std::int32_t GetLastGame() const { return lastGame; }

private:
    std::int32_t ReadWord(std::int32_t n, std::uint32_t& value);
    std::int32_t WriteWord(std::int32_t n, std::uint32_t value);

    std::int32_t lastGame = 0;
};
