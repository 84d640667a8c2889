#pragma once
// ZWData: the library's process-wide state, reached through GetPZWData. It holds the main
// frame, the colour table behind the named colours, the brush pattern bitmaps, the layout key
// codes, the clipboard state, the timer manager, the device-context cache, the registered message
// numbers, the window-class name, the transcription data and the flags for visual styles,
// ClearType and the high-resolution clock. Everything here belongs to the user-interface thread;
// nothing is locked.
#include "framework/base/charset.h"
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"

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

// One entry of the colour table: each channel in 16-bit units (byte c as c * 256, 255 as 0xffff).
struct ColorTableEntry {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
};

// Places in the colour table; entries 0 to 28 are filled, entry 29 stays unset.
inline constexpr int ColorTableSize = 30;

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
};

class ZWData {
public:
    // Builds the colour table, registers the three messages, starts the transcription data
    // as Cyrillic, clears the flags and runs the counter test with the platform's calls.
    ZWData();
    // Copies every member; owned objects are duplicated.
    ZWData(const ZWData& other);
    // Copies every member; owned objects are duplicated.
    ZWData& operator=(const ZWData& other);
    // Frees the owned objects.
    ~ZWData();

    // Fills entries 0 to 28 of the colour table: 16 fixed colours, then the system colours
    // of this moment.
    void InitColorTable();
    // Makes the two 8 x 8 monochrome pattern bitmaps: the checker (rows 0x55, 0xAA) and the
    // sparse one (rows 0x88, 0x22).
    void CreateBrushBitmaps();
    // The timer manager, made on first use.
    TimerManager& GetTimerManager();
    // The registered message number of the code; 0 for any other code.
    std::uint32_t GetUserMessageCode(UserMessageCode code) const;

    // Whether windows draw with the platform's visual styles.
    bool HasVisualStyles() const { return visualStyles; }
    // Switches visual styles on or off.
    void SetVisualStyles(bool on) { visualStyles = on; }
    // Whether high-quality text may use ClearType hinting.
    bool CanClearType() const { return clearType; }
    // Allows or forbids ClearType hinting.
    void SetCanClearType(bool on) { clearType = on; }
    // Whether the performance counter may serve as the timer clock.
    bool CanHiResTimer() const { return hiResTimer; }

    // Whether transcription data exists.
    bool HasTranscriptData() const { return transcriptData != nullptr; }
    // The transcription data (null when none).
    const TranscriptData* GetTranscriptData() const { return transcriptData.get(); }
    // The transcription data (null when none), for changing it.
    TranscriptData* GetTranscriptData() { return transcriptData.get(); }

    // Whether the performance counter reads consistently on every processor the process may
    // use: true without a multi-processor check on one processor, false without a counter.
    // The process's affinity is restored afterwards.
    static bool RunCounterTest(const CounterTestCalls& calls);

    // The main frame (not owned): owner of the clipboard; null until SetZWMainFrame.
    CFrameWnd* mainFrame = nullptr;
    // The values behind the named colours.
    std::array<ColorTableEntry, ColorTableSize> colorTable{};
    // 8 x 8 checker pattern; made by CreateBrushBitmaps.
    Bitmap checkerBrushBitmap;
    // 8 x 8 sparse pattern; made by CreateBrushBitmaps.
    Bitmap sparseBrushBitmap;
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
    // The user's transcription alphabet (owned); Cyrillic at start.
    std::unique_ptr<TranscriptData> transcriptData;
    // Draw with the platform's visual styles; set by the main program.
    bool visualStyles = false;
    // ClearType hinting allowed for fonts up to 20 pixels; set by the main program.
    bool clearType = false;
    // Result of the counter test.
    bool hiResTimer = false;

private:
    void CopyFrom(const ZWData& other);
};

// The library's globals; null before library start and after library end.
ZWData* GetPZWData();
// Installs the globals made at library start, or null at library end; the caller owns them.
void SetPZWData(ZWData* data);
