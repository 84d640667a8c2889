#include "framework/window/zwdata.h"

#include "framework/draw/dcmanager.h"
#include "framework/window/clipboard.h"
#include "framework/window/timer.h"
#include "platform/gdiobject.h"
#include "platform/keyscan.h"
#include "platform/message.h"
#include "platform/perfcounter.h"
#include "platform/syscolor.h"

namespace {

ZWData* globalData = nullptr;

// The affinity mask assumed when the process's mask cannot be read.
constexpr std::uint64_t DefaultAffinityMask = 3;

constexpr const char* UserMessageNames[] = {"ZWMFCDragRender", "ZWMFCDrop", "ZWMFCQueryDrop"};

// The class under which every framework window is created: double clicks delivered, no cursor,
// no icon, the system window colour as background.
constexpr const char* FrameworkWindowClass = "ZWWindow:8:0:0:6";

// A monochrome 8 x 8 pattern whose rows alternate the two bytes; rows are 16 bits wide.
Bitmap MonochromePattern(std::uint8_t even, std::uint8_t odd) {
    std::uint8_t rows[16] = {};
    for (int row = 0; row < 8; ++row)
        rows[row * 2] = row % 2 == 0 ? even : odd;
    plat::HBITMAP handle = plat::CreateBitmap(8, 8, 1, 1, rows);
    Bitmap pattern(handle);
    plat::DeleteObject(handle);
    return pattern;
}

// A byte channel in 16-bit units: c * 256, with 255 as 0xffff.
constexpr std::uint16_t Channel16(std::uint8_t c) {
    return c == 255 ? std::uint16_t{0xffff} : static_cast<std::uint16_t>(c * 256);
}

constexpr ColorTableEntry Fixed(std::uint16_t red, std::uint16_t green, std::uint16_t blue) {
    return {red, green, blue};
}

ColorTableEntry System(int index) {
    const plat::COLORREF color = plat::GetSysColor(index);
    return {Channel16(plat::GetRValue(color)), Channel16(plat::GetGValue(color)),
            Channel16(plat::GetBValue(color))};
}

CounterTestCalls PlatformCounterTestCalls() {
    return {plat::QueryPerformanceFrequency, plat::QueryPerformanceCounter,
            plat::GetNumberOfProcessors,     plat::GetProcessAffinityMask,
            plat::SetProcessAffinityMask,    plat::SwitchToThread};
}

// Runs on the processor alone, reads the counter and checks that it has not gone back.
bool CounterStaysMonotonic(const CounterTestCalls& calls, std::uint32_t processor,
                           std::uint64_t processMask, std::int64_t& previous) {
    const std::uint64_t bit = std::uint64_t{1} << (processor % 32);
    if (!(processMask & bit))
        return true;
    calls.setAffinityMask(bit);
    calls.yield();
    std::int64_t now = 0;
    if (!calls.queryCounter(&now) || now - previous < 0)
        return false;
    previous = now;
    return true;
}

} // namespace

ZWData::ZWData()
    : dcManager(std::make_unique<DCManager>()), windowClassName(FrameworkWindowClass),
      transcriptData(std::make_unique<TranscriptData>()) {
    InitColorTable();
    for (int key = 0; key < LayoutKeyCount; ++key)
        layoutKeyCodes[key] = plat::VkKeyScanA(LayoutKeyCharacters[key]);
    for (int code = 0; code < 3; ++code)
        userMessages[code] = plat::RegisterWindowMessage(UserMessageNames[code]);
    transcriptData->SetToCyrillic();
    hiResTimer = RunCounterTest(PlatformCounterTestCalls());
}

ZWData::ZWData(const ZWData& other) {
    CopyFrom(other);
}

ZWData& ZWData::operator=(const ZWData& other) {
    if (this != &other)
        CopyFrom(other);
    return *this;
}

ZWData::~ZWData() {
    transcriptData.reset();
    if (GetPDCManager() == dcManager.get())
        SetPDCManager(nullptr);
    dcManager.reset();
    sparseBrushBitmap = Bitmap();
    checkerBrushBitmap = Bitmap();
    timerManager.reset();
    clipboardFormats.reset();
    clipboards.clear();
}

