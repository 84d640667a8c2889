/*
 * Drives a drop-down combo box both through its wrapper's calls and through native messages, and
 * compares entries, selection and painting. Each test starts with an empty combo of 120 x 20
 * pixels inside the host window. SetUp connects the combo's select link to a listener that counts
 * the calls, so a test can tell a choice by the user, which raises the count, from a selection
 * made by the program, which leaves it at 0.
 */
#include "framework/window/combobox.h"

#include "framework/window/tests/controlfixture.h"

namespace {

class ComboListener : public LinkHdl {
public:
    long OnSelect(void* argument) {
        ++selects;
        last = argument;
        return 0;
    }
    int selects = 0;
    void* last = nullptr;
};

// TearDown destroys the combo before the base class destroys its parent window and shuts the
// library down; the reverse order would leave the combo with neither.
class ComboBoxTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        combo = std::make_unique<ComboBox>(parentWindow.get(), 0);
        // The cast turns a pointer to a ComboListener method into one to a LinkHdl method. It is
        // valid because ComboListener derives from LinkHdl and the object passed beside it really
        // is a ComboListener.
        combo->ChangeSelectHdl(
            Link(&listener, static_cast<Link::Function>(&ComboListener::OnSelect)));
        combo->SetPosSizePixel(Point(10, 10), Size(120, 20));
        combo->Show();
        Pump();
    }
    void TearDown() override {
        combo.reset();
        ControlTest::TearDown();
    }
    // Entries keep the order in which they are added, and the tests use that order as the index:
    // "alpine" is expected at 2, although sorting would put it before "beta".
    void Fill(std::initializer_list<const char*> texts) {
        for (const char* text : texts)
            combo->AddString(SString(text));
    }
    // The list is a window of its own, so clicks and pixels in it are given in its own client
    // coordinates, not the combo's.
    plat::HWND ListWindow() {
        plat::COMBOBOXINFO info;
        plat::SendMessage(combo->GetHWND(), plat::CB_GETCOMBOBOXINFO, 0,
                          reinterpret_cast<plat::LPARAM>(&info));
        return info.hwndList;
    }
    ComboListener listener;
    std::unique_ptr<ComboBox> combo;
};

TEST_F(ComboBoxTest, FindStringStartsAfterTheFirstEntryAndIgnoresCase) {
    Fill({"Alpha", "beta", "alpine", "Gamma"});
    // Both "Alpha" (0) and "alpine" (2) begin with "AL"; the answer 2 shows that the search begins
    // at entry 1.
    EXPECT_EQ(combo->FindString(SString("AL")), 2);
    EXPECT_EQ(combo->FindString(SString("gam")), 3);
    EXPECT_EQ(combo->FindString(SString("x")), -1);
    EXPECT_TRUE(combo->Contains(SString("BET")));
    // The exact search needs the whole text in the same case, so "BETA" and "bet" both miss the
    // entry that Contains finds from "BET".
    EXPECT_EQ(combo->FindStringExact(SString("beta")), 1);
    EXPECT_EQ(combo->FindStringExact(SString("BETA")), -1);
    EXPECT_EQ(combo->FindStringExact(SString("bet")), -1);
    // The first and last entries are found; no entry is empty.
    EXPECT_EQ(combo->FindStringExact(SString("Alpha")), 0);
    EXPECT_EQ(combo->FindStringExact(SString("Gamma")), 3);
    EXPECT_EQ(combo->FindStringExact(SString("")), -1);
}

TEST_F(ComboBoxTest, EntriesInsertRemoveAndData) {
    Fill({"one", "three"});
    combo->InsertString(1, SString("two"));
    EXPECT_EQ(combo->Count(), 3);
    EXPECT_EQ(combo->FindStringExact(SString("two")), 1);
    int value = 7;
    combo->SetDataPointer(1, &value);
    EXPECT_EQ(combo->GetDataPointer(1), &value);
    EXPECT_EQ(combo->GetDataPointer(0), nullptr);
    combo->Remove(SString("zzz"));
    EXPECT_EQ(combo->Count(), 3);
    // A prefix is enough to remove an entry: "thr" takes out "three", while "zzz" matched nothing
    // and left all three.
    combo->Remove(SString("thr"));
    EXPECT_EQ(combo->Count(), 2);
    // The first entry goes by its text too.
    combo->Remove(SString("one"));
    EXPECT_EQ(combo->Count(), 1);
    // The list is now "one", "two"; removing entry 0 by index moves "two" down to index 0.
    combo->InsertString(0, SString("one"));
    combo->RemoveEntry(0);
    EXPECT_EQ(combo->FindStringExact(SString("two")), 0);
    combo->Clear();
    EXPECT_EQ(combo->Count(), 0);
    EXPECT_EQ(combo->GetCurSel(), -1);
}

