// The generated controls on a page window: sizes and spaces, change notifications and the
// close requests, values moving between windows and variables, the kinds' geometry, the
// buttons' actions, and a picture of a page with one control of every kind.
#include "app/dialogs/controls/autodialogcontrol.h"

#include "app/core/window/registeredmessages.h"
#include "app/dialogs/controls/buttoncontrols.h"
#include "app/dialogs/controls/choicecontrols.h"
#include "app/dialogs/controls/controlowner.h"
#include "app/dialogs/controls/groupboxcontrol.h"
#include "app/dialogs/controls/numbercontrols.h"
#include "app/dialogs/controls/pathcontrols.h"
#include "app/dialogs/controls/simplecontrols.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/dialogs/tests/folderdialogdriver.h"
#include "app/dialogs/tests/labelfit.h"
#include "app/dialogs/tests/recordingdialoghost.h"
#include "framework/window/zwdata.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/dialogs/dialog.h"
#include "platform/system/uiservice.h"
#include "platform/window/gdi.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace plat;

// A page window that hands its commands and notify messages to its controls and counts how
// often it was closed with OK and with Cancel.
class GeneratedPage : public CDialog {
public:
    // Width and height are given in pixels, while a dialog template counts in quarters of the base
    // width and eighths of the base height. With a base of 6 by 13 pixels, 420 becomes 280 units
    // and 300 becomes 184; the division cuts off the fraction, so the window can come out a pixel
    // smaller.
    explicit GeneratedPage(int width = 420, int height = 300) {
        DialogTemplate description;
        description.caption = "Generated page";
        description.cx = width * 4 / 6;
        description.cy = height * 8 / 13;
        SetTemplate(description);
    }
    // The controls, made after the page, have taken their windows with them.
    ~GeneratedPage() override {
        if (m_hWnd)
            DestroyWindow(m_hWnd);
    }
    bool Open() { return CreateIndirect(GetTemplate(), nullptr) != 0; }
    // Creates the control in the cell and lets it show its value.
    void Place(RZAutoDialogControl& control, int x, int y, int width, int height) {
        control.Create(m_hWnd, Point(x, y), Size(width, height));
        control.dialog = m_hWnd;
        control.LoadValue();
        // Joins the list last, so commands sent while Create and LoadValue set the first value do
        // not reach this control through OnCommand.
        controls.push_back(&control);
    }
    // The high word of wParam is the notification code, the low word the id of the child. The
    // controls are asked in the order they were placed, each with a fresh notification, and the
    // first one that answers true ends the walk; if none does, the base class gets the command.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        for (RZAutoDialogControl* control : controls) {
            DialogNotification notification;
            if (control->HandleCommand(static_cast<std::int32_t>((wParam >> 16) & 0xFFFF),
                                       static_cast<std::int32_t>(wParam & 0xFFFF), notification))
                return 1;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    // The base class is not called, so the window stays open and a test can count several close
    // requests on one page.
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }

    std::vector<RZAutoDialogControl*> controls;
    int oks = 0;
    int cancels = 0;
};

// Works off the messages waiting in the queue and returns when none is left. Tests call it before
// they look at oks and cancels, so a posted close request is counted too. There is no
// TranslateMessage, so a key message makes no character here.
void PumpPage() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

RECT ClientRectIn(HWND window, HWND parent) {
    RECT rectangle;
    GetWindowRect(window, &rectangle);
    POINT corner{rectangle.left, rectangle.top};
    ScreenToClient(parent, &corner);
    return RECT{corner.x, corner.y, corner.x + rectangle.right - rectangle.left,
                corner.y + rectangle.bottom - rectangle.top};
}

// Records change notifications and can ask to close the dialog.
class ControlChangeRecorder : public LinkHdl {
public:
    // Called through Change with a DialogNotification behind the pointer. It copies what the
    // control reported, then writes the wanted close flags back into the notification, where the
    // control finds them after the call.
    long Record(void* argument) {
        auto* notification = static_cast<DialogNotification*>(argument);
        ++calls;
        code = notification->code;
        value = notification->value;
        text = notification->text.GetStr();
        notification->closeOk = closeOk;
        notification->closeCancel = closeCancel;
        // The control passes this on as the result of HandleCommand: 0 gives false, 1 gives true.
        return answer;
    }
    long Click(void* argument) {
        auto* click = static_cast<ButtonClick*>(argument);
        ++calls;
        click->closeOk = closeOk;
        click->closeCancel = closeCancel;
        click->restart = restart;
        return 0;
    }
    Link Change() {
        // The cast turns a member of this class into the base class's function type. It holds
        // because this is passed along as the object, so the call lands on a real
        // ControlChangeRecorder.
        return Link(this, static_cast<Link::Function>(&ControlChangeRecorder::Record));
    }
    Link Action() { return Link(this, static_cast<Link::Function>(&ControlChangeRecorder::Click)); }

    int calls = 0;
    // -1 marks that no notification has come, as 0 is a real value for a control.
    int code = -1;
    int value = -1;
    std::string text;
    bool closeOk = false;
    bool closeCancel = false;
    int restart = 0;
    long answer = 0;
};

TEST(AutoDialogControlBase, IdentifierCounterWrapsTo512) {
    std::int32_t id = AllocateControlId();
    ASSERT_GE(id, FirstControlId);
    // The counter is shared, and controls in other tests may have moved it, so the loop runs it up
    // to its last id instead of assuming a start.
    while (id != ControlIdLimit - 1)
        id = AllocateControlId();
    EXPECT_EQ(AllocateControlId(), 512);
    // Starts at 1 for the 512 just handed out. The loop then counts one full round: 512 to 32767
    // makes 32256 ids.
    int handedOut = 1;
    while (AllocateControlId() != 512)
        ++handedOut;
    EXPECT_EQ(handedOut, 32256);
}

