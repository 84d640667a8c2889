// Tables of real events: the 1977 Hungarian championship and the 1984 Olympiad games of the
// opening collection, read from its PGN file into a native database in a scratch folder. The
// collection holds one player's games of each event, so the tables are partial. The
// tab-separated text is read back by Python's csv module.
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/selection/gameselection.h"
#include "app/pgn/pgnreader.h"
#include "app/tables/opentournament.h"
#include "app/tables/tabledevice.h"
#include "app/tables/tablestyle.h"
#include "app/tables/tests/tablefixtures.h"
#include "app/tables/tourmanager.h"
#include "app/tables/tournament.h"
#include "common/testing/testfolders.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The games of the event (title and year; every game without a title) from the collection,
// appended to the database; the number of games appended.
int AppendEvent(RzgDatabase& db, const std::string& pgn, const char* title, int year) {
    PgnReader reader(pgn, false);
    int appended = 0;
    for (std::size_t at = pgn.find("[Event "); at != std::string::npos;
         at = pgn.find("\n[Event ", at + 1)) {
        const std::size_t start = pgn[at] == '\n' ? at + 1 : at;
        RZGame game;
        game.body.ResetToVariant(0);
        if (reader.ParseHeader(game.header, static_cast<std::int64_t>(start)) != 0)
            continue;
        if (title != nullptr && (std::string(game.header.tournament.GetTitle().GetStr()) != title ||
                                 static_cast<int>(game.header.tournament.Date >> 9) != year))
            continue;
        if (db.AppendGame(&game) == 0)
            ++appended;
    }
    return appended;
}

// Paints nothing: it remembers every text's place, with fixed metrics (7 pixels a normal
// character, 8 a bold one, lines 2 pixels higher than the font).
class PlacesDevice : public TableDevice {
public:
    int TextWidth(const SString& text, const TableFont& font) const override {
        return static_cast<int>(text.Len()) * (font.weight > 400 ? 8 : 7);
    }
    int LineHeight(const TableFont& font) const override { return font.height + 2; }
    void DrawText(int x, int y, const SString&, const TableFont&) override {
        places.emplace_back(x, y);
    }
    void DrawLine(int, int, int, int) override {}
    void DrawFlag(int, int, int, int) override {}

    std::vector<std::pair<int, int>> places;
};

class RealEventsTest : public testing::Test {
protected:
    ScratchFolder scratch{"tables_real_events"};
    void SetUp() override {
        ASSERT_FALSE(scratch.path.empty());
        folder = scratch.path;
        pgn = ReadText(std::string(ARDENIX_SOURCE_DIR) +
                       "/testdata/pgn/gnuchess-book_book_1.02_first5000.pgn");
        ASSERT_FALSE(pgn.empty());
    }

    // The table of the event's games, written as plain and tab-separated text.
    std::unique_ptr<Tournament> TableOf(const char* title, int year, CTourManager& manager,
                                        int& games) {
        RzgDatabase db(SString((folder / "events.rzh").string().c_str()), true, false);
        games = AppendEvent(db, pgn, title, year);
        auto* list = new SortedLONGArr();
        for (int n = 1; n <= db.GetGameCount(); ++n)
            list->Append(n);
        GameSelection selection(list, nullptr);
        selection.SetOwnership(true);
        EXPECT_TRUE(manager.LoadGames(db, selection));
        manager.BuildTable();
        return manager.CreateTable(TableStyle(12));
    }

    fs::path folder;
    std::string pgn;
};

TEST_F(RealEventsTest, TheHungarianChampionshipOf1977) {
    CTourManager manager;
    int games = 0;
    std::unique_ptr<Tournament> table = TableOf("Ch Hungary", 1977, manager, games);
    ASSERT_GT(games, 5);
    EXPECT_EQ(manager.GetGameCount(), games);
    // Adorjan's games only: he meets every other player once, who meet nobody else, which
    // reads as a simultaneous exhibition.
    ASSERT_EQ(table->GetKindFlags(), KindSimul);
    std::string text;
    table->WriteTextTable(&text, false);
    EXPECT_EQ(text.rfind("Ch Hungary  1977\n\n", 0), 0u) << text;
    std::string tabbed;
    table->WriteTextTable(&tabbed, true);
    const fs::path tsv = folder / "table.tsv";
    std::ofstream(tsv, std::ios::binary) << tabbed;
    const std::string command =
        "python3 -c \"import csv,sys; rows=[r for r in csv.reader(open(sys.argv[1], "
        "encoding='latin-1'), delimiter='\\t') if r]; print(len(rows), rows[1][1], "
        "max(len(r) for r in rows))\" " +
        tsv.string();
    int status = 0;
    const std::string output = tabletest::RunCommand(command, status);
    ASSERT_EQ(status, 0) << output;
    char line[256] = {};
    output.copy(line, sizeof line - 1);
    int rows = 0;
    char leader[128] = {};
    int fields = 0;
    ASSERT_EQ(std::sscanf(line, "%d %127s %d", &rows, leader, &fields), 3) << line;
    // The title row and one row per guest.
    EXPECT_EQ(rows, manager.GetPlayerCount());
    EXPECT_STREQ(leader, "Adorjan,Andras");
    EXPECT_GE(fields, 3);
}

