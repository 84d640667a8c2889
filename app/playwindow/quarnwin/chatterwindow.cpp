/*
 * Shows one remark in a centred text child inside a 3D frame and refits both when the remark
 * changes. SetText stores the words and runs ArrangeClient, which places the frame, then the text,
 * then picks the font. Clicks on the pane and on the text child meet in the same context menu,
 * whose command comes back through ProcessMenuCommand to closeLink.
 */
#include "app/playwindow/quarnwin/chatterwindow.h"

#include "app/playwindow/quarnwin/textpanemargin.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/widgets/centeredtext.h"
#include "framework/draw/brush.h"
#include "framework/window/inputevent.h"
#include "framework/window/windowframe.h"

#include <algorithm>

namespace {

// The frame settings' serif face (key "Times").
SString ChatFontFace() {
    const FrameParams* frame = GetFrameSettings();
    return frame && frame->timesFace.Len() > 0 ? frame->timesFace : SString("Times New Roman");
}

} // namespace

ChatterWindow::ChatterWindow(Window* parent)
    : InGridWindow(parent, SString(), 0), text(std::make_unique<CenteredText>(this, false)),
      frame(std::make_unique<WindowFrame3D>(this, 1, 0, false)) {
    text->margin = kTextSpacing;
    text->Show();
    const Brush background{Color(ColorLightGray)};
    text->ChangeBackgroundBrush(background);
    ChangeBackgroundBrush(background);
    text->clickLink = Link(this, static_cast<Link::Function>(&ChatterWindow::OnTextClick));
    text->rightClickLink = text->clickLink;
}

// The text goes before the frame, the reverse of what the member order alone would give, since
// ArrangeClient hands the frame a pointer to it.
ChatterWindow::~ChatterWindow() {
    text.reset();
    frame.reset();
}

void ChatterWindow::SetText(const SString& remark) {
    text->ChangeText(remark);
    ArrangeClient();
}

void ChatterWindow::ChangeBackgroundTexture(const Texture& texture) {
    InGridWindow::ChangeBackgroundTexture(texture);
    text->ChangeBackgroundTexture(texture);
    Invalidate();
}

int ChatterWindow::FontHeightFor(const Size& client, int fitHeight) {
    int height = std::clamp(client.Height() / 13, kMinFontHeight, kMaxFontHeight);
    // The limits by width and by fit come after the clamp, so they can go below the minimum: a
    // client 160 wide and 260 high gives 20 from the height, then 10 from the width.
    height = std::min(height, client.Width() / 16);
    return std::min(height, fitHeight);
}

void ChatterWindow::ArrangeClient() {
    const Point origin = GetClientOrigin();
    const Size client = GetClientSize();
    const int margin = TextPaneMargin(client);
    frame->SetPosSizePixel(
        Point(origin.X() + margin, origin.Y() + margin),
        Size(std::max(0, client.Width() - 2 * margin), std::max(0, client.Height() - 2 * margin)));
    frame->PlaceWindow(text.get());
    Font font(ChatFontFace(), FontHeightFor(client, text->SuggestFontHeight()));
    font.ChangeItalic(true);
    font.ChangeTransparent(true);
    text->ChangeTextFont(font);
    Invalidate();
}

void ChatterWindow::PaintClient() {
    frame->Draw();
}

void ChatterWindow::MouseButtonDown(const MouseEvent& event) {
    ShowContextMenu(event.GetPosPixel());
}

long ChatterWindow::OnTextClick(void* event) {
    const auto* mouse = static_cast<const MouseEvent*>(event);
    Point point = text->GetPosPixel();
    // The event counts from the text child's corner; adding the child's position gives the point
    // in the pane, where the menu opens.
    point += mouse->GetPosPixel();
    ShowContextMenu(point);
    return 0;
}

bool ChatterWindow::ProcessMenuCommand(unsigned long command) {
    if (command != kCloseCommand)
        return false;
    closeLink.Call(this);
    return true;
}
