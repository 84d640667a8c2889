// The text editor's client on the offscreen platform: a tab per language in read and in edit
// mode, the history walked with Back, Forward and Home, the history bar of a low window, and
// the rich-text view's wheel, clipboard answers and stores; the editor frame's renumbering, its
// item, language, find, links, Save as HTML and the store into the text's database.
#include "app/shell/frames/editorfirstchildwin.h"

#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/testfiles.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/editor/document/rztext.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/rztextitem.h"
#include "app/editor/window/editwindow.h"
#include "app/html/tests/testhomesysteminfo.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/shell/frames/ceditorframewnd.h"
#include "app/shell/frames/rztextview.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The stored characters and format of a plain text.
void StoreText(RZTextItem& item, int language, const char* words) {
    // The words pass through a temporary document because the item takes two strings, characters
    // and format, and Save produces them as a matching pair. Both are then set under the same
    // language number, so they describe the same text.
    RZText text;
    EditorLinkManager links;
    const SString chars(words);
    // A failed ASSERT returns from this helper only, not from the calling test. The test then goes
    // on with an item that has no text in this language.
    ASSERT_TRUE(text.InsertChars(0, reinterpret_cast<const std::uint8_t*>(chars.GetStr()),
                                 chars.Len(), false, false));
    SString stored;
    SString format;
    ASSERT_TRUE(text.Save(stored, format));
    item.SetText(stored, language);
    item.SetFormat(format, language);
}

// An item with texts in the languages.
RZTextItem* ItemIn(const std::vector<int>& languages, const char* words) {
    // Every language gets the same words, so tests tell languages apart by number and not by
    // content. The item is handed out as a raw pointer: tests that pass it to a client or a frame
    // never delete it, while those that load it into a bare RZTextView hold it in a unique_ptr.
    auto* item = new RZTextItem;
    for (const int language : languages)
        StoreText(*item, language, words);
    return item;
}

// The editor window's characters.
std::string Shown(EditorFirstChildWin& client) {
    // The cast gives null both when there is no current view and when the view is not a rich-text
    // one. The empty string returned then makes the caller's comparison fail instead of crashing
    // the run.
    auto* view = dynamic_cast<RZTextView*>(client.GetCurrentView());
    if (view == nullptr)
        return {};
    // GetText fills both strings, but only the characters are returned, so comparisons made with
    // this helper say nothing about formatting.
    SString chars;
    SString format;
    view->GetEditWindow().GetText(chars, format);
    return chars.GetStr();
}

// Fixture with one client of 500 by 360 pixels as a child of the host window. The tests of the
// frame derive from it too, so a change to the set-up here also reaches them.
class EditorClientTest : public HostWindowTest {
public:
    EditorClientTest() : HostWindowTest(Size(500, 360), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        // The system info is created before the client and released after it, so the client lives
        // entirely within its lifetime.
        systemInfo = std::make_unique<TestHomeSystemInfo>();
        client = std::make_unique<EditorFirstChildWin>(host.get(), nullptr);
        client->SetPosSizePixel(Point(0, 0), Size(500, 360));
        client->Show();
        Pump();
    }
    void TearDown() override {
        // The resets are explicit because members are destroyed only with the fixture, which
        // happens after TearDown. Without them the child client would still exist while the base
        // class tears down its host.
        client.reset();
        systemInfo.reset();
        HostWindowTest::TearDown();
    }

    std::unique_ptr<TestHomeSystemInfo> systemInfo;
    std::unique_ptr<EditorFirstChildWin> client;
};

