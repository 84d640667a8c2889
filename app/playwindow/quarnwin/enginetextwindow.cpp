/*
 * Receives the engine's messages, turns each into one cleaned line and keeps the list scrolled to
 * its end. Texts and clearings both run through AppendLine, which ignores them while the pane is
 * hidden. The pane owns the list and the frame around it: ArrangeClient sizes the frame first,
 * then lets it place the list. Right clicks on the list and clicks on the pane's margin open the
 * same menu, whose commands the list handles itself, passing a close on through its link.
 */
#include "app/playwindow/quarnwin/enginetextwindow.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/fontdialog.h"
#include "app/panegrid/grid/gridlayoutrecipe.h"
#include "app/playwindow/quarnwin/productlayout.h"
#include "app/playwindow/quarnwin/textpanemargin.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/draw/brush.h"
#include "framework/window/inputevent.h"
#include "framework/window/windowframe.h"

#include <algorithm>
#include <string>

namespace {

// The engine-text font of the layout settings; the list's default face without them.
Font EngineTextFont() {
    const QuarnLayoutParams* layout = ProductLayoutSettings();
    return layout != nullptr ? layout->engineTextFont : Font(SString("Arial"), 14);
}

} // namespace

SString CleanEngineText(const SString& text) {
    const unsigned length =
        std::min(text.Len(), static_cast<unsigned>(EngineTextWindow::kMaxLineLength));
    // The copy takes an explicit length, so a text of 3000 characters is cut to its first 1024. A
    // zero byte inside it becomes a blank below and cannot end the line early at c_str().
    std::string line(text.GetStr(), length);
    for (char& c : line) {
        // Without the unsigned cast, characters above 127 could be negative where char is signed,
        // and would be blanked as if below 32.
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127)
            c = ' ';
    }
    return SString(line.c_str());
}

// ---- EngineTextListWindow ----

EngineTextListWindow::EngineTextListWindow(Window* pane, const Font& font)
    : StringListWindow(pane, font, false) {}

bool EngineTextListWindow::ProcessCommandMsg(unsigned long command) {
    if (command == kFontCommand) {
        Font chosen = GetPlainFont();
        // A dialog left without a choice still counts as handled, so the command does not go on to
        // the base class.
        if (!PickFont(chosen, true))
            return true;
        // Without layout settings the font still changes, but only for this list.
        if (QuarnLayoutParams* layout = ProductLayoutSettings())
            layout->engineTextFont = chosen;
        ChangeFont(chosen);
        Resize();
        Invalidate();
        return true;
    }
    if (command == kCloseCommand) {
        // The parent is the pane, so the link's receiver is told which pane to close.
        closeLink.Call(GetParent());
        return true;
    }
    return StringListWindow::ProcessCommandMsg(command);
}

void EngineTextListWindow::OnRightButtonDown(const MouseEvent& event) {
    StringListWindow::OnRightButtonDown(event);
    ShowContextMenu(GetRightClickPosition());
}

void EngineTextListWindow::ShowContextMenu(const Point& bodyPoint) {
    RZPopupMenu menu;
    menu.AppendItem(kFontCommand, GetUiMessageText(kFontText, true));
    menu.AddSeparator();
    menu.AppendItem(kCloseCommand, GetUiMessageText(kCloseText, true));
    menu.Track(GetHWND(), GetBody()->OutputToScreenPixel(bodyPoint));
}

// ---- EngineTextWindow ----

EngineTextWindow::EngineTextWindow(Window* parent)
    : InGridWindow(parent, SString(), 0),
      list(std::make_unique<EngineTextListWindow>(this, EngineTextFont())),
      frame(std::make_unique<WindowFrame3D>(this, 1, 0, false)) {
    if (const LayoutParams* layout = GetLayoutSettings())
        list->ApplyDesignTexture(layout->backgroundTexture);
    list->Show();
    list->SetBackgroundColor(Color(ColorLightGray));
    ChangeBackgroundBrush(Brush(Color(ColorLightGray)));
}

EngineTextWindow::~EngineTextWindow() {
    // Explicit resets destroy the list before the frame; left to the members' reverse declaration
    // order, the frame would go first.
    list.reset();
    frame.reset();
}

void EngineTextWindow::EngineText(const SString& text) {
    AppendLine(&text);
}

void EngineTextWindow::EngineTextCleared() {
    AppendLine(nullptr);
}

void EngineTextWindow::AppendLine(const SString* text) {
    // A clearing is dropped here too, so lines listed before the pane was hidden are still there
    // when it shows again.
    if (!IsVisible())
        return;
    if (text == nullptr) {
        list->ClearEntries();
    } else {
        // The check comes before the add: a text that finds 201 lines removes 100 and leaves 102
        // with itself.
        if (list->GetLineCount() > kMaxLines)
            list->RemoveStrings(0, kTrimLines);
        list->AddString(CleanEngineText(*text), 400, ColorBlack);
    }
    const int top = std::max(0, list->GetLineCount() - list->GetVisibleRows());
    list->ScrollBy(top - list->GetTopLine(), false);
    list->UpdateView(1);
    list->Invalidate();
}

void EngineTextWindow::SetCloseLink(const Link& link) {
    list->closeLink = link;
}

void EngineTextWindow::FillPaneConstraints(GridLayoutRecipe& recipe) {
    recipe.minAspect = 0.1;
    recipe.maxAspect = 10.0;
    recipe.minSize = Size(100, 60);
    recipe.maxSize = Size(2000, 2000);
}

void EngineTextWindow::ChangeBackgroundTexture(const Texture& texture) {
    InGridWindow::ChangeBackgroundTexture(texture);
    list->SetBackgroundColor(texture.GetColor());
    Invalidate();
}

void EngineTextWindow::ArrangeClient() {
    const Point origin = GetClientOrigin();
    const Size client = GetClientSize();
    const int margin = TextPaneMargin(client);
    // A client area narrower or lower than two margins gives a size of 0 instead of a negative
    // one.
    frame->SetPosSizePixel(
        Point(origin.X() + margin, origin.Y() + margin),
        Size(std::max(0, client.Width() - 2 * margin), std::max(0, client.Height() - 2 * margin)));
    frame->PlaceWindow(list.get());
}

void EngineTextWindow::PaintClient() {
    frame->Draw();
}

void EngineTextWindow::MouseButtonDown(const MouseEvent& event) {
    Point point = event.GetPosPixel();
    // The click is relative to the pane while the menu expects a point of the list, so the list's
    // position is taken off.
    point -= list->GetPosPixel();
    list->ShowContextMenu(point);
}
