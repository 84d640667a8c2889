#pragma once
// CMessageBar: the bar a frame shows in a row of its own while a long operation runs: the
// operation's text and, beside it, a second, detail text, on the bar's background texture.
#include "framework/base/sstring.h"
#include "framework/draw/texture.h"
#include "platform/dialogs/dialogbar.h"

class CMessageBar : public plat::CDialogBar {
public:
    // Height of the bar.
    static constexpr int kHeight = 24;

    // Makes the bar in the parent (the description of the template number, or an empty bar
    // for 0) with the identifier; false when the window could not be made.
    bool Create(plat::CWnd* parent, unsigned templateId, unsigned style, unsigned id);
    // Sets the main text and clears the detail text, then repaints.
    void SetMessage(const SString& text);
    // Sets both texts and repaints at once.
    void SetMessages(const SString& main, const SString& detail);
    const SString& GetMessage() const { return message; }
    const SString& GetDetail() const { return detail; }
    // The background texture; a copy is kept.
    void SetTexture(const Texture& texture);

    // Paints the texts; the dialog's handling for everything else.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void Paint();

    SString message;
    SString detail;
    Texture texture;
};
