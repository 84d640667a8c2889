// HTML text items in the text editor's client on the offscreen platform: their language tabs
// in read and edit mode hold HTML views that show the item's pages, an edit stored into the
// item, and the item stored into its database and loaded again; a web page browsed to from a
// text is stored with its pictures and shown with them from the database once the site is gone;
// an HTML file loaded into a language takes the place of the web page of that language and
// brings the pictures of its own folder, and only those.
#include "app/db/database/rzgdatabase.h"
#include "app/html/rzhtmltextitem.h"
#include "app/html/tests/testhomesysteminfo.h"
#include "app/html/view/rzhtmlview.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/shell/commands/dbgeneralfunctions.h"
#include "app/shell/frames/ceditorframewnd.h"
#include "app/shell/frames/editorfirstchildwin.h"
#include "app/shell/frames/htmltextview.h"
#include "common/testing/loopbackhttpserver.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/window/tests/endguiapplication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A page of the title with the paragraph "p", long enough to count as a text of its language
// (an item's language holds a text only when it is longer than the empty page).
SString Page(const std::string& title, const std::string& paragraph) {
    std::string filler;
    for (int k = 0; k < 6; ++k)
        filler += "A page long enough to count as a text of its language. ";
    return SString(("<html><head><title>" + title + "</title></head><body><p id='p'>" + paragraph +
                    "</p><p>" + filler + "</p></body></html>")
                       .c_str());
}

class HtmlTextViewTest : public HostWindowTest {
public:
    HtmlTextViewTest() : HostWindowTest(Size(500, 360), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("htmltextview-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        systemInfo = std::make_unique<TestHomeSystemInfo>();
        client = std::make_unique<EditorFirstChildWin>(host.get(), nullptr);
        client->SetPosSizePixel(Point(0, 0), Size(500, 360));
        client->Show();
    }
    void TearDown() override {
        client.reset();
        systemInfo.reset();
        std::filesystem::remove_all(folder);
        HostWindowTest::TearDown();
    }

    RZHtmlView& ShownView() {
        auto* view = dynamic_cast<HtmlTextView*>(client->GetCurrentView());
        EXPECT_NE(view, nullptr);
        return view->GetHtmlView();
    }

    std::filesystem::path folder;
    std::unique_ptr<TestHomeSystemInfo> systemInfo;
    std::unique_ptr<EditorFirstChildWin> client;
};

TEST_F(HtmlTextViewTest, TabsShowThePagesAndAnEditIsStoredIntoTheItem) {
    auto* item = new RZHtmlTextItem;
    item->SetText(Page("First", "One"), 0);
    item->SetText(Page("Fourth", "Vier"), 3);
    client->ShowItem(item);
    EXPECT_EQ(client->GetTabWindow().GetTabCount(), 2);
    EXPECT_EQ(ShownView().RunScript("document.title"), "First");
    client->ShowLanguage(3);
    EXPECT_EQ(ShownView().RunScript("document.title"), "Fourth");

    client->SetEditMode(true);
    EXPECT_EQ(client->GetTabWindow().GetTabCount(), 7);
    client->ShowLanguage(3);
    EXPECT_TRUE(ShownView().IsEditMode());
    // Turning the edit mode on stored the pages and showed each anew; the edit goes into the
    // page shown now, not into one still being replaced.
    ShownView().WaitUntilComplete();
    ShownView().RunScript("document.getElementById('p').textContent = 'Changed'; 0");
    ASSERT_TRUE(client->StoreAll());
    EXPECT_NE(std::string(item->GetText(3).GetStr()).find("Changed"), std::string::npos);
    EXPECT_NE(std::string(item->GetText(0).GetStr()).find("One"), std::string::npos);
}

TEST_F(HtmlTextViewTest, APageThatCannotBeReadIsNotStoredOverTheItemsPage) {
    auto* item = new RZHtmlTextItem;
    item->SetText(Page("First", "One"), 0);
    client->ShowItem(item);
    client->SetEditMode(true);
    client->ShowLanguage(0);
    ShownView().WaitUntilComplete();
    // The page's text can no longer be read, as when the browser does not answer.
    ShownView().RunScript("Object.defineProperty(document.documentElement, 'innerHTML', "
                          "{ get: function () { throw new Error('unreadable'); } }); 0");
    EXPECT_FALSE(client->StoreAll());
    EXPECT_NE(std::string(item->GetText(0).GetStr()).find("One"), std::string::npos);
}

TEST_F(HtmlTextViewTest, AStoredItemIsReadBackFromItsDatabase) {
    const std::string path = (folder / "Texts.rzh").string();
    {
        RzgDatabase created(SString(path.c_str()), true, false);
        RZHtmlTextItem item{DirEntry(SString(path.c_str()))};
        item.SetTitle(SString("Page"), 0);
        item.SetText(SString("<p>Before</p>"), 0);
        ASSERT_EQ(created.AppendTextItem(&item), 0);
    }
    RzgDatabase db(SString(path.c_str()), false, false);
    const int number = db.GetGameCount();
    std::unique_ptr<RZBaseTextItem> loaded(db.LoadTextItem(number));
    ASSERT_NE(loaded, nullptr);
    loaded->SetText(SString("<p>After</p>"), 0);
    ASSERT_EQ(db.ReplaceTextItem(number, loaded.get(), true), 0);
    std::unique_ptr<RZBaseTextItem> again(db.LoadTextItem(number));
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->GetText(0).GetStr(), "<p>After</p>");
}

