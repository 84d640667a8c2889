// The whole tag texts of a native database stay with their games when the games move: sorted
// and rewritten in the new order, packed without the deleted games (the libraries compacted),
// and copied into another database that keeps whole texts of its own for the same cut texts.
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/maintenance/databasereorganizer.h"
#include "app/db/tests/englishtexts.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wholetextsfollow {

namespace fs = std::filesystem;

// Sites and a White name longer than their fields: every site has the same cut text (its first
// 29 characters), so that only the index the game's extension names tells its own site.
const std::string kSite = "Palma de Mallorca (GMA) 49/649 round ";
const std::string kWhite = "Galliamova-Ivanchuk Alisa (IM) (UKR) ";
constexpr int kGames = 6;
// The sort criterion by ECO code (then players).
constexpr int kByEco = 1;

// The game numbered n (from 1): Black "Player n" tells it apart; its whole site and White name
// end with n, and its ECO code falls as n grows, so that the ECO sort reverses the games.
RZGame GameNumbered(int n) {
    RZGame game = rzgtest::GameOfMoves({"e2e4", "e7e5", "g1f3"});
    GameHeader& header = game.header;
    header.record.kindWord = HeaderRecord::KindGame;
    const std::string site = kSite + std::to_string(n);
    const std::string white = kWhite + std::to_string(n);
    header.tournament.SetPlace(SString(site.c_str()));
    header.whitePlayer.SetLastName(SString(white.c_str()));
    header.blackPlayer.SetLastName(SString(("Player " + std::to_string(n)).c_str()));
    header.wholeTexts.texts[HeaderWholeTexts::kSite] = site;
    header.wholeTexts.texts[HeaderWholeTexts::kWhite] = white;
    header.SetEco(std::uint32_t(1000 - 100 * n));
    return game;
}

// The whole site and White name each game of the database reads back with, by its Black name.
std::map<std::string, std::string> WholeTextsByGame(const SString& path) {
    std::map<std::string, std::string> texts;
    RzgDatabase db(path, false, false);
    for (int n = 1; n <= db.GetGameCount(); ++n) {
        GameHeader header;
        EXPECT_EQ(db.LoadHeader(n, &header), 0) << n;
        texts[header.blackPlayer.GetLastName().GetStr()] =
            header.wholeTexts.texts[HeaderWholeTexts::kSite] + " / " +
            header.wholeTexts.texts[HeaderWholeTexts::kWhite];
    }
    return texts;
}

// What game n's whole texts are.
std::string WholeTextsOf(int n) {
    return kSite + std::to_string(n) + " / " + kWhite + std::to_string(n);
}

class WholeTextsFollow : public ::testing::Test {
protected:
    void SetUp() override {
        RzgDatabase db(Path(), true, false);
        for (int n = 1; n <= kGames; ++n) {
            RZGame game = GameNumbered(n);
            ASSERT_EQ(db.AppendGame(&game), 0);
            ASSERT_EQ(db.GetKeptWholeTexts(), 2) << n;
        }
    }
    SString Path() const { return dir.SPath("games.rzh"); }
    // The zero-based numbers of the games in the order the criterion sorts them.
    std::vector<int> SortedOrder(int criterion) {
        RzgDatabase db(Path(), false, false);
        int count = 0;
        std::unique_ptr<std::int32_t[]> order(db.GetSortedOrder(criterion, &count));
        return order ? std::vector<int>(order.get(), order.get() + count) : std::vector<int>();
    }
    bool Reorganize(const std::vector<int>& order, bool compact) {
        DatabaseReorganizer reorganizer(Path(), order.data(), std::uint32_t(order.size()), compact,
                                        compact);
        return reorganizer.Run();
    }

    ScratchDir dir;
};

TEST_F(WholeTextsFollow, SortedGamesKeepTheirOwnWholeTexts) {
    const std::vector<int> order = SortedOrder(kByEco);
    ASSERT_EQ(order, (std::vector<int>{5, 4, 3, 2, 1, 0})) << "the sort does not reverse the games";
    ASSERT_TRUE(Reorganize(order, false));
    RzgDatabase db(Path(), false, false);
    GameHeader first;
    ASSERT_EQ(db.LoadHeader(1, &first), 0);
    ASSERT_EQ(std::string(first.blackPlayer.GetLastName().GetStr()), "Player 6")
        << "the games did not move";
    const std::map<std::string, std::string> texts = WholeTextsByGame(Path());
    ASSERT_EQ(texts.size(), std::size_t(kGames));
    for (int n = 1; n <= kGames; ++n)
        EXPECT_EQ(texts.at("Player " + std::to_string(n)), WholeTextsOf(n)) << n;
}

TEST_F(WholeTextsFollow, PackedGamesKeepTheirOwnWholeTexts) {
    {
        RzgDatabase db(Path(), false, false);
        ASSERT_EQ(db.SetDeleted(1, true), 0);
        ASSERT_EQ(db.SetDeleted(4, true), 0);
    }
    // Physical deletion: the games left, in their order, the libraries compacted.
    ASSERT_TRUE(Reorganize({1, 2, 4, 5}, true));
    const std::map<std::string, std::string> texts = WholeTextsByGame(Path());
    ASSERT_EQ(texts.size(), std::size_t(4));
    for (int n : {2, 3, 5, 6})
        EXPECT_EQ(texts.at("Player " + std::to_string(n)), WholeTextsOf(n)) << n;
}

// The target already keeps a whole site and White name of the same cut texts under index 1:
// the copied games find their own texts there, under the indexes the target gave them.
TEST_F(WholeTextsFollow, GamesCopiedIntoAnotherDatabaseKeepTheirOwnWholeTexts) {
    const SString target = dir.SPath("target.rzh");
    {
        RzgDatabase db(target, true, false);
        RZGame own = GameNumbered(9);
        ASSERT_EQ(db.AppendGame(&own), 0);
    }
    {
        RzgDatabase source(Path(), false, false);
        RzgDatabase db(target, false, false);
        int last = source.GetGameCount();
        ImportParameters parameters;
        ASSERT_EQ(db.CopyGameRange(&source, 1, &last, &parameters), 0);
        ASSERT_EQ(db.GetGameCount(), kGames + 1);
    }
    const std::map<std::string, std::string> texts = WholeTextsByGame(target);
    ASSERT_EQ(texts.size(), std::size_t(kGames + 1));
    for (int n : {1, 2, 3, 4, 5, 6, 9})
        EXPECT_EQ(texts.at("Player " + std::to_string(n)), WholeTextsOf(n)) << n;
}

// An import says how many whole texts the target could not keep, and says nothing when it kept
// them all. A target whose extension member cannot be made (a folder in its place) keeps none.
TEST_F(WholeTextsFollow, TheImportNoteCountsTheWholeTextsNotKept) {
    const EnglishTexts texts;
    fs::create_directories(dir.Path("bare.rzj/kept"));
    const std::pair<const char*, const char*> cases[] = {
        {"target.rzh", ""}, {"bare.rzh", "12 tag values were cut to the length of their fields"}};
    for (const auto& [name, note] : cases) {
        SCOPED_TRACE(name);
        RzgDatabase source(Path(), false, false);
        RzgDatabase db(dir.SPath(name), true, false);
        int last = source.GetGameCount();
        ImportParameters parameters;
        ASSERT_EQ(db.ImportRange(&source, 1, &last, &parameters), 0);
        ASSERT_EQ(db.GetGameCount(), kGames);
        EXPECT_EQ(std::string(db.GetImportNote().GetStr()), note);
    }
}

} // namespace wholetextsfollow
