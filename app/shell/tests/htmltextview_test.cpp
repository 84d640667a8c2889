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
#include <memory>
#include <string>

namespace {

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

// A whole page with the title and paragraph: an item's language holds text only when its page is
// longer than the empty page by more than twenty characters.
SString WholePage(const char* title, const char* paragraph) {
    return SString("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><html><head><title>") +
           SString(title) +
           SString("</title><meta name=\"GENERATOR\" content=\"Ardenix\"></head><body "
                   "bgcolor=\"#FEFDE8\"><p id='p'>") +
           SString(paragraph) + SString("</p></body></html>");
}

TEST_F(HtmlTextViewTest, TabsShowThePagesAndAnEditIsStoredIntoTheItem) {
    auto* item = new RZHtmlTextItem;
    item->SetText(WholePage("First", "One, the first language's paragraph"), 0);
    item->SetText(WholePage("Fourth", "Vier, der Absatz der vierten Sprache"), 3);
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

} // namespace