TEST(AutoDialogControlBase, SizesAndSpacesByKind) {
    SString text;
    bool flag = false;
    std::int32_t number = 0;
    RZControlEdit edit("Name", "n", text, 0, false, false, false);
    EXPECT_EQ(edit.GetSize(300, 13).Height(), 16);
    edit.fixedHeight = 30;
    EXPECT_EQ(edit.GetSize(300, 13).Height(), 30);
    edit.fixedWidth = 120;
    EXPECT_EQ(edit.GetSize(300, 13).Width(), 120);
    RZControlCheck check("Flag", flag);
    EXPECT_EQ(check.GetSpaceBelow(10), 2);
    RZControlGroupBox group("Group", "", 0);
    EXPECT_EQ(group.GetSpaceBelow(10), 3);
    RZControlSlider slider("Speed", "s", "fast", 0, 10, number);
    EXPECT_EQ(slider.GetSpaceBelow(10), 5);
    slider.offsetXFactor = 1.0;
    // At a line height of 10 this is -60, plus one half -59.5, cut to -59, while the 1.0 above
    // gives 10.5 and then 10.
    slider.offsetYFactor = -6.0;
    slider.sizeAdjustXFactor = -2.0;
    // Negative factors round towards zero after adding one half, as the layout expects.
    EXPECT_EQ(slider.GetOffset(10), std::make_pair(10, -59));
    // -2.0 times 10 plus one half is -19.5 and becomes -19; the Y factor was not set and gives 0.
    EXPECT_EQ(slider.GetSizeAdjust(10), std::make_pair(-19, 0));

    struct Case {
        int percent;
        int width;
    };
    // Of the 500 pixels 60 percent gives 300 and 30 percent 150, but 50 percent gives 160 and not
    // 250, so that value is a case of its own. The height is twice the line height of 18.
    for (const Case test : {Case{50, 160}, Case{60, 300}, Case{30, 150}}) {
        RZControlButton button("Go", "b", Link());
        button.valuePercent = test.percent;
        EXPECT_EQ(button.GetSize(500, 18).Width(), test.width) << test.percent;
        EXPECT_EQ(button.GetSize(500, 18).Height(), 36);
    }
}

TEST(AutoDialogControlBase, CloseRequestsOfCommandsAndNotifies) {
    GeneratedPage page;
    ASSERT_TRUE(page.Open());
    SString text("x");
    RZControlEdit edit("Name", "n", text, 0, false, false, false);
    page.Place(edit, 10, 10, 300, 22);
    ControlChangeRecorder recorder;
    // The link is set after Place, so showing the first value is not counted as a change.
    edit.changeLink = recorder.Change();
    DialogNotification notification;
    // Not a change code, not an own window: not handled.
    EXPECT_FALSE(edit.HandleCommand(0x100, edit.ids[0], notification));
    // The change code alone is not enough; the id has to be one of the edit's own.
    EXPECT_FALSE(edit.HandleCommand(0x300, edit.ids[0] + 1000, notification));
    EXPECT_EQ(recorder.calls, 0);

    recorder.closeOk = true;
    recorder.closeCancel = true;
    SetWindowText(edit.editWindow->m_hWnd, "changed");
    // False although the link ran, because the recorder's answer is 0. Both close flags are set
    // here, and OK wins over Cancel: after the pump oks is 1 and cancels 0.
    EXPECT_FALSE(edit.HandleCommand(0x300, edit.ids[0], notification));
    EXPECT_EQ(recorder.code, 0x300);
    EXPECT_EQ(recorder.value, 0x300);
    EXPECT_EQ(recorder.text, "changed");
    EXPECT_EQ(notification.control, &edit);
    PumpPage();
    EXPECT_EQ(page.oks, 1);
    EXPECT_EQ(page.cancels, 0);

    recorder.closeOk = false;
    DialogNotification second;
    recorder.answer = 1;
    EXPECT_TRUE(edit.HandleCommand(0x300, edit.ids[0], second));
    PumpPage();
    EXPECT_EQ(page.cancels, 1);

    std::int32_t position = 3;
    RZControlSlider slider("Speed", "s", "fast", 0, 10, position);
    page.Place(slider, 10, 40, 300, 40);
    slider.changeLink = recorder.Change();
    recorder.closeOk = true;
    DialogNotification released;
    // The slider reports through HandleNotify. The recorder asks for both OK and Cancel again, yet
    // the counts stay at 1 and 1: the request made during this notify message does not close the
    // page.
    EXPECT_TRUE(slider.HandleNotify(RZControlSlider::NotifyChangeCode, slider.ids[0], released));
    PumpPage();
    EXPECT_EQ(page.oks, 1);
    EXPECT_EQ(page.cancels, 1);
}

