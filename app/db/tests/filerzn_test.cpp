// The whole tag texts of a native database: kept beside the cut fields, named by the header
// extension, stored in their member file and found again after reopening, after the games were
// moved and after damage to the file's tail.
#include "app/db/members/filerzn.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string kLongSite = "Palma de Mallorca (GMA) 49/649";
const std::string kLongName = "Galliamova-Ivanchuk Alisa (IM) (UKR)";

// A game header whose place and White name are cut from the whole values, as the PGN reader
// leaves them.
GameHeader CutHeader(const std::string& site, const std::string& white) {
    GameHeader header;
    header.record.kindWord = HeaderRecord::KindGame;
    header.tournament.SetPlace(SString(site.c_str()));
    header.whitePlayer.SetLastName(SString(white.c_str()));
    header.wholeTexts.texts[HeaderWholeTexts::kSite] = site;
    header.wholeTexts.texts[HeaderWholeTexts::kWhite] = white;
    return header;
}

TEST(FileRzn, TextsComeBackByTheirIndexAfterReopening) {
    ScratchDir dir;
    GameHeader first = CutHeader(kLongSite, kLongName);
    // Another whole site with the same cut text gets the next index.
    GameHeader second = CutHeader(kLongSite + "1", kLongName);
    {
        FileRzn file(dir.SPath("games.rzh"));
        EXPECT_EQ(file.StoreWholeTexts(first), 2);
        EXPECT_EQ(file.StoreWholeTexts(second), 2);
        ASSERT_EQ(file.Flush(), EC_OK);
    }
    EXPECT_EQ(FileRzn::IndexOf(first.extension, HeaderWholeTexts::kSite), 1);
    EXPECT_EQ(FileRzn::IndexOf(second.extension, HeaderWholeTexts::kSite), 2);
    EXPECT_EQ(FileRzn::IndexOf(second.extension, HeaderWholeTexts::kWhite), 1);
    EXPECT_EQ(FileRzn::IndexOf(second.extension, HeaderWholeTexts::kBlack), 0);
    // The indexes stay within the positive half of the word, which the extension file stores.
    EXPECT_GT(static_cast<std::int16_t>(second.extension.extraWord2), 0);

    FileRzn reopened(dir.SPath("games.rzh"));
    GameHeader loaded = second;
    loaded.wholeTexts = HeaderWholeTexts();
    reopened.LoadWholeTexts(loaded);
    EXPECT_EQ(loaded.wholeTexts.texts[HeaderWholeTexts::kSite], kLongSite + "1");
    EXPECT_EQ(loaded.wholeTexts.texts[HeaderWholeTexts::kWhite], kLongName);
    EXPECT_EQ(loaded.wholeTexts.texts[HeaderWholeTexts::kEvent], "");
}

TEST(FileRzn, ACutTextKeepsAsManyTextsAsItsIndexBitsName) {
    ScratchDir dir;
    FileRzn file(dir.SPath("games.rzh"));
    int kept = 0;
    for (int i = 0; i <= 31; ++i) {
        GameHeader header = CutHeader(kLongSite + " (" + std::to_string(i) + ")", "A");
        header.wholeTexts.texts[HeaderWholeTexts::kWhite].clear();
        kept += file.StoreWholeTexts(header);
        if (i == 31)
            EXPECT_EQ(FileRzn::IndexOf(header.extension, HeaderWholeTexts::kSite), 0);
    }
    EXPECT_EQ(kept, 31);
}

TEST(FileRzn, AHeaderWithoutWholeTextsLeavesTheWordAsRead) {
    ScratchDir dir;
    FileRzn file(dir.SPath("games.rzh"));
    GameHeader header;
    header.extension.extraWord2 = 0x1234;
    EXPECT_EQ(file.StoreWholeTexts(header), 0);
    EXPECT_EQ(header.extension.extraWord2, 0x1234);
    EXPECT_EQ(file.Flush(), EC_OK);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("games.rzn")));
}

TEST(FileRzn, ACutRecordAtTheEndIsLeftOutAndTheNextTextTakesItsPlace) {
    ScratchDir dir;
    GameHeader first = CutHeader(kLongSite, kLongName);
    {
        FileRzn file(dir.SPath("games.rzh"));
        file.StoreWholeTexts(first);
        ASSERT_EQ(file.Flush(), EC_OK);
    }
    const auto size = std::filesystem::file_size(dir.Path("games.rzn"));
    std::filesystem::resize_file(dir.Path("games.rzn"), size - 3);
    GameHeader again = CutHeader(kLongSite, kLongName);
    {
        FileRzn file(dir.SPath("games.rzh"));
        // The site's record is whole; the name's was cut and is kept again.
        EXPECT_EQ(file.StoreWholeTexts(again), 2);
        ASSERT_EQ(file.Flush(), EC_OK);
    }
    FileRzn reopened(dir.SPath("games.rzh"));
    GameHeader loaded = again;
    reopened.LoadWholeTexts(loaded);
    EXPECT_EQ(loaded.wholeTexts.texts[HeaderWholeTexts::kSite], kLongSite);
    EXPECT_EQ(loaded.wholeTexts.texts[HeaderWholeTexts::kWhite], kLongName);
}