TEST_F(EditorClientTest, ReadModeShowsTheLanguagesWithTextEditModeAllSeven) {
    client->ShowItem(ItemIn({0, 3}, "Opening notes"));
    Pump();
    // Tab index and language number differ in read mode: languages 0 and 3 have text, so tab 1
    // stands for language 3. In edit mode each of the seven languages has its tab, and tab 3 is
    // language 3.
    EXPECT_EQ(client->GetTabWindow().GetTabCount(), 2);
    EXPECT_EQ(client->GetTabLanguage(0), 0);
    EXPECT_EQ(client->GetTabLanguage(1), 3);
    EXPECT_FALSE(dynamic_cast<RZTextView*>(client->GetCurrentView())->GetEditWindow().IsEditable());

    client->SetEditMode(true);
    Pump();
    EXPECT_EQ(client->GetTabWindow().GetTabCount(), 7);
    EXPECT_EQ(client->GetTabLanguage(3), 3) << "the tabs stay in language order";
    client->ShowLanguage(11); // 11 is language 3
    EXPECT_EQ(client->GetCurrentLanguage(), 3);
    EXPECT_TRUE(dynamic_cast<RZTextView*>(client->GetCurrentView())->GetEditWindow().IsEditable());

    client->SetEditMode(false);
    // Five tabs disappear here, and language 3 moves from tab 3 back to tab 1. The selection
    // therefore has to follow the language and not the tab index.
    EXPECT_EQ(client->GetTabWindow().GetTabCount(), 2);
    EXPECT_EQ(client->GetCurrentLanguage(), 3) << "the language asked for stays shown";
}

TEST_F(EditorClientTest, BackForwardAndHomeWalkTheItemsShown) {
    // With nothing shown yet there is no earlier item, and the command reports this by answering
    // false.
    EXPECT_FALSE(client->RunHistoryCommand(EditorFirstChildWin::kBackCommand));
    client->ShowItem(ItemIn({0}, "A"));
    client->ShowItem(ItemIn({0}, "B"));
    client->ShowItem(ItemIn({0}, "C"));
    EXPECT_EQ(Shown(*client), "C");
    Window* shown = client->GetCurrentView()->GetWindow();
    EXPECT_TRUE(shown->IsVisible());
    EXPECT_GT(shown->GetOutputSizePixel().Height(), 100) << "the view fills its tab";
    EXPECT_TRUE(client->RunHistoryCommand(EditorFirstChildWin::kBackCommand));
    EXPECT_EQ(Shown(*client), "B");
    EXPECT_TRUE(client->RunHistoryCommand(EditorFirstChildWin::kHomeCommand));
    EXPECT_EQ(Shown(*client), "A");
    // The first item is already shown, so Home has nowhere to go and answers false, as Back does
    // on an empty history.
    EXPECT_FALSE(client->RunHistoryCommand(EditorFirstChildWin::kHomeCommand));
    EXPECT_TRUE(client->RunHistoryCommand(EditorFirstChildWin::kForwardCommand));
    EXPECT_EQ(Shown(*client), "B");
    // The position is at B, the second of A, B, C. Showing D drops what lies ahead of the position
    // and appends, which gives A, B, D: length 3 and not 4, with nothing left for Forward.
    client->ShowItem(ItemIn({0}, "D"));
    EXPECT_EQ(client->GetLength(), 3) << "C was cut off";
    EXPECT_FALSE(client->RunHistoryCommand(EditorFirstChildWin::kForwardCommand));
    EXPECT_TRUE(client->RunHistoryCommand(EditorFirstChildWin::kBackCommand));
    EXPECT_EQ(Shown(*client), "B");

    // The same three as menu commands; a command of another kind leaves the item shown.
    EXPECT_TRUE(client->ProcessMenuCommand(EditorFirstChildWin::kForwardCommand));
    EXPECT_EQ(Shown(*client), "D");
    EXPECT_TRUE(client->ProcessMenuCommand(EditorFirstChildWin::kBackCommand));
    EXPECT_EQ(Shown(*client), "B");
    EXPECT_FALSE(client->ProcessMenuCommand(EditorFirstChildWin::kBackCommand + 100));
    EXPECT_EQ(Shown(*client), "B");
    EXPECT_TRUE(client->ProcessMenuCommand(EditorFirstChildWin::kHomeCommand));
    EXPECT_EQ(Shown(*client), "A");
}

