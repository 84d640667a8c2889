// The program's link manager: its own kinds of stored links and of clicked link calls to other
// databases.
#include "app/chess/rzgame.h"
#include "app/chess/rztournament.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/laterservices.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "platform/window/window.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/testfiles.h"
#include "app/editor/cbuffer.h"
#include "app/editor/gamelink.h"
#include "app/editor/htmllinkparser.h"
#include "app/editor/linkmaker.h"
#include "app/editor/rztextitem.h"
#include "app/editor/tablelink.h"
#include "app/editor/tests/formatbuilder.h"
#include "app/shell/frames/tableframewnd.h"
#include "app/shell/programenvironment.h"
#include "app/shell/quarnhtmlexternlinks.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace formattest;

namespace {

// The link of a clicked link call.
std::unique_ptr<AHtmlLink> Call(const char* call) {
    // SplitCall fills both strings from the call's text. A call it cannot split gives null instead
    // of a link, so the tests check the result before they use it. CreateHtmlLink then picks the
    // class by the tag, and the argument string is taken apart only after that.
    SString tag;
    SString arguments;
    if (!HtmlLinkParser::SplitCall(SString(call), tag, arguments))
        return nullptr;
    return CreateHtmlLink(tag, arguments);
}

// Runs the link code without a running program: the message catalog, the box service and the
// database manager are globals that SetUp installs and TearDown takes out again. GoogleTest builds
// a new fixture for each test, so recorded boxes and open databases do not carry over from one
// test to the next.
class QuarnLinkManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture's members, messages among them, are constructed before SetUp runs, so
        // nothing in their constructors can count on this variable.
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        // SetUiService hands back the service it replaces, which is kept for TearDown. From here
        // on message boxes land in ui.boxes, where a test can count and read them.
        previousUi = plat::SetUiService(&ui);
        SetDBManager(std::make_unique<DBManager>());
    }
    void TearDown() override {
        // The database manager goes first, while the recording service and the message manager are
        // still installed. All of this has to happen here because the globals refer to ui and
        // messages, which are destroyed with the fixture right after TearDown.
        SetDBManager(nullptr);
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    // Builds a link from raw record bytes, the way a stored text would supply them. The link
    // manager that creates it is a local and ends with this call, while the link is handed on to
    // the test.
    std::unique_ptr<AHyperLink> ReadRecord(int type, const Bytes& data) {
        CBuffer reader(ToString(Sized(data)));
        EditorLinkManager owner;
        auto link = owner.CreateLink(type, reader);
        // Sized puts two bytes in front of the data, so a reader that took exactly the whole
        // record stands at data.size() + 2; a smaller or larger position means the link's reader
        // and the record layout disagree. It is EXPECT because GoogleTest's ASSERT macros cannot
        // be used in a function that returns a value.
        EXPECT_EQ(reader.GetPosition(), data.size() + 2) << type;
        return link;
    }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    // No test calls this object by name. The program's kinds are reached through shared state
    // instead: ReadRecord uses a plain EditorLinkManager and still gets a CQuarnKeyLink.
    QuarnLinkManager manager;
};

TEST_F(QuarnLinkManagerTest, StoredKeyLinksBecomeTheProgramsKindAndGameLinksStayPlain) {
    Bytes key = Long(7);
    Append(key, Long(1234));
    const auto keyLink = ReadRecord(10, key);
    auto* quarnKey = dynamic_cast<CQuarnKeyLink*>(keyLink.get());
    ASSERT_NE(quarnKey, nullptr);
    // The program's own class keeps the type number the record was read with.
    EXPECT_EQ(quarnKey->GetType(), 10);

    GameHeader header;
    header.whitePlayer = RZPlayer(SString("Smith, John"));
    header.blackPlayer = RZPlayer(SString("Doe, Jane"));
    const auto gameLink = ReadRecord(26, GameData(header, 3, ""));
    ASSERT_NE(dynamic_cast<GameLink*>(gameLink.get()), nullptr);
    // The dynamic_cast above would also accept a class derived from GameLink; comparing typeid
    // shows that the object is a GameLink itself and that the program puts no kind of its own in
    // its place.
    EXPECT_EQ(typeid(*gameLink), typeid(GameLink));
}

