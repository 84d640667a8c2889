// Importing ranges of items from one native database into another in three passes.
#include "app/db/database/rzgdatabase.h"

#include "app/core/feedback/feedbackdialog.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/importprogresslistener.h"
#include "app/db/members/filerzg.h"
#include "app/db/search/asksearchboosterupdate.h"
#include "app/db/search/filecgi.h"
#include "app/db/tests/englishtexts.h"
#include "app/db/tests/progressrecordingui.h"
#include "app/db/tests/rzgdatabase_itemtests.h"
#include "app/db/tests/testfiles.h"
#include "app/editor/rztextitem.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Appends count generated games with comments and variations; the games are kept.
std::vector<RZGame> FillSource(RzgDatabase& db, int count, unsigned seed) {
    std::vector<RZGame> games;
    for (int i = 0; i < count; ++i) {
        games.push_back(rzgtest::MakeGame(seed + unsigned(i), 12 + i % 20, i % 2 == 0));
        RZGame copy = games.back();
        EXPECT_EQ(db.AppendGame(&copy), 0);
    }
    return games;
}

void ExpectGame(RzgDatabase& db, int n, const RZGame& expected) {
    RZGame loaded;
    ASSERT_EQ(db.LoadGame(n, &loaded, 0), 0) << n;
    EXPECT_EQ(rzgtest::BodyBytes(loaded), rzgtest::BodyBytes(expected)) << n;
    EXPECT_STREQ(loaded.header.whitePlayer.GetName(20).GetStr(),
                 expected.header.whitePlayer.GetName(20).GetStr())
        << n;
    EXPECT_STREQ(loaded.header.tournament.GetTitle().GetStr(),
                 expected.header.tournament.GetTitle().GetStr())
        << n;
}

// What an import tells its progress listener, one line each.
class RecordedProgress : public ImportProgressListener {
public:
    void HeadersCopied(int item) override { told.push_back("headers " + std::to_string(item)); }
    void PassBegins(Pass pass, int first, int last) override {
        told.push_back(std::string(pass == Pass::GameRecords ? "games " : "annotations ") +
                       std::to_string(first) + "-" + std::to_string(last));
    }
    void Busy(bool on) override { told.push_back(on ? "busy" : "idle"); }
    std::vector<std::string> told;
};

// Answers the search booster's question while it lives.
struct BoosterAnswererScope {
    explicit BoosterAnswererScope(SearchBoosterAnswerer answerer) {
        SetSearchBoosterAnswerer(std::move(answerer));
    }
    ~BoosterAnswererScope() { SetSearchBoosterAnswerer({}); }
};

} // namespace

// The passes are told to whoever asked; the storage itself leaves the main window's title and
// the cursor alone.
TEST(RzgDatabaseImport, PassesAreToldToTheListenerNotToTheScreen) {
    ScratchDir dir;
    FeedBackManager feedback;
    feedback.SetMainWindowTitle(SString("before"));
    RzgDatabase source(dir.SPath("source.rzh"), true, false);
    RzgDatabase target(dir.SPath("target.rzh"), true, false);
    FillSource(source, 30, 100);
    RecordedProgress progress;
    ImportParameters params;
    params.progress = &progress;
    int last = 30;
    ASSERT_EQ(target.ImportGames(&source, 1, &last, &params), EC_OK);
    EXPECT_EQ(progress.told, (std::vector<std::string>{"headers 1", "games 1-30", "busy",
                                                       "annotations 1-30", "idle"}));
    EXPECT_STREQ(feedback.GetMainWindowTitle().GetStr(), "before");

    // Two items are no pass worth telling; without a listener nobody is told.
    progress.told.clear();
    last = 2;
    ASSERT_EQ(target.ImportGames(&source, 1, &last, &params), EC_OK);
    EXPECT_EQ(progress.told, (std::vector<std::string>{"headers 1"}));
    params.progress = nullptr;
    last = 30;
    ASSERT_EQ(target.ImportGames(&source, 1, &last, &params), EC_OK);
    EXPECT_STREQ(feedback.GetMainWindowTitle().GetStr(), "before");
    EXPECT_EQ(target.GetGameCount(), 62);
}