TEST_F(HtmlTextViewTest, AFileIsShownWithItsLinkColoursTaken) {
    auto* item = new RZHtmlTextItem;
    item->SetText(Page("First", "One"), 0);
    client->ShowItem(item);
    auto* view = dynamic_cast<HtmlTextView*>(client->GetCurrentView());
    ASSERT_NE(view, nullptr);
    const auto file = folder / "shown.htm";
    std::ofstream(file) << "<title>Shown</title><a id='a' href='x.htm'>"
                           "<font color='#0000ff'>Game</font></a>";
    view->ShowFile(DirEntry(SString(file.c_str())));
    ASSERT_TRUE(PumpUntil([&] { return ShownView().RunScript("document.title") == "Shown"; }));
    view->RecolourLinks();
    EXPECT_EQ(ShownView().RunScript("document.getElementById('a').innerHTML"), "Game");

    const std::string page = view->GetPageFolder().GetFull().GetStr();
    const std::string name = view->NewTempFileName().GetFull().GetStr();
    const std::string temp = view->NewTempFile().GetFull().GetStr();
    EXPECT_EQ(page, ShownView().GetBaseFolder().GetFull().GetStr());
    EXPECT_EQ(std::filesystem::path(name).filename().string().rfind('f', 0), 0u) << name;
    EXPECT_EQ(temp.rfind(page, 0), 0u) << temp;
}

