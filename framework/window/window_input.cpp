// Window: turning the platform's mouse and keyboard messages into calls of the window's
// input operations.
#include "framework/window/window.h"

#include "framework/window/zwdata.h"
#include "platform/system/uiservice.h"
#include "platform/window/window.h"

namespace {

// Bit 29 of the key data: Alt was held.
constexpr long ContextBit = 1L << 29;

// The platform sets the top bit of the state while a key is held, which makes the value negative.
// The state belongs to the message being handled, not to the keyboard at this instant.
bool KeyDown(int virtualKey) {
    return plat::GetKeyState(virtualKey) < 0;
}

// The low word of the key data counts presses, so a first press (1) gives 0 and a count of 3 gives
// 2.
std::uint16_t RepeatOf(long keyData) {
    return static_cast<std::uint16_t>((keyData & 0xFFFF) - 1);
}

// The hand-over of a key-down's answer to its character message; kept in the library globals,
// or here while there are none.
struct KeyHandOver {
    // Set to 1 by DispatchQueuedChar before it calls KeyInput; ProcessKeyMsg clears it when the
    // character message arrives.
    std::uint8_t answered = 0;
    std::uint8_t answer = 0;
};

// One object for the whole program, not one for each window.
KeyHandOver& LocalHandOver() {
    static KeyHandOver handOver;
    return handOver;
}

// Looks the globals up on every call and returns a reference, so callers read and write the same
// place.
std::uint8_t& HandOverFlag() {
    ZWData* data = GetPZWData();
    return data ? data->keyCharAnswered : LocalHandOver().answered;
}

std::uint8_t& HandOverAnswer() {
    ZWData* data = GetPZWData();
    return data ? data->keyCharAnswer : LocalHandOver().answer;
}

// The key value of a character: digits, letters and five control characters.
std::uint16_t KeyValueOfChar(unsigned char c) {
    // Upper and lower case give the same value ('c' and 'C' are both KEY_A + 2); Shift travels
    // separately in the KeyCode.
    if (c >= '0' && c <= '9')
        return static_cast<std::uint16_t>(KEY_0 + (c - '0'));
    if (c >= 'A' && c <= 'Z')
        return static_cast<std::uint16_t>(KEY_A + (c - 'A'));
    if (c >= 'a' && c <= 'z')
        return static_cast<std::uint16_t>(KEY_A + (c - 'a'));
    switch (c) {
    case '\r':
        return KEY_RETURN;
    case 0x1B:
        return KEY_ESCAPE;
    case '\t':
        return KEY_TAB;
    case 0x08:
        return KEY_BACKSPACE;
    case ' ':
        return KEY_SPACE;
    default:
        return 0;
    }
}

// The left button's messages have no case of their own and take the default.
std::uint16_t ButtonOf(unsigned message) {
    switch (message) {
    case plat::WM_RBUTTONDOWN:
    case plat::WM_RBUTTONUP:
    case plat::WM_RBUTTONDBLCLK:
        return MouseRight;
    case plat::WM_MBUTTONDOWN:
    case plat::WM_MBUTTONUP:
    case plat::WM_MBUTTONDBLCLK:
        return MouseMiddle;
    default:
        return MouseLeft;
    }
}

} // namespace

// Fills the one event object that all mouse messages of this window share, so a handler's
// reference shows new values after the next message. Clicks are left to the caller, which must set
// them after this call.
void Window::FillMouseEvent(unsigned flags, long positionWord) {
    if (!mouseEvent)
        mouseEvent = std::make_unique<MouseEvent>(this);
    MouseEvent& event = *mouseEvent;
    // Each half is read as a signed 16-bit number, because a captured mouse can be left of or
    // above the client area: 0x0005FFFE gives (-2, 5).
    event.position = Point(static_cast<short>(positionWord & 0xFFFF),
                           static_cast<short>((positionWord >> 16) & 0xFFFF));
    // Just one held button is recorded, left before right before middle. The Process methods for
    // buttons add the one the message is about.
    std::uint16_t bits = 0;
    if (flags & plat::MK_LBUTTON)
        bits = MouseLeft;
    else if (flags & plat::MK_RBUTTON)
        bits = MouseRight;
    else if (flags & plat::MK_MBUTTON)
        bits = MouseMiddle;
    if (flags & plat::MK_SHIFT)
        bits |= KeyShift;
    if (flags & plat::MK_CONTROL)
        bits |= KeyMod1;
    // The mouse flags carry no bit for Alt, so it is read from the key state.
    if (KeyDown(plat::VK_MENU))
        bits |= KeyMod2;
    event.buttonsAndKeys = bits;
    // The object is reused, so an old wheel turn must be cleared here; ProcessMouseWheel sets its
    // own value afterwards.
    event.wheelDelta = 0;
    event.window = this;
}