// An item edited and left for another (a link followed from it, shown or edited) keeps its
// edits: Back shows it as it was left.
TEST_F(EditorClientTest, AnItemLeftForAnotherKeepsItsEditsForBack) {
    // ShowItem and EditItem are two separate ways to leave an item, so the same steps run once for
    // each.
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "shown");
        // A fresh client gives each round an empty history. The new client is built before the
        // assignment destroys the old one, so for a moment both are children of the host.
        client = std::make_unique<EditorFirstChildWin>(host.get(), nullptr);
        client->SetPosSizePixel(Point(0, 0), Size(500, 360));
        client->Show();
        client->SetEditMode(true);
        client->ShowItem(ItemIn({0}, "notes"));
        auto* view = dynamic_cast<RZTextView*>(client->GetCurrentView());
        ASSERT_NE(view, nullptr);
        // The cursor goes to the start so that the typed characters come before the stored ones:
        // "my " and "notes" give "my notes".
        view->GetEditWindow().MoveTo(0);
        const std::uint8_t typed[] = {'m', 'y', ' '};
        // The array has no terminating zero, so its length is passed as 3.
        ASSERT_TRUE(view->GetEditWindow().InsertChars(typed, 3, false, true));
        if (edited)
            client->EditItem(ItemIn({0}, "linked"));
        else
            client->ShowItem(ItemIn({0}, "linked"));
        EXPECT_EQ(Shown(*client).substr(0, 6), "linked");
        // Nothing stores the text explicitly between the typing and this Back, so the edits
        // survive only if leaving the item keeps them.
        ASSERT_TRUE(client->RunHistoryCommand(EditorFirstChildWin::kBackCommand));
        EXPECT_EQ(Shown(*client).substr(0, 8), "my notes");
    }
}

// An item edited keeps the edit mode only when the mode is on and the item is new (its flag
// set); an item already stored, or any item while the mode is off, is shown to be read.
TEST_F(EditorClientTest, AnItemEditedIsWrittenInOnlyWhenNewAndTheModeIsOn) {
    // The four cases are all the combinations of mode and flag, and only one of them ends in
    // editing.
    struct Case {
        const char* name;
        bool modeOn;
        std::uint8_t flag;
        bool editing;
    };
    for (const Case& c : {Case{"new, mode on", true, RZBaseTextItem::kNewItemFlag, true},
                          Case{"stored, mode on", true, 0, false},
                          Case{"new, mode off", false, RZBaseTextItem::kNewItemFlag, false},
                          Case{"stored, mode off", false, 0, false}}) {
        SCOPED_TRACE(c.name);
        client = std::make_unique<EditorFirstChildWin>(host.get(), nullptr);
        client->SetPosSizePixel(Point(0, 0), Size(500, 360));
        client->Show();
        client->SetEditMode(c.modeOn);
        RZTextItem* item = ItemIn({0}, "notes");
        // The flag has to be set before EditItem, because that call decides between writing and
        // reading.
        item->SetItemFlag(c.flag);
        client->EditItem(item);
        // The client's mode and the view's editability are checked separately, as they must agree.
        // In the case "stored, mode on" EditItem has to switch off a mode that was on before the
        // call.
        EXPECT_EQ(client->IsEditMode(), c.editing);
        auto* view = dynamic_cast<RZTextView*>(client->GetCurrentView());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetEditWindow().IsEditable(), c.editing);
    }
}

// A language asked for before any item is shown is not remembered: the first item shows its
// first language. A rich text has no HTML file to open.
TEST_F(EditorClientTest, ALanguageAskedForWithoutAnItemIsNotKeptAndARichTextOpensNoHtmlFile) {
    client->ShowLanguage(3);
    // The item has a text in language 3 as well, so a remembered request would open that language
    // and the expected 0 would fail.
    client->ShowItem(ItemIn({0, 3}, "Opening notes"));
    EXPECT_EQ(client->GetCurrentLanguage(), 0);
    EXPECT_FALSE(client->OpenHtmlFile());
    EXPECT_EQ(Shown(*client).substr(0, 13), "Opening notes");
}

TEST_F(EditorClientTest, StoringKeepsEveryLanguageShownInEditMode) {
    client->SetEditMode(true);
    // The pointer is kept so that the item can be read after the store. It stays valid while the
    // client goes on to "second" and back.
    auto* first = ItemIn({0}, "first");
    client->ShowItem(first);
    client->ShowItem(ItemIn({0}, "second"));
    client->RunHistoryCommand(EditorFirstChildWin::kBackCommand);
    auto* view = dynamic_cast<RZTextView*>(client->GetCurrentView());
    ASSERT_NE(view, nullptr);
    StoreText(*first, 1, "zweite");
    client->ShowLanguage(1);
    EXPECT_EQ(client->GetCurrentLanguage(), 1);
    EXPECT_TRUE(client->StoreAll());
    // Language 1 is the current one when StoreAll runs, so this checks that the text of a language
    // which is not in front survives the store.
    EXPECT_EQ(std::string(first->GetText(0).GetStr()).substr(0, 5), "first");
}