TEST_F(HtmlTextViewTest, AStoredWebPageIsShownWithItsPicturesFromTheDatabase) {
    // Two pictures of one pixel each (red and blue), drawn large by the page.
    const std::string red("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00"
                          "\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00"
                          "\x0c\x49\x44\x41\x54\x78\x9c\x63\x38\xa1\xa1\x01\x00\x02\xd4\x01\x19\x05"
                          "\x50\x8f\xa4\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                          69);
    const std::string blue(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
        "\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63"
        "\xd0\x88\x3a\x01\x00\x01\xf8\x01\x4b\x29\xcf\xd7\x5e\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
        "\x42\x60\x82",
        69);
    const auto site = folder / "site";
    std::filesystem::create_directories(site);
    std::ofstream(site / "red.png", std::ios::binary) << red;
    std::ofstream(site / "blue.png", std::ios::binary) << blue;
    std::ofstream(site / "page.html")
        << "<html><head><title>Openings</title></head><body><h1>A page from the web</h1>"
           "<img id='a' src='red.png' width='160' height='100'> "
           "<img id='b' src='blue.png?size=2' width='160' height='100'>"
           "<p>Both pictures are kept with the text.</p></body></html>";
    const std::string path = (folder / "Texts.rzh").string();
    RzgDatabase db(SString(path.c_str()), true, false);
    const auto picturesShown = [this] {
        return ShownView().RunScript("Array.prototype.every.call(document.images, function (i) "
                                     "{ return i.complete && i.naturalWidth > 0; }) && "
                                     "document.images.length == 2") == "true";
    };
    {
        ardenix_testing::LoopbackHttpServer server(site);
        ASSERT_NE(server.Port(), 0);
        // The user browses from the text to a web page and stores it as the text.
        auto* item = new RZHtmlTextItem{DirEntry(SString(path.c_str()))};
        item->SetText(Page("Start", "Links"), 0);
        client->ShowItem(item);
        ShownView().Navigate(SString(server.Address("page.html").c_str()));
        ASSERT_TRUE(PumpUntil(picturesShown));
        ASSERT_TRUE(client->StoreAll());
        EXPECT_EQ(item->sideFiles.GetCount(), 2);
        // The item's pages use exactly the collected files.
        ASSERT_EQ(item->GetPageFiles().size(), 2u);
        for (std::int32_t index = 0; index < 2; ++index)
            EXPECT_EQ(item->GetPageFiles()[std::size_t(index)].GetFull(),
                      item->sideFiles.GetAt(index).GetFull());
        ASSERT_EQ(db.AppendTextItem(item), 0);
    }
    // The site is gone: the pictures come from the files stored beside the database.
    client.reset();
    client = std::make_unique<EditorFirstChildWin>(host.get(), nullptr);
    client->SetPosSizePixel(Point(0, 0), Size(500, 360));
    client->Show();
    RZBaseTextItem* loaded = db.LoadTextItem(db.GetGameCount());
    ASSERT_NE(dynamic_cast<RZHtmlTextItem*>(loaded), nullptr);
    client->ShowItem(loaded);
    ASSERT_TRUE(PumpUntil(picturesShown));
    EXPECT_EQ(ShownView().RunScript("document.getElementById('a').getAttribute('src')"),
              "Texts.html/red.png");
    EXPECT_EQ(ShownView()
                  .RunScript("document.getElementById('b').getAttribute('src')")
                  .rfind("Texts.html/blue.png", 0),
              0u);
}

// A file loaded into a language replaces the web page the item stood for when the address
// belongs to that language or to none; an address of another language stays.
TEST_F(HtmlTextViewTest, ALoadedFileReplacesTheWebAddressOfItsLanguageOrOfNone) {
    const std::string file = (folder / "Loaded.html").string();
    std::ofstream(file) << Page("Loaded", "A loaded page.").GetStr();
    struct Case {
        std::int32_t addressLanguage;
        bool kept;
    };
    for (const Case& c : {Case{-1, false}, Case{0, false}, Case{2, true}}) {
        SCOPED_TRACE(c.addressLanguage);
        auto* item = new RZHtmlTextItem{DirEntry(SString((folder / "Texts.rzh").c_str()))};
        item->SetText(Page("Start", "Links"), 0);
        item->SetWebAddress(SString("http://example.org/start.html"));
        item->SetAddressLanguage(c.addressLanguage);
        client->ShowItem(item);
        ASSERT_TRUE(client->LoadHtmlFile(DirEntry(SString(file.c_str()))));
        EXPECT_STREQ(item->GetWebAddress().GetStr(), c.kept ? "http://example.org/start.html" : "");
    }
}

TEST_F(HtmlTextViewTest, ALoadedFileBringsThePicturesOfItsOwnFolder) {
    // The file's folder holds a picture; a picture outside it must not be copied.
    const auto chosen = folder / "chosen";
    std::filesystem::create_directories(chosen / "pics");
    std::ofstream(chosen / "pics" / "knight.png", std::ios::binary) << "knight";
    std::ofstream(folder / "secret.png", std::ios::binary) << "secret";
    const std::string file = (chosen / "Imported page.html").string();
    std::ofstream(file) << "<html><head><title>Imported</title></head><body>"
                           "<img id='in' src='pics/knight.png'><img id='out' src='../secret.png'>"
                           "<p>An imported page.</p></body></html>";
    const std::string path = (folder / "Texts.rzh").string();
    RzgDatabase db(SString(path.c_str()), true, false);
    auto* item = new RZHtmlTextItem{DirEntry(SString(path.c_str()))};
    item->SetText(Page("Start", "Links"), 0);
    client->ShowItem(item);

    EXPECT_FALSE(client->LoadHtmlFile(DirEntry(SString((folder / "missing.html").c_str()))));
    ASSERT_TRUE(client->LoadHtmlFile(DirEntry(SString(file.c_str()))));
    EXPECT_NE(std::string(item->GetText(0).GetStr()).find("An imported page."), std::string::npos);
    EXPECT_EQ(ShownView().RunScript("document.title"), "Imported");
    EXPECT_EQ(ShownView().RunScript("document.getElementById('in').getAttribute('src')"),
              "Texts.html/knight.png");
    EXPECT_EQ(ShownView().RunScript("document.getElementById('out').getAttribute('src')"),
              "../secret.png");
    EXPECT_TRUE(std::filesystem::exists(folder / "Texts.html" / "knight.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Texts.html" / "secret.png"));
    ASSERT_EQ(item->sideFiles.GetCount(), 1);
    EXPECT_EQ(std::filesystem::path(item->sideFiles.GetAt(0).GetFull().GetStr()).filename(),
              "knight.png");
    // An HTML view writes no page of its own for others.
    auto* view = dynamic_cast<HtmlTextView*>(client->GetCurrentView());
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetHtml(SString("x"), DirEntry(), SString("x")).GetStr(), "");
}

