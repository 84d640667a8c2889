#include "devicehost/devicethread.h"

#include "devicehost/comwire32.h"
#include "devicehost/devicemessagetable.h"
#include "platform/system/messagequeue.h"

#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace Comwire32 {

namespace {

// One device thread at a time goes from its start message to the end of its opening.
std::mutex startGate;
// Set while a device opens its driver.
std::atomic<bool> opening{false};

thread_local DeviceThreadState* currentState = nullptr;

std::uint32_t BlockWord(const std::uint8_t* block, int offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | block[offset + i];
    return value;
}

void SetBlockWord(std::uint8_t* block, int offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        block[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Copies a zero-terminated text of at most limit - 1 characters into the field (always
// terminated), from a source that may be longer or unterminated within sourceLimit.
void CopyBoundedText(std::uint8_t* field, std::size_t limit, const char* text,
                     std::size_t sourceLimit) {
    std::memset(field, 0, limit);
    if (!text)
        return;
    const std::size_t length = strnlen(text, std::min(sourceLimit, limit - 1));
    std::memcpy(field, text, length);
}

plat::HWND WindowOf(std::uint32_t window) {
    return reinterpret_cast<plat::HWND>(static_cast<std::uintptr_t>(window));
}

// Posts a host message to the device's window, then lets the receiver run.
void PostToWindow(const DeviceThreadState& state, std::int32_t index, std::intptr_t lParam) {
    if (const std::uint32_t message = DeviceMessageTable::Get().Message(index))
        plat::PostMessage(WindowOf(state.window), message, state.deviceId, lParam);
    std::this_thread::yield();
}

void PrepareReply(ReplyBlock& reply, const DeviceThreadState& state, std::int32_t kind) {
    reply.fill(0);
    SetBlockWord(reply.data(), 0, DeviceReplyBlock::kSize);
    SetBlockWord(reply.data(), DeviceReplyBlock::kDeviceId, state.deviceId);
    SetBlockWord(reply.data(), DeviceReplyBlock::kWindow, state.window);
    SetBlockWord(reply.data(), DeviceReplyBlock::kWindow + 4, state.window);
    SetBlockWord(reply.data(), DeviceReplyBlock::kKind, static_cast<std::uint32_t>(kind));
}

// Posts the reply from a kept block: the program may read an earlier reply still.
void PostReply(const DeviceThreadState& state, std::int32_t index, const ReplyBlock& reply,
               const ReplyBlock*& last) {
    last = KeepReplyBlock(reply, last);
    PostToWindow(state, index, reinterpret_cast<std::intptr_t>(last->data()));
}

void PostText(DeviceThreadState& state, bool first) {
    ReplyBlock reply;
    PrepareReply(reply, state,
                 first ? DeviceReplyBlock::kKindFirstText : DeviceReplyBlock::kKindSecondText);
    if (state.driver.openStatus == kOpened) {
        const char* text = first ? state.driver.ser7() : state.driver.ser6();
        CopyBoundedText(reply.data() + DeviceReplyBlock::kText, DeviceReplyBlock::kTextLength, text,
                        DeviceReplyBlock::kTextLength);
    }
    PostReply(state, first ? kMsgFirstTextReply : kMsgSecondTextReply, reply,
              first ? state.firstText : state.secondText);
}

void OpenDevice(DeviceThreadState& state, const std::uint8_t* block) {
    opening = true;
    auto& info = state.infoBlock;
    info.fill(0);
    SetBlockWord(info.data(), 0, DriverInfoBlock::kSize);
    SetBlockWord(info.data(), DriverInfoBlock::kDeviceId, state.deviceId);
    SetBlockWord(info.data(), DriverInfoBlock::kWindow, state.window);
    SetBlockWord(info.data(), DriverInfoBlock::kWindow2, state.window);
    if (BlockWord(block, DeviceParameterBlock::kSizeField) >= DeviceParameterBlock::kSize)
        CopyBoundedText(info.data() + DriverInfoBlock::kText, DriverInfoBlock::kTextLength,
                        reinterpret_cast<const char*>(block + DeviceParameterBlock::kParameterText),
                        DeviceParameterBlock::kParameterTextLength);
    // The path is used only when it ends within its field.
    const auto* path = reinterpret_cast<const char*>(block + DeviceParameterBlock::kDriverPath);
    const std::size_t pathLength = strnlen(path, DeviceParameterBlock::kDriverPathLength);
    const std::string driverPath =
        pathLength < DeviceParameterBlock::kDriverPathLength ? std::string(path, pathLength) : "";
    state.driver.Bind(
        driverPath, info.data(),
        static_cast<std::int32_t>(BlockWord(block, DeviceParameterBlock::kDriverArgument1)),
        static_cast<std::int32_t>(BlockWord(block, DeviceParameterBlock::kDriverArgument2)));
    if (state.driver.openStatus == kOpened) {
        PostText(state, true);
        PostText(state, false);
    }
    opening = false;
    ReplyBlock status;
    PrepareReply(status, state, DeviceReplyBlock::kKindStatus);
    SetBlockWord(status.data(), DeviceReplyBlock::kOpenStatus,
                 static_cast<std::uint32_t>(state.driver.openStatus));
    SetBlockWord(
        status.data(), DeviceReplyBlock::kStatusWord,
        state.driver.openStatus == kOpened ? static_cast<std::uint32_t>(state.driver.ser9()) : 0);
    PostReply(state, kMsgStatus, status, state.status);
    // One step below normal once opened.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 1);
}

// Takes one message; false when the device is to stop.
bool PumpDeviceMessage(DeviceThreadState& state) {
    if (state.stop)
        return false;
    plat::MSG msg;
    if (!plat::GetMessage(&msg, nullptr, 0, 0)) {
        state.stop = true;
        return false;
    }
    const std::int32_t index = DeviceMessageTable::Get().Index(msg.message);
    if (index == 0 || msg.wParam != state.deviceId) {
        plat::DispatchMessage(&msg);
        return true;
    }
    switch (index) {
    case kMsgStop:
        state.stop = true;
        return false;
    case kMsgData:
        if (msg.lParam == 0)
            break;
        std::memcpy(state.data.data(), reinterpret_cast<const void*>(msg.lParam),
                    state.data.size());
        // The program may reuse the block from now on.
        std::atomic_ref<std::uint32_t>(
            *reinterpret_cast<std::uint32_t*>(state.parameterBlock +
                                              DeviceParameterBlock::kDataBlocksRead))
            .fetch_add(1, std::memory_order_release);
        if (state.driver.openStatus == kOpened && !state.driver.busy) {
            state.driver.busy = true;
            state.driver.ser8(state.data.data());
            state.driver.busy = false;
        }
        break;
    case kMsgFirstText:
        PostText(state, true);
        break;
    case kMsgSecondText:
        PostText(state, false);
        break;
    default:
        break;
    }
    return true;
}

// Waits until the driver is not busy, dropping what is queued, then closes it.
void CloseDevice(DeviceThreadState& state) {
    while (state.driver.busy) {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
        }
        std::this_thread::yield();
    }
    state.driver.Release();
}

} // namespace

DeviceThreadState* CurrentDeviceState() {
    return currentState;
}

std::int32_t DriverBinding::Bind(const std::string& path, void* infoBlock, std::int32_t first,
                                 std::int32_t second) {
    openStatus = kOpened;
    module = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return openStatus = kDriverNotLoaded;
    auto bind = [this](const char* name, auto& entry) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(module, name));
        if (!entry)
            openStatus = kDriverIncomplete;
    };
    bind("Ser1", ser1);
    bind("Ser2", ser2);
    bind("Ser3", ser3);
    bind("Ser4", ser4);
    bind("Ser5", ser5);
    bind("Ser6", ser6);
    bind("Ser7", ser7);
    bind("Ser8", ser8);
    bind("Ser9", ser9);
    if (openStatus != kOpened)
        return openStatus;
    if (ser5() != 0)
        return openStatus = kDriverRefused;
    return openStatus = ser1(infoBlock, first, second);
}

