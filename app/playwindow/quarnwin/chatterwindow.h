#pragma once
// ChatterWindow: the chat pane of the product's play window. It shows the talking opponent's
// current remark as one large centred italic text inside a thin 3D frame; the font grows with
// the pane between 16 and 25 pixels and never exceeds what the text's lines leave room for.
// A click opens the close menu, whose command calls the close link the play window sets.
#include "app/panegrid/panes/ingridwindow.h"
#include "framework/base/link.h"

#include <memory>

class CenteredText;
class WindowFrame3D;

class ChatterWindow : public InGridWindow {
public:
    // The font height limits and the spacing of the text child.
    static constexpr int kMinFontHeight = 16;
    static constexpr int kMaxFontHeight = 25;
    static constexpr int kTextSpacing = 10;

    // A pane on the parent (the play window) with an empty key.
    explicit ChatterWindow(Window* parent);
    ~ChatterWindow() override;

    // The remark shown.
    void SetText(const SString& text);
    // The pane's and the text's background take the texture; repaint.
    void ChangeBackgroundTexture(const Texture& texture) override;

    // The frame inside the margin, the text inside the frame, then the font fitted.
    void ArrangeClient() override;
    // The frame.
    void PaintClient() override;
    // Any button opens the close menu at the point.
    void MouseButtonDown(const MouseEvent& event) override;
    // Command 1 calls the close link with the pane (true); false for every other command.
    bool ProcessMenuCommand(unsigned long command) override;

    // The font height for a client of the size whose text leaves room for fitHeight:
    // H / 13 within 16 to 25, at most W / 16 and at most fitHeight.
    static int FontHeightFor(const Size& client, int fitHeight);

    // Called with the pane when the user closes it; empty until the play window sets it.
    Link closeLink;

    CenteredText& GetTextWindow() const { return *text; }

private:
    long OnTextClick(void* event);

    std::unique_ptr<CenteredText> text;
    std::unique_ptr<WindowFrame3D> frame;
};