// General functions that record the web pages they are asked to show as texts and, when
// `takes` is set, take each text over in a window as the program's do.
class TakingFunctions : public DBGeneralFunctions {
public:
    struct Asked {
        std::string address;
        std::int32_t addressLanguage;
        std::string database;
        bool newWindow;
        bool operator==(const Asked&) const = default;
    };
    CEditorFrameWnd* ShowTextItem(RZBaseTextItem* item, Database* database,
                                  bool newWindow) override {
        auto* html = dynamic_cast<RZHtmlTextItem*>(item);
        asked.push_back({html ? html->GetWebAddress().GetStr() : "",
                         html ? html->GetAddressLanguage() : -2,
                         database ? database->path.GetStr() : "", newWindow});
        if (!takes)
            return nullptr;
        taken.emplace_back(item);
        return &frame;
    }

    bool takes = true;
    std::vector<Asked> asked;
    std::vector<std::unique_ptr<RZBaseTextItem>> taken;
    CEditorFrameWnd frame;
};

// The functions are the program's while the object lives.
class InstalledFunctions {
public:
    explicit InstalledFunctions(GeneralFunctions& functions) { SetGeneralFunctions(&functions); }
    ~InstalledFunctions() { SetGeneralFunctions(nullptr); }
};

// A web page followed from an HTML text of a native database opens as a new HTML text of that
// database, in a new window, and the text's view stays on its page; a page no window takes is
// shown in the view after all.
TEST_F(HtmlTextViewTest, AWebPageFollowedFromADatabaseTextOpensAsATextOfThatDatabase) {
    const auto site = folder / "site";
    std::filesystem::create_directories(site);
    std::ofstream(site / "page.html") << Page("Openings", "A page from the web").GetStr();
    const std::string path = (folder / "Texts.rzh").string();
    { RzgDatabase created(SString(path.c_str()), true, false); }
    ardenix_testing::LoopbackHttpServer server(site);
    ASSERT_NE(server.Port(), 0);
    const std::string address = server.Address("page.html");
    TakingFunctions functions;
    const InstalledFunctions installed(functions);
    const auto title = [this] { return ShownView().RunScript("document.title"); };
    for (const bool takes : {true, false}) {
        SCOPED_TRACE(takes ? "a window takes the page" : "no window takes the page");
        functions.takes = takes;
        functions.asked.clear();
        auto* item = new RZHtmlTextItem{DirEntry(SString(path.c_str()))};
        item->SetText(Page("Start", "Links"), 0);
        client->ShowItem(item);
        ASSERT_TRUE(PumpUntil([&] { return title() == "Start"; }));
        ShownView().Navigate(SString(address.c_str()));
        // The page opens from the message loop; a page no window takes starts loading then.
        ASSERT_TRUE(PumpUntil([&] { return !functions.asked.empty() || title() == "Openings"; }));
        const std::vector<TakingFunctions::Asked> expected{{address, -1, path, true}};
        EXPECT_EQ(functions.asked, expected);
        ShownView().WaitUntilComplete();
        EXPECT_EQ(title(), takes ? "Start" : "Openings");
    }
    EXPECT_EQ(functions.taken.size(), 1u);
}