// An import without parameters copies the games whole and into the target's search booster, and
// its update is over when it returns: a second reader of the target, as another window opens it,
// finds every game on disk.
TEST(RzgDatabaseImport, WithoutParametersTheGamesAreOnDiskWhenItReturns) {
    ScratchDir dir;
    RzgDatabase source(dir.SPath("source.rzh"), true, false);
    RzgDatabase target(dir.SPath("target.rzh"), true, false);
    ASSERT_EQ(target.OpenSearchBooster(true), 0);
    const std::vector<RZGame> games = FillSource(source, 5, 300);
    int last = 5;
    ASSERT_EQ(target.ImportGames(&source, 1, &last, nullptr), EC_OK);
    EXPECT_EQ(last, 5);
    ASSERT_EQ(target.OpenSearchBooster(false), 0);
    EXPECT_EQ(target.searchBooster->GetRecordCount(), 6u); // record 0 and the five games
    RzgDatabase reader(dir.SPath("target.rzh"), false, false);
    ASSERT_EQ(reader.GetGameCount(), 5);
    for (int n = 1; n <= 5; ++n)
        ExpectGame(reader, n, games[std::size_t(n - 1)]);
}

// After an import into a database with a search booster the user is asked whether to bring it
// up to date, unless the import's parameters ask for the upkeep without a question; answered
// yes, the booster then covers every game.
TEST(RzgDatabaseImport, TheBoosterIsBroughtUpToDateAfterAQuestionUnlessToldNot) {
    const std::pair<std::uint8_t, int> cases[] = {{0, 1}, {1, 0}};
    for (const auto& [flag, questions] : cases) {
        SCOPED_TRACE(int(flag));
        ScratchDir dir;
        RzgDatabase source(dir.SPath("source.rzh"), true, false);
        RzgDatabase target(dir.SPath("target.rzh"), true, false);
        ASSERT_EQ(target.OpenSearchBooster(true), 0);
        FillSource(source, 5, 300);
        int asked = 0;
        const BoosterAnswererScope answerer([&asked](bool, const SString&) {
            ++asked;
            return kBoosterUpdateChosen;
        });
        ImportParameters params;
        params.boosterFlag = flag;
        int last = 5;
        ASSERT_EQ(target.ImportGames(&source, 1, &last, &params), EC_OK);
        EXPECT_EQ(asked, questions);
        ASSERT_EQ(target.OpenSearchBooster(false), 0);
        EXPECT_EQ(target.searchBooster->GetRecordCount(), 6u); // record 0 and the five games
    }
}

// A stop during the header pass answers EC_CANCELLED, a value of its own apart from
// EC_NOT_READABLE, and keeps the items whose headers were copied, with their games.
TEST(RzgDatabaseImport, AStopIsToldApartFromAnUnreadableRecord) {
    ScratchDir dir;
    FeedBackManager feedback;
    RzgDatabase source(dir.SPath("source.rzh"), true, false);
    RzgDatabase target(dir.SPath("target.rzh"), true, false);
    // Over 1000 items the header pass's display is current, and sees the stop at once.
    const std::vector<RZGame> games = FillSource(source, 1001, 500);
    ASSERT_TRUE(feedback.BeginOperation(SString("import")));
    feedback.RequestAbort();
    ImportParameters params;
    int last = 1001;
    const int result = target.ImportGames(&source, 1, &last, &params);
    feedback.EndOperation();
    EXPECT_EQ(result, EC_CANCELLED);
    EXPECT_NE(EC_CANCELLED, EC_NOT_READABLE);
    ASSERT_GE(last, 1);
    ASSERT_LT(last, 1001);
    ASSERT_EQ(target.GetGameCount(), last);
    ExpectGame(target, 1, games[0]);
    ExpectGame(target, last, games[std::size_t(last - 1)]);
}

TEST(RzgDatabaseImport, WholeSourceArrivesIdenticallyBehindTheTargetsGames) {
    ScratchDir dir;
    RzgDatabase source(dir.SPath("source.rzh"), true, false);
    RzgDatabase target(dir.SPath("target.rzh"), true, false);
    const std::vector<RZGame> games = FillSource(source, 30, 100);
    const std::vector<RZGame> own = FillSource(target, 5, 900);
    ImportParameters params;
    int last = 30;
    EXPECT_EQ(target.ImportGames(&source, 1, &last, &params), 0);
    EXPECT_EQ(last, 30);
    ASSERT_EQ(target.GetGameCount(), 35);
    for (int i = 0; i < 5; ++i)
        ExpectGame(target, i + 1, own[std::size_t(i)]);
    for (int i = 0; i < 30; ++i)
        ExpectGame(target, i + 6, games[std::size_t(i)]);
}