void DriverBinding::Release() {
    if (module && openStatus == kOpened)
        ser2();
    if (module)
        dlclose(module);
    module = nullptr;
}

void RunDeviceThread(std::uint8_t* block) {
    if (!block)
        return;
    DeviceThreadState state;
    currentState = &state;
    state.threadId = plat::GetCurrentThreadId();
    // The queue exists before the program learns the thread id, so no message is lost.
    plat::MSG msg;
    plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_NOREMOVE);
    // Written as one atomic word: the program may read it before it handles message 272.
    std::atomic_ref<std::uint32_t>(
        *reinterpret_cast<std::uint32_t*>(block + DeviceParameterBlock::kDeviceThread))
        .store(state.threadId);
    state.deviceId = BlockWord(block, DeviceParameterBlock::kDeviceId);
    state.window = BlockWord(block, DeviceParameterBlock::kWindow);
    state.appThread = BlockWord(block, DeviceParameterBlock::kAppThread);
    state.parameterBlock = block;
    {
        std::lock_guard<std::mutex> gate(startGate);
        PostToWindow(state, kMsgStarted, reinterpret_cast<std::intptr_t>(block));
        while (opening)
            std::this_thread::yield();
        OpenDevice(state, block);
    }
    std::atomic_ref<std::int32_t>(
        *reinterpret_cast<std::int32_t*>(block + DeviceParameterBlock::kUseCount))
        .fetch_sub(1);
    while (PumpDeviceMessage(state)) {
    }
    CloseDevice(state);
    PostToWindow(state, kMsgEnded, static_cast<std::intptr_t>(state.appThread));
    currentState = nullptr;
}

} // namespace Comwire32
