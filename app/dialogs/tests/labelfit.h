#pragma once
// Checks of what a dialog shows in its labels: every static text, check box, radio button,
// group box and push button holds its whole text in its own font, and no text is the
// catalogs' "NOTEXT" or shows a catalog's "~" marker.
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/mnemonictext.h"
#include "platform/controls/staticcontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

// What is wrong with a text a user sees; empty when nothing.
inline std::string ShownTextFault(const std::string& text) {
    if (text.find("NOTEXT") != std::string::npos)
        return "no text in the catalogs";
    if (text.find('~') != std::string::npos)
        return "a catalog's \"~\" marker shown as it is";
    return std::string();
}

// The pixels a label control gives its text: its client width less what it draws beside the
// text; -1 for a control whose text is no label (edits, lists, owner-drawn and picture ones).
inline int LabelRoom(const std::string& className, plat::DWORD style, int width) {
    if (className == plat::WC_STATIC) {
        const plat::DWORD type = style & plat::SS_TYPEMASK;
        return type <= plat::SS_RIGHT ? width : -1;
    }
    if (className != plat::WC_BUTTON || (style & plat::BS_BITMAP))
        return -1;
    switch (style & plat::BS_TYPEMASK) {
    case plat::BS_CHECKBOX:
    case plat::BS_AUTOCHECKBOX:
    case plat::BS_AUTORADIOBUTTON:
        return width - 13 - 4; // the box and the space after it
    case plat::BS_GROUPBOX:
        return width - 2 * 8; // the frame's line on either side of the title
    case plat::BS_PUSHBUTTON:
    case plat::BS_DEFPUSHBUTTON:
        return width - 2 * 2; // the raised edge
    default:
        return -1;
    }
}

// The labels among the dialog's controls (at any depth) that are cut or show a wrong text,
// each as "class id "text": fault".
inline std::vector<std::string> LabelFaults(plat::HWND dialog) {
    std::vector<std::string> faults;
    for (plat::HWND child = plat::GetWindow(dialog, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT)) {
        for (const std::string& inner : LabelFaults(child))
            faults.push_back(inner);
        if (!plat::IsWindowVisible(child))
            continue;
        const std::string className = plat::GetClassName(child);
        const plat::DWORD style = plat::GetWindowStyle(child);
        const std::string text = plat::GetWindowText(child);
        const std::string name =
            className + " " + std::to_string(plat::GetDlgCtrlID(child)) + " \"" + text + "\": ";
        plat::RECT client{};
        plat::GetClientRect(child, &client);
        const int room = LabelRoom(className, style, client.right - client.left);
        if (room < 0 || text.empty())
            continue;
        if (const std::string fault = ShownTextFault(text); !fault.empty())
            faults.push_back(name + fault);
        const plat::HDC dc = plat::GetDC(child);
        const auto font =
            reinterpret_cast<plat::HGDIOBJ>(plat::SendMessage(child, plat::WM_GETFONT, 0, 0));
        const plat::HGDIOBJ oldFont = font ? plat::SelectObject(dc, font) : nullptr;
        plat::SIZE size{0, 0};
        if (className == plat::WC_STATIC && (style & plat::SS_NOPREFIX))
            plat::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        else
            size = plat::MnemonicTextSize(dc, text);
        if (oldFont)
            plat::SelectObject(dc, oldFont);
        plat::ReleaseDC(child, dc);
        if (size.cx > room)
            faults.push_back(name + "cut: needs " + std::to_string(size.cx) + " of " +
                             std::to_string(room) + " pixels");
    }
    return faults;
}

// Fails the test for each label of the dialog that is cut or shows a wrong text, and for a
// wrong text in the dialog's title.
inline void ExpectLabelsFit(plat::HWND dialog, const std::string& name) {
    if (const std::string fault = ShownTextFault(plat::GetWindowText(dialog)); !fault.empty())
        ADD_FAILURE() << name << ": the title: " << fault;
    for (const std::string& fault : LabelFaults(dialog))
        ADD_FAILURE() << name << ": " << fault;
}