TEST(AutoDialogControlValues, CheckBoxAndNumberFieldsStoreWhatTheRulesAllow) {
    GeneratedPage page;
    ASSERT_TRUE(page.Open());
    bool flag = true;
    RZControlCheck check("Flag", "f", flag);
    page.Place(check, 10, 10, 200, 18);
    EXPECT_EQ(check.checkWindow->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
    // State 2 is the third state of a check box, neither on nor off; it is stored as true, so just
    // the unchecked state gives false.
    check.checkWindow->SendMessage(BM_SETCHECK, 2, 0);
    check.StoreValue();
    EXPECT_TRUE(flag);
    check.checkWindow->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
    check.StoreValue();
    EXPECT_FALSE(flag);

    std::int32_t number = 50;
    RZControlNum field("Count", "c", 0, 100, number);
    page.Place(field, 10, 40, 400, 22);
    // The input part of 198 pixels is cut to 80 at its right end.
    // The field with its arrows at its right edge.
    const RECT edit = ClientRectIn(field.editWindow->m_hWnd, page.m_hWnd);
    const RECT arrows = ClientRectIn(field.spinWindow->m_hWnd, page.m_hWnd);
    // The cell starts at 10; its input half starts 200 further right and is 198 wide, so it ends
    // at 408.
    EXPECT_EQ(arrows.right, 10 + 200 + 198);
    EXPECT_EQ(arrows.right - edit.left, 80);
    // Cutting the input from 198 to 80 frees 118 pixels, which go to the label: it ends at 10 +
    // 198 + 118 = 326, two pixels before the edit at 328.
    EXPECT_EQ(ClientRectIn(field.labelWindow->m_hWnd, page.m_hWnd).right, 10 + 198 + 118);
    EXPECT_EQ(GetWindowText(field.editWindow->m_hWnd), "50");
    struct Case {
        const char* typed;
        std::int32_t stored;
    };
    // Values outside 0 to 100 are brought to the nearer bound, and so is a number too large for 32
    // bits. Text after the digits is ignored, and an empty field counts as 0.
    for (const Case test : {Case{"500", 100}, Case{"-7", 0}, Case{"12ab", 12}, Case{"", 0},
                            Case{"99999999999", 100}}) {
        SetWindowText(field.editWindow->m_hWnd, test.typed);
        field.StoreValue();
        EXPECT_EQ(number, test.stored) << test.typed;
    }

    Range span(0, 0);
    RZControlRange range("Years", "y", 0, 100, span);
    page.Place(range, 10, 70, 400, 22);
    // Typed the wrong way round, 90 and 10 are stored as a range from 10 to 90.
    SetWindowText(range.lowEdit->m_hWnd, "90");
    SetWindowText(range.highEdit->m_hWnd, "10");
    range.StoreValue();
    EXPECT_EQ(span.Min(), 10);
    EXPECT_EQ(span.Max(), 90);
    EXPECT_EQ(range.ids.size(), 4u);
}

TEST(AutoDialogControlGeometry, RadioListAndComboFollowTheirRules) {
    GeneratedPage page(700, 400);
    ASSERT_TRUE(page.Open());
    std::int32_t index = 1;
    // The last argument is the number of radios that may stand side by side. Three are within 5,
    // so the group needs one line.
    RZControlMultiRadio row("r", {"One", "Two", "Three"}, "", index, 0, 5);
    EXPECT_DOUBLE_EQ(row.heightLines, 1.0);
    page.Place(row, 0, 0, 300, 20);
    ASSERT_EQ(row.radios.size(), 3u);
    const RECT first = ClientRectIn(row.radios[0]->m_hWnd, page.m_hWnd);
    const RECT second = ClientRectIn(row.radios[1]->m_hWnd, page.m_hWnd);
    // Two gaps of 10 leave 280 of the 300 pixels, and a third of that is 93.
    EXPECT_EQ(first.right - first.left, 93);
    EXPECT_EQ(second.left - first.right, 10);
    EXPECT_EQ(row.radios[1]->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
    // The tab stop is on the first radio, even though the second one is checked, and the second
    // has none, so Tab does not halt at both.
    EXPECT_TRUE(GetWindowStyle(row.radios[0]->m_hWnd) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowStyle(row.radios[1]->m_hWnd) & WS_TABSTOP);
    // Bit n of the mask switches off radio n, counted from 0, so 0b100 disables the third.
    RZControlMultiRadio wide("w", {"One", "Two", "Three"}, "", index, 0b100, 5);
    page.Place(wide, 0, 30, 500, 20);
    // Sharing 500 pixels would give (500 - 20) / 3 = 160 each, but the radio ends at 140: its
    // width in a row is capped.
    EXPECT_EQ(ClientRectIn(wide.radios[0]->m_hWnd, page.m_hWnd).right, 140);
    EXPECT_FALSE(IsWindowEnabled(wide.radios[2]->m_hWnd));

    std::int32_t stackedIndex = 0;
    // Six radios exceed the limit of 5 and stack. Each gets a sixth of the 120 pixels, so the
    // second starts at 20.
    RZControlMultiRadio stacked("s", {"a", "b", "c", "d", "e", "f"}, "", stackedIndex, 0, 5);
    EXPECT_DOUBLE_EQ(stacked.heightLines, 6.0);
    page.Place(stacked, 320, 0, 200, 120);
    EXPECT_EQ(ClientRectIn(stacked.radios[1]->m_hWnd, page.m_hWnd).top, 20);
    stacked.radios[4]->SendMessage(BM_CLICK, 0, 0);
    stacked.StoreValue();
    EXPECT_EQ(stackedIndex, 4);

    std::int32_t single = 0;
    // A group with one entry makes no radio windows, so nothing can be checked and StoreValue
    // writes -1 over the old 0.
    RZControlMultiRadio lonely("l", {"only"}, "", single, 0, 5);
    page.Place(lonely, 0, 60, 200, 20);
    EXPECT_TRUE(lonely.radios.empty());
    lonely.StoreValue();
    EXPECT_EQ(single, -1);

    std::int32_t chosen = 2;
    RZControlList list("Pick", "p", {"a", "b", "c"}, chosen, 4, 8);
    EXPECT_DOUBLE_EQ(list.heightLines, 4.0);
    page.Place(list, 0, 150, 300, 72);
    const RECT box = ClientRectIn(list.listWindow->m_hWnd, page.m_hWnd);
    EXPECT_EQ(box.bottom - box.top, 90);
    EXPECT_EQ(list.listWindow->SendMessage(LB_GETCURSEL, 0, 0), 2);

    std::vector<SString> many;
    // Each entry's text is its own index, so the "7" expected further down proves that entry 7 was
    // read.
    for (int i = 0; i < 25; ++i)
        many.push_back(SString(i));
    std::int32_t entry = 3;
    RZControlCombo combo("Choose", "c", many, entry);
    page.Place(combo, 320, 150, 300, 22);
    EXPECT_EQ(combo.comboWindow->SendMessage(CB_GETCURSEL, 0, 0), 3);
    // The list drops 10 of the 25 entries, a list of three all three.
    std::int32_t few = 0;
    RZControlCombo small("Few", "f", {"a", "b", "c"}, few);
    page.Place(small, 320, 200, 300, 22);
    // Opens the list, measures its window and closes it again. The 2 taken off is the border at
    // top and bottom, so what remains is rows alone.
    auto droppedHeight = [](const RZControlCombo& control) {
        control.comboWindow->SendMessage(CB_SHOWDROPDOWN, 1, 0);
        COMBOBOXINFO info;
        control.comboWindow->SendMessage(CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
        RECT rectangle{0, 0, 0, 0};
        GetWindowRect(info.hwndList, &rectangle);
        control.comboWindow->SendMessage(CB_SHOWDROPDOWN, 0, 0);
        return rectangle.bottom - rectangle.top - 2;
    };
    const int tenRows = droppedHeight(combo);
    const int threeRows = droppedHeight(small);
    ASSERT_GT(threeRows, 0);
    // Multiplied crosswise, so the row height need not be known: 10 rows times 3 equals 3 rows
    // times 10. The assertion before it rules out that both heights are 0 and equal for that
    // reason.
    EXPECT_EQ(tenRows * 3, threeRows * 10);
    ControlChangeRecorder recorder;
    combo.changeLink = recorder.Change();
    // CB_SETCURSEL sends no notification of its own, so the test hands the command to the control
    // itself. The recorded text is that of the entry, while value is the notification code 1 and
    // not the index 7.
    combo.comboWindow->SendMessage(CB_SETCURSEL, 7, 0);
    DialogNotification notification;
    combo.HandleCommand(1, combo.ids[0], notification);
    EXPECT_EQ(recorder.text, "7");
    EXPECT_EQ(recorder.value, 1);
}

// An edit with a length limit takes at most that many characters; one without keeps the
// platform's own limit.
TEST(AutoDialogControlValues, AnEditTakesAtMostItsLimit) {
    GeneratedPage page(700, 400);
    ASSERT_TRUE(page.Open());
    SString text;
    RZControlEdit limited("Name", "n", text, 5, false, false, false);
    page.Place(limited, 0, 0, 300, 22);
    EXPECT_EQ(limited.editWindow->SendMessage(EM_GETLIMITTEXT, 0, 0), 5);
    // 0 means no limit of the control's own, not a limit of no characters.
    RZControlEdit unlimited("Note", "m", text, 0, false, false, false);
    page.Place(unlimited, 0, 30, 300, 22);
    EXPECT_GT(unlimited.editWindow->SendMessage(EM_GETLIMITTEXT, 0, 0), 5);
}

// A check box's notification is 1 while it is checked and 0 while not; a pre-checked control
// shows its stored switch, on and off alike, and stores the box's state back.
TEST(AutoDialogControlValues, CheckBoxesNotifyAndShowTheirStoredState) {
    GeneratedPage page(700, 400);
    ASSERT_TRUE(page.Open());
    bool checked = false;
    RZControlCheck box("Ponder", checked);
    page.Place(box, 0, 0, 300, 22);
    for (const bool state : {true, false}) {
        box.checkWindow->SendMessage(BM_SETCHECK, state ? BST_CHECKED : BST_UNCHECKED, 0);
        DialogNotification notification;
        box.FillNotification(notification);
        EXPECT_EQ(notification.value, state ? 1 : 0);
    }
    for (const std::uint8_t stored : {std::uint8_t{1}, std::uint8_t{0}}) {
        std::uint8_t guard = stored;
        std::int32_t depth = 5;
        // Wraps a number field together with a check box for guard. The control refers to both
        // variables, so they are declared before it and outlive it.
        RZPreCheckedControl limit("Limit depth", "limit",
                                  std::make_unique<RZControlNum>("Depth", "depth", 1, 99, depth),
                                  guard);
        page.Place(limit, 0, 60, 300, 22);
        limit.LoadValue();
        const HWND check = limit.checkControl->checkWindow->m_hWnd;
        EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), stored ? BST_CHECKED : BST_UNCHECKED);
        // Sets the opposite of the stored state, so guard comes out right just when StoreValue
        // reads the box, and not when it leaves the old value.
        SendMessage(check, BM_SETCHECK, stored ? BST_UNCHECKED : BST_CHECKED, 0);
        limit.StoreValue();
        EXPECT_EQ(guard, stored ? 0 : 1);
        limit.DestroyWindows();
    }
}

// Radio buttons stand in a row up to their horizontal limit and one below the other above it.
TEST(AutoDialogControlGeometry, RadiosStandInARowUpToTheirLimitAndStackAboveIt) {
    GeneratedPage page(700, 400);
    ASSERT_TRUE(page.Open());
    std::int32_t index = 0;
    RZControlMultiRadio atLimit("r", {"One", "Two", "Three"}, "", index, 0, 3);
    page.Place(atLimit, 0, 0, 300, 60);
    ASSERT_EQ(atLimit.radios.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
        const RECT before = ClientRectIn(atLimit.radios[i - 1]->m_hWnd, page.m_hWnd);
        const RECT radio = ClientRectIn(atLimit.radios[i]->m_hWnd, page.m_hWnd);
        EXPECT_EQ(radio.top, 0) << i;
        EXPECT_EQ(radio.left, before.right + 10) << i;
    }
    RZControlMultiRadio aboveLimit("s", {"One", "Two", "Three"}, "", index, 0, 2);
    page.Place(aboveLimit, 0, 100, 300, 60);
    ASSERT_EQ(aboveLimit.radios.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const RECT radio = ClientRectIn(aboveLimit.radios[i]->m_hWnd, page.m_hWnd);
        EXPECT_EQ(radio.left, 0) << i;
        // 60 pixels for three radios make 20 each, from the cell's top at 100: 100, 120 and 140.
        EXPECT_EQ(radio.top, 100 + 20 * static_cast<int>(i)) << i;
    }
}

// A radio group's notification names the checked radio, the first and the last alike.
TEST(AutoDialogControlValues, ARadioNotificationNamesTheCheckedRadio) {
    GeneratedPage page(700, 400);
    ASSERT_TRUE(page.Open());
    std::int32_t index = 1;
    RZControlMultiRadio radios("r", {"One", "Two", "Three"}, "", index, 0, 5);
    page.Place(radios, 0, 0, 300, 20);
    // Begins away from the starting radio 1 and comes back to it last, so each click changes the
    // choice.
    for (const int checked : {0, 2, 1}) {
        radios.radios[static_cast<std::size_t>(checked)]->SendMessage(BM_CLICK, 0, 0);
        DialogNotification notification;
        radios.FillNotification(notification);
        EXPECT_EQ(notification.value, checked);
    }
}

// A combo's notification carries the chosen entry's text, the first and the last alike, and no
// text without a choice.
TEST(AutoDialogControlValues, AComboNotifiesTheChosenEntrysText) {
    GeneratedPage page(700, 400);
    ASSERT_TRUE(page.Open());
    std::int32_t chosen = 0;
    RZControlCombo combo("Choose", "c", {"a", "b", "c"}, chosen);
    page.Place(combo, 0, 0, 300, 22);
    struct Case {
        int selected;
        const char* text;
    };
    for (const Case c : {Case{0, "a"}, Case{2, "c"}, Case{-1, ""}}) {
        // An index of -1 takes the choice away, and the notification's text is then empty.
        combo.comboWindow->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(c.selected), 0);
        DialogNotification notification;
        combo.FillNotification(notification);
        EXPECT_STREQ(notification.text.GetStr(), c.text) << c.selected;
    }
}