// The copy shares the main frame and the bitmaps, duplicates the format table and gets a
// device-context cache of its own; timers stay with the original's manager.
void ZWData::CopyFrom(const ZWData& other) {
    mainFrame = other.mainFrame;
    colorTable = other.colorTable;
    checkerBrushBitmap = other.checkerBrushBitmap;
    sparseBrushBitmap = other.sparseBrushBitmap;
    layoutKeyCodes = other.layoutKeyCodes;
    keyCharAnswered = other.keyCharAnswered;
    keyCharAnswer = other.keyCharAnswer;
    clipboards = other.clipboards;
    clipboardFormats = other.clipboardFormats
                           ? std::make_unique<ExchangeFormatTable>(*other.clipboardFormats)
                           : nullptr;
    privateClipboardFormat = other.privateClipboardFormat;
    requestedFormat = other.requestedFormat;
    privateData = other.privateData;
    clipboardOpen = other.clipboardOpen;
    privateDataPresent = other.privateDataPresent;
    if (!dcManager)
        dcManager = std::make_unique<DCManager>();
    userMessages = other.userMessages;
    windowClassName = other.windowClassName;
    transcriptData =
        other.transcriptData ? std::make_unique<TranscriptData>(*other.transcriptData) : nullptr;
    visualStyles = other.visualStyles;
    clearType = other.clearType;
    hiResTimer = other.hiResTimer;
}

void ZWData::InitColorTable() {
    const std::uint16_t half = 0x8000;
    const std::uint16_t light = 0xc000;
    const std::uint16_t full = 0xffff;
    colorTable[0] = Fixed(0, 0, 0);
    colorTable[1] = Fixed(0, 0, half);
    colorTable[2] = Fixed(0, half, 0);
    colorTable[3] = Fixed(0, half, half);
    colorTable[4] = Fixed(half, 0, 0);
    colorTable[5] = Fixed(half, 0, half);
    colorTable[6] = Fixed(half, half, 0);
    colorTable[7] = Fixed(half, half, half);
    colorTable[8] = Fixed(light, light, light);
    colorTable[9] = Fixed(0, 0, full);
    colorTable[10] = Fixed(0, full, 0);
    colorTable[11] = Fixed(0, full, full);
    colorTable[12] = Fixed(full, 0, 0);
    colorTable[13] = Fixed(full, 0, full);
    colorTable[14] = Fixed(full, full, 0);
    colorTable[15] = Fixed(full, full, full);
    colorTable[16] = System(plat::COLOR_MENU);
    colorTable[17] = System(plat::COLOR_MENUTEXT);
    colorTable[18] = System(plat::COLOR_MENU);
    colorTable[19] = System(plat::COLOR_MENUTEXT);
    colorTable[20] = System(plat::COLOR_WINDOWTEXT);
    colorTable[21] = System(plat::COLOR_WINDOW);
    colorTable[22] = System(plat::COLOR_HIGHLIGHT);
    colorTable[23] = System(plat::COLOR_HIGHLIGHTTEXT);
    colorTable[24] = System(plat::COLOR_BTNTEXT);
    colorTable[25] = System(plat::COLOR_BTNFACE);
    colorTable[26] = System(plat::COLOR_BTNHIGHLIGHT);
    colorTable[27] = System(plat::COLOR_BTNSHADOW);
    colorTable[28] = System(plat::COLOR_SCROLLBAR);
}

void ZWData::CreateBrushBitmaps() {
    checkerBrushBitmap = MonochromePattern(0x55, 0xAA);
    sparseBrushBitmap = MonochromePattern(0x88, 0x22);
}

TimerManager& ZWData::GetTimerManager() {
    if (!timerManager)
        timerManager = std::make_unique<TimerManager>(hiResTimer);
    return *timerManager;
}

std::uint32_t ZWData::GetUserMessageCode(UserMessageCode code) const {
    return code >= 0 && code < 3 ? userMessages[code] : 0;
}

bool ZWData::RunCounterTest(const CounterTestCalls& calls) {
    std::int64_t frequency = 0;
    if (!calls.queryFrequency(&frequency) || frequency == 0)
        return false;
    const std::uint32_t processors = calls.processorCount();
    if (processors == 1)
        return true;
    std::uint64_t processMask = 0;
    if (!calls.getAffinityMask(&processMask))
        processMask = DefaultAffinityMask;
    std::int64_t previous = 0;
    calls.queryCounter(&previous);
    bool passed = true;
    for (std::uint32_t processor = 0; passed && processor < processors; ++processor)
        passed = CounterStaysMonotonic(calls, processor, processMask, previous);
    for (std::uint32_t processor = processors; passed && processor > 0; --processor)
        passed = CounterStaysMonotonic(calls, processor - 1, processMask, previous);
    calls.setAffinityMask(processMask);
    return passed;
}

ZWData* GetPZWData() {
    return globalData;
}

void SetPZWData(ZWData* data) {
    globalData = data;
}
