#include "platform/system/sharedlibrary.h"

#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

// The absolute path of the C library, as the loader found it for this program.
std::string CLibraryPath() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&::strlen), &info) == 0 || info.dli_fname == nullptr)
        return std::string();
    return info.dli_fname;
}

TEST(SharedLibrary, LoadsByAbsolutePathAndFindsItsFunctions) {
    const std::string path = CLibraryPath();
    ASSERT_EQ(path.front(), '/') << path;
    plat::SharedLibrary library;
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.Find("strlen"), nullptr) << "nothing loaded";
    ASSERT_TRUE(library.Load(path)) << library.Error();
    EXPECT_TRUE(library.IsLoaded());
    EXPECT_EQ(library.Find("strlen"), reinterpret_cast<void*>(&::strlen));
    EXPECT_EQ(library.Find("no_such_function_anywhere"), nullptr);
    EXPECT_EQ(library.Find(nullptr), nullptr);

    EXPECT_FALSE(library.Load(path));
    EXPECT_EQ(library.Error(), "a library is loaded already");
    EXPECT_TRUE(library.IsLoaded());
    library.Unload();
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.Find("strlen"), nullptr);
}

// A name without a leading slash would be searched for along the library path: refused before
// the loader is asked. A file that is no library fails with the loader's own reason.
TEST(SharedLibrary, RefusesRelativeNamesAndFilesThatAreNoLibrary) {
    struct Case {
        const char* name;
        const char* path;
    };
    const Case relative[] = {{"empty", ""}, {"soname", "libc.so.6"}, {"dotted", "./libc.so.6"}};
    for (const Case& c : relative) {
        plat::SharedLibrary library;
        EXPECT_FALSE(library.Load(c.path)) << c.name;
        EXPECT_EQ(library.Error(), "not an absolute path") << c.name;
        EXPECT_FALSE(library.IsLoaded()) << c.name;
    }
    ScratchFolder folder("plat_sharedlibrary_");
    const std::string text = (folder.path / "notes.so").string();
    std::ofstream(text) << "not a library\n";
    plat::SharedLibrary library;
    EXPECT_FALSE(library.Load(text));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_NE(library.Error().find(text), std::string::npos) << library.Error();
}

} // namespace
