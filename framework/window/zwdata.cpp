#include "framework/window/zwdata.h"

#include "framework/draw/dcmanager.h"
#include "framework/window/clipboard.h"
#include "framework/window/timer.h"
#include "platform/system/message.h"
#include "platform/system/perfcounter.h"
#include "platform/window/keyscan.h"

namespace {

ZWData* globalData = nullptr;

// The affinity mask assumed when the process's mask cannot be read.
constexpr std::uint64_t DefaultAffinityMask = 3;

constexpr const char* UserMessageNames[] = {"ZWMFCDragRender", "ZWMFCDrop", "ZWMFCQueryDrop"};

// The class under which every framework window is created: double clicks delivered, no cursor,
// no icon, the system window colour as background.
constexpr const char* FrameworkWindowClass = "ZWWindow:8:0:0:6";

// The platform counter is the system's monotonic clock, one clock for every processor: moving
// the thread across processors to compare readings would only cost start-up time.
CounterTestCalls PlatformCounterTestCalls() {
    return {plat::QueryPerformanceFrequency,
            plat::QueryPerformanceCounter,
            plat::GetNumberOfProcessors,
            plat::GetProcessAffinityMask,
            plat::SetProcessAffinityMask,
            plat::SwitchToThread,
            true};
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

ZWData::ZWData() : dcManager(std::make_unique<DCManager>()), windowClassName(FrameworkWindowClass) {
    for (int key = 0; key < LayoutKeyCount; ++key)
        layoutKeyCodes[key] = plat::VkKeyScanA(LayoutKeyCharacters[key]);
    for (int code = 0; code < 3; ++code)
        userMessages[code] = plat::RegisterWindowMessage(UserMessageNames[code]);
    hiResTimer = RunCounterTest(PlatformCounterTestCalls());
}

ZWData::ZWData(const ZWData& other) : ZWDrawData(other) {
    CopyFrom(other);
}

ZWData& ZWData::operator=(const ZWData& other) {
    if (this != &other) {
        ZWDrawData::operator=(other);
        CopyFrom(other);
    }
    return *this;
}

ZWData::~ZWData() {
    if (GetPDCManager() == dcManager.get())
        SetPDCManager(nullptr);
    dcManager.reset();
    timerManager.reset();
    clipboardFormats.reset();
    clipboards.clear();
}

// The window part of a copy: it shares the main frame, duplicates the format table and gets a
// device-context cache of its own; timers stay with the original's manager.
void ZWData::CopyFrom(const ZWData& other) {
    mainFrame = other.mainFrame;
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
    visualStyles = other.visualStyles;
    hiResTimer = other.hiResTimer;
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
    if (processors == 1 || calls.sharedByProcessors)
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
    SetPZWDrawData(data);
}
