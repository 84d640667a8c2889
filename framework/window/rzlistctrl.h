#pragma once
// RZListCtrl and RZHeaderCtrl: the library's platform list view and header objects behind
// every ListControl. They draw each row and header item themselves, fetch cell texts and
// images from the owner's callback, hand the platform's notifications to the owning
// ListControl and answer tool-tip requests; while the scroll thumb jumps far, only some of
// the repaints are done.
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"
#include "framework/draw/texture.h"
#include "framework/window/timer.h"
#include "platform/controls/controlwnd.h"
#include "platform/controls/headercontrol.h"
#include "platform/controls/listviewcontrol.h"
#include "platform/controls/tooltipcontrol.h"

#include <memory>

class ListControl;
class VisualStylist;

// The header above a list's columns: draws its items (with the sort mark) and reports right
// clicks.
class RZHeaderCtrl : public plat::CHeaderCtrl {
public:
    // What the right-click callback receives.
    struct RightClick {
        int column = -1;   // the column under the pointer, -1 when none
        Point screenPoint; // the pointer in screen coordinates
    };

    RZHeaderCtrl() = default;
    // Gives the header back its own procedure and closes the theme handle.
    ~RZHeaderCtrl() override;
    RZHeaderCtrl(const RZHeaderCtrl&) = delete;
    RZHeaderCtrl& operator=(const RZHeaderCtrl&) = delete;

    // Subclasses the platform header window; false for none.
    bool SubclassWindow(plat::HWND header);
    // Draws one owner-drawn item.
    void DrawItem(plat::DRAWITEMSTRUCT* draw);
    // The header colour and gradient of a texture.
    void SetTexture(const Texture& texture);
    // Marks the sort column (-1: none) and repaints.
    void SetSorted(int column, bool ascending);
    // The first item whose rectangle holds x (left <= x <= right); -1 when none.
    int GetColumnOfX(int x) const;
    // The right-click callback (called with a RightClick*).
    void SetRightClickHdl(const Link& link) { rightClickHdl = link; }
    // The column of the last right click.
    int GetClickedColumn() const { return clickedColumn; }
    // The sort column, -1 when none.
    int GetSortColumn() const { return sortColumn; }
    // The owning list window, whose font measures the text margin.
    void SetListWindow(plat::HWND list) { listWindow = list; }
    // Called with an int* holding a drawn item's column number, which it may replace by the
    // number the sort column is counted in (the owner's column when columns are hidden).
    void SetColumnTranslationHdl(const Link& link) { columnTranslationHdl = link; }

private:
    static plat::LRESULT HeaderProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam);
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    bool EraseBackground(plat::HDC dc);

    Link rightClickHdl;
    Link columnTranslationHdl;
    int clickedColumn = -1;
    Color headerColor = Color(0xFF00u, 0xFF00u, 0xFF00u);
    Texture headerTexture;
    bool hasTexture = false;
    int sortColumn = -1;
    bool sortAscending = true;
    void* themeHandle = nullptr;
    plat::WNDPROC headerProc = nullptr;
    plat::HWND listWindow = nullptr;
};

class RZListCtrl : public plat::CListCtrl, public LinkHdl {
public:
    // The list of the owner, with a header object not yet attached.
    explicit RZListCtrl(ListControl* owner);
    ~RZListCtrl() override;

    // Subclasses the platform list's header when it has one.
    void AttachHeader();
    void SetTextured(bool on) { textured = on; }
    void SetCustomDrawCells(bool on) { customDrawCells = on; }
    void EnableDelayedScrolling(bool on) { delayedScrolling = on; }
    void SetNLineHeightPixel(int height) { lineHeight = height; }
    int GetNLineHeightPixel() const { return lineHeight; }
    void SetHeaderRightClickHdl(const Link& link);
    int GetNClickedCol() const;
    // The header item's text (up to 499 characters).
    SString GetColumnTitle(int column) const;
    // The header's item count; 0 without a header.
    int GetColumnCount() const;
    // The cell's rectangle of the kind `code`; false when the platform gave none.
    bool GetCellRect(int row, int column, int code, plat::CRect& rect) const;
    // Inserts a platform column whose sub-item number is its index; its index or -1.
    int InsertCol(int column, const SString& title, int format, int width);
    // The column indices in display order (delete[] by the caller).
    int* CreateColumnArray() const;
    // The background colours of a texture (or of the visual style).
    void SetBackgroundTexture(const Texture& texture);
    // The delayed repaint after big thumb steps.
    long ScrollTimerHdl(void* timer);
    // Row text drawing: transcript texts as 16-bit text, others as 8-bit text.
    void DrawTextA(plat::HDC dc, const SString& text, const CRectangle& rect, unsigned format);
    // Draws one row (owner-drawn report rows).
    void DrawItem(plat::DRAWITEMSTRUCT* draw);
    // The cell callback.
    void SetDrawListItemHdl(const Link& link) { cellCallback = link; }
    // The header object.
    RZHeaderCtrl* GetHeader() const { return header.get(); }
    // The header height as the list last measured it.
    int GetHeaderHeight() const { return headerHeight; }
    // The list's background colour.
    const Color& GetBackgroundColor() const { return backgroundColor; }
    // The text of the last tool tip answered.
    const SString& GetToolTipText() const { return toolTipText; }
    // The pointer's position (client pixels) when the list last looked for a row tool.
    const plat::POINT& GetLastToolHit() const { return lastToolHit; }
    // Whether only the top row is painted until the delayed repaint.
    bool IsScrollPending() const { return scrollPending; }

    // The row tool under the point (1 for the top row), -1 outside the rows; remembers the
    // point.
    int OnToolHitTest(const plat::POINT& point, plat::TOOLINFOA* info);

    // ---- Class library message maps ----
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;
    plat::BOOL OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                             plat::LRESULT* result) override;

private:
    void MeasureItem(plat::MEASUREITEMSTRUCT* measure);
    plat::LRESULT OnNotify(plat::NMHDR* header);
    void OnGetDispInfo(plat::NMLVDISPINFO* info);
    plat::LRESULT OnCustomDraw(plat::NMLVCUSTOMDRAW* draw);
    void OnVScroll(plat::WPARAM wParam);
    bool OnToolTipText(plat::NMHDR* header);
    void DrawCells(plat::HDC dc, int row, const CRectangle& bounds, bool selected, int margin);
    plat::LRESULT Send(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) const;

    Color backgroundColor;
    plat::HPEN gridPen = nullptr;
    Texture backgroundTexture;
    bool textured = false;
    int lineHeight = 0;
    std::unique_ptr<RZHeaderCtrl> header;
    Link cellCallback;
    ListControl* owner = nullptr;
    bool customDrawCells = false;
    SString toolTipText;
    bool delayedScrolling = false;
    Timer scrollTimer;
    bool scrollPending = false;
    int lastThumbPosition = 0;
    int headerHeight = 0;
    plat::POINT lastToolHit;
    std::unique_ptr<VisualStylist> visualStylist;
    std::unique_ptr<char[]> longTip;
    std::unique_ptr<char16_t[]> longTipW;
};