TEST_F(EditorClientTest, ALowWindowHidesTheHistoryBar) {
    client->ShowItem(ItemIn({0}, "text"));
    EXPECT_TRUE(client->IsHistoryBarShown());
    // The history bar takes 26 pixels of the client's height, which leaves 360 - 26 = 334 for the
    // tabs.
    EXPECT_EQ(client->GetTabWindow().GetOutputSizePixel().Height(), 360 - 26);
    client->SetPosSizePixel(Point(0, 0), Size(500, 60));
    Pump();
    EXPECT_FALSE(client->IsHistoryBarShown());
    EXPECT_EQ(client->GetTabWindow().GetOutputSizePixel().Height(), 60);
    // The limit lies between 60 and 61 pixels. At 60 the bar is hidden and the tabs get the full
    // height; one pixel more brings it back.
    client->SetPosSizePixel(Point(0, 0), Size(500, 61));
    Pump();
    EXPECT_TRUE(client->IsHistoryBarShown());
}

TEST(RZTextView, WheelScrollsFourTenthsOfItsDelta) {
    EXPECT_EQ(RZTextView::WheelPixels(120), 48);
    // The result is cut towards zero: -121 * 0.4 is -48.4 and gives -48, where rounding down would
    // give -49. For the same reason a delta of 1, or 0.4 pixels, scrolls nothing.
    EXPECT_EQ(RZTextView::WheelPixels(-121), -48);
    EXPECT_EQ(RZTextView::WheelPixels(1), 0);
}

TEST_F(EditorClientTest, TheRichTextViewsClipboardAndStore) {
    RZTextView view(host.get());
    auto item = std::unique_ptr<RZTextItem>(ItemIn({0}, "Kings"));
    // The view works on an item it does not own; the test's unique_ptr keeps it.
    view.Load(item.get(), 0);
    view.SetEditMode(true);
    EXPECT_FALSE(view.CanCopy());
    // The selection covers "King", so Cut leaves the single character "s" that is looked for after
    // the store.
    view.GetEditWindow().Select(0, 4);
    EXPECT_TRUE(view.CanCopy());
    EXPECT_TRUE(view.CanCut());
    EXPECT_FALSE(view.Copy()) << "Copy copies and answers false";
    EXPECT_TRUE(view.Cut());
    EXPECT_TRUE(view.IsModified());
    // The text was loaded from language 0 but is stored under 2. The language passed to Store
    // decides where the text goes, and the source language keeps "Kings".
    EXPECT_TRUE(view.Store(item.get(), 2));
    EXPECT_EQ(std::string(item->GetText(2).GetStr()).substr(0, 1), "s");
    EXPECT_EQ(std::string(item->GetText(0).GetStr()).substr(0, 5), "Kings")
        << "the other languages stay";

    // An item the view cannot store into keeps its text.
    RZBaseTextItem other;
    other.SetText(SString("kept"), 0);
    // The item is a plain RZBaseTextItem and not an RZTextItem. Store has to refuse it with false
    // before touching its text.
    EXPECT_FALSE(view.Store(&other, 0));
    EXPECT_STREQ(other.GetText(0).GetStr(), "kept");
}

TEST_F(EditorClientTest, TheRichTextIsWrittenAsAWholePage) {
    RZTextView view(host.get());
    auto item = std::unique_ptr<RZTextItem>(ItemIn({0}, "Kings and queens"));
    view.Load(item.get(), 0);
    const std::string page =
        view.GetHtml(SString("notes"), DirEntry(), SString("Opening notes")).GetStr();
    // The tag is searched without its closing bracket, so attributes in it do not matter. The
    // title and the body use different words, so neither of the next two checks can be met by the
    // other's text.
    EXPECT_NE(page.find("<html"), std::string::npos) << page;
    EXPECT_NE(page.find("Opening notes"), std::string::npos) << page;
    EXPECT_NE(page.find("Kings and queens"), std::string::npos) << page;
}

