// The view record of a database's lists: each field goes to its own key of the database's
// settings file with the value the file has always held there, and comes back unchanged when
// the file is read again.
#include "app/dbwindow/databaseviewstate.h"

#include "app/db/database/databaselistsettings.h"
#include "app/db/tests/testfiles.h"
#include "framework/base/config.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One case of the table below: a single field changed in a default record, and the exact text the
// file must then hold under that field's key.
struct StoredField {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(DatabaseViewState&)> set;
    const char* key;
    // Switches are stored as numbers, 1 for false and 2 for true: showSource = true expects "2",
    // wideTitle = false expects "1".
    const char* text;
};

class ViewStateKeys : public ::testing::TestWithParam<StoredField> {
protected:
    void SetUp() override { DatabaseListSettings::SetCurrentUser(SString("Anna")); }
    ScratchDir dir;
};

TEST_P(ViewStateKeys, WritesItsKeyAndReadsItBack) {
    const StoredField& field = GetParam();
    DatabaseViewState state;
    field.set(state);
    {
        // The inner scope ends the writing object before the file is read, so the checks below
        // depend on what Save put on disk.
        DatabaseListSettings settings(DirEntry(dir.SPath("db.ini")));
        state.Write(settings);
        settings.Save();
    }
    // Reading the raw key through Config catches an error that Write and Read share, such as a
    // wrong key name, which the round trip alone would pass.
    Config config(dir.SPath("db.ini"));
    config.SetGroup(SString("Environ"));
    EXPECT_EQ(std::string(config.ReadKey(SString(field.key)).GetStr()), field.text);

    DatabaseListSettings again(DirEntry(dir.SPath("db.ini")));
    again.Load();
    const DatabaseViewState back = DatabaseViewState::Read(again);
    // All eleven fields are compared, not just the one set, so a value that lands in another
    // field's key shows up too.
    EXPECT_EQ(back.namesWidth, state.namesWidth);
    EXPECT_EQ(back.tournamentWidth, state.tournamentWidth);
    EXPECT_EQ(back.nameLength, state.nameLength);
    EXPECT_EQ(back.showSource, state.showSource);
    EXPECT_EQ(back.showAnnotator, state.showAnnotator);
    EXPECT_EQ(back.wideTitle, state.wideTitle);
    EXPECT_EQ(back.rowModeDefault, state.rowModeDefault);
    EXPECT_EQ(back.topLine, state.topLine);
    EXPECT_EQ(back.cursorLine, state.cursorLine);
    EXPECT_EQ(back.showFooter, state.showFooter);
    EXPECT_EQ(back.fullDate, state.fullDate);
}

// A new field of the record needs a row here and a comparison in the test above.
INSTANTIATE_TEST_SUITE_P(
    Fields, ViewStateKeys,
    ::testing::Values(
        StoredField{"NamesWidth", [](DatabaseViewState& s) { s.namesWidth = 31; }, "ListNames",
                    "31"},
        StoredField{"TournamentWidth", [](DatabaseViewState& s) { s.tournamentWidth = 14; },
                    "ListTourn", "14"},
        StoredField{"NameLength", [](DatabaseViewState& s) { s.nameLength = 7; }, "FirstName", "7"},
        StoredField{"ShowSource", [](DatabaseViewState& s) { s.showSource = true; }, "Sources",
                    "2"},
        StoredField{"ShowAnnotator", [](DatabaseViewState& s) { s.showAnnotator = false; },
                    "Annotators", "1"},
        StoredField{"WideTitle", [](DatabaseViewState& s) { s.wideTitle = false; }, "Numbers", "1"},
        StoredField{"RowModeDefault", [](DatabaseViewState& s) { s.rowModeDefault = 2; },
                    "GameLstShowMoves", "2"},
        StoredField{"TopLine", [](DatabaseViewState& s) { s.topLine = 120; }, "LastListTop", "120"},
        StoredField{"CursorLine", [](DatabaseViewState& s) { s.cursorLine = 133; }, "LastSelected",
                    "133"},
        StoredField{"ShowFooter", [](DatabaseViewState& s) { s.showFooter = true; }, "FootLine",
                    "2"},
        StoredField{"FullDate", [](DatabaseViewState& s) { s.fullDate = true; }, "FullDate", "2"}),
    [](const ::testing::TestParamInfo<StoredField>& info) { return info.param.name; });

// Widths outside 16 bits (a hand-edited file) stay within the record's range.
TEST(ViewStateRead, HoldsStoredWidthsToSixteenBits) {
    ScratchDir dir;
    DatabaseListSettings settings(DirEntry(dir.SPath("db.ini")));
    // The values go straight into the settings object with no file between, so it is Read that
    // must limit them.
    settings.playerColumnWidth = 100000;
    settings.tournamentColumnWidth = -100000;
    const DatabaseViewState state = DatabaseViewState::Read(settings);
    // The value is clamped, not cut to its low 16 bits, which would turn 100000 into -31072.
    EXPECT_EQ(state.namesWidth, 32767);
    EXPECT_EQ(state.tournamentWidth, -32768);
}

} // namespace
