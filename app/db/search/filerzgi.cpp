/*
 * Treats the file as a flat array of 32-bit words and keeps word 0 cached in lastGame. Set writes
 * its entry at once but raises only the cached number, so word 0 on disk catches up when Close
 * runs. Get takes its upper bound from the cache. Set, Truncate and Close hold the file lock while
 * they work.
 */
#include "app/db/search/filerzgi.h"

#include "app/core/data/byteorder.h"
#include "app/db/files/filestatus.h"

FileRzgi::FileRzgi(const SString& path, const SString& extension, bool create)
    : FileIO(path, extension, create, 2048, 1024, 1) {
    std::uint32_t word = 0;
    if (status_ == EC_CREATED) {
        WriteWord(0, 0);
    } else if (status_ == EC_OK) {
        if (ReadWord(0, word) != 0)
            status_ = EC_READ_FAILED;
        else
            lastGame = static_cast<std::int32_t>(word);
    }
}

// Closing has to happen here, because lastGame no longer exists when the base destructor runs.
FileRzgi::~FileRzgi() {
    FileRzgi::Close();
}

std::int32_t FileRzgi::ReadWord(std::int32_t n, std::uint32_t& value) {
    std::uint8_t bytes[4];
    if (n < 0 || Read64(bytes, std::uint64_t(n) * 4, 4) != 0)
        return 1;
    value = byteorder::GetLE32(bytes);
    return 0;
}

std::int32_t FileRzgi::WriteWord(std::int32_t n, std::uint32_t value) {
    std::uint8_t bytes[4];
    byteorder::PutLE32(bytes, value);
    return n < 0 || Write64(bytes, std::uint64_t(n) * 4, 4) != 0 ? 1 : 0;
}

std::int32_t FileRzgi::Get(std::int32_t n, std::uint32_t& value) {
    if (n > lastGame)
        return 1;
    return ReadWord(n, value);
}

std::int32_t FileRzgi::Set(std::int32_t n, std::uint32_t value) {
    CritSecGuard guard(GetLock());
    if (WriteWord(n, value) != 0)
        return 1;
    if (n > lastGame)
        lastGame = n;
    return 0;
}

// The bound is the stored word 0, not the cache: with 10 stored and Set(12) done since,
// Truncate(11) returns 1 and leaves the file open.
std::int32_t FileRzgi::Truncate(std::int32_t n) {
    CritSecGuard guard(GetLock());
    std::uint32_t stored = 0;
    if (ReadWord(0, stored) != 0 || n < 0 || std::uint32_t(n) >= stored)
        return 1;
    WriteWord(0, std::uint32_t(n));
    lastGame = n;
    // Close takes the lock that is already held here, so the lock must be re-entrant.
    FileRzgi::Close();
    return 0;
}

std::int32_t FileRzgi::Close() {
    CritSecGuard guard(GetLock());
    std::uint32_t stored = 0;
    if (status_ == EC_OK || status_ == EC_CREATED) {
        if (ReadWord(0, stored) == 0 && stored != std::uint32_t(lastGame))
            WriteWord(0, std::uint32_t(lastGame));
    }
    return FileIO::Close();
}

void FileRzgi::Shutdown() {
    FileRzgi::Close();
}
