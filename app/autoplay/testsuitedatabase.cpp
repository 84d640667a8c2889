/*
 * Walks the records of a database, numbered from 1, to collect or delete the engine results kept
 * as text in each game's annotations. Both passes use the same check of what counts as a test
 * position. Collecting returns an element for every record, usable or not, so element i is record
 * i + 1. Deleting changes the loaded game in memory, and only the final replace call stores it.
 */
#include "app/autoplay/testsuitedatabase.h"

#include "app/autoplay/testresultrecord.h"
#include "app/autoplay/testsuiterunner.h"
#include "app/chess/gameheader.h"
#include "app/chess/headerrecord.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/db/database/database.h"

namespace {

// Loads game n when its header is a game's and it has moves.
bool LoadTestGame(Database& database, int n, RZGame& game) {
    // The header comes first so that a text record is turned away before it is loaded as a game.
    GameHeader header;
    if (database.ReadHeader(n, &header) != 0 || header.record.Kind() != HeaderRecord::KindGame)
        return false;
    return database.LoadGame(n, &game, TestSuiteRunner::kLoadWholeGame) == 0 &&
           game.body.mainLine.GetCount() > 0;
}

} // namespace

std::vector<TestSuitePosition> ReadTestSuitePositions(Database& database, int /*testTime*/) {
    std::vector<TestSuitePosition> positions;
    for (int n = 1; n <= database.GetGameCount(); ++n) {
        TestSuitePosition position;
        position.number = n;
        // The header with its names resolved: a game without moves is titled by them too.
        GameHeader header;
        position.isGame =
            database.LoadHeader(n, &header) == 0 && header.record.Kind() == HeaderRecord::KindGame;
        RZGame game;
        position.usable = position.isGame && LoadTestGame(database, n, game);
        // Only a usable game was fully loaded; for the others the names must come from the
        // separate header.
        const GameHeader& named = position.usable ? game.header : header;
        position.whiteShort = named.whitePlayer.GetShortName();
        position.blackShort = named.blackPlayer.GetShortName();
        position.tournament = named.tournament.GetTitle();
        if (position.usable)
            position.record = game.body.GetGameAnnotations().GetText(TestSuiteRunner::kRecordKey);
        positions.push_back(position);
    }
    return positions;
}

void DeleteTestResults(Database& database, const SString& name, int testTimeSeconds) {
    for (int n = 1; n <= database.GetGameCount(); ++n) {
        RZGame game;
        if (!LoadTestGame(database, n, game))
            continue;
        MoveAnnoBlock& block = game.body.GetGameAnnotations();
        // An empty name stands for all engines: the texts under the record key and all medals go,
        // not just the two unsolved ones.
        if (name.Len() == 0) {
            block.SetText(SString(), 0, TestSuiteRunner::kRecordKey);
            block.SetPreText(SString(), 0, TestSuiteRunner::kRecordKey);
            block.SetMedals(0);
            game.header.SetExtraWord(0);
        } else {
            TestResultEntries entries =
                TestResultRecord::ParseResultRecord(block.GetText(TestSuiteRunner::kRecordKey));
            // Names must match exactly, and only the first match goes; the loop must stop there
            // because erase invalidates the iterator.
            for (auto entry = entries.begin(); entry != entries.end(); ++entry)
                if (entry->name == name) {
                    entries.erase(entry);
                    break;
                }
            // Formatting anew moves the mark: with Fast at 2s deleted, Slow at 5s becomes BEST
            // ahead of Slower at 7s.
            block.SetText(TestResultRecord::FormatResultRecord(entries, testTimeSeconds), 0,
                          TestSuiteRunner::kRecordKey);
            // A record left empty counts as solved by none, so deleting its only engine sets the
            // unsolved-by-all medal.
            bool anySolved = false;
            for (const TestResultEntry& entry : entries)
                anySolved = anySolved || !entry.unsolved;
            // The medal for a single engine's failure is dropped in either case, while unrelated
            // medal bits are kept.
            auto medals =
                static_cast<std::uint16_t>(block.GetMedals() & ~TestSuiteRunner::kMedalUnsolved);
            medals = anySolved ? medals & ~TestSuiteRunner::kMedalUnsolvedByAll
                               : medals | TestSuiteRunner::kMedalUnsolvedByAll;
            block.SetMedals(medals);
            // The header carries a copy of the medals, which must stay equal to those in the
            // annotations.
            game.header.SetExtraWord(medals);
        }
        database.ReplaceGame(n, &game);
    }
}