// An owner whose suggestions the test sets.
class SuggestingOwner : public ControlOwner {
public:
    void OnControlDestroyed() override {}
    // Answers false and leaves entries alone when plain choices are asked for or nothing is
    // offered; the combo then keeps what it has.
    bool GetChoiceEntries(bool suggestions, std::vector<SString>& entries) const override {
        if (!suggestions || offered.empty())
            return false;
        entries = offered;
        return true;
    }
    std::vector<SString> offered;
};

std::vector<std::string> ComboEntries(const RZControlCombo& combo) {
    std::vector<std::string> entries;
    const auto count = combo.comboWindow->SendMessage(CB_GETCOUNT, 0, 0);
    for (WPARAM i = 0; i < static_cast<WPARAM>(count); ++i) {
        char text[64] = {};
        combo.comboWindow->SendMessage(CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.emplace_back(text);
    }
    return entries;
}

// A combo refreshed takes its owner's new suggestions and keeps its entry; an owner without
// suggestions, or no owner at all, leaves the entries as they were.
TEST(AutoDialogControlValues, ARefreshedComboShowsItsOwnersSuggestions) {
    GeneratedPage page(700, 400);
    ASSERT_TRUE(page.Open());
    std::int32_t chosen = 1;
    RZControlCombo combo("Choose", "c", {"a", "b"}, chosen);
    SuggestingOwner owner;
    combo.item = &owner;
    page.Place(combo, 0, 0, 300, 22);
    combo.RefreshChoices();
    EXPECT_EQ(ComboEntries(combo), (std::vector<std::string>{"a", "b"}));
    owner.offered = {SString("x"), SString("y"), SString("z")};
    combo.RefreshChoices();
    EXPECT_EQ(ComboEntries(combo), (std::vector<std::string>{"x", "y", "z"}));
    // The position is kept and not the text: entry 1 was "b" and is now "y".
    EXPECT_EQ(combo.comboWindow->SendMessage(CB_GETCURSEL, 0, 0), 1);
    // A combo without an owner keeps its entries.
    combo.item = nullptr;
    combo.RefreshChoices();
    EXPECT_EQ(ComboEntries(combo), (std::vector<std::string>{"x", "y", "z"}));
}

TEST(AutoDialogControlValues, ListDoubleClickConfirmsAndComboEditKeepsItsText) {
    GeneratedPage page;
    ASSERT_TRUE(page.Open());
    std::int32_t chosen = 0;
    RZControlList list("Pick", "p", {"a", "b", "c"}, chosen, 2, 8);
    page.Place(list, 10, 10, 300, 60);
    const RECT box = ClientRectIn(list.listWindow->m_hWnd, page.m_hWnd);
    // A point 5 pixels into the second line, so the double click falls on entry 1.
    const LPARAM second = MAKELPARAM(5, RZControlList::LinePixels + 5);
    (void)box;
    // This one message both chooses the line under the mouse and asks for OK; StoreValue then
    // carries the index into chosen.
    SendMessage(list.listWindow->m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, second);
    PumpPage();
    EXPECT_EQ(page.oks, 1);
    list.StoreValue();
    EXPECT_EQ(chosen, 1);

    SString text("custom");
    RZControlComboEdit combo("Site", "s", {"one", "two"}, text, 30);
    page.Place(combo, 10, 100, 300, 22);
    EXPECT_EQ(GetWindowText(combo.comboWindow->m_hWnd), "custom");
    // The user types into the combo's text field: focus and selection go there.
    combo.SetFocus();
    const HWND field = GetFocus();
    ASSERT_NE(field, combo.comboWindow->m_hWnd);
    EXPECT_EQ(GetWindowText(field), "custom");
    // The first character replaces "custom" because the whole text is selected when the field gets
    // the focus; otherwise the old text would still be part of the result.
    for (const char c : std::string("typed"))
        SendMessage(field, WM_CHAR, static_cast<unsigned char>(c), 1);
    combo.StoreValue();
    EXPECT_EQ(std::string(text.GetStr()), "typed");
}

// A path too long for the chooser loses folders until it fits in the chooser's own font,
// however wide its letters, and keeps at least the file's name.
TEST(AutoDialogControlGeometry, ALongPathIsShortenedUntilItFits) {
    GeneratedPage page(500, 200);
    ASSERT_TRUE(page.Open());
    DirEntry wide{
        SString("/home/WWWWWWWW/MMMMMMMM/WWWWWWWW/MMMMMMMM/WWWWWWWW/MMMMMMMM/engines/fake_engine")};
    DirEntry narrow{SString(
        "/tmp/iiiiiiii/llllllll/iiiiiiii/llllllll/iiiiiiii/llllllll/WWWWWWWWWW/WWWWWWWW.pgn")};
    RZControlDirEntry wideChooser("Engine", "e", wide, Link());
    RZControlDirEntry narrowChooser("Games", "g", narrow, Link());
    int y = 10;
    for (RZControlDirEntry* chooser : {&wideChooser, &narrowChooser}) {
        const Size size = chooser->GetSize(300, 13);
        page.Place(*chooser, 10, y, size.Width(), size.Height());
        y += size.Height() + 10;
        const DirEntry& path = chooser == &wideChooser ? wide : narrow;
        const std::string shown = GetWindowText(chooser->pathWindow->m_hWnd);
        // The text must differ from the full path, or nothing was shortened, and must still
        // contain the file's name, which the cutting has to spare.
        EXPECT_NE(shown, path.GetFull().GetStr());
        EXPECT_NE(shown.find(path.GetName().GetStr()), std::string::npos) << shown;
    }
    ExpectLabelsFit(page.m_hWnd, "long paths");
}

TEST(AutoDialogControlGeometry, PathChooserAndOneCmdPathChanged) {
    // The button grows with the chooser, but not in proportion: 34 pixels at 300 would make 79 at
    // 700, where 60 are given.
    for (const auto& [width, button] : {std::pair{300, 34}, std::pair{60, 10}, std::pair{700, 60}})
        EXPECT_EQ(RZControlDirEntry::BrowseButtonWidth(width, 5), button) << width;
    GeneratedPage page(500, 200);
    ASSERT_TRUE(page.Open());
    DirEntry path(SString("/tmp/games/a.pgn"));
    RZControlDirEntry chooser("Database", "d", path, Link());
    const Size size = chooser.GetSize(300, 13);
    EXPECT_EQ(chooser.margin, 5);
    EXPECT_EQ(size.Height(), 26);
    page.Place(chooser, 10, 10, size.Width(), size.Height());
    ASSERT_EQ(chooser.ids.size(), 3u);
    const RECT browse = ClientRectIn(chooser.browseButton->m_hWnd, page.m_hWnd);
    EXPECT_EQ(browse.right - browse.left, 34);
    EXPECT_EQ(browse.bottom - browse.top, 16);
    EXPECT_EQ(browse.top, 10 + 7);
    EXPECT_EQ(GetWindowText(chooser.browseButton->m_hWnd), "...");
    EXPECT_EQ(chooser.frameWindow->GetDlgCtrlID(), chooser.ids[0]);

    ControlChangeRecorder recorder;
    chooser.changeLink = recorder.Change();
    // The variable has the new path as soon as SetPath returns and is checked before the pump; the
    // change link is checked after it.
    chooser.SetPath(DirEntry(SString("/tmp/games/b.pgn")));
    EXPECT_EQ(std::string(path.GetFull().GetStr()),
              DirEntry(SString("/tmp/games/b.pgn")).GetFull().GetStr());
    PumpPage();
    // A registered message gets its number at run time, so it is read from the program's table and
    // not written as a constant.
    const int message = static_cast<int>(GetRegisteredMessages().pathChanged);
    EXPECT_EQ(recorder.calls, 1);
    EXPECT_EQ(recorder.code, message);
    EXPECT_EQ(recorder.value, message);

    // A folder chosen in the folder dialog goes the same way.
    const std::filesystem::path scratch = std::filesystem::path(::testing::TempDir()) /
                                          ("pathchooser_folder_" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch / "games");
    DirEntry folder(SString(scratch.string().c_str()));
    RZControlPathDirEntry folders("Folder", "f", folder, Link());
    folders.GetSize(300, 13);
    page.Place(folders, 10, 50, 300, 26);
    folders.changeLink = recorder.Change();
    FolderDialogDriver driver;
    std::string startStatus;
    // Armed before the click that opens the folder dialog, so the script is ready when the window
    // appears.
    driver.Arm(
        [&](HWND dialog) {
            startStatus = FolderDialogDriver::StatusText(dialog);
            FolderDialogDriver::Select(dialog, (scratch / "games").string());
        },
        IDOK);
    folders.browseButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    folders.browseButton->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    PumpPage();
    EXPECT_EQ(startStatus, scratch.string());
    EXPECT_EQ(recorder.calls, 2);
    EXPECT_EQ(std::string(folder.GetFull().GetStr()), (scratch / "games").string());
    std::filesystem::remove_all(scratch);
}

TEST(AutoDialogControlButtons, ActionsRunOnceAndCloseAsAsked) {
    GeneratedPage page;
    ASSERT_TRUE(page.Open());
    ControlChangeRecorder recorder;
    RZControlButton button("Reset", "r", recorder.Action());
    page.Place(button, 10, 10, 160, 36);
    const HWND window = button.buttonWindow->m_hWnd;
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(recorder.calls, 1);
    // The space bar counts as one press: down and up together run the action once.
    SendMessage(window, WM_KEYDOWN, VK_SPACE, 0);
    SendMessage(window, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(recorder.calls, 2);
    PumpPage();
    EXPECT_EQ(page.oks + page.cancels, 0);

    // Cancel with a restart request: closes with Cancel, restarts nothing.
    RecordingDialogHost host;
    recorder.closeCancel = true;
    recorder.restart = 1;
    // Key up alone is enough to run the action.
    SendMessage(window, WM_KEYUP, VK_SPACE, 0);
    PumpPage();
    EXPECT_EQ(page.cancels, 1);
    EXPECT_EQ(host.restarts, 0);

    // OK with a request for an elevated restart: closes with OK and restarts plainly.
    recorder.closeOk = true;
    // closeCancel is still set from before, and OK wins again: cancels stays at 1.
    recorder.restart = 2;
    SendMessage(window, WM_KEYUP, VK_SPACE, 0);
    PumpPage();
    EXPECT_EQ(page.oks, 1);
    EXPECT_EQ(page.cancels, 1);
    EXPECT_EQ(host.restarts, 1);
}

// With visual styles a button with a bitmap is the owner-drawn bitmap button: a click runs
// the action once and closes as asked, a restart request is ignored, keys run nothing.
TEST(AutoDialogControlButtons, BitmapButtonRunsItsActionOnClickOnly) {
    GeneratedPage page;
    ASSERT_TRUE(page.Open());
    ControlChangeRecorder recorder;
    const HBITMAP image = CreateScreenBitmap(16, 16);
    const Bitmap picture(image);
    DeleteObject(image);
    RZControlButton plain(picture, "p", recorder.Action(), "Plain");
    page.Place(plain, 10, 10, 160, 36);
    EXPECT_NE(dynamic_cast<RZControlButtonImpl*>(plain.buttonWindow.get()), nullptr);

    ZWData library;
    library.SetVisualStyles(true);
    ZWData* const before = GetPZWData();
    // The library data with visual styles is in place just while the second button is created,
    // since that is when the kind of window is chosen. The first button, made without it, has the
    // same picture and still becomes an RZControlButtonImpl.
    SetPZWData(&library);
    RZControlButton button(picture, "b", recorder.Action(), "Pieces");
    page.Place(button, 10, 50, 160, 36);
    SetPZWData(before);
    auto* impl = dynamic_cast<RZControlBitmapButtonImpl*>(button.buttonWindow.get());
    ASSERT_NE(impl, nullptr);
    const HWND window = impl->m_hWnd;
    // BS_TYPEMASK leaves the bits that name the button's kind, so other style bits do not disturb
    // the comparison.
    EXPECT_EQ(impl->GetButtonStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_EQ(GetWindowText(window), "Pieces");
    SendMessage(window, WM_KEYDOWN, VK_SPACE, 0);
    SendMessage(window, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(recorder.calls, 0);

    RecordingDialogHost host;
    recorder.closeOk = true;
    recorder.restart = 1;
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(recorder.calls, 1);
    PumpPage();
    EXPECT_EQ(page.oks, 1);
    // A plain button asking for OK and a restart does restart; here OK closes the page and the
    // restart request has no effect.
    EXPECT_EQ(host.restarts, 0);

    recorder.closeOk = false;
    recorder.closeCancel = true;
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PumpPage();
    EXPECT_EQ(recorder.calls, 2);
    EXPECT_EQ(page.cancels, 1);
}

TEST(AutoDialogControlButtons, ColourChooserStoresTheConfirmedColour) {
    GeneratedPage page;
    ASSERT_TRUE(page.Open());
    RecordingUiService service;
    SetUiService(&service);
    // Colours are written 0x00BBGGRR, so this is blue and 0x000000FF is red.
    std::uint32_t colour = 0x00FF0000;
    RZControlColor chooser(colour);
    chooser.caption = "Board";
    page.Place(chooser, 10, 10, 200, 27);
    service.ScriptChoice("", 0x000000FF);
    EXPECT_FALSE(chooser.ShowColorDialog());
    EXPECT_EQ(colour, 0x00FF0000u);
    service.ScriptChoice("chosen", 0x000000FF);
    SendMessage(chooser.buttonWindow->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessage(chooser.buttonWindow->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(colour, 0x000000FFu);
    PumpPage();
    const HDC dc = GetDC(chooser.swatchHost->m_hWnd);
    EXPECT_EQ(GetPixel(dc, 5, 5), 0x000000FFu);
    ReleaseDC(chooser.swatchHost->m_hWnd, dc);
    // service is a local object and must not stay registered after the test.
    SetUiService(nullptr);
}

TEST(AutoDialogControlGroup, ArrangeGroupMovesTheChildrenIntoTheFrame) {
    bool flags[3] = {false, false, false};
    RZControlGroupBox group("Group", "", 3);
    group.heightLines = 5.4;
    RZControlCheck first("a", flags[0]);
    RZControlCheck second("b", flags[1]);
    RZControlCheck third("c", flags[2]);
    std::vector<RZAutoDialogControl*> sequence{&group, &first, &second, &third};
    // The children start at index 1, behind the group itself. Three of them take 1 to 3, so the
    // answer is 4, the index after the group's last child.
    EXPECT_EQ(group.ArrangeGroup(1, sequence.size(), 0.5, sequence), 4);
    // The height goes from 5.4 to 6.4 lines, of which 5.1 count as inner height.
    EXPECT_NEAR(group.heightLines, 6.4, 1e-6);
    EXPECT_NEAR(group.innerHeight, 5.1, 1e-6);
    for (RZAutoDialogControl* child : {&first, &second, &third}) {
        // A layout puts the children below the group; the same shift of six lines up moves them
        // into the frame and keeps their distances.
        EXPECT_NEAR(child->offsetYFactor, -6.0, 1e-6);
        EXPECT_DOUBLE_EQ(child->offsetXFactor, 1.0);
        // One line height in from the left and two off the width leave the same margin on both
        // sides.
        EXPECT_DOUBLE_EQ(child->sizeAdjustXFactor, -2.0);
    }
    EXPECT_EQ(group.GetSpan(1, sequence.size(), sequence), 4);
    // A count beyond the sequence stops at its end.
    RZControlGroupBox longer("Long", "", 9);
    bool flag = false;
    RZControlCheck only("x", flag);
    std::vector<RZAutoDialogControl*> shortSequence{&longer, &only};
    // The group asks for nine children but one follows, so both calls answer 2, the length of the
    // sequence.
    EXPECT_EQ(longer.ArrangeGroup(1, shortSequence.size(), 0.5, shortSequence), 2);
    EXPECT_EQ(longer.GetSpan(1, shortSequence.size(), shortSequence), 2);
}

// --- the picture ---

std::size_t ControlShotColours(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    // A set keeps each colour once, so a window that drew nothing beyond its background gives 1.
    std::set<COLORREF> colours;
    const HDC dc = GetDC(hwnd);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            colours.insert(GetPixel(dc, x, y));
    ReleaseDC(hwnd, dc);
    return colours.size();
}

TEST(AutoDialogControlPicture, GeneratedPageWithEveryKind) {
    constexpr int Line = 18;
    // The gap is a share of the line: 0.2 times 18 is 3.6, cut to 3 pixels in lay.
    constexpr double Gap = 0.2;
    GeneratedPage page(780, 540);
    ASSERT_TRUE(page.Open());
    RecordingUiService service;
    SetUiService(&service);

    // The variables are declared before the controls that are bound to them, so they are destroyed
    // after them.
    SString note("Figures are drawn from the board's colours");
    SString player("Magnus");
    SString site("Oslo");
    bool sound = true;
    bool grouped[2] = {true, false};
    SString groupedText("3 minutes");
    std::int32_t depth = 12;
    std::int32_t guardedDepth = 20;
    std::uint8_t guard = 1;
    Range years(1990, 2024);
    std::int32_t strength = 7;
    std::int32_t memoLine = 1;
    std::vector<SString> memoLines{"e4 e5", "Nf3 Nc6", "Bb5 a6"};
    DirEntry database(SString("/tmp/games/big.rzh"));
    DirEntry folder(SString("/tmp"));
    std::uint32_t colour = 0x0000A0E0;
    std::int32_t radio = 1;
    std::int32_t listed = 0;
    std::int32_t combo = 2;

    RZControlSection section("Game notation", "section");
    RZControlLabel label("Settings made from items", "label");
    RZControlText text("Note", "note", note);
    text.labelPercent = 15;
    RZControlEdit edit("Player", "player", player, 30, false, false, false);
    edit.labelPercent = 40;
    edit.valuePercent = 60;
    RZControlComboEdit comboEdit("Site", "site", {"Oslo", "Wijk aan Zee", "Dortmund"}, site, 30);
    comboEdit.labelPercent = 40;
    comboEdit.valuePercent = 60;
    RZControlCheck check("Play sounds", "sound", sound);
    RZPreCheckedControl guarded(
        "Limit depth", "limit",
        std::make_unique<RZControlNum>("Depth", "depth", 1, 99, guardedDepth), guard);
    RZControlNum num("Search depth", "depth", 1, 99, depth);
    num.labelPercent = 55;
    num.valuePercent = 45;
    RZControlRange range("Years", "years", 1800, 2100, years);
    range.labelPercent = 40;
    range.valuePercent = 60;
    RZControlSlider slider("Strength", "strength", "strong", 0, 10, strength);
    RZControlMemo memo("Moves", "memo", memoLines, memoLine);
    RZControlDirEntry path("Database", "db", database, Link());
    RZControlPathDirEntry paths("Folder", "folder", folder, Link());
    RZControlButton button("Reset all", "reset", Link());
    RZControlColor colours(colour);
    colours.caption = "Colour";
    RZControlGroupBox group("Clock", "", 2);
    // 4.4 lines, set before ArrangeGroup, which works from this height and changes it.
    group.heightLines = 1.0 + 1.2 + 0.4 + 1.8;
    RZControlCheck groupedCheck("Increment", grouped[0]);
    RZControlEdit groupedEdit("Time", "time", groupedText, 20, false, false, false);
    RZControlMultiRadio radios("side", {"White", "Black", "Random"}, "Side", radio, 0, 3);
    radios.labelPercent = 25;
    radios.valuePercent = 75;
    RZControlList list("Opening book", "book", {"Main", "Wide", "Narrow", "Tournament"}, listed, 2,
                       5);
    RZControlCombo choice("Piece set", "pieces", {"Classic", "Figurine", "Modern"}, combo);

    std::vector<RZAutoDialogControl*> left{&section, &label, &text,  &edit,   &comboEdit, &check,
                                           &guarded, &num,   &range, &slider, &memo};
    std::vector<RZAutoDialogControl*> right{&path,  &paths,        &button,      &colours,
                                            &group, &groupedCheck, &groupedEdit, &radios,
                                            &list,  &choice};
    // group stands at index 4, so its two children begin at 5. This has to come before lay, which
    // reads the offsets and size changes set here.
    group.ArrangeGroup(5, right.size(), Gap, right);
    // Each column: controls one below the other with their spaces, moved and resized as
    // their factors say.
    auto lay = [&](std::vector<RZAutoDialogControl*>& column, int x, int width) {
        int y = 8;
        for (RZAutoDialogControl* control : column) {
            // y moves on by the plain size and spaces; dx, dy, dw and dh affect just the placing.
            // The grouped controls are thus drawn higher, inside the frame, while the column still
            // counts their full height.
            y += control->GetSpaceAbove(Line);
            const auto [dx, dy] = control->GetOffset(Line);
            Size size = control->GetSize(width, Line);
            const auto [dw, dh] = control->GetSizeAdjust(Line);
            page.Place(*control, x + dx, y + dy, size.Width() + dw, size.Height() + dh);
            y += size.Height() + control->GetSpaceBelow(Line) + static_cast<int>(Gap * Line);
        }
        return y;
    };
    // Both columns have to end at 500 or above to fit the page of 540. The second runs from 400 to
    // 770, within the width of 780.
    EXPECT_LE(lay(left, 10, 370), 500);
    EXPECT_LE(lay(right, 400, 370), 500);
    // Runs once the windows of both columns are in place.
    for (RZAutoDialogControl* control : page.controls)
        control->AfterLayout();
    PumpPage();

    // Every window of every control drew something of its own.
    int windows = 0;
    for (HWND child = GetWindow(page.m_hWnd, GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        ++windows;
        // The swatch is all one colour: the chosen one.
        if (child == colours.swatchHost->m_hWnd)
            continue;
        EXPECT_GT(ControlShotColours(child), 1u)
            << GetClassName(child) << " " << GetWindowText(child);
    }
    // A lower bound on the page's direct children, which can fail when a kind of control stops
    // making its windows.
    EXPECT_GE(windows, 35);
    EXPECT_EQ(GetWindowText(button.buttonWindow->m_hWnd), "Reset all");
    EXPECT_EQ(GetWindowText(path.browseButton->m_hWnd), "...");
    EXPECT_EQ(GetWindowText(edit.editWindow->m_hWnd), "Magnus");
    EXPECT_EQ(GetWindowText(num.editWindow->m_hWnd), "12");
    // The grouped controls lie inside the group's frame.
    const RECT frame = ClientRectIn(group.frameWindow->m_hWnd, page.m_hWnd);
    for (HWND inner : {groupedCheck.checkWindow->m_hWnd, groupedEdit.editWindow->m_hWnd}) {
        const RECT placed = ClientRectIn(inner, page.m_hWnd);
        EXPECT_GT(placed.top, frame.top) << GetWindowText(inner);
        EXPECT_LT(placed.bottom, frame.bottom) << GetWindowText(inner);
        EXPECT_GT(placed.left, frame.left);
        EXPECT_LT(placed.right, frame.right);
    }
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    ExpectLabelsFit(page.m_hWnd, "generatedpage");
    EXPECT_TRUE(SaveWindowImage(page.m_hWnd, (shots / "generatedpage.png").string()));
    SetUiService(nullptr);
}

} // namespace
