/*
 * Runs the program's side of a device driver that lives on a thread of the host library. A
 * constructed device owns a use of one parameter record and an id drawn from shared memory; Start
 * adds a second use for the thread, and Stop, which the destructor calls too, asks that thread to
 * end. Commands are written into one reusable block and posted as messages, with data messages
 * pointing at private copies. Those copies are held in posting order until the count in the shared
 * record shows that the thread has taken them.
 */
#include "app/engines/externaldevice.h"

#include "app/engines/devicehostlibrary.h"
#include "platform/system/clock.h"
#include "platform/system/messagequeue.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace ChessEngine64 {

namespace PB = Comwire32::DeviceParameterBlock;

namespace {

std::array<DeviceParameterBlock, DeviceParameterBlock::kRecords>& ParameterRecords() {
    // The table has static storage, so a record's address stays valid after its device is gone,
    // while the device thread may still be using it.
    static std::array<DeviceParameterBlock, DeviceParameterBlock::kRecords> records;
    return records;
}
// One more than the highest record index handed out so far; it never goes down.
int recordsUsed = 0;

// The lock word guards a load and a store. A holder that keeps it for a second died holding
// it, and the named memory keeps the word set for as long as the system runs: the lock is
// taken over instead of waited for, or no device could be made again until a restart.
constexpr auto kStaleDeviceIdLock = std::chrono::seconds(1);

std::string& DeviceIdCounterName() {
    static std::string name = "/DeviceId.bin";
    return name;
}

// Writes the low byte first whatever the host's byte order: 0x0102 is stored as 02 01 00 00.
void SetLittleEndianWord(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t LittleEndianWord(const std::uint8_t* at) {
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

} // namespace

void SetDeviceIdCounterName(const char* name) {
    DeviceIdCounterName() = name;
}

std::uint32_t NextDeviceId() {
    // Two words: the spin word and the counter; the first to create the memory finds zeros.
    const int handle = shm_open(DeviceIdCounterName().c_str(), O_RDWR | O_CREAT, 0600);
    if (handle < 0)
        return 0;
    void* view = nullptr;
    // Setting the size to 8 again leaves an existing counter untouched. If it fails, view stays
    // null, which is why both null and MAP_FAILED are tested below.
    if (ftruncate(handle, 8) == 0)
        view = mmap(nullptr, 8, PROT_READ | PROT_WRITE, MAP_SHARED, handle, 0);
    // The mapping stays valid after its descriptor is closed.
    close(handle);
    if (view == MAP_FAILED || !view)
        return 0;
    auto* words = static_cast<std::uint32_t*>(view);
    std::atomic_ref<std::uint32_t> lock(words[0]);
    const auto giveUp = std::chrono::steady_clock::now() + kStaleDeviceIdLock;
    // exchange returns the previous value, so 0 means this caller has just taken the lock. When
    // the time runs out the loop ends with the word still at 1, and the caller goes on as the
    // holder.
    while (lock.exchange(1) == 1 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    std::atomic_ref<std::uint32_t> counter(words[1]);
    // With the counter at 100 and a tick count whose low bits are 7, the id is 108. The added 1
    // makes the id move on even when those bits are 0.
    const std::uint32_t id = counter.load() + (plat::GetTickCount() & 15) + 1;
    counter.store(id);
    // Released only after the new counter is stored, so the next holder starts from this id.
    lock.store(0);
    munmap(view, 8);
    return id;
}

void DeviceCommandBlock::SetWord(int offset, std::uint32_t value) {
    SetLittleEndianWord(bytes.data() + offset, value);
}

std::uint32_t DeviceCommandBlock::Word(int offset) const {
    return LittleEndianWord(bytes.data() + offset);
}

DeviceParameterBlock* DeviceParameterBlock::Take() {
    auto& records = ParameterRecords();
    for (int i = 0; i < kRecords; ++i) {
        DeviceParameterBlock& record = records[static_cast<std::size_t>(i)];
        // Records from recordsUsed upward have never been handed out, so their use count is not
        // consulted. Below it, a record is reused only once both the device and its thread have
        // given up their uses.
        if (i < recordsUsed && record.UseCount() != 0)
            continue;
        recordsUsed = std::max(recordsUsed, i + 1);
        // Wipes the previous thread's id and its count of blocks read, which a new device would
        // otherwise take for its own. It also zeroes the use count, so it has to come before
        // AddUse.
        record.bytes.fill(0);
        record.AddUse(1);
        return &record;
    }
    return nullptr;
}

std::uint32_t DeviceParameterBlock::ThreadWord() {
    return std::atomic_ref<std::uint32_t>(
               *reinterpret_cast<std::uint32_t*>(bytes.data() + PB::kDeviceThread))
        .load();
}

std::uint32_t DeviceParameterBlock::DataBlocksRead() {
    return std::atomic_ref<std::uint32_t>(
               *reinterpret_cast<std::uint32_t*>(bytes.data() + PB::kDataBlocksRead))
        .load(std::memory_order_acquire);
}

std::int32_t DeviceParameterBlock::UseCount() {
    return std::atomic_ref<std::int32_t>(
               *reinterpret_cast<std::int32_t*>(bytes.data() + PB::kUseCount))
        .load();
}

void DeviceParameterBlock::AddUse(std::int32_t change) {
    std::atomic_ref<std::int32_t>(*reinterpret_cast<std::int32_t*>(bytes.data() + PB::kUseCount))
        .fetch_add(change);
}

void DeviceParameterBlock::SetWord(int offset, std::uint32_t value) {
    SetLittleEndianWord(bytes.data() + offset, value);
}

std::uint32_t DeviceParameterBlock::Word(int offset) const {
    return LittleEndianWord(bytes.data() + offset);
}

void DeviceParameterBlock::SetText(int offset, int field, const SString& text, std::size_t limit) {
    // Clearing the whole field first leaves zeros after the text, so a text cut at a limit below
    // the field size still ends in a zero byte.
    std::memset(bytes.data() + offset, 0, static_cast<std::size_t>(field));
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(text.Len()), limit);
    std::memcpy(bytes.data() + offset, text.GetStr(), length);
}

ExternalDevice::ExternalDevice(std::uint32_t mainWindow, const SString& driver,
                               const SString& server, std::int32_t comPort, bool unloadFlag,
                               MiniGameKernel* deviceOwner)
    : window(mainWindow), port(comPort), owner(deviceOwner), driverPath(driver), serverName(server),
      unloadAfterAutoplay(unloadFlag) {
    record = DeviceParameterBlock::Take();
    if (!record) {
        state = -1;
        return;
    }
    deviceId = NextDeviceId();
    if (deviceId == 0) {
        // The record stays taken here; the destructor gives it back. State -1 keeps Start from
        // launching a thread on it.
        state = -1;
        return;
    }
    record->SetWord(PB::kSizeField, PB::kSize);
    record->SetWord(PB::kDeviceId, deviceId);
    record->SetWord(PB::kWindow, window);
    record->SetWord(PB::kAppThread, plat::GetCurrentThreadId());
    record->SetWord(PB::kDriverArgument1, static_cast<std::uint32_t>(port));
    record->SetText(PB::kDriverPath, PB::kDriverPathLength, driverPath,
                    DeviceParameterBlock::kMaxDriverPath);
    record->SetText(PB::kParameterText, PB::kParameterTextLength, serverName,
                    DeviceParameterBlock::kMaxServerName);
    // These header words are set once and go out with each command; the send methods change only
    // the bytes from 24 on.
    command.SetWord(0, DeviceCommandBlock::kSize);
    command.SetWord(8, deviceId);
    command.SetWord(12, window);
    command.SetWord(16, plat::GetCurrentThreadId());
}

ExternalDevice::~ExternalDevice() {
    // Stop may still read the thread id from the record, so the device's own use is dropped
    // afterwards. A running thread holds a second use, which keeps Take from handing the record
    // out again.
    Stop();
    if (record)
        record->AddUse(-1);
}

bool ExternalDevice::Stop() {
    if (!started || stopped)
        return false;
    // Set before the wait, so a further call, such as the one from the destructor, returns at once
    // even if no thread id ever arrived.
    stopped = true;
    // A thread whose start message has not been handled yet has written its id already, or
    // does so at once: it is stopped all the same, so that no device thread outlives its device.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kThreadIdWaitMs);
    while (!threadId && std::chrono::steady_clock::now() < end) {
        threadId = record->ThreadWord();
        if (!threadId)
            std::this_thread::yield();
    }
    if (!threadId)
        return false;
    PostToThread(Comwire32::kMsgStop);
    return true;
}

void ExternalDevice::Start() {
    if (state == -1 || !record)
        return;
    // The thread's use is counted before the thread exists, since it may finish and lower the
    // count before StartDevice returns. If the start fails, no thread will lower it, so it is
    // taken back here.
    record->AddUse(1);
    if (DeviceHostLibrary::StartDevice(record->Data()) == ~std::uintptr_t{0}) {
        record->AddUse(-1);
        state = -1;
        return;
    }
    started = true;
}

void ExternalDevice::PostToThread(std::int32_t index) {
    // Until the thread id is known, a command is dropped rather than queued.
    if (!threadId)
        return;
    const std::uint32_t message = DeviceHostLibrary::Message(index);
    if (message && index == Comwire32::kMsgData) {
        ReleaseReadBlocks();
        // The message carries the address of this copy, so it must stay in place until read;
        // adding or removing at the ends of a deque does not move the other elements.
        posted.push_back(command);
        if (!plat::PostThreadMessage(threadId, message, deviceId,
                                     reinterpret_cast<plat::LPARAM>(posted.back().bytes.data())))
            posted.pop_back();
    } else if (message) {
        // The thread reads no block with the other messages.
        plat::PostThreadMessage(threadId, message, deviceId,
                                reinterpret_cast<plat::LPARAM>(command.bytes.data()));
    }
    std::this_thread::yield();
}

void ExternalDevice::ReleaseReadBlocks() {
    // The thread counts the copies in the order it takes them, which is the order of posting;
    // the difference stays right when the 32-bit count wraps.
    const std::uint32_t read = record->DataBlocksRead();
    // With releasedBlocks at 0xFFFFFFFF and a count of 2, the difference is 3, so three copies are
    // freed and releasedBlocks ends at 2.
    while (!posted.empty() && static_cast<std::int32_t>(read - releasedBlocks) > 0) {
        posted.pop_front();
        ++releasedBlocks;
    }
}

SString ExternalDevice::GetDescription() {
    // Usually returns the still empty text on the first call, because the answer arrives as a
    // later message. Each call made while it is empty posts another request.
    if (description.Len() == 0 && threadId) {
        if (const std::uint32_t message = DeviceHostLibrary::Message(Comwire32::kMsgFirstText))
            plat::PostThreadMessage(threadId, message, deviceId, 0);
        std::this_thread::yield();
    }
    return description;
}

SString ExternalDevice::GetSecondText() {
    if (secondText.Len() == 0 && threadId) {
        if (const std::uint32_t message = DeviceHostLibrary::Message(Comwire32::kMsgSecondText))
            plat::PostThreadMessage(threadId, message, deviceId, 0);
        std::this_thread::yield();
    }
    return secondText;
}

void ExternalDevice::SendMove(std::uint8_t from, std::uint8_t to, std::uint8_t piece,
                              std::uint8_t promotion) {
    // Code 1 marks the block as a move, with its four bytes at 28 to 31. PostToThread copies the
    // block, so it can be refilled right after this call.
    command.SetWord(24, 1);
    command.bytes[28] = from;
    command.bytes[29] = to;
    command.bytes[30] = piece;
    command.bytes[31] = promotion;
    PostToThread(Comwire32::kMsgData);
}

void ExternalDevice::SendCommand(std::int32_t code) {
    // Only the code word changes; bytes 28 to 31 still hold the last move sent.
    command.SetWord(24, static_cast<std::uint32_t>(code));
    PostToThread(Comwire32::kMsgData);
}

} // namespace ChessEngine64
