#include "app/core/window/dialoghost.h"

#include <gtest/gtest.h>

namespace {

class RecordingHost : public DialogHost {
public:
    plat::HWND ActiveFrame() const override { return frame; }
    void DialogOpened(plat::HWND parent, bool opened) override {
        lastParent = parent;
        openCount += opened ? 1 : -1;
    }

    plat::HWND frame = reinterpret_cast<plat::HWND>(0x40);
    plat::HWND lastParent = nullptr;
    int openCount = 0;
};

// Without an installed host the dialogs see a program without frames or application: no
// frame, the origin as popup place, no layout settings, and requests that do nothing.
TEST(DialogHost, ThePlainHostAnswersAsAProgramWithoutFrames) {
    DialogHost& host = GetDialogHost();
    EXPECT_EQ(host.ActiveFrame(), nullptr);
    EXPECT_EQ(host.PopupPosition().x, 0);
    EXPECT_EQ(host.PopupPosition().y, 0);
    EXPECT_FALSE(host.HasLayoutSettings());
    host.DialogOpened(nullptr, true);
    host.ShowHelpContext(42);
    EXPECT_EQ(&GetDialogHost(), &host);
}

TEST(DialogHost, AnInstalledHostAnswersUntilItIsTakenAway) {
    DialogHost& plain = GetDialogHost();
    RecordingHost recording;
    EXPECT_EQ(SetDialogHost(&recording), nullptr);
    EXPECT_EQ(GetDialogHost().ActiveFrame(), recording.frame);
    GetDialogHost().DialogOpened(recording.frame, true);
    EXPECT_EQ(recording.lastParent, recording.frame);
    EXPECT_EQ(recording.openCount, 1);
    // What the recording host leaves alone still gets the plain answers.
    EXPECT_FALSE(GetDialogHost().HasLayoutSettings());

    EXPECT_EQ(SetDialogHost(nullptr), &recording);
    EXPECT_EQ(&GetDialogHost(), &plain);
}

} // namespace
