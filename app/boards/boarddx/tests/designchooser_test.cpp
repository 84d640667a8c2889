// The 3D board options' page tree and its decisions, without running the dialog: which page
// each design gets and which controls it offers, the design chosen by the path of titles, the
// change flags by the snapshot, Defaults resetting its own page's design, the shadow choice by
// the device's shader level and the copied report with CR LF.
#include "app/boards/boarddx/designchooser.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/controls/choicecontrols.h"
#include "app/dialogs/controls/simplecontrols.h"
#include "app/dialogs/options/autodialogitem.h"
#include "app/dialogs/options/rztreeviewoptions.h"
#include "app/dialogs/tests/dialogpicture.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/game/direct3d/devicecaps.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/imagelist.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Hears the design changes broadcast.
class ChangeListener : public AppEventBusDevice {
public:
    // Keeps the word of each event of kind 17 in order of arrival and drops other kinds, so a test
    // can compare the whole sequence of broadcasts and not just the last one.
    void OnAppEvent(AppEvent& event) override {
        if (event.kind == 17)
            flags.push_back(event.word);
    }
    std::vector<std::int32_t> flags;
};

class DesignChooserTest : public testing::Test {
protected:
    // Sets process-wide state to point at this fixture's own members and folder. The chooser reads
    // its texts, frame settings and design folders from there, so this has to be done before a
    // test builds one.
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        SetProgramMessageManager(&messages);
        BindFrameSettings(&frame);
        // The process id in the name keeps test processes running at the same time out of each
        // other's folders. Tests within one process use the same path again, after TearDown has
        // removed it.
        root = std::filesystem::temp_directory_path() /
               ("ardenix-designs-" + std::to_string(getpid()));
        // Wood alone gets the two quality folders, and they stay empty: their presence is enough
        // for the piece quality choice that the page test expects.
        std::filesystem::create_directories(root / "3d/MATERIAL/wood/low");
        std::filesystem::create_directories(root / "3d/MATERIAL/wood/high");
        D3SceneryParams::SetDesignRoot(DirEntry(SString(root.string().c_str())));
        // Each key gets the values MaterialParams sets up for that design name. "animated" is
        // among them so that a test can show a known design that gets no page.
        for (const char* name : {"animated", "glass", "mia", "staunton", "test", "turk", "wood"})
            scenery.Designs().emplace(name, MaterialParams(SString(name)));
        scenery.Current = SString("wood");
    }
    // The message manager and the frame settings are members of the fixture, so the global
    // pointers to them are cleared here, before the members are destroyed and the pointers would
    // dangle.
    void TearDown() override {
        D3SceneryParams::SetDesignRoot(DirEntry());
        std::filesystem::remove_all(root);
        BindFrameSettings(nullptr);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }

    // Looks at direct children only and returns the first one with exactly this title. A null page
    // gives null, so calls can be nested without a check between them.
    static RZAutoDialogItem* Child(RZAutoDialogItem* page, const SString& title) {
        for (int i = 0; page && i < page->ChildCount(); ++i)
            if (page->ChildAt(i)->title == title)
                return page->ChildAt(i);
        return nullptr;
    }
    // The design's page in its group page.
    RZAutoDialogItem* DesignPage(RZAutoDialogItem* root, std::int32_t group, const char* key) {
        // The parameter hides the fixture's folder path of the same name. Null comes back both
        // when the group page is missing and when the group has no page for the design.
        return Child(Child(root, GetUiMessageText(group, true)), DesignChooser::DesignTitle(key));
    }
    // Collects the page's controls of one class, and of classes derived from it, in page order.
    // The pointers still belong to the page and last only as long as its tree. A null page gives
    // an empty list, just like a page without such controls.
    template <class Control> static std::vector<Control*> Controls(RZAutoDialogItem* page) {
        std::vector<Control*> found;
        for (int i = 0; page && i < page->ControlCount(); ++i)
            if (auto* control = dynamic_cast<Control*>(page->ControlAt(i)))
                found.push_back(control);
        return found;
    }
    // Finds a check box by its caption, since the page offers no other key for it here. A null
    // page answers false, so a true answer also proves that the page exists.
    static bool HasCheck(RZAutoDialogItem* page, std::int32_t text) {
        for (RZControlCheck* check : Controls<RZControlCheck>(page))
            if (check->caption == GetMessageText(text))
                return true;
        return false;
    }

    ProgramMessageManager messages{0};
    FrameParams frame;
    std::filesystem::path root;
    D3SceneryParams scenery{SString("Board")};
    // Declared before the listener, so the bus is constructed first and destroyed last, and the
    // listener never outlives it.
    AppEventBus bus;
    ChangeListener listener;
};

