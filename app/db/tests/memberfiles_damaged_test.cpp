// Every reader of the native database's member files meets truncated and scrambled copies of
// sound files: each must report a state or a failed operation, never read past the end or hang.
#include "app/chess/gameheader.h"
#include "app/chess/gameheaderext.h"
#include "app/chess/rzgame.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/members/filerza.h"
#include "app/db/members/filerzg.h"
#include "app/db/members/filerzh.h"
#include "app/db/members/filerzhextend.h"
#include "app/db/members/filerzm.h"
#include "app/db/search/filecgi.h"
#include "app/db/search/filerzo.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/tests/testfiles.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

// Rounds per file type. Every test passes a fixed seed, so a failing round comes back on the next
// run.
constexpr int kRounds = 30;

// Works on its own copy of the bytes, so the caller can go on comparing with the sound ones. One
// of three kinds of damage is drawn: a cut, scattered bytes, or changes to the first five 32-bit
// words. None makes the file longer.
std::vector<std::uint8_t> Damage(std::vector<std::uint8_t> bytes, std::mt19937& rng) {
    switch (rng() % 3) {
    case 0:
        // The new length runs from 0 to one less than the old, so at least one byte is lost. The
        // empty case is split off because the remainder by zero is undefined.
        bytes.resize(bytes.empty() ? 0 : rng() % bytes.size());
        break;
    case 1:
        // Up to six bytes change: positions can repeat and a new value can equal the old. That is
        // why the readers compare the bytes instead of assuming damage.
        for (int k = 0; k < 6 && !bytes.empty(); ++k)
            bytes[rng() % bytes.size()] = std::uint8_t(rng());
        break;
    default:
        // Counts, sizes and links: the first words get large or negative values.
        for (std::size_t at = 0; at + 4 <= bytes.size() && at < 20; at += 4)
            if (rng() % 2)
                bytes[at + rng() % 4] = std::uint8_t(rng() % 2 ? 0xFF : rng());
    }
    return bytes;
}

using Bytes = std::vector<std::uint8_t>;

// True when the damaged copy holds the sound bytes from..to unchanged.
bool Intact(const Bytes& sound, const Bytes& damaged, std::size_t from, std::size_t to) {
    // The byte at "to" is not included. Both lengths are tested first, since std::equal would
    // otherwise run behind the end of the shorter vector.
    return to <= sound.size() && to <= damaged.size() &&
           std::equal(sound.begin() + std::ptrdiff_t(from), sound.begin() + std::ptrdiff_t(to),
                      damaged.begin() + std::ptrdiff_t(from));
}

// Makes a sound file, then runs the reader over damaged copies of it; the reader gets the
// sound and the damaged bytes to check the state it must report.
void Exercise(const std::string& name, const std::function<void(const SString&)>& make,
              const std::function<void(const SString&, const Bytes&, const Bytes&)>& read,
              unsigned seed) {
    ScratchDir dir;
    // The writers are handed a path ending in rzh and put their own extension in its place, so
    // "name" must be the extension that the writer really creates.
    make(dir.SPath("sound.rzh"));
    const Bytes sound = ReadAll(dir.Path("sound." + name));
    // Stops here if the writer produced nothing, as damaged copies of an empty file would test
    // nothing.
    ASSERT_FALSE(sound.empty());
    std::mt19937 rng(seed);
    for (int round = 0; round < kRounds; ++round) {
        const Bytes damaged = Damage(sound, rng);
        // A new copy is written for each round, so changes that a reader makes to its file do not
        // reach the next one.
        WriteAll(dir.Path("db." + name), damaged);
        SCOPED_TRACE("round " + std::to_string(round));
        // An ASSERT that fails inside the reader leaves that reader alone; the remaining rounds
        // still run.
        read(dir.SPath("db.rzh"), sound, damaged);
    }
}

} // namespace

