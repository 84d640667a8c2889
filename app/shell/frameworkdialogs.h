#pragma once
// FrameWorkDialogs: the program's dialog factory, through which the application-wide
// commands open their dialogs. The shell makes this base; the dialog library's factory
// (DialogFactory) shows the real dialogs.
namespace plat {
class CWnd;
}

class FrameWorkDialogs {
public:
    virtual ~FrameWorkDialogs() = default;
    // Shows the about box over the parent (may be null); here the edition's name in an
    // information box.
    virtual void ShowAbout(plat::CWnd* parent);
};