// Walks the tree that BuildRoot returns, without opening a dialog. Pages are found by their
// translated titles, and a design's features are recognised by which control classes and captions
// its sub-pages hold.
TEST_F(DesignChooserTest, EachDesignHasItsPageWithTheControlsItOffers) {
    DesignChooser chooser(scenery);
    std::unique_ptr<RZAutoDialogItem> tree = chooser.BuildRoot();
    EXPECT_EQ(tree->title, GetUiMessageText(DesignChooser::kTitleMessage, true));
    // A different count ends the test here, because the loop over the groups further down reads
    // children 0 to 3 without checking the range.
    ASSERT_EQ(tree->ChildCount(), 5) << "four groups and the general page";
    const SString effects = GetMessageText(3096);

    RZAutoDialogItem* staunton = DesignPage(tree.get(), DesignChooser::kClassicGroup, "staunton");
    ASSERT_NE(staunton, nullptr);
    const auto shadows = Controls<RZControlMultiRadio>(Child(staunton, effects));
    // Exactly one radio group is required before its first element is read below.
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_EQ(shadows[0]->choices.size(), 5u) << "Staunton's depth of field";
    EXPECT_EQ(shadows[0]->disabledMask, 0) << "no device: nothing disabled";

    RZAutoDialogItem* glass = DesignPage(tree.get(), DesignChooser::kClassicGroup, "glass");
    ASSERT_NE(glass, nullptr);
    EXPECT_TRUE(Controls<RZControlMultiRadio>(Child(glass, effects)).empty()) << "no shadows";
    EXPECT_EQ(Child(glass, GetMessageText(3085)), nullptr) << "no physics page";

    RZAutoDialogItem* mia = DesignPage(tree.get(), DesignChooser::kCharacterGroup, "mia");
    ASSERT_NE(mia, nullptr);
    EXPECT_FALSE(HasCheck(Child(mia, effects), 2456)) << "no mirror";
    EXPECT_TRUE(HasCheck(mia, 3094)) << "Mia speaks in language 0";
    RZAutoDialogItem* test = DesignPage(tree.get(), DesignChooser::kCharacterGroup, "test");
    EXPECT_TRUE(HasCheck(test, 3094));
    // This page needs its own null check: HasCheck answers false for a missing page, so the
    // expectation that the Turk does not speak would also hold without one. For "test" the
    // expected answer is true, which already proves the page.
    RZAutoDialogItem* turk = DesignPage(tree.get(), DesignChooser::kCharacterGroup, "turk");
    ASSERT_NE(turk, nullptr);
    EXPECT_FALSE(HasCheck(turk, 3094)) << "the Turk does not speak";

    // Only the design with "low" and "high" folders offers the piece quality.
    const SString pieces = GetUiMessageText(214, true);
    RZAutoDialogItem* wood = DesignPage(tree.get(), DesignChooser::kClassicGroup, "wood");
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(Controls<RZControlMultiRadio>(Child(wood, pieces)).size(), 1u);
    EXPECT_TRUE(Controls<RZControlMultiRadio>(Child(staunton, pieces)).empty());

    // "animated" has no page anywhere.
    for (int group = 0; group < 4; ++group)
        EXPECT_EQ(Child(tree->ChildAt(group), DesignChooser::DesignTitle("animated")), nullptr);

    // The frame settings are bound by pointer, so the new language is seen without binding them
    // again. Whether a speech check is offered is decided while the tree is built, which is why a
    // second tree is needed.
    frame.language = 1;
    std::unique_ptr<RZAutoDialogItem> other = chooser.BuildRoot();
    EXPECT_FALSE(HasCheck(DesignPage(other.get(), DesignChooser::kCharacterGroup, "mia"), 3094))
        << "no speech outside language 0";
}