TEST(FileRzh, RandomlyDamagedFilesReportTheirState) {
    Exercise(
        "rzh",
        [](const SString& path) {
            FileRzh file(path, "rzh", true);
            GameHeader game;
            game.record.InitGame();
            for (int i = 0; i < 3; ++i) {
                // The round number equals the record number, so reading it back shows that the
                // right record was found.
                game.SetRound(std::uint8_t(i + 1));
                file.AppendRecord(game);
            }
        },
        [](const SString& path, const Bytes& sound, const Bytes& damaged) {
            FileRzh file(path, "rzh", false);
            // Taken from the opened file, not from a constant, so a damaged header can change it.
            // The exact checks below are therefore tied to an intact header.
            const auto length = std::size_t(file.GetRecordLength());
            const bool headerIntact = Intact(sound, damaged, 0, length);
            if (headerIntact) {
                EXPECT_EQ(file.GetState(), 0);
                // The header fills record 0 and is counted, so three games give 4.
                EXPECT_EQ(file.GetRecordCount(), 4u);
            }
            if (damaged.size() < length) {
                EXPECT_NE(file.GetState(), 0);
            }
            GameHeader header;
            // The sound file ends behind record 3, so records 4 and 5 probe beyond its end.
            for (std::uint32_t n = 1; n < 6; ++n) {
                const int result = file.ReadRecord(n, header);
                // Record n covers the bytes from n * length up to (n + 1) * length. A bad state or
                // a record reaching past the end must give an error. A damaged record behind an
                // intact header is left without an expectation; reading it just has to return.
                if (file.GetState() != 0 || (n + 1) * length > damaged.size()) {
                    EXPECT_NE(result, 0) << n;
                } else if (headerIntact && Intact(sound, damaged, n * length, (n + 1) * length)) {
                    ASSERT_EQ(result, 0) << n;
                    EXPECT_EQ(header.record.Kind(), HeaderRecord::KindGame) << n;
                    EXPECT_EQ(header.GetRound(), n) << n;
                }
            }
        },
        11);
}

TEST(FileRzhExtend, RandomlyDamagedFilesReportTheirState) {
    Exercise(
        "rzj",
        [](const SString& path) {
            FileRzhExtend file(path, true);
            GameHeaderExt ext;
            for (int n = 1; n <= 3; ++n) {
                // Marks each record with its own number, to be recognised when read back.
                ext.whiteTeam = n;
                file.AppendRecord(ext);
            }
        },
        [](const SString& path, const Bytes& sound, const Bytes& damaged) {
            FileRzhExtend file(path, false);
            const std::size_t header = FileRzhExtend::kHeaderSize;
            const std::size_t size = FileRzhExtend::kCurrentRecordSize;
            const bool headerIntact = Intact(sound, damaged, 0, header);
            if (headerIntact) {
                EXPECT_EQ(file.GetState(), 0);
                // Unlike the rzh file, the header is not a record here: three records count as 3
                // and are numbered from 1.
                EXPECT_EQ(file.GetRecordCount(), 3);
                EXPECT_EQ(file.GetRecordSize(), FileRzhExtend::kCurrentRecordSize);
            }
            if (damaged.size() < header) {
                EXPECT_NE(file.GetState(), 0);
            }
            GameHeaderExt ext;
            // Number 0 names no record and must be refused whatever the state of the file.
            EXPECT_NE(file.ReadRecord(0, ext), 0);
            for (std::int32_t n = 1; n < 6; ++n) {
                // The end of record n: with a header of its own length in front, record 1 covers
                // the bytes from header to header + size.
                const std::size_t end = header + std::size_t(n) * size;
                const int result = file.ReadRecord(n, ext);
                // A damaged header can announce another record size; from 128 bytes on, reading
                // must be refused.
                if (file.GetState() != 0 || file.GetRecordSize() >= 128) {
                    EXPECT_NE(result, 0) << n;
                } else if (headerIntact && Intact(sound, damaged, end - size, end)) {
                    ASSERT_EQ(result, 0) << n;
                    EXPECT_EQ(ext.whiteTeam, n);
                } else if (headerIntact && end > damaged.size()) {
                    // This is checked for an intact header only, because the end was computed with
                    // the current record size, which a damaged header may not give.
                    EXPECT_NE(result, 0) << n;
                }
            }
        },
        12);
}

