// Every cross-table kind's four writers against golden files: the plain text, the
// tab-separated text, the static HTML page and the script page of small tournaments shaped
// like the tables' documented examples (a four-game match, a category 10 all-play-all, a
// Swiss with byes, a knockout of eight, a simul, a Scheveningen, a team match and an
// all-play-all of teams). The files lie in tests/golden, one per table and writer; running
// the tests with ARDENIX_UPDATE_GOLDEN=1 writes them anew (look at the difference before
// keeping it).
#include "app/chess/rztournament.h"
#include "app/core/texts/messagecatalog.h"
#include "app/html/htmltextfile.h"
#include "app/tables/tablestyle.h"
#include "app/tables/tests/tablefixtures.h"
#include "app/tables/tourmanager.h"
#include "app/tables/tournament.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using tabletest::Game;

// One table of the golden set: its name, the games and what the manager is told.
struct GoldenTable {
    // Used twice: as the stem of the golden file's name and as the test case's name, so it must be
    // unique in the list and hold only letters, digits or underscores, as GoogleTest demands.
    const char* name;
    // Kept as a function, so the games are built when BuildGolden runs and not when the list of
    // tables is made.
    std::function<std::vector<Game>()> games;
    int type = TournamentNone;
    bool teams = false;
    std::vector<std::pair<std::string, int>> ratings = {};
    // Team names by the first letter of a player's name (a team match's boards).
    bool teamOfInitial = false;
};

// The writers: the file ending and the output.
struct GoldenWriter {
    const char* ending;
    std::function<std::string(Tournament&)> write;
};

std::string GoldenText(Tournament& table, bool tabbed) {
    std::string text;
    table.WriteTextTable(&text, tabbed);
    return text;
}

// Each call starts with an empty page, so nothing of one writer's output can carry over into the
// next.
std::string GoldenPage(Tournament& table, bool script) {
    CHtmlTextFile page;
    if (script)
        table.WriteScriptTable(page);
    else
        table.WriteHtmlTable(page);
    return page.GetText();
}

// The list is built on the first call and lives to the end of the program, so the returned
// reference stays valid. The test runs the writers in this order on one table object, so a writer
// that altered the table would show in the files after it.
const std::vector<GoldenWriter>& GoldenWriters() {
    static const std::vector<GoldenWriter> writers = {
        {"txt", [](Tournament& t) { return GoldenText(t, false); }},
        {"tsv", [](Tournament& t) { return GoldenText(t, true); }},
        {"htm", [](Tournament& t) { return GoldenPage(t, false); }},
        {"script.htm", [](Tournament& t) { return GoldenPage(t, true); }},
    };
    return writers;
}

std::vector<Game> GoldenTenPlayers() {
    std::vector<std::string> players;
    for (int i = 0; i < 10; ++i)
        players.push_back("Player" + std::to_string(i) + ", P");
    return tabletest::RoundRobin(players, 1);
}

// The names must be spelt exactly as in GoldenTenPlayers, since the name is all that ties a rating
// to its player. Even numbers get 2466 and odd ones 2486, five of each, which averages 2476.
std::vector<std::pair<std::string, int>> GoldenTenRatings() {
    std::vector<std::pair<std::string, int>> ratings;
    for (int i = 0; i < 10; ++i)
        ratings.push_back({"Player" + std::to_string(i) + ", P", 2476 + (i % 2 ? 10 : -10)});
    return ratings;
}

// Four home players meet four away players twice, 32 games in all, and nobody meets a player of
// their own side. The second cycle swaps the order of the names.
std::vector<Game> GoldenScheveningen() {
    std::vector<Game> games;
    for (int cycle = 0; cycle < 2; ++cycle)
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                const std::string home = "Home" + std::to_string(a) + ", H";
                const std::string away = "Away" + std::to_string(b) + ", A";
                // Reads as a chain: the whole second cycle gets 1; in the first, only Home0
                // against Away0 gets 2 and the other fifteen games get 0.
                const int result = cycle == 1 ? 1 : a == 0 && b == 0 ? 2 : 0;
                games.push_back(cycle == 0 ? Game{home, away, result} : Game{away, home, result});
            }
    return games;
}

// Six pairings of four games each give 24 games. The team stands in the player's place, with
// nothing after the comma, and the earlier team in the list is always named first.
std::vector<Game> GoldenTeamRounds() {
    std::vector<Game> games;
    const std::vector<std::string> teams = {"Lions, ", "Owls, ", "Foxes, ", "Bears, "};
    for (std::size_t i = 0; i < teams.size(); ++i)
        for (std::size_t j = i + 1; j < teams.size(); ++j)
            for (const int result : {2, 1, 1, 0})
                games.push_back({teams[i], teams[j], result});
    return games;
}