TEST_F(QuarnLinkManagerTest, TreeLinkShowsItsMessageEveryTimeAndStaysUnvisited) {
    Bytes tree = Str("Tree");
    Append(tree, Str("Opening tree"));
    Append(tree, Word(0));
    const auto link = ReadRecord(27, tree);
    ASSERT_NE(dynamic_cast<CQuarnTreeLink*>(link.get()), nullptr);
    // Activated twice on purpose: a link that showed its message only the first time would leave
    // one box, and the check of boxes[1] below looks at the second activation.
    link->Activate();
    link->Activate();
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, std::string(GetPlainMessageText(50197).GetStr()));
    // Both sides of the comparison above depend on the same catalog, so a placeholder text would
    // match itself. This line rules that out.
    EXPECT_NE(ui.boxes[1].text, "NOTEXT");
    EXPECT_FALSE(link->IsVisited());
}

TEST_F(QuarnLinkManagerTest, CallbackBuildsOnlyTheExternalKinds) {
    EXPECT_EQ(HtmlLinkParser::GetProductHook(), &QuarnLinkManager::MakeHtmlLink);
    // Null is how the hook says that a tag is not one of its kinds. The next line shows that the
    // tag is compared with its case: "Tag_ExternGame" is refused although "tag_externgame" is
    // built. The arguments arrive with the closing parenthesis still on them.
    EXPECT_EQ(QuarnLinkManager::MakeHtmlLink(SString("tag_game"), SString("x,1)")), nullptr);
    EXPECT_EQ(QuarnLinkManager::MakeHtmlLink(SString("Tag_ExternGame"), SString("1,a)")), nullptr);

    // In the C++ literal each double backslash is one backslash, so the path argument is
    // ..\Other\Base.rzh. The number 12 and the path are split at the comma, and the closing
    // parenthesis must not end up in the path.
    const auto game = Call("javascript:RZLink(tag_externgame,12,..\\Other\\Base.rzh)");
    auto* external = dynamic_cast<QuarnHtmlExternGamLink*>(game.get());
    ASSERT_NE(external, nullptr);
    EXPECT_EQ(external->GetGameNumber(), 12);
    EXPECT_EQ(std::string(external->GetRelativePath().GetStr()), "..\\Other\\Base.rzh");
    // The same 26 that the stored game link has as its record type.
    EXPECT_EQ(external->GetKindCode(), 26);
    // The link rebuilds its call from the number and path it holds, so a call that is parsed and
    // written out again must come back unchanged, parenthesis included.
    EXPECT_EQ(std::string(external->GetScriptCall().GetStr()),
              "javascript:RZLink(tag_externgame,12,..\\Other\\Base.rzh)");

    const auto list = Call("javascript:RZLink(tag_externgamelist,5,Other.rzh,7)");
    auto* gameList = dynamic_cast<QuarnHtmlExternGameListLink*>(list.get());
    ASSERT_NE(gameList, nullptr);
    // An exact type check, since the cast above would also let a derived class through.
    EXPECT_EQ(typeid(*gameList), typeid(QuarnHtmlExternGameListLink));
    EXPECT_EQ(gameList->GetListTab(), 7);
    EXPECT_EQ(gameList->GetKindCode(), AHtmlLink::KindGameList);

    const auto text = Call("javascript:RZLink(tag_externtext,3,Notes.rzh)");
    ASSERT_NE(dynamic_cast<QuarnHtmlExternTextLink*>(text.get()), nullptr);
    EXPECT_EQ(std::string(text->GetScriptCall().GetStr()),
              "javascript:RZLink(tag_externtext,3,Notes.rzh)");

    // Arguments left out count as none: no tab, no path.
    const auto untabbed = Call("javascript:RZLink(tag_externgamelist,5,Other.rzh)");
    auto* shortList = dynamic_cast<QuarnHtmlExternGameListLink*>(untabbed.get());
    ASSERT_NE(shortList, nullptr);
    // The number and the path are still read in full when the tab is missing; only the tab falls
    // back to 0.
    EXPECT_EQ(shortList->GetGameNumber(), 5);
    EXPECT_EQ(std::string(shortList->GetRelativePath().GetStr()), "Other.rzh");
    EXPECT_EQ(shortList->GetListTab(), 0);
    const auto pathless = Call("javascript:RZLink(tag_externgame,12)");
    auto* shortGame = dynamic_cast<QuarnHtmlExternGamLink*>(pathless.get());
    ASSERT_NE(shortGame, nullptr);
    EXPECT_EQ(shortGame->GetGameNumber(), 12);
    EXPECT_EQ(std::string(shortGame->GetRelativePath().GetStr()), "");
}

