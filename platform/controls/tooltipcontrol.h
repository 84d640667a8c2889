#pragma once
// The tool-tip control ("tooltips_class32"): a small top-level window that shows the text of
// the tool under the mouse after a delay. Tools are areas of windows, registered with a text
// or with LPSTR_TEXTCALLBACKA, in which case the tool's window is asked with TTN_NEEDTEXTA.
// Mouse messages reach the control through TTM_RELAYEVENT. Painting raises a reflected
// custom-draw notification (controlwnd.h); the tip's window text is the text it shows.
#include "platform/controls/controlwnd.h"

#include <string>

namespace plat {

// The class name of the tool-tip control.
inline constexpr const char* TOOLTIPS_CLASS = "tooltips_class32";

// Tool-tip styles.
constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;
// Tool flags.
constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_SUBCLASS = 0x0010;
// Delay kinds of TTM_SETDELAYTIME.
constexpr WPARAM TTDT_AUTOMATIC = 0;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;

// Tool-tip requests.
constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_ADDTOOLA = WM_USER + 4;
constexpr UINT TTM_DELTOOLA = WM_USER + 5;
constexpr UINT TTM_NEWTOOLRECTA = WM_USER + 6;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTEXTA = WM_USER + 11;
constexpr UINT TTM_UPDATETIPTEXTA = WM_USER + 12;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_SETTIPBKCOLOR = WM_USER + 19;
constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
constexpr UINT TTM_GETTIPBKCOLOR = WM_USER + 22;
constexpr UINT TTM_SETMARGIN = WM_USER + 26;
constexpr UINT TTM_GETMARGIN = WM_USER + 27;
constexpr UINT TTM_POP = WM_USER + 28;
constexpr UINT TTM_UPDATE = WM_USER + 29;
constexpr UINT TTM_ADJUSTRECT = WM_USER + 31;
constexpr UINT TTM_SETTITLEA = WM_USER + 32;
constexpr UINT TTM_POPUP = WM_USER + 34;

// Tool-tip notifications.
constexpr UINT TTN_NEEDTEXTA = static_cast<UINT>(-520);
constexpr UINT TTN_SHOW = static_cast<UINT>(-521);
constexpr UINT TTN_POP = static_cast<UINT>(-522);
constexpr UINT TTN_NEEDTEXTW = static_cast<UINT>(-530);

// The text of a tool whose owner is asked each time.
inline char* const LPSTR_TEXTCALLBACKA = reinterpret_cast<char*>(-1);
// The same for the 8-bit interface of the class library.
inline char* const LPSTR_TEXTCALLBACK = LPSTR_TEXTCALLBACKA;

// One tool: the window, its id, the area (client coordinates) and the text.
struct TOOLINFOA {
    UINT cbSize = sizeof(TOOLINFOA);
    UINT uFlags = 0;
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    RECT rect;
    void* hinst = nullptr;
    char* lpszText = nullptr;
    LPARAM lParam = 0;
};

// The text request of TTN_NEEDTEXTA: the owner points lpszText at its text or fills szText.
struct NMTTDISPINFOA {
    NMHDR hdr;
    char* lpszText = nullptr;
    char szText[80] = {};
    void* hinst = nullptr;
    UINT uFlags = 0;
    LPARAM lParam = 0;
};

// The same request in 16-bit text (TTN_NEEDTEXTW).
struct NMTTDISPINFOW {
    NMHDR hdr;
    char16_t* lpszText = nullptr;
    char16_t szText[80] = {};
    void* hinst = nullptr;
    UINT uFlags = 0;
    LPARAM lParam = 0;
};

// Registers the tool-tip class; repeated calls do nothing.
void RegisterToolTipClass();

// The class library's tool-tip object.
class CToolTipCtrl : public CControlWnd {
public:
    // Creates the tip (a hidden top-level window owned by the parent); false on failure.
    bool Create(CWnd* parent, DWORD style);
    // Registers a tool of the window (null rectangle: all of it); true when accepted.
    bool AddTool(CWnd* window, const char* text, const RECT* rect, UINT_PTR id);
    // Removes the tool.
    void DelTool(CWnd* window, UINT_PTR id);
    // New text for the tool.
    void UpdateTipText(const char* text, CWnd* window, UINT_PTR id);
    // Sets the automatic delay (initial = it, reshow = a fifth, auto-pop = ten times it).
    void SetDelayTime(UINT milliseconds);
    // Hands a mouse message to the control.
    void RelayEvent(MSG* message);
    // The number of tools.
    int GetToolCount() const;
    // Shows the current tip again with its text asked anew.
    void Update();
    // Hides the current tip.
    void Pop();
    // Space between the tip's border and its text.
    void SetMargin(const RECT* margins);
    // The title shown above the text and its icon number.
    bool SetTitle(UINT icon, const char* title);
    // Switches the tip on or off.
    void Activate(bool on);
    // The background colour of the tip.
    COLORREF GetTipBkColor() const;
};

} // namespace plat