TEST_F(EditorClientTest, ClosingWaitsUntilTheStoreHasEnded) {
    client->ShowItem(ItemIn({0}, "Kings"));
    EXPECT_TRUE(client->CanClose());
    {
        // Scopes nest, and closing is allowed only after the last one has ended. A plain flag
        // cleared by the inner scope would let CanClose answer true while the outer store still
        // runs.
        const EditorFirstChildWin::StoringScope outer(*client);
        {
            const EditorFirstChildWin::StoringScope inner(*client);
            EXPECT_FALSE(client->CanClose());
        }
        EXPECT_FALSE(client->CanClose()) << "the outer store still runs";
    }
    EXPECT_TRUE(client->CanClose());
}

TEST(CEditorFrameWnd, RenumberingFollowsTheItem) {
    struct Case {
        int number;
        int expected;
    };
    // The list holds, for each new place, the old index counted from 0, while item numbers count
    // from 1. Item 3 has index 2, found at the third place, so it stays 3; item 10 has index 9 at
    // the second place and becomes 2. Item 6 has index 5, which is not in the list, and gets -1.
    // Number 0 is left as it is.
    for (const Case& c : {Case{3, 3}, Case{10, 2}, Case{6, -1}, Case{0, 0}}) {
        // Each case needs its own frame, because Renumber changes the number the next case would
        // start from.
        CEditorFrameWnd frame;
        frame.SetSource(SString("/bases/notes.rzh"), c.number);
        frame.Renumber({4, 9, 2});
        EXPECT_EQ(frame.GetItemNumber(), c.expected) << "item " << c.number;
    }
}

// The frame shows its own item of its own database only: the neighbouring numbers and the same
// number of another database are other items.
TEST(CEditorFrameWnd, ShowsOnlyItsOwnItemOfItsOwnDatabase) {
    CEditorFrameWnd frame;
    frame.SetSource(SString("/bases/notes.rzh"), 3);
    struct Case {
        int number;
        const char* path;
        bool shown;
    };
    for (const Case& c : {Case{3, "/bases/notes.rzh", true}, Case{2, "/bases/notes.rzh", false},
                          Case{4, "/bases/notes.rzh", false}, Case{3, "/bases/other.rzh", false}})
        EXPECT_EQ(frame.ShowsItem(c.number, SString(c.path)), c.shown) << c.number << c.path;
}

// The editor frame on its client: the language chosen is shown; Save as HTML writes the file
// chosen, adding ".htm" to a name without an HTML extension and no second one to a name that
// has one; a text stored joins its database as a new item and is replaced in place after.
class EditorFrameTest : public EditorClientTest {
public:
    void SetUp() override {
        EditorClientTest::SetUp();
        // The recording service is a member of this fixture, so the previous one is remembered
        // here and must be put back before the fixture is destroyed.
        previousUi = plat::SetUiService(&ui);
        // The frame creates its client, but the fixture owns it. The frame itself lives until the
        // fixture is destroyed, so it outlasts the client that TearDown releases.
        client = frame.CreateFirstChild(host.get());
        client->SetPosSizePixel(Point(0, 0), Size(500, 360));
        client->Show();
    }
    void TearDown() override {
        client.reset();
        plat::SetUiService(previousUi);
        EditorClientTest::TearDown();
    }

    CEditorFrameWnd frame;
    // This member hides the one of the same name in the base class. The base client still exists
    // on the same host, but inside this fixture the name means the frame's client.
    std::unique_ptr<Window> client;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    ScratchDir scratch;
};

TEST_F(EditorFrameTest, TheLanguageChosenIsShown) {
    frame.ShowItem(ItemIn({0, 3}, "Opening notes"));
    frame.SelectLanguage(3);
    EXPECT_EQ(frame.GetLanguage(), 3);
    // The frame keeps a language of its own, so the client is asked as well to see that the choice
    // reached it.
    EXPECT_EQ(frame.GetClient()->GetCurrentLanguage(), 3);
    frame.SelectLanguage(0);
    EXPECT_EQ(frame.GetClient()->GetCurrentLanguage(), 0);
}

