// The folder of links to the checked tables that TBInit makes in the temporary folder lasts no
// longer than the process: one that ends normally leaves none behind, whether it called TBExit
// or not.
#include "app/engines/tablink/tablink.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

namespace {

struct EndCase {
    const char* name;
    bool callsExit;
};

long EntriesIn(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder),
                         std::filesystem::directory_iterator());
}

// Run in a process of its own, with `temporary` as its temporary folder: reads the shipped
// tables and ends normally, after TBExit when the case asks for it; ends with 3 when TBInit
// made no folder there, which would leave the case nothing to see.
[[noreturn]] void InitAndEnd(const std::filesystem::path& temporary, const EndCase& end) {
    setenv("TMPDIR", temporary.c_str(), 1);
    TBSetPath((std::string(ARDENIX_TEST_DATA) + "/gtb").c_str());
    TBInit();
    if (EntriesIn(temporary) != 1)
        std::_Exit(3);
    if (end.callsExit)
        TBExit();
    std::exit(0);
}

class TablinkProcessEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(TablinkProcessEnd, LeavesNoFolderOfLinks) {
    const ScratchFolder temporary("ardenix-tablink-end-");
    ASSERT_FALSE(temporary.path.empty());
    EXPECT_EXIT(InitAndEnd(temporary.path, GetParam()), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(EntriesIn(temporary.path), 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, TablinkProcessEnd,
                         ::testing::Values(EndCase{"WithoutExit", false},
                                           EndCase{"AfterExit", true}),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             return info.param.name;
                         });

} // namespace
