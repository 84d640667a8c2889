/*
 * Checks message digests, the loading of whole files in chunks, and the exception that names a
 * file in its text. A digest is fed through Update or by the constructor that takes a path, and
 * Final then delivers 16 bytes, which Hex makes comparable as text. Only Md5 calls Init with the
 * RFC 1321 start words; digests made without it start differently, so they are compared with each
 * other and not with published values.
 */
#include "app/db/files/filedigest.h"
#include "app/db/files/rzfileexception.h"
#include "app/db/files/wholefilereader.h"

#include "app/db/tests/testfiles.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace {

// Writes the high half of each byte first, so 0xD4 becomes "d4". The parameter is really a
// pointer, so the caller must supply 16 readable bytes.
std::string Hex(const std::uint8_t digest[16]) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        text += digits[digest[i] >> 4];
        text += digits[digest[i] & 15];
    }
    return text;
}

std::string Md5(const std::string& message) {
    FileDigest digest;
    // Has to precede Update, because it sets the words from which the hashing starts.
    digest.Init(FileDigest::kRfc1321Words);
    digest.Update(reinterpret_cast<const std::uint8_t*>(message.data()),
                  std::uint32_t(message.size()));
    std::uint8_t out[16];
    digest.Final(out);
    return Hex(out);
}

} // namespace

TEST(FileDigest, MatchesRfc1321TestSuite) {
    // The lengths matter as well as the texts: 62 bytes leave no room in a 64-byte block for the
    // padding and length, which spill into a second one, and 80 bytes fill one block and start
    // another.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"}};
    for (auto [message, expected] : cases)
        EXPECT_EQ(Md5(message), expected) << message;
}

TEST(FileDigest, PiecesGiveTheSameDigest) {
    // The fixed seed makes data and piece lengths the same in every run.
    std::mt19937 rng(3);
    std::vector<std::uint8_t> data(5000);
    for (auto& b : data)
        b = std::uint8_t(rng());
    FileDigest whole;
    whole.Update(data.data(), std::uint32_t(data.size()));
    std::uint8_t a[16], b[16];
    whole.Final(a);
    FileDigest pieces;
    for (std::size_t at = 0; at < data.size();) {
        // Lengths run from 0 to 129, so a piece may be empty, stay inside a 64-byte block or reach
        // across several. The minimum stops the last piece exactly at byte 5000.
        const std::size_t n = std::min<std::size_t>(rng() % 130, data.size() - at);
        pieces.Update(data.data() + at, std::uint32_t(n));
        at += n;
    }
    pieces.Final(b);
    EXPECT_EQ(Hex(a), Hex(b));
}

TEST(FileDigest, OfFileAndOfMissingOrEmptyFile) {
    ScratchDir dir;
    WriteAll(dir.Path("engine.bin"), {'a', 'b', 'c'});
    std::uint8_t fromFile[16], direct[16], empty[16], missing[16];
    FileDigest(dir.SPath("engine.bin")).Final(fromFile);
    FileDigest program;
    program.Update(reinterpret_cast<const std::uint8_t*>("abc"), 3);
    program.Final(direct);
    EXPECT_EQ(Hex(fromFile), Hex(direct));
    EXPECT_NE(Hex(fromFile), "900150983cd24fb0d6963f7d28e17f72"); // the program's own start
    WriteAll(dir.Path("empty.bin"), {});
    FileDigest(dir.SPath("empty.bin")).Final(empty);
    // A missing file yields the same digest as an empty one, so the digest alone cannot tell them
    // apart.
    FileDigest(dir.SPath("none.bin")).Final(missing);
    FileDigest initial;
    std::uint8_t fresh[16];
    initial.Final(fresh);
    EXPECT_EQ(Hex(empty), Hex(fresh));
    EXPECT_EQ(Hex(missing), Hex(fresh));
}

TEST(WholeFileReader, ReadsInChunksIncludingExactMultiples) {
    ScratchDir dir;
    // Around the chunk size of 1000: below it, exact multiples of it, and 3001, which leaves a
    // single byte for a fourth chunk. The last size stays in w.bin for the reader below.
    for (std::size_t size : {1u, 999u, 1000u, 3000u, 3001u}) {
        std::vector<std::uint8_t> data(size);
        // The pattern repeats every 256 bytes, which does not divide 1000, so a chunk put in the
        // wrong place would show.
        for (std::size_t i = 0; i < size; ++i)
            data[i] = std::uint8_t(i * 13);
        WriteAll(dir.Path("w.bin"), data);
        std::vector<std::uint8_t> loaded;
        ASSERT_TRUE(LoadWholeFile(DirEntry(dir.SPath("w.bin")), 1000, loaded)) << size;
        EXPECT_EQ(loaded, data);
    }
    std::vector<std::uint8_t> loaded;
    EXPECT_FALSE(LoadWholeFile(DirEntry(dir.SPath("none.bin")), 1000, loaded));
    WriteAll(dir.Path("e.bin"), {});
    EXPECT_FALSE(LoadWholeFile(DirEntry(dir.SPath("e.bin")), 1000, loaded));
    WholeFileReader reader(DirEntry(dir.SPath("w.bin")));
    ASSERT_TRUE(reader.Open(false, true));
    EXPECT_EQ(reader.GetSize(), 3001u);
    std::uint8_t buffer[10];
    // 2991 + 10 ends exactly at the size 3001; 2995 + 10 would pass it by four bytes and is
    // refused, not shortened.
    EXPECT_TRUE(reader.ReadAt(buffer, 2991, 10));
    EXPECT_FALSE(reader.ReadAt(buffer, 2995, 10));
    WholeFileReader created(DirEntry(dir.SPath("new.bin")));
    EXPECT_TRUE(created.Open(true, false));
    EXPECT_EQ(created.GetSize(), 0u);
}

TEST(RZFileException, TextNamesTheFileAndCopiesKeepEverything) {
    RZFileException empty(12, SString("/data/players.rzp"), SString(""));
    EXPECT_STREQ(empty.GetText().GetStr(), " in /data/players.rzp");
    RZFileException original(2, SString("/x/y.rzp"), SString("Cannot read record"));
    try {
        // Throws a copy, so the handler checks that code, path and text survive copying.
        throw RZFileException(original);
    } catch (const RZFileException& caught) {
        EXPECT_EQ(caught.GetCode(), 2u);
        EXPECT_STREQ(caught.GetPath().GetStr(), "/x/y.rzp");
        EXPECT_STREQ(caught.GetText().GetStr(), "Cannot read record in /x/y.rzp");
        EXPECT_STREQ(caught.what(), "Cannot read record in /x/y.rzp");
    }
}

TEST(RZFileException, IsCaughtAsTheProgramException) {
    try {
        throw RZFileException(12, SString("/d/r.rzp"), SString("Record missing"));
    } catch (const RZException& caught) {
        EXPECT_STREQ(caught.GetMessage().GetStr(), "Record missing in /d/r.rzp");
    }
}