TEST_F(ComboBoxTest, SelectionBySetCurSelOrTextDoesNotCallTheLink) {
    Fill({"a", "b", "c"});
    combo->SetCurSel(2);
    EXPECT_EQ(combo->GetCurSel(), 2);
    combo->SelectString(SString("B"));
    EXPECT_EQ(combo->GetCurSel(), 1);
    // SelectString also ignores case, and it reaches entry 0 when no later entry matches.
    combo->SelectString(SString("A"));
    EXPECT_EQ(combo->GetCurSel(), 0);
    combo->SetCurSel(-1);
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_EQ(listener.selects, 0);
}

TEST_F(ComboBoxTest, ChoosingWithTheMouseCallsTheLinkOnce) {
    Fill({"first", "second", "third"});
    Click(combo->GetHWND(), 50, 10);
    EXPECT_TRUE(combo->IsDroppedDown());
    const plat::HWND list = ListWindow();
    // Stops the test here, since the calls below need a real list window.
    ASSERT_NE(list, nullptr);
    plat::TEXTMETRIC metrics;
    const plat::HDC dc = plat::GetDC(list);
    plat::GetTextMetrics(dc, &metrics);
    plat::ReleaseDC(list, dc);
    // The list's row height is taken as the font height plus 2. One and a half rows down is the
    // middle of the second entry: with a font height of 16, a row is 18 and the click lands at y =
    // 27, between 18 and 36.
    const int row = metrics.tmHeight + 2;
    Click(list, 10, row + row / 2);
    Pump();
    EXPECT_EQ(listener.selects, 1);
    // The link's argument is the combo itself, which lets one handler serve several combos.
    EXPECT_EQ(listener.last, combo.get());
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_FALSE(combo->IsDroppedDown());
}

TEST_F(ComboBoxTest, ArrowKeysChangeTheSelectionAndCallTheLink) {
    Fill({"a", "b"});
    // With nothing selected at first, the three presses give 0, 1 and again 1. The last one
    // changes nothing, so the link is called twice, not three times.
    Key(combo->GetHWND(), 0x28);
    Key(combo->GetHWND(), 0x28);
    Key(combo->GetHWND(), 0x28);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(listener.selects, 2);
}

// A combo box is a drop-down list: its text is chosen from the list, never typed.
TEST_F(ComboBoxTest, AComboBoxIsADropDownList) {
    // The two low style bits hold the kind of combo box, and a drop-down list has both set.
    // Testing for a single bit would accept the other kinds too.
    EXPECT_EQ(plat::GetWindowStyle(combo->GetHWND()) & 0x3, plat::DWORD(plat::CBS_DROPDOWNLIST));
}

TEST_F(ComboBoxTest, ShowDropDownOpensAndClosesTheList) {
    Fill({"a"});
    combo->ShowDropDown(true);
    EXPECT_TRUE(combo->IsDroppedDown());
    EXPECT_NE(ListWindow(), nullptr);
    combo->ShowDropDown(false);
    EXPECT_FALSE(combo->IsDroppedDown());
    // The answer is 100 although the combo is 120 wide, so this figure is not the combo's own
    // width.
    EXPECT_EQ(plat::SendMessage(combo->GetHWND(), plat::CB_GETDROPPEDWIDTH, 0, 0), 100);
}

TEST_F(ComboBoxTest, BackgroundTextureAndMaximumSizeQuery) {
    combo->ChangeBackgroundTexture(Texture(Color(0x646464ul)));
    Pump();
    // The combo is still empty here, so no entry text can cover the pixel. The expected colour is
    // the painted one, which differs from the 0x646464 given to the texture.
    EXPECT_EQ(Pixel(combo->GetHWND(), 50, 3), plat::COLORREF(0x707072));
    // The open list shows the same background below its entries.
    Fill({"a"});
    combo->ShowDropDown(true);
    Pump();
    const plat::HWND list = ListWindow();
    ASSERT_NE(list, nullptr);
    plat::RECT area;
    plat::GetClientRect(list, &area);
    EXPECT_EQ(Pixel(list, 5, area.bottom - 3), plat::COLORREF(0x707072));
    combo->ShowDropDown(false);
    plat::MINMAXINFO info;
    plat::SendMessage(combo->GetHWND(), plat::WM_GETMINMAXINFO, 0,
                      reinterpret_cast<plat::LPARAM>(&info));
    // The maximum width equals the combo's 120 pixels, but the height is 100 rather than its 20.
    EXPECT_EQ(info.ptMaxSize.x, 120);
    EXPECT_EQ(info.ptMaxSize.y, 100);
    const Point screen = combo->OutputToScreenPixel(Point(10, 10));
    EXPECT_EQ(info.ptMaxPosition.x, screen.X());
    EXPECT_EQ(info.ptMaxPosition.y, screen.Y());
}

} // namespace