// The links of an HTML text follow into the text's own native database: a game link there is
// the program's link, not the browser's. A text of no database, of a database that is gone or of
// a file that holds no database leaves the link to the browser, and nothing is made.
TEST_F(HtmlTextViewTest, TheLinksOfATextFollowIntoItsOwnNativeDatabase) {
    const std::string native = (folder / "Texts.rzh").string();
    { RzgDatabase created(SString(native.c_str()), true, false); }
    const std::string damaged = (folder / "Damaged.rzh").string();
    std::ofstream(damaged, std::ios::binary) << "not a database";
    const std::string gone = (folder / "Gone.rzh").string();
    struct Case {
        const char* name;
        std::string database;
        bool taken;
    };
    for (const Case& c : {Case{"native", native, true}, Case{"none", "", false},
                          Case{"damaged", damaged, false}, Case{"gone", gone, false}}) {
        SCOPED_TRACE(c.name);
        auto* item = c.database.empty() ? new RZHtmlTextItem
                                        : new RZHtmlTextItem{DirEntry(SString(c.database.c_str()))};
        item->SetText(Page("Start", "Links"), 0);
        client->ShowItem(item);
        bool cancel = false;
        // A link to game 1, without the game's header: the database is not searched.
        ShownView().OnBeforeNavigate(SString("javascript:RZLink(tag_game,,1)"), 0, SString(), {},
                                     SString(), cancel);
        EXPECT_EQ(cancel, c.taken);
    }
    EXPECT_FALSE(std::filesystem::exists(gone));
}

// Home leads back to the text's page once the user browsed away from it, and Back steps back
// only then; on the text's page both are left to the editor's history of texts.
TEST_F(HtmlTextViewTest, HomeAndBackReturnToTheTextsPageOnlyAfterBrowsingAway) {
    auto* item = new RZHtmlTextItem;
    item->SetText(Page("Start", "Links"), 0);
    client->ShowItem(item);
    auto* view = dynamic_cast<HtmlTextView*>(client->GetCurrentView());
    ASSERT_NE(view, nullptr);
    const auto title = [this] { return ShownView().RunScript("document.title"); };
    ASSERT_EQ(title(), "Start");
    EXPECT_FALSE(view->GoHome());
    EXPECT_FALSE(view->GoBack());
    const auto away = folder / "away.htm";
    std::ofstream(away) << "<title>Away</title><p>Elsewhere</p>";
    for (const bool home : {true, false}) {
        SCOPED_TRACE(home ? "home" : "back");
        view->ShowFile(DirEntry(SString(away.c_str())));
        ASSERT_TRUE(PumpUntil([&] { return title() == "Away"; }));
        ASSERT_TRUE(home ? view->GoHome() : view->GoBack());
        ASSERT_TRUE(PumpUntil([&] { return title() == "Start"; }));
        ShownView().WaitUntilComplete();
        EXPECT_FALSE(view->GoHome());
        EXPECT_FALSE(view->GoBack());
    }
}

} // namespace