// An item whose header names no game record (position 0, as a damaged header leaves it) stays
// without one when imported behind the target's games: its header is not shifted to point into
// another game's record, and the items around it arrive whole.
TEST(RzgDatabaseImport, AnItemWithoutAGameRecordStaysWithoutOne) {
    ScratchDir dir;
    RzgDatabase source(dir.SPath("source.rzh"), true, false);
    RzgDatabase target(dir.SPath("target.rzh"), true, false);
    const std::vector<RZGame> games = FillSource(source, 3, 100);
    const std::vector<RZGame> own = FillSource(target, 2, 900);
    GameHeader header;
    ASSERT_EQ(source.ReadHeader(2, &header), 0);
    header.SetGamePosition(0, 0);
    ASSERT_EQ(source.UpdateHeader(2, &header), 0);
    RZGame unreadable;
    ASSERT_NE(source.LoadGame(2, &unreadable, 0), 0);
    ImportParameters params;
    int last = 3;
    ASSERT_EQ(target.ImportGames(&source, 1, &last, &params), EC_OK);
    ASSERT_EQ(target.GetGameCount(), 5);
    ExpectGame(target, 1, own[0]);
    ExpectGame(target, 2, own[1]);
    ExpectGame(target, 3, games[0]);
    ExpectGame(target, 5, games[2]);
    ASSERT_EQ(target.ReadHeader(4, &header), 0);
    EXPECT_EQ(header.GetGamePosition(), 0);
    EXPECT_NE(target.LoadGame(4, &unreadable, 0), 0);
}

TEST(RzgDatabaseImport, MiddleRangeAndTextsComeAlong) {
    ScratchDir dir;
    RzgDatabase source(dir.SPath("source.rzh"), true, false);
    RzgDatabase target(dir.SPath("target.rzh"), true, false);
    std::vector<RZGame> games = FillSource(source, 6, 7);
    RZTextItem text;
    text.SetTitle(SString("Notes"), 0);
    text.SetText(SString("imported text"), 0);
    ASSERT_EQ(source.AppendPlainText(&text), 0);
    games.push_back(rzgtest::MakeGame(77, 10));
    RZGame copy = games.back();
    ASSERT_EQ(source.AppendGame(&copy), 0);
    ImportParameters params;
    int last = 8;
    EXPECT_EQ(target.ImportGames(&source, 4, &last, &params), 0);
    ASSERT_EQ(target.GetGameCount(), 5);
    ExpectGame(target, 1, games[3]);
    ExpectGame(target, 3, games[5]);
    std::unique_ptr<RZBaseTextItem> loaded(target.LoadTextItem(4));
    ASSERT_TRUE(loaded);
    EXPECT_STREQ(loaded->GetText(0).GetStr(), "imported text");
    ExpectGame(target, 5, games[6]);
}

TEST(RzgDatabaseImport, CopyGameRangeAppendsTheRangeBehindTheTargetsGames) {
    ScratchDir dir;
    RzgDatabase source(dir.SPath("source.rzh"), true, false);
    RzgDatabase target(dir.SPath("target.rzh"), true, false);
    const std::vector<RZGame> games = FillSource(source, 10, 300);
    const std::vector<RZGame> own = FillSource(target, 2, 800);
    ImportParameters params;
    int last = 7;
    RZFileDatabase& file = target;
    EXPECT_EQ(file.CopyGameRange(&source, 3, &last, &params), 0);
    EXPECT_EQ(last, 7);
    ASSERT_EQ(target.GetGameCount(), 7);
    ExpectGame(target, 2, own[1]);
    for (int i = 0; i < 5; ++i)
        ExpectGame(target, i + 3, games[std::size_t(i + 2)]);
}

// A replaced game lies behind the later games of the source: ranges around it copy every
// game it holds and nothing of the bytes that no item of the range refers to.
TEST(RzgDatabaseImport, RangeWithAReplacedGameCopiesEveryGameRecord) {
    struct Range {
        int first;
        int last;
    };
    for (const Range range : {Range{1, 8}, Range{2, 4}, Range{3, 3}, Range{4, 8}}) {
        ScratchDir dir;
        RzgDatabase source(dir.SPath("source.rzh"), true, false);
        RzgDatabase target(dir.SPath("target.rzh"), true, false);
        std::vector<RZGame> games = FillSource(source, 8, 300);
        games[2] = rzgtest::MakeGame(999, 60);
        RZGame copy = games[2];
        ASSERT_EQ(source.ReplaceGame(3, &copy), 0);
        ImportParameters params;
        int last = range.last;
        EXPECT_EQ(target.ImportGames(&source, range.first, &last, &params), 0);
        ASSERT_EQ(target.GetGameCount(), range.last - range.first + 1);
        std::int64_t live = 0;
        for (int n = range.first; n <= range.last; ++n) {
            ExpectGame(target, n - range.first + 1, games[std::size_t(n - 1)]);
            GameHeader header;
            ASSERT_EQ(target.ReadHeader(n - range.first + 1, &header), 0);
            live += target.gameFile->ReadRecordLength(header.GetGamePosition());
        }
        EXPECT_EQ(target.gameFile->GetEndOfData() - 26 - target.gameFile->GetWastedBytes(), live)
            << range.first << "-" << range.last;
    }
}