TEST(FileRzm, RandomlyDamagedFilesReportTheirState) {
    Exercise(
        "rzm",
        [](const SString& path) {
            FileRzm file(path, true);
            std::int32_t a = 0, b = 0, c = 0;
            file.WriteEntry(a, "FilesUsed\n0\n");
            // 1500 characters do not fit into one block of 1024, so this entry takes two blocks
            // chained together.
            file.WriteEntry(b, SString(std::string(1500, 'y').c_str()));
            file.WriteEntry(c, "tail");
            // Freed last, once the other entries lie behind it, so the sound file has a free block
            // at its front and a free list to damage.
            file.FreeEntry(a);
        },
        [](const SString& path, const Bytes& sound, const Bytes& damaged) {
            FileRzm file(path, false);
            const bool headerIntact = Intact(sound, damaged, 0, FileRzm::kHeaderSize);
            if (headerIntact) {
                // Block 1 is free, blocks 2 and 3 hold the long entry, block 4 the tail.
                EXPECT_EQ(file.GetState(), 0);
                EXPECT_EQ(file.GetBlockCount(), 4);
                EXPECT_EQ(file.GetFreeHead(), 1);
            }
            if (damaged.size() < std::size_t(FileRzm::kHeaderSize)) {
                EXPECT_NE(file.GetState(), 0);
            }
            std::int32_t added = 0;
            // Writing makes the file use the free head and the block count that may have been
            // scrambled.
            const std::int32_t written = file.WriteEntry(added, "new entry");
            if (file.GetState() != 0) {
                // With a bad state the write must be refused with this code, and the checks below
                // would have nothing to work on.
                EXPECT_EQ(written, 12);
                return;
            }
            // Block k starts at 40 + (k - 1) * 1024, which gives the first four positions; -1 and
            // 7 are no block starts. The answers are ignored, as the calls merely have to return.
            for (std::int32_t position : {40, 1064, 2088, 3112, -1, 7})
                file.IsPackedMedia(position);
            // A new entry lies inside the blocks the header counts.
            if (written == 0) {
                EXPECT_GE(added, FileRzm::kHeaderSize);
                // Computed in 64 bits, because a scrambled block count times the block size can
                // exceed 32 bits.
                EXPECT_LE(std::int64_t(added),
                          FileRzm::kHeaderSize +
                              std::int64_t(file.GetBlockCount()) * file.GetBlockSize());
            }
            file.FreeEntry(40);
            // Position 2088 is block 3, the second block of the long entry and not its start.
            // Whatever the links say by now, the free head must stay between -1 and the block
            // count.
            file.FreeEntry(1064 + 1024);
            EXPECT_GE(file.GetFreeHead(), -1);
            EXPECT_LE(file.GetFreeHead(), file.GetBlockCount());
        },
        13);
}

TEST(FileCgi, RandomlyDamagedFilesFailCleanly) {
    Exercise(
        "rzb",
        [](const SString& path) {
            FileCgi file(path, "rzb", true, 1);
            file.AddGame(RZGame(), 0);
            file.AddGame(RZGame(), 3);
        },
        [](const SString& path, const Bytes&, const Bytes&) {
            // Nothing is expected of the single calls that follow; they are there to run over the
            // damaged bytes and come back.
            FileCgi file(path, "rzb", false, 1);
            auto snapshot = file.NewQuerySnapshot();
            snapshot->switches.pattern = true;
            snapshot->switches.material = true;
            file.RestoreQuery(*snapshot, 0x20000001);
            // Two games were added, so the higher numbers ask for games beyond them.
            for (std::uint32_t n = 0; n < 6; ++n)
                file.TestGame(n);
            std::uint8_t raw[96];
            file.ReadRawRecord(2, raw);
            // Candidates never name a game at or beyond the count the header promises.
            GameSearchMask mask;
            mask.positionOn = 1;
            // The mask asks for a white king, a condition that makes the search look at positions.
            mask.position.groups[0][PositionPattern::WhiteLookFor][SigKing] = 1;
            bool cancelled = false;
            SortedLONGArr listed;
            // 99 and -2 lie outside the file, so the search must drop them and not pass them on.
            for (std::int32_t n : {1, 3, 99, -2})
                listed.Append(n);
            // The search runs once without a list and once limited to the listed games, and may
            // return no result at all.
            for (const SortedLONGArr* list : {static_cast<const SortedLONGArr*>(nullptr),
                                              static_cast<const SortedLONGArr*>(&listed)})
                if (auto found = file.FindCandidates(mask, list, cancelled)) {
                    // The cast turns a negative number into a huge one, -2 into 4294967294, so one
                    // comparison covers both ends.
                    for (std::int32_t i = 0; i < found->GetCount(); ++i)
                        EXPECT_LT(std::uint32_t(*found->At(i)), file.GetRecordCount());
                }
        },
        14);
}