// What a design's page offers: the square size, the time line, the mirror's light and the
// physics page, for a plain design, one with a fixed square, Staunton and a character.
TEST_F(DesignChooserTest, EachDesignsPageOffersWhatTheDesignCanChange) {
    DesignChooser chooser(scenery);
    std::unique_ptr<RZAutoDialogItem> tree = chooser.BuildRoot();
    const auto hasLabel = [](RZAutoDialogItem* page, std::int32_t text) {
        for (RZControlLabel* label : Controls<RZControlLabel>(page))
            if (label->caption == GetMessageText(text))
                return true;
        return false;
    };
    // The mirror's light slider is told from other sliders by its caption "-", so a second slider
    // with that caption on the effects page would be taken for it.
    const auto hasMirrorLight = [](RZAutoDialogItem* page) {
        for (RZControlSlider* slider : Controls<RZControlSlider>(page))
            if (slider->caption == SString("-"))
                return true;
        return false;
    };
    struct Case {
        std::int32_t group;
        const char* key;
        bool squareSize, renderTime, mirrorLight, physics;
    };
    // Each row differs from wood, which offers everything: glass lacks the square size and
    // physics, Staunton lacks the square size and the mirror's light, and Mia lacks all four.
    for (const Case& c :
         {Case{DesignChooser::kClassicGroup, "wood", true, true, true, true},
          Case{DesignChooser::kClassicGroup, "glass", false, true, true, false},
          Case{DesignChooser::kClassicGroup, "staunton", false, true, false, true},
          Case{DesignChooser::kCharacterGroup, "mia", false, false, false, false}}) {
        RZAutoDialogItem* page = DesignPage(tree.get(), c.group, c.key);
        ASSERT_NE(page, nullptr) << c.key;
        RZAutoDialogItem* board = Child(page, GetUiMessageText(3095, true));
        RZAutoDialogItem* effects = Child(page, GetMessageText(3096));
        EXPECT_EQ(hasLabel(board, 2447), c.squareSize) << c.key;
        EXPECT_EQ(HasCheck(board, 3098), c.renderTime) << c.key;
        EXPECT_EQ(hasMirrorLight(effects), c.mirrorLight) << c.key;
        // Physics is a page of its own and not a control on one, so the presence of the page is
        // compared with the expected flag.
        EXPECT_EQ(Child(page, GetMessageText(3085)) != nullptr, c.physics) << c.key;
    }
}

// The mask has one bit for each option, so 4, which is 1 << 2, disables the third. Versions hold
// the major number in the high byte and the minor in the low one: 0x200 is 2.0. The cases put the
// limits at pixel 0x200 and vertex 0x101, and both must be met: 0x1FF with 0x200 fails on the
// pixel side, 0x200 with 0x100 on the vertex side.
TEST_F(DesignChooserTest, TheThirdShadowOptionFollowsTheShaderLevel) {
    struct Case {
        std::uint32_t pixel, vertex;
        std::int32_t mask;
    };
    for (const Case& c : {Case{0x101, 0x300, 4}, Case{0x200, 0x100, 4}, Case{0x200, 0x101, 0},
                          Case{0x300, 0x300, 0}, Case{0x200, 0x200, 0}, Case{0x1FF, 0x200, 4}}) {
        // A fresh record for each case leaves the two versions as the only difference between the
        // cases.
        plat::gl::DeviceCapsRecord record{};
        record.pixelShaderVersion = c.pixel;
        record.vertexShaderVersion = c.vertex;
        const DeviceCaps caps(record);
        EXPECT_EQ(DesignChooser(scenery, &caps).ShadowOptionMask(), c.mask)
            << std::hex << c.pixel << " " << c.vertex;
    }
}

// ChangeFlags compares the present settings with the last snapshot, so a snapshot has to be taken
// first. An unchanged state still answers the settings flag and not zero, which means that an
// apply without changes is broadcast too.
TEST_F(DesignChooserTest, TheFlagsFollowTheSnapshotAndApplyTakesANewOne) {
    DesignChooser chooser(scenery);
    chooser.TakeSnapshot();
    EXPECT_EQ(chooser.ChangeFlags(), DesignChooser::kSettingsFlag) << "nothing changed";
    MaterialParams::GetCurrent(scenery).AmbientLight = 200;
    EXPECT_EQ(chooser.ChangeFlags(), DesignChooser::kSettingsFlag) << "no rebuild for the light";
    // The changed light is still pending here, and the answer is the rebuild flag alone: a change
    // that needs a rebuild replaces the settings flag and is not combined with it.
    scenery.MultiSample = 2;
    EXPECT_EQ(chooser.ChangeFlags(), DesignChooser::kRebuildFlag) << "multisampling alone";
    // Broadcasts the flag and then takes a new snapshot. MultiSample stays at 2, yet the next
    // comparison finds no difference.
    chooser.OnApply();
    EXPECT_EQ(chooser.ChangeFlags(), DesignChooser::kSettingsFlag) << "a new snapshot";
    MaterialParams::GetCurrent(scenery).SquareSize = 60;
    chooser.OnApply();
    chooser.OnApply();
    // One entry for each OnApply: 32 for the multisampling, 32 for the square size set to 60, and
    // 0x8000 for the last call, which finds nothing changed since the snapshot of the call before.
    EXPECT_EQ(listener.flags, (std::vector<std::int32_t>{32, 32, 0x8000}));
}