TEST_F(EditorFrameTest, SaveAsHtmlWritesTheFileChosenWithOneHtmlExtension) {
    frame.ShowItem(ItemIn({0}, "Kings and queens"));
    struct Case {
        const char* chosen;
        const char* written;
    };
    // Only an HTML extension counts as one: "page.txt" keeps its ending and becomes
    // "page.txt.htm", while ".htm" and ".html" are left alone.
    for (const Case& c : {Case{"page", "page.htm"}, Case{"page.txt", "page.txt.htm"},
                          Case{"other.htm", "other.htm"}, Case{"third.html", "third.html"}}) {
        SCOPED_TRACE(c.chosen);
        // The answer is scripted before the call because the question for the file name is asked
        // and answered inside it.
        ui.ScriptChoice(scratch.Path(c.chosen));
        EXPECT_TRUE(frame.AskAndSaveAsHtml());
        std::ifstream in(scratch.Path(c.written));
        // The empty braces stand for a default iterator, which marks the end of the stream. If the
        // file was not written, the string is empty and the search below fails.
        const std::string page((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(page.find("Kings and queens"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(scratch.Path(c.written) + ".htm"));
    }
    // An empty choice stands for a cancelled question, and the frame then answers false.
    ui.ScriptChoice("");
    EXPECT_FALSE(frame.AskAndSaveAsHtml()) << "cancelled";
}

// The text asked for is found from the cursor, a shown match is passed over for the next one,
// the search wraps to the start, and a text the item holds nowhere is not found.
TEST_F(EditorFrameTest, FindWalksTheMatchesAndWrapsToTheStart) {
    frame.ShowItem(ItemIn({0}, "queen takes queen"));
    EditWindow* edit = frame.GetEditWindow();
    ASSERT_NE(edit, nullptr);
    // The search begins at the cursor, so the expected positions hold only when it starts from 0.
    edit->MoveTo(0);
    ModalDialogDriver driver;
    // The dialog is modal and AskAndFind does not return until it closes, so the answer has to be
    // armed before the call.
    driver.Arm([](plat::HWND dialog) {
        plat::SetWindowText(ModalDialogDriver::FirstChildOfClass(dialog, plat::WC_EDIT), "queen");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(frame.AskAndFind());
    EXPECT_STREQ(frame.GetFindText().GetStr(), "queen");
    EXPECT_EQ(edit->GetCursor().position, 0u) << "the match at the cursor";
    EXPECT_EQ(edit->GetCursor().length, 5u);
    // The match at 0 is already selected and has to be skipped. In "queen takes queen" the second
    // match begins at 12, and after that only the one at 0 remains.
    EXPECT_TRUE(frame.FindNext());
    EXPECT_EQ(edit->GetCursor().position, 12u);
    EXPECT_TRUE(frame.FindNext());
    EXPECT_EQ(edit->GetCursor().position, 0u) << "wrapped to the start";

    driver.Arm([](plat::HWND dialog) {
        plat::SetWindowText(ModalDialogDriver::FirstChildOfClass(dialog, plat::WC_EDIT), "king");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    // The dialog is confirmed with OK here, so false means that "king" was not found and not that
    // the question was cancelled.
    EXPECT_FALSE(frame.AskAndFind());
}

// A text of the database is linked by its whole title or by a part of it; a title nothing
// holds, or none, links nothing. A web address is linked when given, and nothing when the
// question is cancelled.
TEST_F(EditorFrameTest, LinksGoToTheTextTitledOrHoldingTheWordAndToAWebAddress) {
    const SString path = scratch.SPath("Texts.rzh");
    {
        // The inner block destroys this database object before the frame looks for texts in the
        // same file.
        RzgDatabase created(path, true, false);
        for (const char* title : {"Endgame notes", "Opening notes"}) {
            RZTextItem text;
            text.SetTitle(SString(title), 0);
            StoreText(text, 0, title);
            ASSERT_EQ(created.AppendTextItem(&text), 0);
        }
    }
    RZTextItem* item = ItemIn({0}, "See ");
    // The item has to name its database before it is shown, as the links are looked up among the
    // texts of that file.
    item->SetDatabaseEntry(DirEntry(path));
    frame.ShowItem(item);
    EditWindow* edit = frame.GetEditWindow();
    ASSERT_NE(edit, nullptr);
    ModalDialogDriver driver;
    auto answer = [&](const char* typed) {
        // The pointer is captured by value because the handler runs later, when the dialog is open
        // and this call has already returned.
        driver.Arm([typed](plat::HWND dialog) {
            // The field is a combo box in one form of the dialog and a plain edit field in
            // another, so the second is tried only when the first is absent.
            plat::HWND field = ModalDialogDriver::FirstChildOfClass(dialog, plat::WC_COMBOBOX);
            if (field == nullptr)
                field = ModalDialogDriver::FirstChildOfClass(dialog, plat::WC_EDIT);
            plat::SetWindowText(field, typed);
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
    };
    struct Case {
        const char* typed;
        bool linked;
    };
    for (const Case& c : {Case{"Opening notes", true}, Case{"Opening", true},
                          Case{"Middlegame", false}, Case{"", false}}) {
        SCOPED_TRACE(c.typed);
        // The cursor returns to the start for every case, wherever an earlier link left it.
        edit->MoveTo(0);
        answer(c.typed);
        EXPECT_EQ(frame.AskAndLinkText(), c.linked);
    }

    driver.Arm([](plat::HWND dialog) {
        plat::SetWindowText(ModalDialogDriver::FirstChildOfClass(dialog, plat::WC_EDIT),
                            "https://example.org");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(frame.AskAndLinkWebAddress());
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_FALSE(frame.AskAndLinkWebAddress());
}

TEST_F(EditorFrameTest, AStoredTextJoinsItsDatabaseAndIsThenReplacedInPlace) {
    // The manager is installed before the frame stores anything and removed as the last step,
    // after the last reference to the database is gone.
    SetDBManager(std::make_unique<DBManager>());
    const SString path = scratch.SPath("Texts.rzh");
    { RzgDatabase created(path, true, false); }
    // Number 0 marks a text that has no place in the database yet. The first store appends it and
    // gives it number 1, as items count from 1.
    frame.SetSource(path, 0);
    frame.ShowItem(ItemIn({0}, "notes"));
    EXPECT_TRUE(frame.StoreItem());
    EXPECT_EQ(frame.GetItemNumber(), 1);

    EditWindow* edit = frame.GetEditWindow();
    ASSERT_NE(edit, nullptr);
    edit->MoveTo(0);
    const std::uint8_t typed[] = {'m', 'y', ' '};
    ASSERT_TRUE(edit->InsertChars(typed, 3, false, true));
    EXPECT_TRUE(frame.StoreItem());
    // The number is now 1 and not 0, so the second store replaces that item and the number stays
    // the same.
    EXPECT_EQ(frame.GetItemNumber(), 1);
    {
        // The block ends the reference before the manager is removed below.
        DatabaseRef database(path);
        RzgDatabase* stored = database.Get() ? database.Get()->AsRzgDatabase() : nullptr;
        ASSERT_NE(stored, nullptr);
        // The count covers text items too: one stored text gives 1, and a second append would give
        // 2.
        EXPECT_EQ(stored->GetGameCount(), 1) << "replaced, not added";
        // LoadTextItem returns a raw pointer that the caller has to free, hence the unique_ptr.
        std::unique_ptr<RZBaseTextItem> item(stored->LoadTextItem(1));
        ASSERT_NE(item, nullptr);
        EXPECT_NE(std::string(item->GetText(0).GetStr()).find("my notes"), std::string::npos);
    }
    SetDBManager(nullptr);
}

} // namespace

namespace {

TEST_F(EditorClientTest, AnItemEditedAfterAnotherShowsItsFirstTab) {
    client->SetEditMode(true);
    client->EditItem(ItemIn({0}, "A"));
    client->ShowLanguage(1);
    // Going to language 1 and back makes the selection change before the next item arrives, so the
    // result cannot come from a tab that was never left.
    client->ShowLanguage(0);
    client->EditItem(ItemIn({0}, "B"));
    Pump();
    EXPECT_EQ(client->GetCurrentLanguage(), 0)
        << "the tabs removed on the way do not choose the language";
    EXPECT_EQ(Shown(*client), "B");
    Window* shown = client->GetCurrentView()->GetWindow();
    EXPECT_TRUE(shown->IsVisible());
    // The tab control and the client each know which view is in front. Removing tabs can change
    // the control's selection, so both must name the same window.
    EXPECT_EQ(client->GetTabWindow().GetSelectedWindow(), shown);
    EXPECT_GT(shown->GetOutputSizePixel().Height(), 100) << "the view fills its tab";
}

} // namespace
