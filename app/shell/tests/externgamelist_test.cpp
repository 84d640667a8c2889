#include "app/shell/externgamelist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The stored path, with the format's backslashes, resolved against a main file of this system:
// each leading "..\" climbs one folder, the rest follows the folder of the main file.
TEST(ExternGameList, StoredPathsResolveAgainstTheDatabasesFolder) {
    const struct {
        const char* main;
        const char* stored;
        const char* resolved;
    } cases[] = {
        {"/home/u/DB/Sub/Base.rzh", "Games.pgn", "/home/u/DB/Sub/Games.pgn"},
        {"/home/u/DB/Sub/Base.rzh", "..\\Other\\Games.rzh", "/home/u/DB/Other/Games.rzh"},
        {"/home/u/DB/Sub/Base.rzh", "..\\..\\Games.rzh", "/home/u/Games.rzh"},
        {"/home/u/DB/Sub/Base.rzh", "Deeper\\Games.rzh", "/home/u/DB/Sub/Deeper/Games.rzh"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            std::string(ResolveExternDatabasePath(SString(c.main), SString(c.stored)).GetStr()),
            c.resolved)
            << c.main << " + " << c.stored;
}

} // namespace