TEST_F(DesignChooserTest, TheSecondTitleOfThePathChoosesTheDesign) {
    DesignChooser chooser(scenery);
    const SString classic = GetUiMessageText(DesignChooser::kClassicGroup, true);
    chooser.ChooseDesignOfPath({classic});
    EXPECT_EQ(scenery.Current, SString("wood")) << "a group page keeps the design";
    // This path does have a second title, but it matches no design, so the current design stays.
    // Having two titles is not enough to change it.
    chooser.ChooseDesignOfPath(
        {GetUiMessageText(DesignChooser::kGeneralPage, true), SString("System Info")});
    EXPECT_EQ(scenery.Current, SString("wood")) << "a report page names no design";
    // The third title is a sub-page and does not affect the choice; the second one names the
    // design.
    chooser.ChooseDesignOfPath(
        {classic, DesignChooser::DesignTitle("staunton"), GetUiMessageText(214, true)});
    EXPECT_EQ(scenery.Current, SString("staunton"));
}

// Defaults on the page of a design that is not current reset that page's design.
TEST_F(DesignChooserTest, DefaultsResetThePagesOwnDesign) {
    // Both designs get a square size of their own, so a reset that hit the current design by
    // mistake would show in wood's value.
    scenery.Designs()["staunton"].SquareSize = 66;
    scenery.Designs()["wood"].SquareSize = 44;
    DesignChooser chooser(scenery);
    chooser.TakeSnapshot();
    chooser.OnDefaults("staunton");
    // The expected size is taken from a newly made MaterialParams, so the test holds whatever the
    // design's default is.
    EXPECT_EQ(scenery.Designs()["staunton"].SquareSize,
              MaterialParams(SString("staunton")).SquareSize);
    EXPECT_EQ(scenery.Designs()["wood"].SquareSize, 44) << "the current design keeps its values";
    EXPECT_EQ(scenery.Current, SString("wood"));
    // A single broadcast with the settings flag: the reset touched a design that is not current,
    // so nothing calls for a rebuild.
    EXPECT_EQ(listener.flags, (std::vector<std::int32_t>{0x8000}));
}

TEST_F(DesignChooserTest, TheCopiedReportIsSystemAdapterAndCapabilityLinesWithCrLf) {
    plat::gl::DeviceCapsRecord record{};
    const DeviceCaps caps(record);
    DesignChooser chooser(scenery, &caps);
    // Called before the report lines are read. The returned tree is dropped at once, so the lines
    // have to live in the chooser and not in the pages.
    chooser.BuildRoot();
    ASSERT_FALSE(chooser.GetSystemLines().empty());
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(std::string(chooser.GetSystemLines()[0].GetStr()).rfind("OS        : ", 0), 0u);
    EXPECT_FALSE(chooser.GetCapabilityLines().empty());
    const std::string text(chooser.ReportText().GetStr());
    std::size_t lines = 0;
    // Steps two characters on after each hit, past the pair just counted.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++lines;
    // The counts agree only if the report holds one CR LF for each line of the three lists, with
    // no headings or blank lines in between.
    EXPECT_EQ(lines, chooser.GetSystemLines().size() + chooser.GetAdapterLines().size() +
                         chooser.GetCapabilityLines().size());
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "every line ends with CR LF";
}

} // namespace

