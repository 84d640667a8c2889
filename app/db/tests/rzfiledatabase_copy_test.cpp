// Copying games between databases of two kinds (a native database into an older single-file
// one): a game of a variant the program does not play is refused, and the import note counts
// those games and names the first five of them.
#include "app/db/database/rzgdatabase.h"

#include "app/chess/headertagtexts.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/importparameters.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/legacy/rzfdatabase.h"
#include "app/db/tests/englishtexts.h"
#include "app/db/tests/progressrecordingui.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// A named namespace: the test programs compile in batches that share file-local names.
namespace rzfilecopy {

// The cases of the table below print by name (common/testing/caseprinter.h).
using ardenix_testing::operator<<;

constexpr std::int32_t kMsgTagValuesCut = 50349;
constexpr std::int32_t kMsgVariantNotPlayed = 50350;

struct VariantCase {
    const char* name;
    std::vector<const char*> variants; // the Variant tag of each source game; "" for none
    int copied;                        // games the target holds after the copy
    // The import note, "{cut}" and "{variant}" standing for the texts of its two findings: the
    // older file keeps no tag texts, so a copied game's Variant tag is a value cut.
    std::string note;
};

// The note with its placeholders replaced by the findings' texts.
std::string NoteText(std::string note) {
    const std::pair<const char*, std::int32_t> texts[] = {{"{cut}", kMsgTagValuesCut},
                                                          {"{variant}", kMsgVariantNotPlayed}};
    for (const auto& [placeholder, message] : texts)
        if (const std::size_t at = note.find(placeholder); at != std::string::npos)
            note.replace(at, std::string(placeholder).size(),
                         GetPlainMessageText(message).GetStr());
    return note;
}

class CopiedVariants : public ::testing::TestWithParam<VariantCase> {};

TEST_P(CopiedVariants, RefusesTheVariantsNotPlayedAndNamesTheFirstFive) {
    const VariantCase& c = GetParam();
    ScratchDir dir;
    RzgDatabase source(dir.SPath("source.rzh"), true, false);
    for (std::size_t i = 0; i < c.variants.size(); ++i) {
        RZGame game = rzgtest::MakeGame(unsigned(i) + 1, 8, false);
        if (*c.variants[i] != '\0')
            game.header.tagTexts.tags.push_back(
                {"Variant", c.variants[i], HeaderTagTexts::Kind::kExtra, 0});
        ASSERT_EQ(source.AppendGame(&game), 0);
    }
    RzfDatabase target(dir.SPath("target.rzf"), true, false);
    int last = static_cast<int>(c.variants.size());
    ImportParameters parameters;
    EXPECT_EQ(target.CopyGameRange(&source, 1, &last, &parameters), 0);
    EXPECT_EQ(target.GetGameCount(), c.copied);
    EXPECT_EQ(std::string(target.GetImportNote().GetStr()), NoteText(c.note));
}

INSTANTIATE_TEST_SUITE_P(
    Games, CopiedVariants,
    ::testing::Values(
        VariantCase{"Untagged", {"", ""}, 2, ""},
        VariantCase{"Played", {"Standard", "", "Chess960"}, 3, "2 {cut} 1, 3"},
        VariantCase{"FivePlayed",
                    {"Standard", "Standard", "Standard", "Standard", "Standard"},
                    5,
                    "5 {cut} 1, 2, 3, 4, 5"},
        VariantCase{"SixPlayed",
                    {"Standard", "Standard", "Standard", "Standard", "Standard", "Standard"},
                    6,
                    "6 {cut} 1, 2, 3, 4, 5, ..."},
        VariantCase{
            "One", {"", "Crazyhouse", "Standard"}, 2, "1 {cut} 3; 1 {variant} Crazyhouse (2)"},
        VariantCase{"FiveOfTwoVariants",
                    {"", "Crazyhouse", "Atomic", "Crazyhouse", "Atomic", "Crazyhouse"},
                    1,
                    "5 {variant} Crazyhouse, Atomic (2, 3, 4, 5, 6)"},
        VariantCase{"Six",
                    {"Crazyhouse", "Crazyhouse", "Crazyhouse", "", "Crazyhouse", "Crazyhouse",
                     "Crazyhouse"},
                    1,
                    "6 {variant} Crazyhouse (1, 2, 3, 5, 6, ...)"}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return std::string(info.param.name); });

// A source that says which of its games were read, as a text file's reader does.
class NotedSource : public RzgDatabase {
public:
    using RzgDatabase::RzgDatabase;
    SString GetReadNote(int first, int last) override {
        return SString(("read " + std::to_string(first) + "-" + std::to_string(last)).c_str());
    }
};

// The source's note of the games read covers the games the copy read, first to last, and
// follows the target's own findings after a separator.
TEST(CopiedGamesNote, TheSourcesNoteCoversTheGamesRead) {
    ScratchDir dir;
    NotedSource source(dir.SPath("source.rzh"), true, false);
    for (unsigned seed = 1; seed <= 4; ++seed) {
        RZGame game = rzgtest::MakeGame(seed, 8, false);
        ASSERT_EQ(source.AppendGame(&game), 0);
    }
    RzfDatabase target(dir.SPath("target.rzf"), true, false);
    int last = 3;
    ImportParameters parameters;
    EXPECT_EQ(target.CopyGameRange(&source, 2, &last, &parameters), 0);
    EXPECT_EQ(target.GetGameCount(), 2);
    EXPECT_EQ(std::string(target.GetImportNote().GetStr()), "read 2-3");
}

// A copy of 1000 games or more shows its progress, captioned with the source's file name; a
// smaller copy shows none. A listed copy shows none for its runs but the last, however long.
TEST(RzFileDatabaseCopyProgress, ACopyOfAThousandGamesShowsItsProgress) {
    ScratchDir dir;
    ProgressRecordingUi ui;
    FeedBackManager feedback;
    const EnglishTexts texts;
    RzgDatabase source(dir.SPath("source.rzh"), true, false);
    for (unsigned i = 0; i < 1002; ++i) {
        RZGame game = rzgtest::MakeGame(i + 1, 2, false);
        ASSERT_EQ(source.AppendGame(&game), 0);
    }
    const std::pair<int, std::vector<std::string>> cases[] = {
        {999, {}}, {1000, {"Copying games from source.rzh"}}};
    for (const auto& [count, captions] : cases) {
        SCOPED_TRACE(count);
        RzfDatabase target(dir.SPath("target" + std::to_string(count) + ".rzf"), true, false);
        ui.made = 0;
        ui.captions.clear();
        int last = count;
        ImportParameters parameters;
        EXPECT_EQ(target.CopyGameRange(&source, 1, &last, &parameters), 0);
        EXPECT_EQ(target.GetGameCount(), count);
        EXPECT_EQ(ui.made == 0, captions.empty()) << ui.made;
        EXPECT_EQ(ui.captions, captions);
    }

    RzfDatabase listed(dir.SPath("listed.rzf"), true, false);
    SortedLONGArr games;
    for (int n = 1; n <= 1000; ++n)
        games.Append(n);
    games.Append(1002);
    ui.made = 0;
    ui.captions.clear();
    ImportParameters parameters;
    EXPECT_EQ(listed.CopyListedGames(&source, &games, &parameters), 0);
    EXPECT_EQ(listed.GetGameCount(), 1001);
    EXPECT_EQ(ui.made, 0);
    EXPECT_TRUE(ui.captions.empty());
}

} // namespace rzfilecopy
