#pragma once
// What the control tests share: a parent window that records what its controls tell it.
#include "platform/window/window.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

// One message a control sent to its parent: the message, its wParam and, for WM_NOTIFY, the
// notification code (0 otherwise).
struct ParentNote {
    plat::UINT message = 0;
    plat::WPARAM wParam = 0;
    plat::UINT code = 0;
};

// A top-level window for the life of the object that parents a test's controls and records,
// in order, every message of the listed kinds it receives; destroying it destroys the
// controls. One exists at a time, as tests run one after another.
class RecordingParent {
public:
    RecordingParent(std::initializer_list<plat::UINT> recorded, plat::DWORD style, int width,
                    int height)
        : recorded(recorded) {
        plat::RegisterClass(plat::WNDCLASS{"RecordingTestParent", &Procedure});
        Current() = this;
        hwnd = plat::CreateWindowEx(0, "RecordingTestParent", "", style, 0, 0, width, height,
                                    nullptr, 0);
    }
    ~RecordingParent() {
        plat::DestroyWindow(hwnd);
        Current() = nullptr;
    }
    RecordingParent(const RecordingParent&) = delete;
    RecordingParent& operator=(const RecordingParent&) = delete;

    // The wParam of every recorded message of the kind, oldest first.
    std::vector<plat::WPARAM> Words(plat::UINT message) const {
        std::vector<plat::WPARAM> words;
        for (const ParentNote& note : notes)
            if (note.message == message)
                words.push_back(note.wParam);
        return words;
    }

    // The window.
    plat::HWND hwnd = nullptr;
    // What it received, oldest first; tests may clear it.
    std::vector<ParentNote> notes;

private:
    static RecordingParent*& Current() {
        static RecordingParent* current = nullptr;
        return current;
    }
    static plat::LRESULT Procedure(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                   plat::LPARAM lParam) {
        RecordingParent* parent = Current();
        if (parent && std::find(parent->recorded.begin(), parent->recorded.end(), message) !=
                          parent->recorded.end()) {
            const plat::UINT code =
                message == plat::WM_NOTIFY ? reinterpret_cast<plat::NMHDR*>(lParam)->code : 0;
            parent->notes.push_back({message, wParam, code});
        }
        return plat::DefWindowProc(hwnd, message, wParam, lParam);
    }

    std::vector<plat::UINT> recorded;
};
