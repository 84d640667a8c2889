#pragma once
// CAlphaToolBar: a tool bar whose buttons come from a tool-bar description or a list of
// command numbers and whose images come from a bitmap strip through a CAlphaImageList, with
// grey images for disabled and darker ones for hot buttons; the strip can be swapped at run
// time.
#include "framework/base/link.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/geometry.h"
#include "framework/window/alphaimagelist.h"
#include "platform/controls/menu.h"
#include "platform/controls/toolbarcontrol.h"
#include "platform/window/cmdui.h"

#include <cstdint>
#include <vector>

// The window style of the bar: child, visible, top-aligned, tool tips and fly-by texts.
constexpr plat::DWORD AlphaToolBarWindowStyle = 0x50002030;

// The layout of a tool-bar description: image size and one command number per item.
struct ToolBarResource {
    int width = 0;
    int height = 0;
    std::vector<unsigned> ids; // 0 for a separator
};

// Reads the tool-bar description "toolbars/<id>.bin" of the resource folder (16-bit little
// endian: version, image width, image height, item count, then the items); false when it is
// missing, truncated or not version 1.
bool LoadToolBarResource(unsigned id, ToolBarResource& resource);

class CAlphaToolBar : public plat::CToolBarCtrl {
public:
    // An empty bar; the handler is empty.
    CAlphaToolBar();
    ~CAlphaToolBar() override;

    // Creates the flat, transparent bar in the parent with the id; false on failure.
    virtual plat::BOOL Create(plat::CWnd* parent, plat::DWORD controlStyle, plat::UINT id);
    // Buttons, sizes and images from the tool-bar description and the bitmap of the number.
    int LoadToolBar(unsigned resourceId, int alpha);
    // Buttons from the command numbers (0: separator), images from the bitmap; 0 on failure.
    int LoadToolBar(const unsigned* ids, int count, unsigned bitmapId, int alpha);
    // Replaces all images by those of another strip, then adapts the rebar band.
    bool ChangeButtonBitmaps(unsigned bitmapId, int alpha);
    // The image and command number of the button at the position.
    bool FillButton(int position, Bitmap& image, unsigned& id);
    // The number of buttons, separators included.
    int Count() const { return GetButtonCount(); }
    // Sets the handler called with a pointer to the screen point of a right click.
    void SetRightClickHdl(const Link& handler) { rightClickHdl = handler; }
    // The command-update pass; buttons without an update handler stay enabled.
    virtual void OnUpdateCmdUI(plat::CCmdTarget* target, plat::BOOL disableIfNoHandler);
    // The image lists of the bar.
    CAlphaImageList& GetAlphaImageList() { return imageList; }

    // Right button up and the tool tip's text requests.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

protected:
    // Passes the screen point of a right-button release to the right-click handler.
    void OnRButtonUp(plat::POINT point);
    // The image step of loading: lists from the strip for `count` slots; fills the button size.
    bool SetImageList(unsigned bitmapId, int alpha, int count, Size& buttonSize);
    // Resizes the bar's rebar band to the bar's new size.
    void AdaptBandToNewSize();

private:
    bool SetButtons(const unsigned* ids, int count);
    void InstallLists();

    CAlphaImageList imageList;
    Link rightClickHdl;
    std::string tipText;
};
