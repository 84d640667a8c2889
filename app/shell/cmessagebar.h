#pragma once
// CMessageBar: the one-line bar a frame shows at its top while a long operation runs. It shows
// the latest message centred in a sunken frame; when the message is too wide for the bar and a
// shorter alternative text was given, the alternative is shown instead.
#include "framework/base/sstring.h"
#include "framework/draw/texture.h"
#include "platform/dialogs/dialogbar.h"

class CMessageBar : public plat::CDialogBar {
public:
    // Height of the bar.
    static constexpr int kHeight = 24;
    // What the bar shows from its creation until it is first laid out.
    static constexpr const char* kInitialText = "MessageBar";

    // Makes the bar in the parent (the description of the template number, or an empty bar
    // for 0) with the identifier; false when the window could not be made.
    bool Create(plat::CWnd* parent, unsigned templateId, unsigned style, unsigned id);
    // Sets the message and clears the alternative text, then repaints.
    void SetMessage(const SString& text);
    // Sets the message and its shorter alternative and repaints at once.
    void SetMessages(const SString& main, const SString& alternative);
    const SString& GetMessage() const { return message; }
    // The alternative (short) text.
    const SString& GetDetail() const { return detail; }
    // The text the bar shows now.
    const SString& GetShownText() const { return shown; }
    // The background texture; a copy is kept.
    void SetTexture(const Texture& texture);
    // A new window design: the bar takes its texture unless visual styles are on.
    void ChangeDesign(const Texture& texture);

    // The sunken frame's rectangle in a bar of the size: margins of a twentieth of the width
    // (at most 25) and a tenth of the height (3 to 6).
    static plat::RECT FrameRect(int width, int height);

    // Paints the frame and the text; the dialog's handling for everything else.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void ChooseText();
    void Paint();

    SString message;
    SString detail;
    SString shown = SString(kInitialText);
    Texture texture;
};
