// HTML text items in the text editor's client on the offscreen platform: their language tabs
// in read and edit mode hold HTML views that show the item's pages, an edit stored into the
// item, and the item stored into its database and loaded again.
#include "app/db/database/rzgdatabase.h"
#include "app/html/rzhtmltextitem.h"
#include "app/html/view/rzhtmlview.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/shell/frames/editorfirstchildwin.h"
#include "app/shell/frames/htmltextview.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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
        client = std::make_unique<EditorFirstChildWin>(host.get(), nullptr);
        client->SetPosSizePixel(Point(0, 0), Size(500, 360));
        client->Show();
    }
    void TearDown() override {
        client.reset();
        std::filesystem::remove_all(folder);
        HostWindowTest::TearDown();
    }

    RZHtmlView& ShownView() {
        auto* view = dynamic_cast<HtmlTextView*>(client->GetCurrentView());
        EXPECT_NE(view, nullptr);
        return view->GetHtmlView();
    }

    std::filesystem::path folder;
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
    ShownView().RunScript("document.getElementById('p').textContent = 'Changed'; 0");
    ASSERT_TRUE(client->StoreAll());
    EXPECT_NE(std::string(item->GetText(3).GetStr()).find("Changed"), std::string::npos);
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

} // namespace
