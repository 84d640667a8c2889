// Every reader of the native database's member files meets truncated and scrambled copies of
// sound files: each must report a state or a failed operation, never read past the end or hang.
#include "app/chess/gameheader.h"
#include "app/chess/gameheaderext.h"
#include "app/chess/rzgame.h"
#include "app/db/search/filecgi.h"
#include "app/db/members/filerza.h"
#include "app/db/members/filerzg.h"
#include "app/db/members/filerzh.h"
#include "app/db/members/filerzhextend.h"
#include "app/db/members/filerzm.h"
#include "app/db/search/filerzo.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>
#include <functional>
#include <random>

namespace {

constexpr int kRounds = 30;

std::vector<std::uint8_t> Damage(std::vector<std::uint8_t> bytes, std::mt19937& rng) {
    switch (rng() % 3) {
    case 0:
        bytes.resize(bytes.empty() ? 0 : rng() % bytes.size());
        break;
    case 1:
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

// Makes a sound file, then runs the reader over damaged copies of it.
void Exercise(const std::string& name, const std::function<void(const SString&)>& make,
              const std::function<void(const SString&)>& read, unsigned seed) {
    ScratchDir dir;
    make(dir.SPath("sound.rzh"));
    const std::vector<std::uint8_t> sound = ReadAll(dir.Path("sound." + name));
    ASSERT_FALSE(sound.empty());
    std::mt19937 rng(seed);
    for (int round = 0; round < kRounds; ++round) {
        WriteAll(dir.Path("db." + name), Damage(sound, rng));
        read(dir.SPath("db.rzh"));
    }
}

} // namespace

TEST(FileRzh, RandomlyDamagedFilesFailCleanly) {
    Exercise("rzh",
             [](const SString& path) {
                 FileRzh file(path, "rzh", true);
                 GameHeader game;
                 game.record.InitGame();
                 for (int i = 0; i < 3; ++i)
                     file.AppendRecord(game);
             },
             [](const SString& path) {
                 FileRzh file(path, "rzh", false);
                 GameHeader header;
                 for (std::uint32_t n = 0; n < 6; ++n)
                     file.ReadRecord(n, header);
                 file.ReadRecord(file.GetRecordCount() + 5, header);
             },
             11);
}

TEST(FileRzhExtend, RandomlyDamagedFilesFailCleanly) {
    Exercise("rzj",
             [](const SString& path) {
                 FileRzhExtend file(path, true);
                 file.FillTo(3);
             },
             [](const SString& path) {
                 FileRzhExtend file(path, false);
                 GameHeaderExt ext;
                 for (std::int32_t n = 0; n < 6; ++n)
                     file.ReadRecord(n, ext);
             },
             12);
}

TEST(FileRzm, RandomlyDamagedFilesFailCleanly) {
    Exercise("rzm",
             [](const SString& path) {
                 FileRzm file(path, true);
                 std::int32_t a = 0, b = 0, c = 0;
                 file.WriteEntry(a, "FilesUsed\n0\n");
                 file.WriteEntry(b, SString(std::string(1500, 'y').c_str()));
                 file.WriteEntry(c, "tail");
                 file.FreeEntry(a);
             },
             [](const SString& path) {
                 FileRzm file(path, false);
                 if (file.GetState() != 0)
                     return;
                 for (std::int32_t position : {40, 1064, 2088, 3112, -1, 7})
                     file.IsPackedMedia(position);
                 std::int32_t added = 0;
                 file.WriteEntry(added, "new entry");
                 file.FreeEntry(40);
                 file.FreeEntry(1064 + 1024);
             },
             13);
}

TEST(FileCgi, RandomlyDamagedFilesFailCleanly) {
    Exercise("rzb",
             [](const SString& path) {
                 FileCgi file(path, "rzb", true, 1);
                 file.AddGame(RZGame(), 0);
                 file.AddGame(RZGame(), 3);
             },
             [](const SString& path) {
                 FileCgi file(path, "rzb", false, 1);
                 auto snapshot = file.NewQuerySnapshot();
                 snapshot->switches.pattern = true;
                 snapshot->switches.material = true;
                 file.RestoreQuery(*snapshot, 0x20000001);
                 for (std::uint32_t n = 0; n < 6; ++n)
                     file.TestGame(n);
                 std::uint8_t raw[96];
                 file.ReadRawRecord(2, raw);
                 // Candidates never name a game at or beyond the count the header promises.
                 GameSearchMask mask;
                 mask.positionOn = 1;
                 mask.position.groups[0][PositionPattern::WhiteLookFor][SigKing] = 1;
                 bool cancelled = false;
                 SortedLONGArr listed;
                 for (std::int32_t n : {1, 3, 99, -2})
                     listed.Append(n);
                 for (const SortedLONGArr* list : {static_cast<const SortedLONGArr*>(nullptr), static_cast<const SortedLONGArr*>(&listed)})
                     if (auto found = file.FindCandidates(mask, list, cancelled)) {
                         for (std::int32_t i = 0; i < found->GetCount(); ++i)
                             EXPECT_LT(std::uint32_t(*found->At(i)), file.GetRecordCount());
                     }
             },
             14);
}

TEST(FileRzo, RandomlyDamagedFilesFailCleanly) {
    Exercise("rzo",
             [](const SString& path) {
                 std::string name(path.GetStr());
                 WriteAll(name.substr(0, name.size() - 3) + "rzo", std::vector<std::uint8_t>(24, 0x5A));
             },
             [](const SString& path) {
                 std::string name(path.GetStr());
                 const auto size = ReadAll(name.substr(0, name.size() - 3) + "rzo").size();
                 FileRzo file(path);
                 if (size < FileRzo::kHeaderSize) {
                     EXPECT_EQ(file.GetHeader(), FileRzo::Header{}); // a short file gives no header
                 }
             },
             15);
}

TEST(FileRzg, RandomlyDamagedFilesFailCleanly) {
    Exercise("rzg",
             [](const SString& path) {
                 FileRzg file(path, "rzg", true);
                 file.SetEndOfData(40);
             },
             [](const SString& path) {
                 FileRzg file(path, "rzg", false);
                 GameHeader game;
                 game.record.InitGame();
                 game.record.gamePosition = 26;
                 game.record.contentFlags = 0x8000000;
                 file.ReadRecordLength(26);
                 file.GetStoredVariant(game);
                 file.IsHtmlText(game);
             },
             15);
}

TEST(FileRza, RandomlyDamagedFilesFailCleanly) {
    Exercise("rza",
             [](const SString& path) {
                 FileRza file(path, "rza", true);
                 GameHeader game;
                 game.record.InitGame();
                 game.gameNumber = 1;
                 file.WriteProlog(game);
                 file.SetEndOfData(40);
             },
             [](const SString& path) {
                 FileRza file(path, "rza", false);
                 GameHeader game;
                 game.record.InitGame();
                 game.gameNumber = 1;
                 game.record.annotationPosition = 26;
                 file.ReadProlog(game);
                 file.GetBlockLength(26);
                 file.SetBlockGameNumber(26, 2);
             },
             16);
}
