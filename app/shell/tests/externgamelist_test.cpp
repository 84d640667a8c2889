#include "app/shell/externgamelist.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/editor/cbuffer.h"
#include "app/editor/gamelistlink.h"
#include "platform/system/uiservice.h"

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

// A link whose database file is missing names the resolved path in an error and opens nothing.
TEST(ExternGameList, AMissingDatabaseIsNamedInAnError) {
    CBuffer writer(64);
    writer.WriteLong(3);
    writer.WriteString(SString("a game"));
    writer.WriteString(SString("..\\Gone\\Games.rzh"));
    CBuffer reader(writer.ToString());
    const ExternGameListLink link(reader);
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    FeedBackManager feedback;
    EXPECT_FALSE(OpenExternGameList(link, SString("/nowhere/DB/Sub/Base.rzh")));
    plat::SetUiService(previous);
    ASSERT_EQ(ui.boxes.size(), 1u);
    const std::string shown = ui.boxes[0].text;
    const std::string path = " /nowhere/DB/Gone/Games.rzh";
    ASSERT_GE(shown.size(), path.size());
    EXPECT_EQ(shown.substr(shown.size() - path.size()), path) << shown;
}

} // namespace
