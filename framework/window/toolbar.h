#pragma once
// ToolBar: the framework's tool-bar control. A Control whose platform window is an
// RZToolBarCtrl with buttons bound to command numbers; filled from a CommandIds set, enabled
// and disabled by the frame's command-update pass, with flashing buttons, run-time texts and
// images, reserve images and a tool-tip text per command.
#include "common/pointerlist.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"
#include "framework/draw/imagelist.h"
#include "framework/window/control.h"
#include "platform/controls/toolbarcontrol.h"
#include "platform/controls/tooltipcontrol.h"
#include "platform/window/cmdui.h"

#include <array>
#include <cstdint>

class CommandIds;
class ToolBar;

// The tool-tip text of one command.
struct ToolTipItem {
    SString text;
    std::uint32_t command = 0;
};

// The platform tool bar of a ToolBar: draws the face and flash colours, answers the tool
// tip's text requests and reports hot-item changes and right clicks to its owner.
class RZToolBarCtrl : public plat::CToolBarCtrl {
public:
    // The number of button positions that can flash.
    static constexpr int FlashCount = 40;

    // Face colour green, flash colour red, no flash flags; the owner is not owned.
    explicit RZToolBarCtrl(ToolBar* owner);

    // Sets or clears the flash flag of a position (0 to 39; others are ignored).
    void SetFlash(int position, bool on);
    // Whether the position flashes.
    bool IsFlashing(int position) const;
    // The colour of the buttons' faces.
    void SetFaceColor(const Color& color) { faceColor = color; }
    Color GetFaceColor() const { return faceColor; }
    // The last tool-tip text handed to the tool tip.
    const SString& GetTextBuffer() const { return textBuffer; }

    // Custom drawing, hot-item changes, the tool tip's text requests and right clicks.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

private:
    plat::LRESULT OnCustomDraw(plat::NMTBCUSTOMDRAW& draw);
    void DrawFlash(plat::NMTBCUSTOMDRAW& draw);
    void OnNeedText(plat::NMHDR& header);
    void OnRightButtonUp(plat::LPARAM point);

    Color faceColor{ColorGreen};
    Color flashColor{ColorRed};
    std::array<unsigned char, FlashCount> flash{};
    ToolBar* owner = nullptr;
    SString textBuffer;
};

// The command-update object of one update pass of a ToolBar.
class CustomToolCmdUI : public plat::CCmdUI {
public:
    // Enables or disables the button at the current position.
    void Enable(plat::BOOL on) override;
    // Gives the button at the current position a check style: 0 unchecked, 1 checked,
    // 2 indeterminate.
    void SetCheck(int check) override;
    // Does nothing.
    void SetText(const char* text) override;
};

class ToolBar : public Control {
public:
    // A bar inside the parent's platform window (none for a null parent); takes the parent's
    // next control number.
    ToolBar(Window* parent, int style);
    // A bar inside a plain platform window; no parent Window is recorded.
    ToolBar(CWnd* parent, int style);
    // Deletes the tool tip and the tool-tip items, releases the image lists.
    ~ToolBar() override;

    // Fills the bar from the set: images, texts, one button per entry and tool tips.
    void AddCommandIds(CommandIds& ids);
    // Enables or disables the button of the command id.
    void EnableCommand(int id, bool enable);
    // Shows the button of the command id pressed or released.
    void PressButton(unsigned id, bool pressed);
    // Sets or clears the flash flag of the button at the position (0 to 39) and repaints it.
    void FlashBtn(int position, bool on);
    // Replaces the text of the button of the command id.
    void ChangeButtonText(unsigned id, const SString& text);
    // Makes the button of the command id show the image of that index.
    void ChangeImageIndex(unsigned id, int image);

    // Installs the list as the normal / disabled image list, keeping a shared reference.
    void SetImageList(const ImageList& list);
    void SetDisabledImageList(const ImageList& list);
    // Adds the bitmap (magenta transparent) to the normal image list; the image count
    // afterwards, 0 without an image list.
    int AddReserveBitmap(const Bitmap& bitmap);

    // The total size of all buttons.
    Size GetMaxSize();
    // Width 0 and the height of one button.
    Size GetDesiredSize();
    // Made narrower than its buttons, the bar hides those that do not fit and offers them in
    // the menu of a chevron at its right end.
    void EnableChevron();

    // Creates the tool tip on the first call and registers every button with it.
    void EnableToolTips();
    // Replaces the text of the command's item or appends a new item.
    void SetToolTipText(unsigned id, const SString& text);
    // The text of the command's item; empty when none.
    virtual SString GetToolTipText(unsigned id);

    // The platform tool bar.
    RZToolBarCtrl* GetPCToolBarCtrl() const { return toolBarCtrl; }
    // The tool tip; null before EnableToolTips.
    plat::CToolTipCtrl* GetPCToolTipCtrl() const { return toolTipCtrl; }
    // The number of tool-tip items.
    int GetToolTipItemCount() const { return toolTipItems ? toolTipItems->GetCount() : 0; }
    // Sets the handler called with a pointer to the screen point of a right click.
    void SetRickClickHdl(const Link& handler) { rightClickHdl = handler; }
    // The right-click handler.
    const Link& GetRightClickHdl() const { return rightClickHdl; }

    // The command-update pass: updates every button from the target's handlers.
    virtual void OnUpdateCmdUI(plat::CCmdTarget* target, plat::BOOL disableIfNoHandler);
    // Called when the mouse makes another button hot; does nothing here.
    virtual void OnHotItemChange(unsigned id);
    // The face colour from the texture (visual styles off) and a plain background of its colour.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // Hands the command to the parent Window; false without a parent.
    bool ProcessCommandMsg(unsigned long command) override;
    // False.
    bool ProcessNotifyMsg(unsigned wParam, long lParam) override;
    bool OwnPaintingAllowed() const override;

protected:
    // Enables or disables the button at the position by its command id.
    void EnableButton(int position, bool enable);
    // Writes / reads the style byte of the button at the position.
    void SetButtonStyle(int position, unsigned style);
    unsigned GetButtonStyle(int position);
    // Does nothing.
    void DumpToolTips();

private:
    friend class CustomToolCmdUI;

    void InitToolBar(CWnd* parentWnd, int style, int number);
    void CreateToolBar(CWnd* parentWnd, int style, int number);
    ToolTipItem* FindToolTipItem(unsigned id) const;

    RZToolBarCtrl* toolBarCtrl = nullptr;
    ImageList imageList;
    ImageList disabledImageList;
    plat::CToolTipCtrl* toolTipCtrl = nullptr;
    PointerList<ToolTipItem>* toolTipItems = nullptr;
    Link rightClickHdl;
};
