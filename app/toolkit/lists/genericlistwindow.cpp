/*
 * Keeps one owned entry object per line and paints a line by letting its entry draw itself.
 * PaintLine passes the line number to the virtual DrawEntry, where derived windows change the
 * drawing. Line clicks arrive through a link that ends in the virtual OnLineClicked. GetEntry is
 * the bounds check the other lookups rely on: it returns null outside the list, and casting null
 * stays null.
 */
#include "app/toolkit/lists/genericlistwindow.h"

#include "app/toolkit/lists/linewindow.h"

GenericListWindow::GenericListWindow(Window* parent, const Font& font, bool cursorVisible)
    : ListWindow(parent, kStyle, font), entries(kEntryRoom, true) {
    // During construction this call cannot reach a derived override, so a derived class with fonts
    // of its own must set them in its own constructor.
    ChangeFont(font);
    SetCursorVisible(cursorVisible);
    lineClickedLink =
        Link(this, static_cast<Link::Function>(&GenericListWindow::OnLineClickedLink));
}

GenericListWindow::~GenericListWindow() {
    entries.RemoveAll();
}

long GenericListWindow::OnLineClickedLink(void*) {
    // The link is bound to this fixed method, and the virtual call here lets a derived window
    // respond.
    OnLineClicked();
    return 0;
}

void GenericListWindow::AddEntry(ListWindowEntry* entry) {
    entries.Append(entry);
}

void GenericListWindow::DrawEntry(int index, const Point& point, int horizontalOffset) {
    if (ListWindowEntry* entry = GetEntry(index))
        entry->Draw(Point(point.X() - horizontalOffset + 2, point.Y()), *GetBody());
}

void GenericListWindow::ClearEntries() {
    entries.RemoveAll();
    GetBody()->Invalidate();
}

ListWindowEntry* GenericListWindow::GetEntry(int index) const {
    if (index < 0 || index >= entries.GetCount())
        return nullptr;
    return entries[index];
}

SString GenericListWindow::GetString(int index) const {
    auto* entry = dynamic_cast<StringLWEntry*>(GetEntry(index));
    return entry ? entry->GetText() : SString();
}

void GenericListWindow::SetEntryStyle(int index, std::int16_t weight, std::int32_t colorName) {
    if (auto* entry = dynamic_cast<StringLWEntry*>(GetEntry(index)))
        entry->SetStyle(weight, colorName);
}

void GenericListWindow::OnRightButtonDown(const MouseEvent& event) {
    // Stored before the link is called, so the receiver can already ask GetRightClickPosition.
    rightClickPosition = event.GetPosPixel();
    rightClickLink.Call(const_cast<MouseEvent*>(&event));
}

int GenericListWindow::PaintLine(int line, const Point& origin, int firstColumn) {
    DrawEntry(line, origin, firstColumn);
    return 0;
}

StringListWindow::StringListWindow(Window* parent, const Font& font, bool cursorVisible)
    : GenericListWindow(parent, font, cursorVisible) {}

void StringListWindow::AddString(const SString& text, std::int16_t weight, std::int32_t colorName) {
    AddEntry(new StringLWEntry(text, weight, colorName));
}

void StringListWindow::SetString(int index, const SString& text, std::int16_t weight,
                                 std::int32_t colorName) {
    auto* entry = dynamic_cast<StringLWEntry*>(GetEntry(index));
    if (!entry)
        return;
    entry->SetText(text);
    entry->SetStyle(weight, colorName);
    PaintRows(index - GetTopLine(), index - GetTopLine() + 1);
}

void StringListWindow::RemoveStrings(int index, int count) {
    // The index stays put because later entries move up into it; with 5 lines, index 3 and count 4
    // remove two lines and stop at the end.
    for (int i = 0; i < count && index >= 0 && index < entries.GetCount(); ++i)
        entries.RemoveAt(index);
}