TEST(RzgDatabaseImport, SourceWithBrokenLibrariesFailsWithoutCopying) {
    ScratchDir dir;
    {
        RzgDatabase source(dir.SPath("broken.rzh"), true, false);
        FillSource(source, 3, 1);
    }
    // Without its header libraries the source cannot translate its headers.
    const std::vector<std::string> members = {".rzh", ".rzg", ".rza", ".rzj", ".rzm"};
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path("")))
        if (std::find(members.begin(), members.end(), entry.path().extension().string()) ==
            members.end())
            std::filesystem::remove_all(entry.path());
    RzgDatabase source(dir.SPath("broken.rzh"), false, false);
    ASSERT_NE(source.openError, 0);
    RzgDatabase target(dir.SPath("target.rzh"), true, false);
    ASSERT_EQ(target.OpenSearchBooster(true), 0);
    int asked = 0;
    const BoosterAnswererScope answerer([&asked](bool, const SString&) {
        ++asked;
        return kBoosterUpdateChosen;
    });
    ImportParameters params;
    int last = 3;
    EXPECT_EQ(target.ImportGames(&source, 1, &last, &params), EC_WRITE_FAILED);
    EXPECT_EQ(target.GetGameCount(), 0);
    // The failed import leaves the target's search booster alone: no question, no record.
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(target.OpenSearchBooster(false), 0);
    EXPECT_EQ(target.searchBooster->GetRecordCount(), 1u);
}

// A game whose header record names a library entry beyond its library (one damaged byte) cannot
// be translated into the target's libraries, whichever of the record's names it is: the import
// fails with the library error and stores nothing.
TEST(RzgDatabaseImport, AGameNamingAnEntryBeyondItsLibraryIsRefused) {
    constexpr std::int32_t kBeyond = 0xFF0007;
    struct Case {
        const char* name;
        void (GameHeader::*set)(std::int32_t);
    };
    const Case cases[] = {{"white player", &GameHeader::SetWhitePlayerIndex},
                          {"black player", &GameHeader::SetBlackPlayerIndex},
                          {"tournament", &GameHeader::SetTournamentIndex},
                          {"annotator", &GameHeader::SetAnnotatorIndex},
                          {"source", &GameHeader::SetSourceIndex}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        FeedBackManager feedback;
        plat::RecordingUiService ui;
        plat::UiService* previous = plat::SetUiService(&ui);
        RzgDatabase source(dir.SPath("source.rzh"), true, false);
        RzgDatabase target(dir.SPath("target.rzh"), true, false);
        FillSource(source, 1, 700);
        GameHeader header;
        ASSERT_EQ(source.ReadHeader(1, &header), 0);
        (header.*c.set)(kBeyond);
        ASSERT_EQ(source.WriteHeaderRecordOnly(1, &header), 0);
        ImportParameters params;
        int last = 1;
        EXPECT_EQ(target.ImportGames(&source, 1, &last, &params), EC_WRITE_FAILED);
        EXPECT_EQ(target.GetGameCount(), 0);
        plat::SetUiService(previous);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Library error during import");
    }
}

TEST(RzgDatabaseImport, PictureReferenceIsCopiedOrDroppedByMediaMode) {
    ScratchDir dir;
    RzgDatabase source(dir.SPath("pics.rzh"), true, false);
    std::filesystem::create_directories(dir.Path("pics.bmp"));
    WriteAll(dir.Path("pics.bmp/3.bmp"), {7, 7, 7});
    RZGame game = rzgtest::MakeGame(5, 12, false);
    game.body.mainLine.nodes[2].GetAnnotations()->SetMediaText(SString("3"), 17);
    ASSERT_EQ(source.AppendGame(&game), 0);
    GameHeader stored;
    ASSERT_EQ(source.ReadHeader(1, &stored), 0);
    ASSERT_NE(stored.GetContentFlags() & 0x20000u, 0u);

    for (int mode : {1, 0}) {
        RzgDatabase target(dir.SPath(("target" + std::to_string(mode) + ".rzh").c_str()), true,
                           false);
        ImportParameters params;
        params.mediaMode = static_cast<std::uint8_t>(mode);
        int last = 1;
        ASSERT_EQ(target.ImportGames(&source, 1, &last, &params), 0);
        RZGame loaded;
        ASSERT_EQ(target.LoadGame(1, &loaded, 0), 0);
        const MoveAnnoBlock* block = loaded.body.mainLine.nodes[2].annotations;
        ASSERT_NE(block, nullptr) << mode;
        GameHeader header;
        ASSERT_EQ(target.ReadHeader(1, &header), 0);
        if (mode == 1) {
            EXPECT_STREQ(block->GetMediaText(17).GetStr(), "0");
            EXPECT_EQ(ReadAll(dir.Path("target1.bmp/0.bmp")), (std::vector<std::uint8_t>{7, 7, 7}));
            EXPECT_NE(header.GetContentFlags() & 0x20000u, 0u);
        } else {
            EXPECT_STREQ(block->GetMediaText(17).GetStr(), "");
            EXPECT_EQ(header.GetContentFlags() & 0x4070000u, 0u);
            EXPECT_NE(header.GetContentFlags() & 4u, 0u);
        }
    }
}

