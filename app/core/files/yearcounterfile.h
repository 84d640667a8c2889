#pragma once
// The side file of yearly counters beside a database: two counters per year from 1828 up to
// the year of a given date, kept in the file with the database's path and the extension "ypr".
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/base/direntry.h"

class RZFileStream;

class YearCounterFile {
public:
    // The first year that has counters.
    static constexpr int kFirstYear = 1828;

    // The side file of the database path; the counters run up to the year of the packed date,
    // clamped to 1998..2020. No file is opened yet.
    YearCounterFile(const DirEntry& databasePath, bool hasText, std::uint32_t packedDate);
    ~YearCounterFile();
    YearCounterFile(const YearCounterFile&) = delete;
    YearCounterFile& operator=(const YearCounterFile&) = delete;

    // Closes the stream, then deletes the side file.
    void CloseAndDelete();

    // The side file's path.
    const DirEntry& GetPath() const { return path; }
    // The last year that has counters.
    int GetLastYear() const { return lastYear; }
    // True when the counters are made for a database with text items.
    bool HasText() const { return hasText; }
    // The number of years that have counters.
    int GetYearCount() const { return static_cast<int>(firstCounters.size()); }

private:
    DirEntry path;
    bool hasText;
    std::unique_ptr<RZFileStream> stream;
    int lastYear;
    std::vector<std::uint32_t> firstCounters;
    std::vector<std::uint32_t> secondCounters;
};
