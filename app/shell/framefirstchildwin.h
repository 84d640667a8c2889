#pragma once
// FrameFirstChildWin: the client-area window of a frame. It fills the frame below its bars,
// hosts one content window (placed over its whole area), offers every key first to the
// commands of the frame that holds it, and answers the frame's closing questions.
#include "framework/base/direntry.h"
#include "framework/window/window.h"

class RZFrameWnd;

class FrameFirstChildWin : public Window {
public:
    // The framework style and kind of the client-area window.
    static constexpr int kStyle = 0x800;
    static constexpr int kKind = 1;

    // A child of the parent window, for the frame (may be null); no content yet.
    FrameFirstChildWin(Window* parent, RZFrameWnd* frame);

    // Called by the frame's close-down with the layout file (nothing here).
    virtual void OnFrameClosing(const DirEntry& layoutFile);
    // The frame's closing questions (both true here).
    virtual bool CanClose();
    virtual bool QueryClose();
    // Shows the content, then this window.
    virtual void ShowContent();
    // Told when the frame becomes active or inactive (nothing here).
    virtual void OnFrameActivated();
    virtual void OnFrameDeactivated();

    // Paints nothing: the content covers the window.
    void Paint(const CRectangle& area) override;
    // Places the content over the whole window; without content the window is repainted.
    void Resize() override;
    // The content takes the texture (nothing without content).
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The key first runs the command bound to it in the frame that holds this window (not
    // again while that command runs), then goes to the content; Escape that neither took
    // leaves the frame's full screen; a key nobody took in an inactive frame goes to the
    // commands of the active frame.
    bool KeyInput(const KeyEvent& event) override;

    // The content window (not owned); null for none.
    void SetHostedWindow(Window* window) { hostedWindow = window; }
    Window* GetHostedWindow() const { return hostedWindow; }
    // The frame given at construction.
    RZFrameWnd* GetFrame() const { return frame; }

private:
    Window* hostedWindow = nullptr;
    bool keyGuard = false;
    RZFrameWnd* frame = nullptr;
};
