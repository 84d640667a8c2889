#pragma once
// CTalkCDDialog: asks for the talking opponent's phrase file "talk.cht": the user inserts the
// data disc (a newly mounted medium with the file in its root is taken at once and closes the
// dialog) or finds the file, may test the voice, and may silence the opponent. The file's path
// and the switch are the general settings "TalkPath" and "Talk".
#include "app/dialogs/rzdialog.h"
#include "framework/base/direntry.h"

#include <functional>
#include <vector>

class AppParams;

class CTalkCDDialog : public RZDialog {
public:
    static constexpr unsigned kTemplate = 437;
    static constexpr int kText = 1365;
    static constexpr int kSilence = 1366;
    static constexpr int kFind = 1364;
    static constexpr int kTest = 1367;
    static constexpr int kHelpButton = 9;
    // How often the dialog looks for a newly mounted medium, in milliseconds.
    static constexpr unsigned kMediaPollPeriod = 500;

    // What the dialog drives besides the settings: the talking opponent is made again from a
    // new phrase file, and asked to speak a phrase for the test.
    struct Voice {
        std::function<void(const DirEntry& file)> restart;
        std::function<void()> test;
    };

    // The dialog over the parent on the general settings (not owned).
    CTalkCDDialog(plat::CWnd* parent, AppParams& app, Voice voice);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Close: "Talk" becomes the opposite of the silence box.
    void OnOK() override;

    // Takes a new phrase file: "TalkPath" becomes it and talking is wanted; when the file
    // exists the voice test is offered and the talking opponent starts again from it.
    void SetTalkFile(const DirEntry& path);
    // Looks at the mount table: a medium mounted since the last look with "talk.cht" in its
    // root is taken and the dialog ends with OK; true then.
    bool CheckNewMedia();

private:
    void FindFile();
    void EnableTest();

    AppParams& app;
    Voice voice;
    std::vector<SString> knownMedia;
};

// Runs the talk file dialog over the parent when it is forced or, with talking on, when the
// phrase file is missing; nothing with talking off unless forced. The program's settings and
// talking opponent; the answer is the dialog's end (IDOK, IDCANCEL), 0 when none was shown.
int RunTalkFileDialog(plat::CWnd* parent, bool forced);
// The same on the given settings and voice.
int RunTalkFileDialog(plat::CWnd* parent, bool forced, AppParams& app,
                      const CTalkCDDialog::Voice& voice);
