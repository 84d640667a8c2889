#pragma once
// The message queue of each thread: posted and sent messages, the quit message, timers and
// message-only windows that receive what is posted to them. Every thread gets its own FIFO
// queue when it first asks for a message; posting works from any thread.
#include <cstdint>

namespace plat {

using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using HANDLE = void*;

// An opaque window handle; null is no window.
struct HWND__;
using HWND = HWND__*;

// A point in screen pixels.
struct POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// One message as taken from a queue.
struct MSG {
    HWND hwnd = nullptr; // the receiving window; null for a thread message
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0; // tick count when it was posted
    POINT pt;
};

// The handler of a window: called with each message dispatched or sent to it.
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
// A timer callback: called by DispatchMessage for a WM_TIMER of a timer set with it.
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_PAINT = 0x000F; // made by the queue for real windows that need painting
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_USER = 0x0400;

// Virtual keys of the modifier keys.
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
constexpr WPARAM VK_MENU = 0x12;

// PeekMessage: leave the message in the queue, or take it out.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Wait results and the endless time-out.
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD INFINITE = 0xFFFFFFFFu;

// Wake mask of MsgWaitForMultipleObjects: any message.
constexpr DWORD QS_ALLINPUT = 0x04FF;

// Index of the user's word of a window (SetWindowLongPtr).
constexpr int GWLP_USERDATA = -21;
// Index of the window procedure (SetWindowLongPtr): replacing it subclasses the window.
constexpr int GWLP_WNDPROC = -4;

// The calling thread's id: a process-unique number, never 0.
DWORD GetCurrentThreadId();

// A message-only window of the calling thread whose messages go to proc; null without proc.
HWND CreateMessageWindow(WNDPROC proc);
// Destroys the window and its timers; messages still queued for it are dropped. A real window
// (window.h) first gets WM_DESTROY and loses its children. False when the handle is no window.
BOOL DestroyWindow(HWND hwnd);
// Whether the handle names a live window.
BOOL IsWindow(HWND hwnd);
// Stores a word of the window (GWLP_USERDATA, or GWLP_WNDPROC with a non-null procedure);
// answers the previous one, 0 on failure.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
// The stored word of the window (GWLP_USERDATA or GWLP_WNDPROC); 0 on failure.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
// The id of the thread that created the window (and, when asked, the process id); 0 for no
// window.
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);

// Appends a message for the window to its thread's queue; with a null window the message is
// a thread message of the calling thread. False when the window is gone or its thread has
// ended.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Keyboard input from the window system (WM_KEYDOWN to WM_SYSCHAR) carries this bit in its
// lParam, one the key data leaves unused. Such a message goes to the window the resolver names
// when it is taken from the queue, not to the one it was posted to: keys typed ahead of a
// change of focus (a Tab the program has not handled yet) belong to the new focus.
constexpr LPARAM kKeyboardInputBit = LPARAM(1) << 25;
using KeyboardTargetResolver = HWND (*)(HWND posted);
// Sets the resolver (the window layer's: the window with the keyboard focus); none leaves
// every message with its window.
void SetKeyboardTargetResolver(KeyboardTargetResolver resolver);
// Appends a thread message to the queue of the thread; false when that thread has no queue
// (it never asked for a message, or it has ended).
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's handler and answers its result. For a window of another thread the
// caller waits until that thread takes the message in GetMessage, PeekMessage or
// MsgWaitForMultipleObjects, handling messages sent to itself meanwhile; 0 when the window
// is gone or its thread ends first.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Asks the calling thread's loop to end: WM_QUIT is taken once no posted message waits.
void PostQuitMessage(int exitCode);

// Waits until a message for the filter (window or null for all; range, 0/0 for all) can be
// taken and takes it. Answers 0 for WM_QUIT (its wParam is the exit code), 1 otherwise.
// Sent messages are handled while waiting; WM_QUIT passes every filter; WM_PAINT of a real
// window that needs painting is made only when no posted message matches, WM_TIMER of a due
// timer only when no paint is due either. Events of the screen are taken in while waiting.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// The same without waiting: false when nothing matches. PM_REMOVE takes the message out.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Hands a message to its window's handler, or a WM_TIMER with a callback in lParam to that
// callback, and answers the result; thread messages and gone windows answer 0.
LRESULT DispatchMessage(const MSG* msg);
// Waits until a message waits in the calling thread's queue or the time passes; sent
// messages are handled meanwhile. Only count 0 is supported (the layer has no kernel
// handles yet): WAIT_OBJECT_0 when a message waits, WAIT_TIMEOUT, or WAIT_FAILED for handles.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                DWORD milliseconds, DWORD wakeMask);

// The calling thread's waits for messages (GetMessage, PeekMessage, MsgWaitForMultipleObjects)
// also watch the descriptor: whenever it is readable, ready is called on the thread, outside
// any message, and typically posts messages to the thread. -1 (or no call-back) ends it.
void SetThreadWaitSource(int descriptor, void (*ready)());
// Starts or restarts a repeating timer. With a window the timer is (window, id) on the
// window's thread and answers id; without one it is a new timer of the calling thread and
// answers its new id (the given id is ignored). Each time the period passes, WM_TIMER
// (wParam the id, lParam the callback) can be taken once. 0 on failure.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, TIMERPROC callback);
// Stops a timer set by SetTimer; false when there is none.
BOOL KillTimer(HWND hwnd, UINT_PTR id);

} // namespace plat