TEST_F(RealEventsTest, TheOlympiadOf1984) {
    CTourManager manager;
    int games = 0;
    std::unique_ptr<Tournament> table = TableOf("Olympiad", 1984, manager, games);
    ASSERT_EQ(games, 13);
    EXPECT_EQ(manager.GetGameCount(), 13);
    EXPECT_TRUE(table->HasTable());
    std::string text;
    EXPECT_EQ(table->WriteTextTable(&text, false), static_cast<std::int32_t>(text.size()));
    // Two players' games: Adorjan and Alburt, each against several teams' players.
    EXPECT_EQ(table->GetKindFlags(), KindSwiss);
    EXPECT_EQ(text.rfind("Olympiad Salonika (Greece)  1984\n\n", 0), 0u) << text;
    EXPECT_NE(text.find("  1 Adorjan,Andras "), std::string::npos) << text;
}

// Every event of the whole collection of 5,000 games read into one database: each event of
// four games or more makes its table and paints it, and every painted text's point opens only
// games of its own event. Every table with results to click opens games from them; a Swiss
// whose games lack round numbers (most events here have a game of round "?") has none.
TEST_F(RealEventsTest, TheCollectionsLargestEventsPaintAndOpenTheirOwnGames) {
    RzgDatabase db(SString((folder / "collection.rzh").string().c_str()), true, false);
    ASSERT_EQ(AppendEvent(db, pgn, nullptr, 0), 5000);
    std::map<std::pair<std::string, int>, std::vector<std::int32_t>> events;
    for (int n = 1; n <= db.GetGameCount(); ++n) {
        GameHeader header;
        ASSERT_EQ(db.LoadHeader(n, &header), 0);
        events[{header.tournament.GetTitle().GetStr(),
                static_cast<int>(header.tournament.Date >> 9)}]
            .push_back(n);
    }
    std::vector<std::pair<std::pair<std::string, int>, std::vector<std::int32_t>>> largest(
        events.begin(), events.end());
    std::sort(largest.begin(), largest.end(),
              [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
    std::set<int> kinds;
    int tables = 0;
    for (const auto& [event, numbers] : largest) {
        if (numbers.size() < 4)
            break;
        SCOPED_TRACE(event.first + " " + std::to_string(event.second));
        auto* list = new SortedLONGArr();
        for (const std::int32_t n : numbers)
            list->Append(n);
        GameSelection selection(list, nullptr);
        selection.SetOwnership(true);
        CTourManager manager;
        ASSERT_TRUE(manager.LoadGames(db, selection));
        manager.BuildTable();
        std::unique_ptr<Tournament> table = manager.CreateTable(TableStyle(12));
        ASSERT_TRUE(table->HasTable());
        kinds.insert(table->GetKindFlags());
        PlacesDevice device;
        const auto [width, height] = table->DrawTable(device, false);
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
        const std::set<std::int32_t> own(numbers.begin(), numbers.end());
        std::set<std::int32_t> opened;
        for (const auto& [x, y] : device.places)
            for (const std::int32_t game : table->GamesAt(device, x + 2, y + 5)) {
                EXPECT_TRUE(own.count(game) != 0) << game;
                opened.insert(game);
            }
        const auto* swiss = dynamic_cast<const OpenTournament*>(table.get());
        EXPECT_EQ(opened.empty(), swiss != nullptr && !swiss->HasRounds()) << table->GetKindFlags();
        ++tables;
    }
    EXPECT_GT(tables, 100);
    // The events make tables of more than one kind.
    EXPECT_GE(kinds.size(), 2u);
}

} // namespace