// A text link holding the header of a text titled "Report" of the tournament and place.
class HeldTextLink : public QuarnHtmlExternTextLink {
public:
    // Fills the inherited header directly, so GetDescription can be tested with no database behind
    // the link. The base class still needs a number and a path, but Notes.rzh is never opened.
    HeldTextLink(const char* tournament, const char* place)
        : QuarnHtmlExternTextLink(1, SString("Notes.rzh")) {
        header.title = SString("Report");
        header.tournament = RZTournament(SString(tournament), SString(place), 0);
    }
};

// A text link is described by its text's title, with the tournament and place when it has
// either.
TEST_F(QuarnLinkManagerTest, ATextLinkNamesItsTitleAndTheTournamentWithItsPlace) {
    // The parentheses appear as soon as one of the two names is there, and the space between them
    // is written even when the other is empty. That is why "Club Cup" alone gives "(Club Cup )"
    // and "Leiden" alone gives "( Leiden)"; these spaces are part of the expected text.
    const std::vector<std::tuple<const char*, const char*, std::string>> cases = {
        {"", "", "Report"},
        {"Club Cup", "Leiden", "Report (Club Cup Leiden)"},
        {"Club Cup", "", "Report (Club Cup )"},
        {"", "Leiden", "Report ( Leiden)"}};
    for (const auto& [tournament, place, description] : cases)
        EXPECT_EQ(std::string(HeldTextLink(tournament, place).GetDescription().GetStr()),
                  description)
            << description;
}

// A link's number is its argument's leading digits, after an optional minus, held at the
// largest int.
TEST_F(QuarnLinkManagerTest, ALinksNumberIsItsLeadingDigits) {
    // "12ab" stops at the first letter and gives 12, while "x3" has no leading digit and gives 0.
    // 2147483648 is one above the largest int and is held at 2147483647. The lower bound is
    // -2147483647, not the smallest int, which fits a limit put on the digits before the minus is
    // applied.
    const std::vector<std::pair<std::string, int>> cases = {{"90", 90},
                                                            {"-7", -7},
                                                            {"12ab", 12},
                                                            {"x3", 0},
                                                            {"2147483647", 2147483647},
                                                            {"2147483648", 2147483647},
                                                            {"-99999999999", -2147483647}};
    for (const auto& [argument, number] : cases) {
        // The joined string is a temporary that lives until the end of this statement, so the
        // pointer from c_str() stays valid for the whole of Call.
        const auto link =
            Call(("javascript:RZLink(tag_externgame," + argument + ",Base.rzh)").c_str());
        ASSERT_NE(link, nullptr) << argument;
        // The cast is unchecked; it relies on tag_externgame giving a QuarnHtmlExternGamLink,
        // which the callback test proves with a dynamic_cast.
        EXPECT_EQ(static_cast<QuarnHtmlExternGamLink&>(*link).GetGameNumber(), number) << argument;
    }
}

TEST_F(QuarnLinkManagerTest, MissingDatabaseShowsMessage2098WithTheResolvedPath) {
    ScratchDir dir;
    // Only Main is created. The folder Other and its database stay absent, which is what makes the
    // link fail below.
    std::filesystem::create_directories(dir.Path("Main"));
    Database* page = GetDBManager()->OpenDatabase(dir.SPath("Main/Page.rzh"), 0, 1);
    ASSERT_NE(dynamic_cast<RzgDatabase*>(page), nullptr);
    // The wrapper refers to the open database and the link manager points to the wrapper, so page,
    // linked and owner have to be set up in this order and stay alive while a link is followed.
    RzgLinkDatabase linked(*dynamic_cast<RzgDatabase*>(page));
    EditorLinkManager owner(&linked);

    QuarnHtmlExternGamLink link(12, SString("..\\Other\\Base.rzh"));
    // The path is taken relative to the folder of the page's database: from Main,
    // ..\Other\Base.rzh goes up to the scratch folder and down into Other. The backslashes of the
    // link come out as forward slashes.
    EXPECT_EQ(std::string(link.ResolvePath(owner).GetStr()), dir.Path("Other/Base.rzh"));
    EXPECT_FALSE(link.OpenInDatabase(owner));
    // The database manager reports the missing file first; the link names the path it resolved.
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text,
              std::string(GetMessageText(2098).GetStr()) + " " + dir.Path("Other/Base.rzh"));
    GetDBManager()->CloseDatabase(page);
}

} // namespace