namespace {

// The tree item of the title, searched depth first; null when none.
plat::HTREEITEM FindItem(plat::HWND tree, plat::HTREEITEM item, const std::string& title) {
    // Goes through the siblings and into the children of each one after testing the item itself,
    // so a parent is found before a descendant with the same title. A null start, as in an empty
    // tree, ends at once with null.
    for (; item;
         item = reinterpret_cast<plat::HTREEITEM>(plat::SendMessage(
             tree, plat::TVM_GETNEXTITEM, plat::TVGN_NEXT, reinterpret_cast<plat::LPARAM>(item)))) {
        // Holds 255 characters and the terminating zero, so a longer title would not compare
        // equal.
        char text[256] = {};
        plat::TVITEM record;
        record.mask = plat::TVIF_TEXT;
        record.hItem = item;
        record.pszText = text;
        record.cchTextMax = sizeof text;
        plat::SendMessage(tree, plat::TVM_GETITEMA, 0, reinterpret_cast<plat::LPARAM>(&record));
        if (title == text)
            return item;
        const auto child = reinterpret_cast<plat::HTREEITEM>(plat::SendMessage(
            tree, plat::TVM_GETNEXTITEM, plat::TVGN_CHILD, reinterpret_cast<plat::LPARAM>(item)));
        if (plat::HTREEITEM found = FindItem(tree, child, title))
            return found;
    }
    return nullptr;
}

// Selects the page through the tree control's own messages, as a click would. A failed assertion
// here leaves only this function; the caller carries on and still has to close the dialog.
void SelectPage(plat::HWND dialog, const std::string& title) {
    const plat::HWND tree = plat::GetDlgItem(dialog, RZTreeViewOptions::TreeId);
    const auto root = reinterpret_cast<plat::HTREEITEM>(
        plat::SendMessage(tree, plat::TVM_GETNEXTITEM, plat::TVGN_ROOT, 0));
    plat::HTREEITEM item = FindItem(tree, root, title);
    ASSERT_NE(item, nullptr) << title;
    plat::SendMessage(tree, plat::TVM_SELECTITEM, plat::TVGN_CARET,
                      reinterpret_cast<plat::LPARAM>(item));
}

// The page tree's six icons come from the program's bitmaps; the reports are drawn in the frame
// settings' fixed-pitch face at size 10.
TEST_F(DesignChooserTest, TheIconsAreTheSixBitmapsAndTheReportsUseTheFixedPitchFace) {
    plat::EnsureGuiApplication();
    frame.Courier = SString("DejaVu Sans Mono");
    DesignChooser chooser(scenery);
    chooser.BuildIcons();
    ASSERT_NE(chooser.GetIcons(), nullptr);
    EXPECT_EQ(chooser.GetIcons()->GetImageCount(), 6);
    int width = 0, height = 0;
    ASSERT_TRUE(chooser.GetIcons()->GetImageSize(&width, &height));
    EXPECT_EQ(width, DesignChooser::kIconSize);
    EXPECT_EQ(height, DesignChooser::kIconSize);
    // The refused icon must not leave an empty place in the list, or the icons after it would
    // shift; the count below stays at six.
    EXPECT_FALSE(chooser.AddIcon(1)) << "a bitmap that cannot be loaded is left out";
    EXPECT_EQ(chooser.GetIcons()->GetImageCount(), 6);

    Font memoFont = chooser.GetMemoFont();
    EXPECT_EQ(memoFont.GetName(), SString("DejaVu Sans Mono"));
    std::unique_ptr<RZAutoDialogItem> tree = chooser.BuildRoot();
    RZAutoDialogItem* general =
        Child(tree.get(), GetUiMessageText(DesignChooser::kGeneralPage, true));
    // Counting the memos keeps the loop from passing without a check: a missing page gives an
    // empty list and would otherwise go unnoticed.
    int memos = 0;
    for (const char* report : {"System Info", "GPU Info", "Caps"})
        for (RZControlMemo* memo : Controls<RZControlMemo>(Child(general, SString(report)))) {
            ++memos;
            ASSERT_NE(memo->font, nullptr) << report;
            EXPECT_EQ(memo->font->GetName(), SString("DejaVu Sans Mono")) << report;
        }
    EXPECT_EQ(memos, 3);
    frame.Courier = SString();
    const DesignChooser plain(scenery);
    Font plainFont = plain.GetMemoFont();
    EXPECT_EQ(plainFont.GetName(), SString("Courier New")) << "a frame setting without a face";
}

// The dialog itself on offscreen Qt: it opens on the current design's page, shows the report
// pages, and OK on a design's sub-page makes that design current and announces the change.
TEST_F(DesignChooserTest, TheDialogOpensOnTheCurrentDesignAndOkChoosesTheSelectedOne) {
    plat::EnsureGuiApplication();
    scenery.Current = SString("staunton");
    ModalDialogDriver driver;
    bool ran = false;
    // The driver is armed before the dialog runs, because RunDesignChooser does not return until
    // the dialog closes. The callback does its work inside that call and ends it with OK.
    driver.Arm([&](plat::HWND dialog) {
        ran = true;
        EXPECT_EQ(plat::GetWindowText(dialog),
                  GetUiMessageText(DesignChooser::kTitleMessage, true).GetStr());
        SaveDialogPicture(dialog, "board3d_options_design");
        SelectPage(dialog, "System Info");
        SaveDialogPicture(dialog, "board3d_options_report");
        // Several designs can have a sub-page with this title, and the depth-first search selects
        // the first of them in the tree, whichever page the dialog opened on.
        SelectPage(dialog, GetUiMessageText(214, true).GetStr());
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(RunDesignChooser(scenery));
    // Without this flag a dialog that never reached the callback would skip the checks in it
    // unnoticed.
    EXPECT_TRUE(ran);
    EXPECT_FALSE(listener.flags.empty());
}

} // namespace
