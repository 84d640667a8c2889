#pragma once
// The program's dialog bars: bars docked in frame windows that paint a background texture of
// their own (or leave the background to their parent while the framework draws with visual
// styles), report right clicks, and, as CComboBar, hold one drop-down list that reports its
// selection changes.
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/texture.h"
#include "platform/controls/controlwnd.h"
#include "platform/dialogs/dialogbar.h"
#include "platform/window/font.h"

#include <memory>

class RZDialogBar : public plat::CDialogBar, public LinkHdl {
public:
    RZDialogBar() = default;
    // The bar's background texture becomes a copy of the texture.
    void SetTexture(const Texture& texture) { backgroundTexture = texture; }
    const Texture& GetTexture() const { return backgroundTexture; }
    // Erasing, moving and right clicks as the file comment says, then the platform's handling.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    Link selectionLink;  // called by subclasses with the bar when their selection changes
    Link rightClickLink; // called with the click's screen point (a plat::POINT)

private:
    bool EraseBackground(plat::HDC dc, plat::LRESULT* answer);
    Texture backgroundTexture;
};

// A bar holding one drop-down list (control 1048) centred in it.
class CComboBar : public RZDialogBar {
public:
    // The control identifier of the list.
    static constexpr int ListId = 1048;

    CComboBar();
    ~CComboBar() override;
    // Makes the list with its "Arial" font of 8.5 points.
    plat::BOOL OnInitDialog() override;
    // A selection change of the list calls the selection link with the bar.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Places the list for the bar's new size.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // A copy of the bar's text (its label, which the frame's bar menu shows).
    SString GetText() const;
    // The list's widest width; resizes it now without moving it.
    void SetComboWidth(int width);

    // Where the list goes in a bar of the size: its place, its width and the height of its
    // selection field.
    struct ListPlace {
        int x = 0;
        int y = 0;
        int width = 0;
        int itemHeight = 0;
    };
    static ListPlace PlaceList(int barWidth, int barHeight, int listWidth);

    SString name = "ComboBar";
    int listWidth = 450;
    plat::CControlWnd list;

private:
    plat::CFont listFont;
};
