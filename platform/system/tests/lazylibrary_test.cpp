#include "platform/system/lazylibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// The stand-ins' table of one library: its function names and the entries bound so far.
struct StandInTable {
    const char* names[2];
    void* entries[2] = {nullptr, nullptr};
};

// The system's library is opened on its first function and kept; the entry of each function is
// filled as it is bound, the other entries stay. A name that merely begins like an open
// library's is no open library.
TEST(LazyLibrary, ASystemLibraryOpensOnItsFirstFunction) {
    EXPECT_FALSE(plat::IsLazyLibraryOpen("libm.so.6"));
    StandInTable table{{"cos", "sin"}};
    void* const sine = ardenix_lazy_bind(table.entries, table.names, 1, "libm.so.6");
    EXPECT_EQ(sine, ::dlsym(RTLD_DEFAULT, "sin"));
    EXPECT_EQ(table.entries[1], sine);
    EXPECT_EQ(table.entries[0], nullptr);
    EXPECT_TRUE(plat::IsLazyLibraryOpen("libm.so.6"));
    EXPECT_FALSE(plat::IsLazyLibraryOpen("libm.so"));
}

// A library the system's search does not know is taken from "lib" beside the program. With two
// libraries open each function comes from its own one.
TEST(LazyLibrary, AProgramsOwnLibraryComesFromItsLibFolder) {
    EXPECT_FALSE(plat::IsLazyLibraryOpen("libsystemtest-lazy.so"));
    StandInTable own{{"systemtest_lazy_answer", nullptr}};
    void* const answer = ardenix_lazy_bind(own.entries, own.names, 0, "libsystemtest-lazy.so");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(reinterpret_cast<int (*)()>(answer)(), 42);
    EXPECT_TRUE(plat::IsLazyLibraryOpen("libsystemtest-lazy.so"));

    StandInTable math{{"cos", nullptr}};
    EXPECT_EQ(ardenix_lazy_bind(math.entries, math.names, 0, "libm.so.6"),
              ::dlsym(RTLD_DEFAULT, "cos"));
    own.entries[0] = nullptr;
    EXPECT_EQ(ardenix_lazy_bind(own.entries, own.names, 0, "libsystemtest-lazy.so"), answer);
}

// What cannot be found ends the program with a message naming it, as the system's loader
// would have at start.
TEST(LazyLibraryDeathTest, AMissingLibraryOrFunctionEndsTheProgramNamingIt) {
    StandInTable missingLibrary{{"anything", nullptr}};
    EXPECT_DEATH(ardenix_lazy_bind(missingLibrary.entries, missingLibrary.names, 0,
                                   "libardenix-nowhere.so.9"),
                 "Ardenix: libardenix-nowhere.so.9 cannot be used: .*libardenix-nowhere.so.9");
    StandInTable missingFunction{{"no_such_function_anywhere", nullptr}};
    EXPECT_DEATH(ardenix_lazy_bind(missingFunction.entries, missingFunction.names, 0, "libm.so.6"),
                 "Ardenix: libm.so.6 cannot be used: it has no function no_such_function_anywhere");
}

} // namespace
