// The "rzo" companion: its header is kept, and written back only when it was changed.
#include "app/db/search/filerzo.h"

#include "app/db/files/filestatus.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

// Each block ends its FileRzo before the file is read back, so the comparisons see what the object
// leaves on disk once it is destroyed.
TEST(FileRzo, HeaderIsWrittenBackOnlyWhenChanged) {
    ScratchDir dir;
    // Forty bytes outlast the 16-byte header, and each holds its own offset, so a shifted read or
    // a write past the header shows up.
    std::vector<std::uint8_t> bytes(40);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(i);
    WriteAll(dir.Path("db.rzo"), bytes);
    {
        FileRzo file(dir.SPath("db.rzh"));
        EXPECT_EQ(file.GetHeader()[15], 15);
    }
    EXPECT_EQ(ReadAll(dir.Path("db.rzo")), bytes);
    {
        FileRzo file(dir.SPath("db.rzh"));
        FileRzo::Header header{};
        header.fill(0xAB);
        file.SetHeader(header);
    }
    std::vector<std::uint8_t> expected = bytes;
    // Only offsets 0 to 15 become 0xAB; offsets 16 to 39 must keep their old values.
    std::fill(expected.begin(), expected.begin() + 16, 0xAB);
    EXPECT_EQ(ReadAll(dir.Path("db.rzo")), expected);
}

TEST(FileRzo, MissingOrTruncatedFiles) {
    ScratchDir dir;
    {
        FileRzo missing(dir.SPath("none.rzh"));
        EXPECT_EQ(missing.GetStatus(), EC_MISSING);
        EXPECT_EQ(missing.GetHeader(), FileRzo::Header{});
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path("none.rzo"))); // never created
    WriteAll(dir.Path("short.rzo"), {1, 2, 3});
    FileRzo truncated(dir.SPath("short.rzh"));
    // Three bytes cannot fill the header, so it reads as all zeros, not as 1, 2, 3 and zeros.
    EXPECT_EQ(truncated.GetHeader(), FileRzo::Header{});
}