namespace {

using shelltest::ProgramFolders;
using shelltest::ScopedEnvironment;
using shelltest::ScriptedApp;

// Link calls of a page in one database followed into another database of the running program.
class ExternalLinkRun : public ::testing::Test {
protected:
    // The environment has to point into the test's own folders before the program starts, so it is
    // set here and not in Run. The settings, data and runtime files then stay out of the user's
    // real folders.
    ExternalLinkRun()
        : config_("XDG_CONFIG_HOME", (folders.root / "config").c_str()),
          data_("XDG_DATA_HOME", (folders.root / "data").c_str()),
          runtime_("XDG_RUNTIME_DIR", (folders.root / "run").c_str()),
          bus_("DBUS_SESSION_BUS_ADDRESS", nullptr) {
        // Run ends by posting a close message and the closing flag is global, so it is cleared
        // before another program run starts in the same process.
        SetClosingRequested(false);
        previous_ = plat::SetUiService(&ui);
    }
    // The body of a destructor runs before the members are destroyed, so the previous service is
    // back in place while ui still exists.
    ~ExternalLinkRun() override { plat::SetUiService(previous_); }
    // Starts the whole program through Main and lets the script work on its real window manager
    // from inside. The lambdas capture by reference, which holds because Main returns before Run
    // does.
    void Run(std::function<void(QuarnWinMgr&)> script) {
        ScriptedApp app([&](ScriptedApp& self) {
            auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr());
            ASSERT_NE(frames, nullptr);
            // A failed ASSERT in a script returns from the script only, so control comes back here
            // and the program is still told to close.
            script(*frames);
            // Posted, not sent: the message waits in the queue until the script has returned and
            // the message loop picks it up, so the windows are not closed underneath the script.
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        });
        char name[] = "Ardenix11";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(app.Main(1, argv), 0);
    }

    // Declared before the ScopedEnvironment members because members are initialized in declaration
    // order and their paths are built from folders.root. Destruction runs the other way round, so
    // the folders go last.
    ProgramFolders folders;
    plat::RecordingUiService ui;

private:
    ScopedEnvironment config_;
    ScopedEnvironment data_;
    ScopedEnvironment runtime_;
    ScopedEnvironment bus_;
    plat::UiService* previous_ = nullptr;
};

// A game link clicked in a text opens the game of the text's database in a game window, a text
// link that text in a window of its own, a table link the cross table of its tournament's games;
// a text of no database follows no link.
TEST_F(ExternalLinkRun, GameTextAndTableLinksInATextOpenTheirItemsOfItsDatabase) {
    ScratchDir scratch;
    const SString pagePath = scratch.SPath("Page.rzh");
    {
        // The inner block ends the writing database before the program opens the same file. Games
        // and texts share one numbering: the three games are items 1 to 3 and the report becomes
        // item 4, the number the text link below uses.
        RzgDatabase page(pagePath, true, false);
        for (unsigned seed = 1; seed <= 3; ++seed) {
            RZGame game = rzgtest::MakeGame(seed, 10);
            page.AppendGame(&game);
        }
        RZTextItem report;
        report.SetTitle(SString("Round report"), 0);
        report.SetText(SString("Round one"), 0);
        ASSERT_EQ(page.AppendTextItem(&report), 0);
    }
    Run([&](QuarnWinMgr& frames) {
        // This is the manager the running program installed for itself; the test creates none of
        // its own.
        auto* program = dynamic_cast<QuarnLinkManager*>(LinkManager::GetInstalled());
        ASSERT_NE(program, nullptr);
        Database* page = GetDBManager()->OpenDatabase(pagePath);
        ASSERT_NE(dynamic_cast<RzgDatabase*>(page), nullptr);
        RzgLinkDatabase linked(*dynamic_cast<RzgDatabase*>(page));
        EditorLinkManager owner(&linked);
        std::unique_ptr<AHyperLink> link = LinkMaker::ToGame(linked, 2);
        ASSERT_NE(link, nullptr);
        link->SetOwner(&owner);
        EditorLinkManager nowhere;
        // The link already has an owner with a database, yet activation fails, because the manager
        // passed in has none. The check after it shows that no window for game 2 exists yet, so
        // the later one proves that the second call opened it.
        EXPECT_FALSE(program->ActivateLink(*link, nowhere));
        EXPECT_EQ(GetChessFrameWinMgr()->FindGameFrameOfGame(pagePath, 2), nullptr);
        EXPECT_TRUE(program->ActivateLink(*link, owner));
        EXPECT_NE(GetChessFrameWinMgr()->FindGameFrameOfGame(pagePath, 2), nullptr);
        std::unique_ptr<AHyperLink> text = LinkMaker::ToText(linked, 4);
        ASSERT_NE(text, nullptr);
        text->SetOwner(&owner);
        // Counted after the game window has opened, so the text adds one to this number and the
        // cross table makes it two.
        const std::size_t before = frames.GetFrames().size();
        EXPECT_TRUE(program->ActivateLink(*text, owner));
        EXPECT_EQ(frames.GetFrames().size(), before + 1);

        GameHeader first;
        // The link needs the tournament index as stored in this database, so it is read from the
        // header of game 1 and not assumed.
        ASSERT_EQ(page->LoadHeader(1, &first), 0);
        TableLink table(first.GetTournamentIndex(), SString("Club Cup"));
        table.SetOwner(&owner);
        EXPECT_TRUE(program->ActivateLink(table, owner));
        EXPECT_EQ(frames.GetFrames().size(), before + 2);
        const TableFrameWnd* shown = frames.FindTableFrame(1, pagePath);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetTournament(), first.GetTournamentIndex());
        // The database holds three games, but the table may list only those of the linked
        // tournament.
        EXPECT_EQ(shown->GetGames(), std::vector<int>{1})
            << "each test game has a tournament of its own";
        GetDBManager()->CloseDatabase(page);
    });
}