void Window::ProcessButtonDown(unsigned message, unsigned flags, long positionWord) {
    FillMouseEvent(flags, positionWord);
    mouseEvent->clicks = 1;
    // With the left button held and the right one pressed, the flags yield MouseLeft and this adds
    // MouseRight, so the handler sees both.
    mouseEvent->buttonsAndKeys |= ButtonOf(message);
    MouseButtonDown(*mouseEvent);
    if (!grabFocusOnButtonDown)
        return;
    // The focus moves only after the handler has run. An owned window with a framework parent
    // leaves the choice to that parent; otherwise the platform parent gets it, or the window
    // itself when it has none.
    if (ownsCWnd && parent != nullptr) {
        parent->ParentGrabFocus();
        return;
    }
    const plat::HWND platformParent = plat::GetParent(GetHWND());
    plat::SetFocus(platformParent ? platformParent : GetHWND());
}

void Window::ProcessButtonUp(unsigned message, unsigned flags, long positionWord) {
    FillMouseEvent(flags, positionWord);
    mouseEvent->clicks = 1;
    // The flags describe the buttons still down, so the released button has to be added from the
    // message.
    mouseEvent->buttonsAndKeys |= ButtonOf(message);
    MouseButtonUp(*mouseEvent);
}

void Window::ProcessDoubleClick(unsigned message, unsigned flags, long positionWord) {
    FillMouseEvent(flags, positionWord);
    // A double click goes to MouseButtonDown too and is told apart by its 2 clicks. It does not
    // move the focus.
    mouseEvent->clicks = 2;
    mouseEvent->buttonsAndKeys |= ButtonOf(message);
    MouseButtonDown(*mouseEvent);
}

void Window::ProcessMouseMove(unsigned flags, long positionWord) {
    FillMouseEvent(flags, positionWord);
    mouseEvent->clicks = 0;
    MouseMove(*mouseEvent);
    // Set after MouseMove, so a pointer the handler has just stored is the one used. While the
    // hour glass count is above 0 the wait cursor is left alone.
    if (nWait <= 0)
        plat::SetCursor(pointer);
}

bool Window::ProcessMouseWheel(unsigned flags, long positionWord) {
    FillMouseEvent(flags, positionWord);
    mouseEvent->clicks = 0;
    // The turn is the signed high word: 0xFF88 becomes -120, one notch towards the user.
    mouseEvent->wheelDelta = static_cast<short>((flags >> 16) & 0xFFFF);
    return MouseWheel(*mouseEvent);
}

std::uint16_t Window::KeyValueOfVirtualKey(unsigned virtualKey) const {
    // Digits of the main row and of the number pad end in the same values: 0x35 here and 0x65
    // below both give KEY_0 + 5.
    if (virtualKey >= 0x30 && virtualKey <= 0x39)
        return static_cast<std::uint16_t>(KEY_0 + (virtualKey - 0x30));
    if (virtualKey >= 0x41 && virtualKey <= 0x5A)
        return static_cast<std::uint16_t>(KEY_A + (virtualKey - 0x41));
    if (virtualKey >= 0x60 && virtualKey <= 0x69)
        return static_cast<std::uint16_t>(KEY_0 + (virtualKey - 0x60));
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return static_cast<std::uint16_t>(KEY_F1 + (virtualKey - 0x70));
    switch (virtualKey) {
    case 0x08:
        return KEY_BACKSPACE;
    case 0x09:
        return KEY_TAB;
    case 0x0D:
        return KEY_RETURN;
    case 0x1B:
        return KEY_ESCAPE;
    case 0x20:
        return KEY_SPACE;
    case 0x21:
        return KEY_PAGEUP;
    case 0x22:
        return KEY_PAGEDOWN;
    case 0x23:
        return KEY_END;
    case 0x24:
        return KEY_HOME;
    case 0x25:
        return KEY_LEFT;
    case 0x26:
        return KEY_UP;
    case 0x27:
        return KEY_RIGHT;
    case 0x28:
        return KEY_DOWN;
    case 0x2D:
        return KEY_INSERT;
    case 0x2E:
        return KEY_DELETE;
    case 0x6A:
        return KEY_MULTIPLY;
    case 0x6B:
        return KEY_ADD;
    case 0x6C:
        return KEY_COMMA;
    case 0x6D:
        return KEY_SUBTRACT;
    case 0x6E:
        return KEY_POINT;
    case 0x6F:
        return KEY_DIVIDE;
    default:
        break;
    }
    // Unmatched codes up to here have no key value and must not reach the layout table.
    if (virtualKey <= 0x91)
        return 0;
    // Higher keys: the layout keys of "+-*/.,<>=", the first equal one wins.
    if (ZWData* data = GetPZWData()) {
        // The result is KEY_ADD plus the index, so the table's order and the order of the key
        // values from KEY_ADD on must stay the same.
        for (int i = 0; i < LayoutKeyCount; ++i) {
            if (data->layoutKeyCodes[static_cast<std::size_t>(i)] == virtualKey)
                return static_cast<std::uint16_t>(KEY_ADD + i);
        }
    }
    return 0;
}