// A header holding one whole text of the tag alone.
GameHeader WholeTextOnly(HeaderWholeTexts::Tag tag, const std::string& whole) {
    GameHeader header = CutHeader(tag == HeaderWholeTexts::kSite ? whole : "Hastings",
                                  tag == HeaderWholeTexts::kWhite ? whole : "Smith");
    header.wholeTexts = HeaderWholeTexts();
    header.wholeTexts.texts[tag] = whole;
    return header;
}

// The cut record left over is longer than the one written in its place: the bytes past the new
// record go, and the file is byte for byte the one an undamaged run writes.
TEST(FileRzn, ATextShorterThanTheCutRecordLeavesNoneOfItsBytes) {
    ScratchDir dir;
    const std::string longName = "Wolfgang-Maximilian " + std::string(200, 'w');
    {
        FileRzn file(dir.SPath("games.rzh"));
        GameHeader site = WholeTextOnly(HeaderWholeTexts::kSite, kLongSite);
        GameHeader name = WholeTextOnly(HeaderWholeTexts::kWhite, longName);
        ASSERT_EQ(file.StoreWholeTexts(site), 1);
        ASSERT_EQ(file.StoreWholeTexts(name), 1);
        ASSERT_EQ(file.Flush(), EC_OK);
    }
    const auto size = std::filesystem::file_size(dir.Path("games.rzn"));
    std::filesystem::resize_file(dir.Path("games.rzn"), size - 3);
    GameHeader shortName = WholeTextOnly(HeaderWholeTexts::kWhite, kLongName);
    {
        FileRzn file(dir.SPath("games.rzh"));
        ASSERT_EQ(file.StoreWholeTexts(shortName), 1);
        ASSERT_EQ(file.Flush(), EC_OK);
    }
    {
        FileRzn undamaged(dir.SPath("undamaged.rzh"));
        GameHeader site = WholeTextOnly(HeaderWholeTexts::kSite, kLongSite);
        GameHeader name = WholeTextOnly(HeaderWholeTexts::kWhite, kLongName);
        ASSERT_EQ(undamaged.StoreWholeTexts(site), 1);
        ASSERT_EQ(undamaged.StoreWholeTexts(name), 1);
        ASSERT_EQ(undamaged.Flush(), EC_OK);
    }
    const std::vector<std::uint8_t> repaired = ReadAll(dir.Path("games.rzn"));
    EXPECT_LT(repaired.size(), size - 3) << "the new record is shorter than the cut one";
    EXPECT_EQ(repaired, ReadAll(dir.Path("undamaged.rzn")));
    FileRzn reopened(dir.SPath("games.rzh"));
    GameHeader loaded = shortName;
    reopened.LoadWholeTexts(loaded);
    EXPECT_EQ(loaded.wholeTexts.texts[HeaderWholeTexts::kWhite], kLongName);
}

TEST(FileRzn, AFileOfAnotherKindIsNeitherReadNorWritten) {
    ScratchDir dir;
    std::ofstream(dir.Path("games.rzn"), std::ios::binary) << "not whole texts";
    FileRzn file(dir.SPath("games.rzh"));
    GameHeader header = CutHeader(kLongSite, kLongName);
    EXPECT_EQ(file.StoreWholeTexts(header), 0);
    EXPECT_EQ(file.Flush(), EC_WRITE_FAILED);
    EXPECT_EQ(std::filesystem::file_size(dir.Path("games.rzn")), 15u);
}

// Through the database: the texts of an appended game are there after the database was opened
// again, and a game whose cut text names no kept text has none.
TEST(FileRzn, TheNativeDatabaseStoresAndLoadsTheWholeTexts) {
    ScratchDir dir;
    {
        RzgDatabase db(dir.SPath("games.rzh"), true, false);
        RZGame game;
        game.header = CutHeader(kLongSite, kLongName);
        ASSERT_EQ(db.AppendGame(&game), 0);
        EXPECT_EQ(db.GetKeptWholeTexts(), 2);
        RZGame plain;
        plain.header.record.kindWord = HeaderRecord::KindGame;
        plain.header.tournament.SetPlace(SString("Hastings"));
        ASSERT_EQ(db.AppendGame(&plain), 0);
        EXPECT_EQ(db.GetKeptWholeTexts(), 0);
    }
    RzgDatabase db(dir.SPath("games.rzh"), false, false);
    GameHeader header;
    ASSERT_EQ(db.LoadHeader(1, &header), 0);
    EXPECT_EQ(header.wholeTexts.texts[HeaderWholeTexts::kSite], kLongSite);
    EXPECT_EQ(header.wholeTexts.texts[HeaderWholeTexts::kWhite], kLongName);
    ASSERT_EQ(db.LoadHeader(2, &header), 0);
    EXPECT_EQ(header.wholeTexts.Count(), 0);
}

} // namespace