// A game link into a database that holds no game opens nothing.
TEST_F(ExternalLinkRun, AGameLinkIntoADatabaseWithoutGamesOpensNothing) {
    ScratchDir scratch;
    const SString pagePath = scratch.SPath("Page.rzh");
    const SString otherPath = scratch.SPath("Other.rzh");
    {
        // Item 1 is a text in this database and a game in the other, so the same number means
        // different things in the two files.
        RzgDatabase page(pagePath, true, false);
        RZTextItem report;
        report.SetTitle(SString("Round report"), 0);
        report.SetText(SString("Round one"), 0);
        ASSERT_EQ(page.AppendTextItem(&report), 0);
        RzgDatabase other(otherPath, true, false);
        RZGame game = rzgtest::MakeGame(7, 10);
        ASSERT_EQ(other.AppendGame(&game), 0);
    }
    Run([&](QuarnWinMgr& frames) {
        auto* program = dynamic_cast<QuarnLinkManager*>(LinkManager::GetInstalled());
        ASSERT_NE(program, nullptr);
        Database* page = GetDBManager()->OpenDatabase(pagePath);
        Database* other = GetDBManager()->OpenDatabase(otherPath);
        ASSERT_NE(dynamic_cast<RzgDatabase*>(page), nullptr);
        ASSERT_NE(dynamic_cast<RzgDatabase*>(other), nullptr);
        RzgLinkDatabase linked(*dynamic_cast<RzgDatabase*>(page));
        RzgLinkDatabase elsewhere(*dynamic_cast<RzgDatabase*>(other));
        EditorLinkManager owner(&linked);
        // The link is made from the other database because this page has no game to make one from.
        // Its owner is then the page's manager, so it is looked up in the page, where no game can
        // be found.
        std::unique_ptr<AHyperLink> link = LinkMaker::ToGame(elsewhere, 1);
        ASSERT_NE(link, nullptr);
        link->SetOwner(&owner);
        const std::size_t before = frames.GetFrames().size();
        EXPECT_FALSE(program->ActivateLink(*link, owner));
        EXPECT_EQ(frames.GetFrames().size(), before);
        GetDBManager()->CloseDatabase(other);
        GetDBManager()->CloseDatabase(page);
    });
}