// Joins a key-down with the character message already waiting for it, so that KeyInput is called
// once with both character and key code. The answer is kept for the character message, which is
// then normally dispatched from here.
bool Window::DispatchQueuedChar(unsigned message, unsigned wParam, long lParam, KeyCode code) {
    const plat::HWND hwnd = GetHWND();
    plat::MSG queued;
    // The message is only looked at and stays queued while KeyInput runs.
    bool found =
        plat::PeekMessage(&queued, hwnd, plat::WM_CHAR, plat::WM_CHAR, plat::PM_NOREMOVE) != 0;
    if (!found)
        found = plat::PeekMessage(&queued, hwnd, plat::WM_SYSCHAR, plat::WM_SYSCHAR,
                                  plat::PM_NOREMOVE) != 0;
    // Keys without a character, such as arrows, pass character 0 and leave no hand-over behind.
    if (!found)
        return keyTaken = KeyInput(KeyEvent(0, code, RepeatOf(lParam)));

    // Set before KeyInput, because a message loop inside it may deliver the queued character.
    // ProcessKeyMsg then answers false instead of calling KeyInput a second time.
    HandOverFlag() = 1;
    HandOverAnswer() = 0;
    bool answer = false;
    try {
        answer = KeyInput(KeyEvent(static_cast<char>(queued.wParam), code,
                                   RepeatOf(static_cast<long>(queued.lParam))));
    } catch (...) {
        // An exception ends here and does not travel on through the platform's message call; the
        // key counts as not taken.
        plat::GetUiService().MessageBox(hwnd, "Keyboard shortcut exception", "", plat::MB_OK);
        answer = false;
    }
    // Must be stored before the dispatch below, which can lead back into ProcessKeyMsg, where it
    // is read.
    HandOverAnswer() = answer ? 1 : 0;
    keyTaken = answer;
    // A system character stays in the queue and arrives later by itself; the hand-over waits for
    // it.
    if (queued.message == plat::WM_SYSCHAR)
        return answer;
    plat::MSG removed;
    const bool wasRemoved =
        plat::PeekMessage(&removed, hwnd, plat::WM_CHAR, plat::WM_CHAR, plat::PM_REMOVE) != 0;
    // A loop inside KeyInput may have fetched the character already, and then there is nothing to
    // dispatch.
    if (!wasRemoved)
        return answer;
    // The replaced procedure gets the key-down before its character, the order it would normally
    // see. The result is false although the key was taken, so callers need TookLastKey to tell.
    if (answer && oldWindowProc != nullptr) {
        plat::CallWindowProc(oldWindowProc, hwnd, message, wParam, lParam);
        plat::DispatchMessage(&removed);
        return false;
    }
    plat::DispatchMessage(&removed);
    return answer;
}

bool Window::ProcessKeyMsg(unsigned message, unsigned wParam, long lParam) {
    keyTaken = false;
    if (message == plat::WM_KEYDOWN || message == plat::WM_SYSKEYDOWN) {
        // A modifier pressed alone never reaches KeyInput; it shows up as a flag in the code of
        // the next key.
        if (wParam == plat::VK_SHIFT || wParam == plat::VK_CONTROL || wParam == plat::VK_MENU)
            return false;
        const KeyCode code(KeyValueOfVirtualKey(wParam), KeyDown(plat::VK_SHIFT) ? 1 : 0,
                           KeyDown(plat::VK_CONTROL) ? 1 : 0, (lParam & ContextBit) ? 1 : 0);
        return DispatchQueuedChar(message, wParam, lParam, code);
    }
    // KeyInput has seen this character with its key-down, so the stored answer is repeated.
    // Clearing the flag lets the next character be handled afresh.
    if (HandOverFlag()) {
        HandOverFlag() = 0;
        return keyTaken = HandOverAnswer() != 0;
    }
    // A character without a hand-over gets its key value from the character itself, cut to one
    // byte, and Alt from the key state instead of the key data.
    const unsigned char character = static_cast<unsigned char>(wParam);
    const KeyCode code(KeyValueOfChar(character), KeyDown(plat::VK_SHIFT) ? 1 : 0,
                       KeyDown(plat::VK_CONTROL) ? 1 : 0, KeyDown(plat::VK_MENU) ? 1 : 0);
    return keyTaken = KeyInput(KeyEvent(static_cast<char>(character), code, RepeatOf(lParam)));
}