// A game imported with its media handled is rewritten block by block: every block arrives,
// the first move's comment as well as the later ones and the picture.
TEST(RzgDatabaseImport, EveryAnnotationBlockOfAGameWithMediaArrives) {
    ScratchDir dir;
    RzgDatabase source(dir.SPath("notes.rzh"), true, false);
    std::filesystem::create_directories(dir.Path("notes.bmp"));
    WriteAll(dir.Path("notes.bmp/3.bmp"), {7, 7, 7});
    RZGame game = rzgtest::MakeGame(5, 12, false);
    game.body.mainLine.nodes[0].GetAnnotations()->SetText(SString("first move"), 0, 7);
    game.body.mainLine.nodes[2].GetAnnotations()->SetMediaText(SString("3"), 17);
    game.body.mainLine.nodes[6].GetAnnotations()->SetText(SString("later move"), 0, 7);
    ASSERT_EQ(source.AppendGame(&game), 0);
    RzgDatabase target(dir.SPath("target.rzh"), true, false);
    ImportParameters params;
    params.mediaMode = 1;
    int last = 1;
    ASSERT_EQ(target.ImportGames(&source, 1, &last, &params), 0);
    RZGame loaded;
    ASSERT_EQ(target.LoadGame(1, &loaded, 0), 0);
    const auto* first = loaded.body.mainLine.nodes[0].annotations;
    const auto* picture = loaded.body.mainLine.nodes[2].annotations;
    const auto* later = loaded.body.mainLine.nodes[6].annotations;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_STREQ(first->GetText(7).GetStr(), "first move");
    EXPECT_STREQ(picture->GetMediaText(17).GetStr(), "0");
    EXPECT_STREQ(later->GetText(7).GetStr(), "later move");
}

// An import shows one display, its passes as the display's steps: the library and the moves
// over every item, then the annotations in one. From 1001 items on the header pass nests its
// own two steps over the items inside the library's step.
TEST(RzgDatabaseImportProgress, TheImportsPassesAreStepsOfOneDisplay) {
    ScratchDir dir;
    ProgressRecordingUi ui;
    FeedBackManager feedback;
    const EnglishTexts texts;
    RzgDatabase source(dir.SPath("source.rzh"), true, false);
    for (unsigned i = 0; i < 1001; ++i) {
        RZGame game = rzgtest::MakeGame(i + 1, 2, false);
        ASSERT_EQ(source.AppendGame(&game), 0);
    }
    using Ranges = std::vector<std::pair<int, std::int64_t>>;
    const std::pair<int, Ranges> cases[] = {
        {30, {{0, 400}, {1, 30}, {1, 30}, {1, 1}}},
        {1001, {{0, 400}, {1, 1001}, {1, 2002}, {1, 2}, {1, 1001}, {1, 1}}}};
    for (const auto& [items, ranges] : cases) {
        SCOPED_TRACE(items);
        RzgDatabase target(dir.SPath("target" + std::to_string(items) + ".rzh"), true, false);
        ui.captions.clear();
        ui.ranges.clear();
        ui.texts.clear();
        ImportParameters params;
        int last = items;
        ASSERT_EQ(target.ImportGames(&source, 1, &last, &params), EC_OK);
        EXPECT_EQ(ui.captions, (std::vector<std::string>{"Copying the collection"}));
        // The overall bar of four steps, then each step's own bar.
        EXPECT_EQ(ui.ranges, ranges);
        std::vector<std::string> steps;
        for (const auto& [control, text] : ui.texts)
            if (control == FeedBackControl::Status && !text.empty())
                steps.push_back(text);
        EXPECT_EQ(steps,
                  (std::vector<std::string>{"Rebuilding the library", "Moves", "Annotations"}));
    }
}
