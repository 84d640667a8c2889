#pragma once
// What the tests of the header sheet's record editors share: choosing a list entry as the
// user does, and running an editor with a script.
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "platform/controls/comboboxcontrol.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

// A scratch folder of one test, removed with it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ardenix_header_XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            folder = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // The path of a file in the folder.
    std::string Path(const std::string& name) const { return (folder / name).string(); }

private:
    std::filesystem::path folder;
};

class RecordDialogTest : public EntryDialogTest {
protected:
    // Selects the entry of the dialog's list; the dialog hears the change.
    static void Choose(plat::HWND dialog, int id, int entry) {
        const plat::HWND list = plat::GetDlgItem(dialog, id);
        plat::SendMessage(list, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(entry), 0);
        plat::SendMessage(dialog, plat::WM_COMMAND, plat::MAKEWPARAM(id, plat::CBN_SELCHANGE),
                          reinterpret_cast<plat::LPARAM>(list));
    }
    // Puts the text into the dialog's field as typing does: the field reports the change.
    static void Enter(plat::HWND dialog, int id, const std::string& text) {
        plat::SendMessage(plat::GetDlgItem(dialog, id), plat::WM_SETTEXT, 0,
                          reinterpret_cast<plat::LPARAM>(text.c_str()));
    }
    static int Selected(plat::HWND dialog, int id) {
        return static_cast<int>(
            plat::SendMessage(plat::GetDlgItem(dialog, id), plat::CB_GETCURSEL, 0, 0));
    }
    // Arms the script for the next dialog, then runs the editor and answers its result.
    bool Drive(const std::function<bool()>& editor, const std::function<void(plat::HWND)>& script) {
        driver.Arm(script);
        return editor();
    }
};