TEST(FileRzo, RandomlyDamagedFilesFailCleanly) {
    Exercise(
        "rzo",
        [](const SString& path) {
            std::string name(path.GetStr());
            // The file is written by hand with a filler byte, the last three letters of the path
            // being exchanged for its extension.
            WriteAll(name.substr(0, name.size() - 3) + "rzo", std::vector<std::uint8_t>(24, 0x5A));
        },
        [](const SString& path, const Bytes&, const Bytes&) {
            std::string name(path.GetStr());
            // Measured before the file is opened, so it is the length the damage left.
            const auto size = ReadAll(name.substr(0, name.size() - 3) + "rzo").size();
            FileRzo file(path);
            if (size < FileRzo::kHeaderSize) {
                EXPECT_EQ(file.GetHeader(), FileRzo::Header{}); // a short file gives no header
            }
        },
        15);
}

// The prolog of a game or annotation file: an intact one is read as written, a file too short
// for the older 10-byte form is unusable.
void ExpectPrologState(const PrologDataFile& file, const Bytes& sound, const Bytes& damaged,
                       std::int64_t endOfData) {
    // A file that is long enough for the older prolog but differs from the sound one gets no
    // expectation, since scrambled bytes may still read as a valid prolog.
    if (Intact(sound, damaged, 0, DataFileProlog::kCurrentLength)) {
        EXPECT_EQ(file.GetState(), 0);
        EXPECT_EQ(file.GetEndOfData(), endOfData);
    }
    if (damaged.size() < DataFileProlog::kOlderLength) {
        EXPECT_NE(file.GetState(), 0);
    }
}

TEST(FileRzg, RandomlyDamagedFilesReportTheirState) {
    Exercise(
        "rzg",
        [](const SString& path) {
            FileRzg file(path, "rzg", true);
            file.SetEndOfData(40);
        },
        [](const SString& path, const Bytes& sound, const Bytes& damaged) {
            FileRzg file(path, "rzg", false);
            ExpectPrologState(file, sound, damaged, 40);
            GameHeader game;
            game.record.InitGame();
            // The header was never stored with the file, so the position is set by hand to 26, the
            // first byte behind the prolog.
            game.record.gamePosition = 26;
            game.record.contentFlags = 0x8000000;
            // The length field takes the three bytes 26 to 28, so a file shorter than 29 bytes
            // must give -1.
            const std::int32_t length = file.ReadRecordLength(26);
            // Behind the prolog the sound file holds zeros: a record of length 0.
            if (damaged.size() < 29) {
                EXPECT_EQ(length, -1);
            } else if (Intact(sound, damaged, 26, 29)) {
                EXPECT_EQ(length, 0);
            }
            // Their answers are ignored; the calls only have to cope with a position that may lie
            // behind the end of the file.
            file.GetStoredVariant(game);
            file.IsHtmlText(game);
        },
        15);
}

TEST(FileRza, RandomlyDamagedFilesReportTheirState) {
    Exercise(
        "rza",
        [](const SString& path) {
            FileRza file(path, "rza", true);
            GameHeader game;
            game.record.InitGame();
            game.gameNumber = 1;
            // Writes the block prolog of game 1 at 26, the first position behind the file's own
            // prolog; its fourteen bytes end at 40, the end of data set next.
            file.WriteProlog(game);
            file.SetEndOfData(40);
        },
        [](const SString& path, const Bytes& sound, const Bytes& damaged) {
            FileRza file(path, "rza", false);
            ExpectPrologState(file, sound, damaged, 40);
            GameHeader game;
            game.record.InitGame();
            game.gameNumber = 1;
            // The game header is built anew, so it has to be pointed at the block by hand.
            game.record.annotationPosition = 26;
            const std::int32_t read = file.ReadProlog(game);
            const std::int32_t length = file.GetBlockLength(26);
            // 26 + 14 = 40; a file cut anywhere before that cannot hold the whole block prolog.
            const std::size_t blockEnd = 26 + FileRza::kBlockPrologSize;
            if (damaged.size() < blockEnd) {
                EXPECT_NE(read, 0);
                EXPECT_EQ(length, -1);
            } else if (Intact(sound, damaged, 0, blockEnd)) {
                // The provisional block prolog of game 1: fourteen bytes, no records yet.
                EXPECT_EQ(read, 0);
                EXPECT_EQ(length, 0);
            }
            // Comes last because it writes a new game number into the block, while the reads above
            // are compared with the bytes as damaged.
            const std::int32_t renumbered = file.SetBlockGameNumber(26, 2);
            if (damaged.size() < blockEnd) {
                EXPECT_NE(renumbered, 0);
            }
        },
        16);
}
