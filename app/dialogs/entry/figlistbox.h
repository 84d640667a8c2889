#pragma once
// CFigListBox: an owner-drawn list box whose lines are move texts, drawn with the figurine
// fonts so that piece letters show as piece symbols, as in the notation panes. The dialogs
// that use it give the list LBS_OWNERDRAWFIXED in their descriptions.
#include "app/looks/chessmen/figurinefonts.h"
#include "framework/draw/font.h"
#include "framework/draw/outputdevice.h"
#include "platform/controls/listboxcontrol.h"

class CFigListBox : public plat::CListBox {
public:
    // An output device without a window and the figurine fonts on it.
    CFigListBox();
    ~CFigListBox() override;

    // Takes over the dialog's list box: its messages pass through this object first.
    bool Attach(plat::HWND listBox);
    // Gives the font to the list box, derives the figurine fonts from it on the list's
    // context, and makes every line as high as MeasureItem says.
    void SetFont(Font& font);
    // The height of a line: the text height of the list box's font plus 4 pixels.
    int MeasureItem() const;
    // Draws one line: the background in the selection's or the window's colour, a focus frame
    // when it has the focus, and the text with figurines 2 pixels in from the top left.
    // Nothing for a line outside the list.
    void DrawItem(const plat::DRAWITEMSTRUCT& item);
    // For sorted lists: 0 when a text is missing or both are the same line, otherwise the
    // case-sensitive comparison of the texts.
    static int CompareItem(const char* first, const char* second);

    // The reflected draw requests of the list.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

    FigurineFonts& GetFigurineFonts() { return figurineFonts; }

private:
    OutputDevice device;
    FigurineFonts figurineFonts;
};
