#pragma once
// GenericListWindow: a list window whose lines are entry objects it owns, one per line; line
// i is painted by entry i. StringListWindow fills it with lines of text, each with its own
// weight and colour.
#include "app/toolkit/lists/listwindow.h"
#include "app/toolkit/lists/listwindowentry.h"
#include "common/pointerlist.h"

class GenericListWindow : public ListWindow {
public:
    // Room the entry list starts with.
    static constexpr int kEntryRoom = 100;
    // Every generic list: horizontal bar, row-bar cursor, multi-selection.
    static constexpr std::uint32_t kStyle =
        ListStyleHorizontalBar | ListStyleRowCursor | ListStyleMultiSelect;

    // An empty list with the font; the cursor shows when cursorVisible is set.
    GenericListWindow(Window* parent, const Font& font, bool cursorVisible);
    // Deletes the entries.
    ~GenericListWindow() override;

    // The number of entries.
    int GetLineCount() override { return entries.GetCount(); }
    // Appends the entry, which the list owns from then on; nothing is repainted.
    virtual void AddEntry(ListWindowEntry* entry);
    // A press on a visible row; nothing in the base.
    virtual void OnLineClicked() {}
    // Draws entry index moved right by 2 and left by the horizontal offset.
    virtual void DrawEntry(int index, const Point& point, int horizontalOffset);

    // Deletes every entry and invalidates the body; scroll position and cursor stay.
    void ClearEntries();
    // The entry at the index; none past the end.
    ListWindowEntry* GetEntry(int index) const;
    // The text of a string entry; empty otherwise.
    SString GetString(int index) const;
    // Restyles a string entry; nothing is repainted.
    void SetEntryStyle(int index, std::int16_t weight, std::int32_t colorName);
    // The body point of the last right-button press.
    Point GetRightClickPosition() const { return rightClickPosition; }

    // Remembers where the click was, then passes the event to the right-click link.
    void OnRightButtonDown(const MouseEvent& event) override;
    // Lets the entry of the line draw itself; never stops the painting.
    int PaintLine(int line, const Point& origin, int firstColumn) override;

    // Receives the mouse event whenever the right button goes down.
    Link rightClickLink;

protected:
    PointerList<ListWindowEntry> entries;

private:
    long OnLineClickedLink(void*);

    Point rightClickPosition;
};

class StringListWindow : public GenericListWindow {
public:
    StringListWindow(Window* parent, const Font& font, bool cursorVisible);

    // Appends a line of text.
    virtual void AddString(const SString& text, std::int16_t weight, std::int32_t colorName);
    // Changes a line of text and repaints its row when it is on the page.
    virtual void SetString(int index, const SString& text, std::int16_t weight,
                           std::int32_t colorName);
    // Removes up to count lines from the index on; nothing is repainted.
    virtual void RemoveStrings(int index, int count);
};
