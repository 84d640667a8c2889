#include "platform/system/filesizelimit.h"

#include "platform/system/file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::filesystem::path ScratchFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("plat_fsl_") + std::to_string(::getpid()) + "_" + name);
}

rlim_t SoftLimit() {
    rlimit current{};
    ::getrlimit(RLIMIT_FSIZE, &current);
    return current.rlim_cur;
}

TEST(FileSizeLimit, WritesPastTheLimitFailAndTheProcessLives) {
    const std::filesystem::path path = ScratchFile("cap");
    const std::vector<char> bytes(4096, 'x');
    {
        plat::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.IsActive());
        plat::File file;
        ASSERT_TRUE(file.Open(path.string(), true, plat::FileShare::None,
                              plat::FileCreation::CreateAlways));
        EXPECT_EQ(file.WriteAt(bytes.data(), 800, 0), 800);
        // The write reaches the limit part way and then fails: an error, not a short count.
        EXPECT_EQ(file.WriteAt(bytes.data(), bytes.size(), 800), -1);
        // At the limit no byte is written.
        EXPECT_EQ(file.WriteAt(bytes.data(), 1, 1000), -1);
    }
    EXPECT_EQ(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
}

TEST(FileSizeLimit, TheLimitIsRestoredAfterwards) {
    const rlim_t before = SoftLimit();
    {
        plat::FileSizeLimit limit(10);
        ASSERT_TRUE(limit.IsActive());
        EXPECT_EQ(SoftLimit(), 10u);
    }
    EXPECT_EQ(SoftLimit(), before);
    // Large writes work again.
    const std::filesystem::path path = ScratchFile("after");
    std::ofstream(path, std::ios::binary) << std::string(5000, 'y');
    EXPECT_EQ(std::filesystem::file_size(path), 5000u);
    std::filesystem::remove(path);
}

// Under a hard limit (set in a child process, since it cannot be raised again), a limit below it
// is taken as it is and one above it is cut to the hard limit.
TEST(FileSizeLimit, AHardLimitCutsOnlyALimitAboveIt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit hard{5000, 5000};
        if (::setrlimit(RLIMIT_FSIZE, &hard) != 0)
            ::_exit(3);
        {
            const plat::FileSizeLimit below(1000);
            if (!below.IsActive() || SoftLimit() != 1000)
                ::_exit(1);
        }
        {
            const plat::FileSizeLimit above(1000000);
            if (!above.IsActive() || SoftLimit() != 5000)
                ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 1: the limit below the hard one was changed; 2: the one above it was not cut; 3: no hard
    // limit could be set.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
