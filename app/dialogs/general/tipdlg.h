#pragma once
// The tip of the day: one short hint from the tip file "Tips.txt" at start-up. Each start
// shows the tip after the one shown last, so that the user walks through the file over many
// starts; the dialog also shows the next tip at once and offers whether tips are shown at all.
// Where the next tip starts ("FilePos") and the file's time ("TimeStamp") are kept in the group
// "Tip" of the user's settings file; a file with a new time is read from its beginning.
#include "app/dialogs/rzdialog.h"
#include "framework/base/direntry.h"

#include <cstdio>

class FrameParams;

class CTipDlg : public RZDialog {
public:
    static constexpr unsigned kTemplate = 1315;
    static constexpr int kShowAtStart = 1001;
    static constexpr int kTip = 1004;
    static constexpr int kNextTip = 1002;
    static constexpr int kHeading = 1793;
    // The longest piece of a line read at a time.
    static constexpr int kLineChars = 999;

    // The dialog over the parent with the tip file, the tips flag of the frame settings and the
    // settings file that keeps the reading position (none owned); reads the first tip.
    CTipDlg(plat::CWnd* parent, const DirEntry& tipFile, FrameParams& frame,
            const DirEntry& profile);
    // Stores where the next tip starts and closes the file.
    ~CTipDlg() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::HBRUSH OnCtlColor(plat::HDC dc, plat::HWND control, plat::UINT kind) override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // OK: the tips flag takes the check box.
    void OnOK() override;

    // Reads the next tip into the text: lines that start with a blank, a tab, a line feed or
    // ";" are skipped; after the last tip the first follows. Empty when the file holds no tip
    // (after one full pass) or cannot be read.
    void ReadNextTip(SString& text);
    const SString& GetTip() const { return tip; }
    bool HasFile() const { return file != nullptr; }

private:
    void PaintHeading();

    FrameParams& frame;
    DirEntry profile;
    SString tip;
    // The tip file's time as "TimeStamp" keeps it.
    SString fileTime;
    std::FILE* file = nullptr;
};

// Shows the tip of the day over the current frame when the tip file has a tip: the file of
// the frame settings' language, the reading position in the settings file.
void ShowTipOfTheDay(FrameParams& frame, const DirEntry& profile);
// The same with another tip file.
void ShowTipOfTheDay(FrameParams& frame, const DirEntry& profile, const DirEntry& tipFile);
