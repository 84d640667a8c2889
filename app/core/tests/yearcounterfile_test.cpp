/*
 * Checks the range of years a YearCounterFile derives from a packed date, and that closing with
 * deletion removes its side file from disk.
 */
#include "app/core/files/yearcounterfile.h"

#include "app/core/dates/packeddate.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// The year starts at bit 9, above a 1 at bit 5 and a 1 at bit 0; 2010 gives 1029153.
std::uint32_t DateOfYear(unsigned year) {
    return year << 9 | 1 << 5 | 1;
}

TEST(YearCounterFileTest, CountersRunFrom1828ToTheClampedYear) {
    struct Case {
        unsigned year;
        int lastYear;
    };
    // The last year is held between 1998 and 2020, and both ends count: 2010 gives 2010 - 1827 =
    // 183 years.
    for (const Case& c : {Case{2010, 2010}, Case{1990, 1998}, Case{2026, 2020}, Case{0, 1998}}) {
        YearCounterFile file(DirEntry(SString("/tmp/db.rzh")), false, DateOfYear(c.year));
        EXPECT_EQ(file.GetLastYear(), c.lastYear) << c.year;
        EXPECT_EQ(file.GetYearCount(), c.lastYear - 1827) << c.year;
    }
}

TEST(YearCounterFileTest, CloseAndDeleteRemovesTheSideFileBesideTheDatabase) {
    const ScratchFolder scratch("yearcounter_");
    const std::filesystem::path& folder = scratch.path;
    const std::filesystem::path side = folder / "games.ypr";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // object under test is created.
    std::ofstream(side) << "counters";
    YearCounterFile file(DirEntry(SString((folder / "games.rzh").c_str())), true, DateOfYear(2005));
    EXPECT_STREQ(file.GetPath().GetFull().GetStr(), side.c_str());
    file.CloseAndDelete();
    EXPECT_FALSE(std::filesystem::exists(side));
}

} // namespace