const std::vector<GoldenTable>& GoldenTables() {
    static const std::vector<GoldenTable> tables = {
        {"match",
         [] {
             return std::vector<Game>{{"Anand, V", "Bacrot, E", 2},
                                      {"Bacrot, E", "Anand, V", 1},
                                      {"Bacrot, E", "Anand, V", 2},
                                      {"Anand, V", "Bacrot, E", 2},
                                      {"Anand, V", "Bacrot, E", 3}};
         }},
        {"category10", GoldenTenPlayers, TournamentNone, false, GoldenTenRatings()},
        {"swiss",
         [] {
             // The fourth number groups the games in pairs. Five players take part, so each group
             // leaves one out: Epsilon in 1 and 2, Delta in 3, Alpha in 4.
             return std::vector<Game>{
                 {"Alpha, A", "Beta, B", 2, 1},    {"Gamma, C", "Delta, D", 1, 1},
                 {"Beta, B", "Gamma, C", 0, 2},    {"Delta, D", "Alpha, A", 0, 2},
                 {"Alpha, A", "Gamma, C", 1, 3},   {"Epsilon, E", "Beta, B", 2, 3},
                 {"Delta, D", "Epsilon, E", 0, 4}, {"Gamma, C", "Beta, B", 2, 4}};
         }},
        {"knockout", [] { return tabletest::Knockout(8, 3); }, TournamentKnockout},
        {"simul",
         [] {
             // Master plays in every game and is named first once against each opponent. The type
             // stays TournamentNone, and only Guest gets a rating, so the table mixes rated and
             // unrated players.
             return std::vector<Game>{{"Master, M", "Guest, G", 2},
                                      {"Guest, G", "Master, M", 1},
                                      {"Master, M", "Other, O", 0},
                                      {"Other, O", "Master, M", 1}};
         },
         TournamentNone,
         false,
         {{"Guest, G", 2100}}},
        {"scheveningen", GoldenScheveningen, TournamentScheveningen},
        {"teammatch",
         [] {
             return std::vector<Game>{{"Alpha1, A", "Beta1, B", 2},
                                      {"Beta2, B", "Alpha2, A", 0},
                                      {"Alpha3, A", "Beta3, B", 1},
                                      {"Beta4, B", "Alpha4, A", 2}};
         },
         TournamentTeam,
         false,
         {},
         true},
        {"teams", GoldenTeamRounds, TournamentNone, true},
    };
    return tables;
}

// The table built from the games, its manager kept beside it.
struct GoldenBuilt {
    // Members are destroyed in reverse order, so the table goes before the manager that created
    // it. Keep the manager declared first.
    std::unique_ptr<CTourManager> manager = std::make_unique<CTourManager>();
    std::unique_ptr<Tournament> table;
};

GoldenBuilt BuildGolden(const GoldenTable& golden) {
    GoldenBuilt built;
    RZTournament event(SString("Club Cup"), SString("Town"), 1977u << 9);
    event.Type = static_cast<std::uint16_t>(golden.type);
    built.manager->SetTournament(event);
    // Must come before the loop below, which walks the player ids up to the manager's count.
    tabletest::Fill(*built.manager, golden.games(), golden.ratings, golden.teams);
    if (golden.teamOfInitial)
        for (int id = 0; id < built.manager->GetPlayerCount(); ++id)
            built.manager->SetPlayerAddition(
                id, built.manager->GetPlayerText(id).GetStr()[0] == 'A' ? "Alpha" : "Beta");
    // Created last, once the event, games, ratings and team names have all been handed to the
    // manager.
    built.table = built.manager->CreateTable(TableStyle(12));
    return built;
}

// The table "swiss" with the ending "script.htm" gives swiss.script.htm in the golden directory.
std::filesystem::path GoldenFile(const GoldenTable& table, const GoldenWriter& writer) {
    return std::filesystem::path(ARDENIX_TABLE_GOLDEN) /
           (std::string(table.name) + "." + writer.ending);
}

// Binary mode keeps line ends as they are on every platform, matching how the files are written. A
// file that can't be opened reads as an empty string, which is why the test checks that it exists
// first.
std::string ReadGolden(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GoldenTablesTest : public ::testing::TestWithParam<GoldenTable> {
protected:
    // The program's texts, which the knockout headings use.
    void SetUp() override {
        messages = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(messages.get());
    }
    // Runs before the fixture's members are destroyed, so the global pointer is cleared while the
    // messages still exist.
    void TearDown() override { SetProgramMessageManager(nullptr); }

    std::unique_ptr<ProgramMessageManager> messages;
};

TEST_P(GoldenTablesTest, EveryWriterMatchesItsGoldenFile) {
    // Only the variable's presence counts: an empty value or 0 also turns updating on.
    const bool update = std::getenv("ARDENIX_UPDATE_GOLDEN") != nullptr;
    GoldenBuilt built = BuildGolden(GetParam());
    ASSERT_NE(built.table, nullptr);
    for (const GoldenWriter& writer : GoldenWriters()) {
        SCOPED_TRACE(writer.ending);
        const std::string written = writer.write(*built.table);
        const std::filesystem::path path = GoldenFile(GetParam(), writer);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is read back. When updating, the comparison below therefore only proves that
        // the write succeeded.
        if (update)
            std::ofstream(path, std::ios::binary) << written;
        // A missing file ends the test for this table, skipping its remaining writers, whereas a
        // difference in content is recorded and the loop goes on.
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(written, ReadGolden(path)) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, GoldenTablesTest, ::testing::ValuesIn(GoldenTables()),
                         [](const ::testing::TestParamInfo<GoldenTable>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
