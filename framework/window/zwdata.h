#pragma once
// ZWData: the library's process-wide state, reached through GetPZWData. Its drawing part
// (ZWDrawData: colour table, brush pattern bitmaps, ClearType flag) and the base part within
// that (ZWBaseData: the transcription data) live with the layers that read them; this window
// part adds the main frame, the layout key codes, the clipboard state, the timer manager, the
// device-context cache, the registered message numbers, the window-class name and the flags for
// visual styles and the high-resolution clock. Everything here belongs to the user-interface
// thread; nothing is locked.
#include "framework/base/sstring.h"
#include "framework/draw/zwdrawdata.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CFrameWnd;
class Clipboard;
class DCManager;
class TimerManager;
struct ExchangeFormatTable;

// The characters whose layout key codes the globals keep, in the order of layoutKeyCodes.
inline constexpr char LayoutKeyCharacters[] = "+-*/.,<>=";
inline constexpr int LayoutKeyCount = 9;

// The three registered messages that windows of the program agree on.
enum UserMessageCode : int {
    UserMessageDragRender = 0, // "ZWMFCDragRender"
    UserMessageDrop = 1,       // "ZWMFCDrop"
    UserMessageQueryDrop = 2,  // "ZWMFCQueryDrop"
};

// The platform calls of the counter test; the library uses the platform's own, tests give fakes.
struct CounterTestCalls {
    std::function<bool(std::int64_t*)> queryFrequency;   // counts per second; false: no counter
    std::function<bool(std::int64_t*)> queryCounter;     // the current count
    std::function<std::uint32_t()> processorCount;       // processors of the machine
    std::function<bool(std::uint64_t*)> getAffinityMask; // processors the process may use
    std::function<bool(std::uint64_t)> setAffinityMask;  // restricts the process to a mask
    std::function<void()> yield;                         // gives up the time slice
    // The system keeps one counter for all processors, so the per-processor check is not run.
    bool sharedByProcessors = false;
};

class ZWData : public ZWDrawData {
public:
    // Starts the drawing and base parts (colour table, Cyrillic transcription data), registers
    // the three messages, clears the flags and runs the counter test with the platform's calls.
    ZWData();
    // Copies every member; owned objects are duplicated.
    ZWData(const ZWData& other);
    // Copies every member; owned objects are duplicated.
    ZWData& operator=(const ZWData& other);
    // Frees the owned objects.
    ~ZWData();

    // The timer manager, made on first use.
    TimerManager& GetTimerManager();
    // The registered message number of the code; 0 for any other code.
    std::uint32_t GetUserMessageCode(UserMessageCode code) const;

    // Whether windows draw with the platform's visual styles.
    bool HasVisualStyles() const { return visualStyles; }
    // Switches visual styles on or off.
    void SetVisualStyles(bool on) { visualStyles = on; }
    // Whether the performance counter may serve as the timer clock.
    bool CanHiResTimer() const { return hiResTimer; }

    // Whether the performance counter reads consistently on every processor the process may
    // use: true without a multi-processor check on one processor or when the system shares one
    // counter among its processors, false without a counter.
    // The process's affinity is restored afterwards.
    static bool RunCounterTest(const CounterTestCalls& calls);

    // The main frame (not owned): owner of the clipboard; null until SetZWMainFrame.
    CFrameWnd* mainFrame = nullptr;
    // Key code (virtual key in the low byte, shift state in the high byte) of each character
    // of LayoutKeyCharacters on the keyboard layout.
    std::array<std::uint16_t, LayoutKeyCount> layoutKeyCodes{};
    // The character of the current key press was already answered by its key-down.
    std::uint8_t keyCharAnswered = 0;
    // That answer.
    std::uint8_t keyCharAnswer = 0;
    // Every live Clipboard object (the objects are not owned).
    std::vector<Clipboard*> clipboards;
    // The exchange-format table, built on first use.
    std::unique_ptr<ExchangeFormatTable> clipboardFormats;
    // The platform format registered under the running program's path.
    std::uint32_t privateClipboardFormat = 0;
    // The format of a pending render request; 0 when none.
    std::uint32_t requestedFormat = 0;
    // The block last put with Clipboard::CopyPrivateData (not owned).
    void* privateData = nullptr;
    // The library holds the platform clipboard open until the current message ends.
    std::int32_t clipboardOpen = 0;
    // Private data was put and the clipboard not cleared since.
    std::int32_t privateDataPresent = 0;
    // The scheduler of every Timer; made by the first start.
    std::unique_ptr<TimerManager> timerManager;
    // The window device-context cache (also reached through GetPDCManager).
    std::unique_ptr<DCManager> dcManager;
    // "ZWMFCDragRender", "ZWMFCDrop" and "ZWMFCQueryDrop", in this order.
    std::array<std::uint32_t, 3> userMessages{};
    // The platform window class of every framework window.
    SString windowClassName;
    // Draw with the platform's visual styles; set by the main program.
    bool visualStyles = false;
    // Result of the counter test.
    bool hiResTimer = false;

private:
    void CopyFrom(const ZWData& other);
};

// The library's globals; null before library start and after library end.
ZWData* GetPZWData();
// Installs the globals made at library start (and with them their drawing and base parts), or
// null at library end; the caller owns them.
void SetPZWData(ZWData* data);