// A game list, a game and a text of another database open from links to it.
TEST_F(ExternalLinkRun, GameListAndGameOfAnotherDatabaseOpen) {
    ScratchDir scratch;
    std::filesystem::create_directories(scratch.Path("Main"));
    std::filesystem::create_directories(scratch.Path("Other"));
    // The two databases lie in sibling folders so that ..\Other\Base.rzh, resolved from Main,
    // leads to the second one.
    const SString pagePath = scratch.SPath("Main/Page.rzh");
    const SString otherPath = scratch.SPath("Other/Base.rzh");
    { RzgDatabase page(pagePath, true, false); }
    {
        RzgDatabase other(otherPath, true, false);
        // Twelve games take the numbers 1 to 12, which makes the text appended after them item 13.
        for (unsigned seed = 1; seed <= 12; ++seed) {
            RZGame game = rzgtest::MakeGame(seed, 10);
            other.AppendGame(&game);
        }
        RZTextItem notes;
        notes.SetText(SString("Notes"), 0);
        ASSERT_EQ(other.AppendTextItem(&notes), 0);
    }
    Run([&](QuarnWinMgr& frames) {
        Database* page = GetDBManager()->OpenDatabase(pagePath);
        ASSERT_NE(dynamic_cast<RzgDatabase*>(page), nullptr);
        RzgLinkDatabase linked(*dynamic_cast<RzgDatabase*>(page));
        EditorLinkManager owner(&linked);

        QuarnHtmlExternGameListLink list(5, SString("..\\Other\\Base.rzh"), 1);
        // The script opens only the page's database itself; the other one is reached through the
        // link's relative path. The list window is then looked up by the absolute path, which
        // confirms where that path led.
        EXPECT_TRUE(list.OpenInDatabase(owner));
        DBListFrameWnd* frame = frames.FindDBListFrameByPath(otherPath);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetSelectedNumber(), 5);

        const auto game = Call("javascript:RZLink(tag_externgame,12,..\\Other\\Base.rzh)");
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(game->OpenInDatabase(owner));
        EXPECT_NE(GetChessFrameWinMgr()->FindGameFrameOfGame(otherPath, 12), nullptr);

        // A text link opens the text in a window of its own; one that names a game opens
        // nothing.
        const std::size_t before = frames.GetFrames().size();
        // Item 3 exists but is a game, so the refusal comes from the kind of the item and not from
        // a number out of range.
        QuarnHtmlExternTextLink game3(3, SString("..\\Other\\Base.rzh"));
        EXPECT_FALSE(game3.OpenInDatabase(owner));
        EXPECT_EQ(frames.GetFrames().size(), before);
        QuarnHtmlExternTextLink notes(13, SString("..\\Other\\Base.rzh"));
        EXPECT_TRUE(notes.OpenInDatabase(owner));
        EXPECT_EQ(frames.GetFrames().size(), before + 1);
        GetDBManager()->CloseDatabase(page);
    });
}

// A link that names item 0, or no number at all, opens nothing: a database's items count from 1.
TEST_F(ExternalLinkRun, ALinkToItemZeroOpensNothing) {
    ScratchDir scratch;
    std::filesystem::create_directories(scratch.Path("Main"));
    std::filesystem::create_directories(scratch.Path("Other"));
    const SString pagePath = scratch.SPath("Main/Page.rzh");
    const SString otherPath = scratch.SPath("Other/Base.rzh");
    { RzgDatabase page(pagePath, true, false); }
    {
        RzgDatabase other(otherPath, true, false);
        // The database gets one game and one text, so neither kind of link can fail merely because
        // there is nothing of its kind to open.
        RZGame game = rzgtest::MakeGame(1, 10);
        other.AppendGame(&game);
        RZTextItem notes;
        notes.SetText(SString("Notes"), 0);
        ASSERT_EQ(other.AppendTextItem(&notes), 0);
    }
    Run([&](QuarnWinMgr& frames) {
        Database* page = GetDBManager()->OpenDatabase(pagePath);
        ASSERT_NE(dynamic_cast<RzgDatabase*>(page), nullptr);
        RzgLinkDatabase linked(*dynamic_cast<RzgDatabase*>(page));
        EditorLinkManager owner(&linked);
        const std::size_t before = frames.GetFrames().size();
        // "first" has no leading digit, so its number is 0 just as in the calls that write 0 out.
        for (const char* call : {"javascript:RZLink(tag_externgame,0,..\\Other\\Base.rzh)",
                                 "javascript:RZLink(tag_externgame,first,..\\Other\\Base.rzh)",
                                 "javascript:RZLink(tag_externtext,0,..\\Other\\Base.rzh)"}) {
            const auto link = Call(call);
            // The link itself is still built for such a number; it is OpenInDatabase that refuses
            // it.
            ASSERT_NE(link, nullptr) << call;
            EXPECT_FALSE(link->OpenInDatabase(owner)) << call;
            EXPECT_EQ(frames.GetFrames().size(), before) << call;
        }
        GetDBManager()->CloseDatabase(page);
    });
}

} // namespace
