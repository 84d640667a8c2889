#include "devicehost/comwire32.h"

#include "common/testing/generouswait.h"
#include "platform/system/message.h"
#include "platform/system/messagequeue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Comwire32;

namespace {

constexpr int kDeviceAnswerMs = ardenix_testing::kGenerousWaitMs;

std::string TestDriver(const char* name) {
    return std::string(ARDENIX_TEST_DRIVER_FOLDER) + "/" + name + ".dev";
}

// What the program's window saw, copied from the blocks when the message arrived.
struct SeenMessage {
    std::int32_t index = 0;
    std::uintptr_t device = 0;
    std::intptr_t lParam = 0;
    std::int32_t openStatus = -1;
    std::int32_t statusWord = -1;
    std::string text;
    std::array<std::uint8_t, 4> eventMove{};
    std::array<std::uint8_t, DeviceReplyBlock::kSize> statusBlock{};
};

std::vector<SeenMessage>* seen = nullptr;

std::int32_t WordAt(const void* block, int offset) {
    std::int32_t value = 0;
    std::memcpy(&value, static_cast<const std::uint8_t*>(block) + offset, 4);
    return value;
}

plat::LRESULT RecordDeviceMessage(plat::HWND, plat::UINT message, plat::WPARAM wParam,
                                  plat::LPARAM lParam) {
    SeenMessage entry;
    entry.index = Ser21(message);
    entry.device = wParam;
    entry.lParam = lParam;
    const void* block = reinterpret_cast<const void*>(lParam);
    if (entry.index == kMsgStatus) {
        entry.openStatus = WordAt(block, DeviceReplyBlock::kOpenStatus);
        entry.statusWord = WordAt(block, DeviceReplyBlock::kStatusWord);
        std::memcpy(entry.statusBlock.data(), block, DeviceReplyBlock::kSize);
    } else if (entry.index == kMsgFirstTextReply || entry.index == kMsgSecondTextReply) {
        entry.text = static_cast<const char*>(block) + DeviceReplyBlock::kText;
    } else if (entry.index == kMsgDriverEvent) {
        std::memcpy(entry.eventMove.data(), static_cast<const std::uint8_t*>(block) + 96, 4);
    }
    if (seen && entry.index != 0)
        seen->push_back(entry);
    return 0;
}

// A device parameter block as the program fills it.
struct alignas(8) ParameterBlockBytes {
    std::array<std::uint8_t, DeviceParameterBlock::kSize> bytes{};
    void SetWord(int offset, std::uint32_t value) { std::memcpy(bytes.data() + offset, &value, 4); }
    std::int32_t UseCount() {
        return std::atomic_ref<std::int32_t>(
                   *reinterpret_cast<std::int32_t*>(bytes.data() + DeviceParameterBlock::kUseCount))
            .load();
    }
    std::uint32_t Word(int offset) const {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    }
};

class DeviceHost : public ::testing::Test {
protected:
    void SetUp() override {
        seen = &messages;
        window = plat::CreateMessageWindow(&RecordDeviceMessage);
        // Every message the host and the program exchange maps to a message and back: with a
        // broken table the waits below would each run to their ceiling.
        for (const std::int32_t index :
             {kMsgStop, kMsgData, kMsgFirstText, kMsgSecondText, kMsgStarted, kMsgEnded,
              kMsgFirstTextReply, kMsgSecondTextReply, kMsgDriverEvent, kMsgStatus})
            ASSERT_EQ(Ser21(Ser22(index)), index) << "no message of its own for " << index;
    }
    void TearDown() override {
        plat::DestroyWindow(window);
        seen = nullptr;
    }
    std::unique_ptr<ParameterBlockBytes> Block(std::uint32_t device, const std::string& driver,
                                               const char* text = "COM3 fast",
                                               std::uint32_t size = DeviceParameterBlock::kSize) {
        auto block = std::make_unique<ParameterBlockBytes>();
        block->SetWord(DeviceParameterBlock::kSizeField, size);
        block->SetWord(DeviceParameterBlock::kDeviceId, device);
        block->SetWord(DeviceParameterBlock::kWindow,
                       static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)));
        block->SetWord(DeviceParameterBlock::kAppThread, plat::GetCurrentThreadId());
        std::strncpy(
            reinterpret_cast<char*>(block->bytes.data() + DeviceParameterBlock::kDriverPath),
            driver.c_str(), DeviceParameterBlock::kDriverPathLength - 1);
        std::strncpy(
            reinterpret_cast<char*>(block->bytes.data() + DeviceParameterBlock::kParameterText),
            text, DeviceParameterBlock::kParameterTextLength - 1);
        return block;
    }
    void Start(ParameterBlockBytes& block) {
        block.SetWord(DeviceParameterBlock::kUseCount,
                      block.Word(DeviceParameterBlock::kUseCount) + 1);
        ASSERT_NE(Ser24(block.bytes.data()), ~std::uintptr_t{0});
    }
    // Pumps until the condition holds, or a device ended that was not asked to stop (it
    // answers nothing more).
    bool PumpUntil(const std::function<bool()>& condition, int ms = kDeviceAnswerMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!condition() && !AnUnaskedEnd() && std::chrono::steady_clock::now() < end) {
            plat::MSG msg;
            if (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
                plat::DispatchMessage(&msg);
            else
                plat::MsgWaitForMultipleObjects(0, nullptr, 0, 5, plat::QS_ALLINPUT);
        }
        return condition();
    }
    bool AnUnaskedEnd() const {
        return std::any_of(messages.begin(), messages.end(), [this](const SeenMessage& m) {
            return m.index == kMsgEnded && !stopping.contains(m.device);
        });
    }
    // Pumps until the device's status has come. The device gives up its use of the block only
    // after posting every reply of its opening: once the use count is down and the queue is
    // read, a status not seen will never come.
    bool WaitForStatus(ParameterBlockBytes& block, std::uint32_t device) {
        PumpUntil([&] { return Has(kMsgStatus, device) || block.UseCount() == 0; });
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
        return Has(kMsgStatus, device);
    }
    // Asks the device for its second text after the messages posted before: the device takes
    // its messages in order, so once the answer is in, everything before has been handled.
    bool WaitForHandled(std::uint32_t thread, std::uint32_t device) {
        const std::size_t answered = Count(kMsgSecondTextReply, device);
        plat::PostThreadMessage(thread, Ser22(kMsgSecondText), device, 0);
        return PumpUntil([&] { return Count(kMsgSecondTextReply, device) > answered; });
    }
    const SeenMessage* Find(std::int32_t index, std::uintptr_t device) const {
        for (const SeenMessage& m : messages)
            if (m.index == index && m.device == device)
                return &m;
        return nullptr;
    }
    bool Has(std::int32_t index, std::uintptr_t device) const { return Find(index, device); }
    std::size_t Count(std::int32_t index, std::uintptr_t device) const {
        return static_cast<std::size_t>(
            std::count_if(messages.begin(), messages.end(), [&](const SeenMessage& m) {
                return m.index == index && m.device == device;
            }));
    }
    // Stops the device and waits for its end message. A text asked for right after the stop is
    // never answered by a device that stopped: its answer ends the wait at once.
    void Stop(const ParameterBlockBytes& block, std::uint32_t device) {
        stopping.insert(device);
        const std::uint32_t thread = block.Word(DeviceParameterBlock::kDeviceThread);
        const std::size_t answered = Count(kMsgSecondTextReply, device);
        plat::PostThreadMessage(thread, Ser22(kMsgStop), device, 0);
        plat::PostThreadMessage(thread, Ser22(kMsgSecondText), device, 0);
        ASSERT_TRUE(PumpUntil([&] {
            return Has(kMsgEnded, device) || Count(kMsgSecondTextReply, device) > answered;
        }));
        ASSERT_TRUE(Has(kMsgEnded, device)) << "the device answered after its stop";
    }
    int Position(std::int32_t index, std::uintptr_t device) const {
        for (std::size_t i = 0; i < messages.size(); ++i)
            if (messages[i].index == index && messages[i].device == device)
                return static_cast<int>(i);
        return -1;
    }

    plat::HWND window = nullptr;
    std::vector<SeenMessage> messages;
    std::set<std::uintptr_t> stopping;
};

// A value of the loaded driver library, reached while the device holds it.
using DriverText = std::array<char, 92>;

template <typename T> T DriverValue(const std::string& driver, const char* name) {
    void* module = dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!module)
        return T{};
    const T value = *static_cast<T*>(dlsym(module, name));
    dlclose(module);
    return value;
}

TEST(DeviceMessageTableTest, IndicesAndMessagesMapBothWays) {
    for (int n : {0, 1, 6, 15, 16, 22, 31}) {
        const std::uint32_t message =
            plat::RegisterWindowMessage(("SrMess" + std::to_string(n)).c_str());
        EXPECT_EQ(Ser22(256 + n), message) << n;
        EXPECT_EQ(Ser21(message), 256 + n) << n;
    }
    for (int index : {255, 263, 270, 279, 286, 288})
        EXPECT_EQ(Ser22(index), 0u) << index;
    EXPECT_EQ(Ser21(0), 0);
    EXPECT_EQ(Ser21(plat::RegisterWindowMessage("SomeoneElsesMessage")), 0);
}

TEST_F(DeviceHost, MissingDriverReportsStatusNineAndEndsOnStop) {
    auto block = Block(5, TestDriver("absent"));
    Start(*block);
    ASSERT_TRUE(WaitForStatus(*block, 5));
    ASSERT_TRUE(Has(kMsgStarted, 5));
    EXPECT_EQ(Find(kMsgStarted, 5)->lParam, reinterpret_cast<std::intptr_t>(block->bytes.data()));
    EXPECT_NE(block->Word(DeviceParameterBlock::kDeviceThread), 0u);
    EXPECT_EQ(Find(kMsgStatus, 5)->openStatus, kDriverNotLoaded);
    EXPECT_EQ(Find(kMsgStatus, 5)->statusWord, 0);
    // The whole status block: its size, the device, the window twice, kind 4, status 9, and
    // nothing else.
    std::array<std::uint8_t, DeviceReplyBlock::kSize> status{};
    const auto put = [&](int offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            status[static_cast<std::size_t>(offset + i)] =
                static_cast<std::uint8_t>(value >> (8 * i));
    };
    const auto windowWord = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
    put(0, DeviceReplyBlock::kSize);
    put(DeviceReplyBlock::kDeviceId, 5);
    put(DeviceReplyBlock::kWindow, windowWord);
    put(DeviceReplyBlock::kWindow + 4, windowWord);
    put(DeviceReplyBlock::kKind, DeviceReplyBlock::kKindStatus);
    put(DeviceReplyBlock::kOpenStatus, kDriverNotLoaded);
    EXPECT_EQ(Find(kMsgStatus, 5)->statusBlock, status);
    EXPECT_FALSE(Has(kMsgFirstTextReply, 5));
    EXPECT_FALSE(Has(kMsgSecondTextReply, 5));
    // The device thread gives up its use of the block once its opening is over.
    EXPECT_TRUE(PumpUntil([&] { return block->UseCount() == 0; }));
    ASSERT_NO_FATAL_FAILURE(Stop(*block, 5));
    EXPECT_EQ(Find(kMsgEnded, 5)->lParam, static_cast<std::intptr_t>(plat::GetCurrentThreadId()));
}

struct OpenCase {
    const char* name;
    const char* driver;
    std::int32_t status;
};

class DeviceHostOpen : public DeviceHost, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(DeviceHostOpen, ReportsTheOpenStatus) {
    const OpenCase& c = GetParam();
    auto block = Block(7, TestDriver(c.driver));
    Start(*block);
    ASSERT_TRUE(WaitForStatus(*block, 7));
    EXPECT_EQ(Find(kMsgStatus, 7)->openStatus, c.status);
    EXPECT_EQ(Find(kMsgStatus, 7)->statusWord, c.status == kOpened ? 1 : 0);
    EXPECT_EQ(Has(kMsgFirstTextReply, 7), c.status == kOpened);
    // Ser1 is called only when every entry point is there and Ser5 agrees, and only then is
    // the driver handed data records and closed with Ser2 when the device stops. A record is
    // counted as read either way.
    EXPECT_EQ(DriverValue<std::int32_t>(TestDriver(c.driver), "TestDriverOpenCalls"),
              c.status == kOpened ? 1 : 0);
    void* module = dlopen(TestDriver(c.driver).c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(module, nullptr);
    const auto* closes =
        static_cast<std::atomic<std::int32_t>*>(dlsym(module, "TestDriverCloseCalls"));
    const auto* dataCalls = static_cast<std::int32_t*>(dlsym(module, "TestDriverDataCalls"));
    std::array<std::uint8_t, DeviceDataRecord::kSize> data{};
    data[0] = DeviceDataRecord::kSize;
    plat::PostThreadMessage(block->Word(DeviceParameterBlock::kDeviceThread), Ser22(kMsgData), 7,
                            reinterpret_cast<plat::LPARAM>(data.data()));
    Stop(*block, 7);
    EXPECT_EQ(block->Word(DeviceParameterBlock::kDataBlocksRead), 1u);
    EXPECT_EQ(*dataCalls, c.status == kOpened ? 1 : 0);
    EXPECT_EQ(closes->load(), c.status == kOpened ? 1 : 0);
    dlclose(module);
}

INSTANTIATE_TEST_SUITE_P(Drivers, DeviceHostOpen,
                         ::testing::Values(OpenCase{"Opens", "loopback", kOpened},
                                           OpenCase{"Refuses", "refusing", kDriverRefused},
                                           OpenCase{"LacksSer3", "noser3", kDriverIncomplete}),
                         [](const auto& info) { return std::string(info.param.name); });

// The driver path is taken only when it ends within its field: a path of the field's length
// less one is loaded, one that fills the whole field is no path.
TEST_F(DeviceHost, ADriverPathFillingItsWholeFieldIsNotLoaded) {
    const std::string driver = TestDriver("loopback");
    std::uint32_t device = 41;
    for (const std::size_t length : {std::size_t{DeviceParameterBlock::kDriverPathLength - 1},
                                     std::size_t{DeviceParameterBlock::kDriverPathLength}}) {
        ASSERT_LT(driver.size(), length);
        const std::string path = std::string(length - driver.size(), '/') + driver;
        auto block = Block(device, "");
        std::memcpy(block->bytes.data() + DeviceParameterBlock::kDriverPath, path.data(),
                    path.size());
        Start(*block);
        ASSERT_TRUE(WaitForStatus(*block, device));
        EXPECT_EQ(Find(kMsgStatus, device)->openStatus,
                  length < DeviceParameterBlock::kDriverPathLength ? kOpened : kDriverNotLoaded)
            << length;
        Stop(*block, device);
        ++device;
    }
}

TEST_F(DeviceHost, LoopbackRelaysDataAndTexts) {
    const std::string driver = TestDriver("loopback");
    auto block = Block(9, driver);
    Start(*block);
    ASSERT_TRUE(WaitForStatus(*block, 9));
    EXPECT_EQ(Find(kMsgFirstTextReply, 9)->text, "Loop-back test driver");
    EXPECT_EQ(Find(kMsgSecondTextReply, 9)->text, "second text");
    EXPECT_STREQ(DriverValue<DriverText>(driver, "TestDriverParameterText").data(), "COM3 fast");
    EXPECT_GE(DriverValue<std::size_t>(driver, "TestDriverStackSize"), kDeviceThreadStack);

    const std::uint32_t thread = block->Word(DeviceParameterBlock::kDeviceThread);
    std::array<std::uint8_t, DeviceDataRecord::kSize> data{};
    data[0] = DeviceDataRecord::kSize;
    data[8] = 9;
    data[24] = 1;
    data[28] = 12; // e2 -> e4, a white pawn
    data[29] = 28;
    data[30] = 6;
    // Ignored: no record, and a record for another device.
    plat::PostThreadMessage(thread, Ser22(kMsgData), 9, 0);
    plat::PostThreadMessage(thread, Ser22(kMsgData), 4,
                            reinterpret_cast<plat::LPARAM>(data.data()));
    plat::PostThreadMessage(thread, Ser22(kMsgData), 9,
                            reinterpret_cast<plat::LPARAM>(data.data()));
    ASSERT_TRUE(WaitForHandled(thread, 9));
    ASSERT_TRUE(Has(kMsgDriverEvent, 9));
    EXPECT_EQ(Find(kMsgDriverEvent, 9)->eventMove, (std::array<std::uint8_t, 4>{12, 28, 6, 0}));
    EXPECT_EQ(DriverValue<std::int32_t>(driver, "TestDriverDataCalls"), 1);
    EXPECT_EQ(std::atomic_ref<std::uint32_t>(
                  *reinterpret_cast<std::uint32_t*>(block->bytes.data() +
                                                    DeviceParameterBlock::kDataBlocksRead))
                  .load(),
              1u)
        << "only the record read is counted";

    messages.clear();
    plat::PostThreadMessage(thread, Ser22(kMsgSecondText), 9, 0);
    ASSERT_TRUE(PumpUntil([&] { return Has(kMsgSecondTextReply, 9); }));
    EXPECT_EQ(Find(kMsgSecondTextReply, 9)->text, "second text");
    Stop(*block, 9);
}

TEST_F(DeviceHost, ShortBlockGivesNoParameterTextAndLongTextsAreCut) {
    const std::string driver = TestDriver("slow");
    auto block = Block(11, driver, "ignored", 800);
    Start(*block);
    ASSERT_TRUE(WaitForStatus(*block, 11));
    EXPECT_STREQ(DriverValue<DriverText>(driver, "TestDriverParameterText").data(), "");
    EXPECT_EQ(Find(kMsgFirstTextReply, 11)->text, std::string(199, 'd'));
    Stop(*block, 11);
}

// Each reply keeps its own bytes until the program reads it, however late: the program reads
// the replies to texts asked for again and again only once the driver has been handed a data
// record posted after the questions, and the device has been stopped. A reply equal to the
// last of its kind comes from the same block.
TEST_F(DeviceHost, EachReplyKeepsItsOwnBytes) {
    const std::string driver = TestDriver("slow");
    auto block = Block(31, driver);
    Start(*block);
    ASSERT_TRUE(WaitForStatus(*block, 31));
    messages.clear();
    void* module = dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(module, nullptr);
    const auto* records =
        static_cast<std::atomic<std::int32_t>*>(dlsym(module, "TestDriverRecordCount"));
    const std::int32_t recordsBefore = records->load();
    const std::uint32_t thread = block->Word(DeviceParameterBlock::kDeviceThread);
    for (int i = 0; i < 3; ++i) {
        plat::PostThreadMessage(thread, Ser22(kMsgSecondText), 31, 0);
        plat::PostThreadMessage(thread, Ser22(kMsgFirstText), 31, 0);
    }
    std::array<std::uint8_t, DeviceDataRecord::kSize> data{};
    data[0] = DeviceDataRecord::kSize;
    plat::PostThreadMessage(thread, Ser22(kMsgData), 31,
                            reinterpret_cast<plat::LPARAM>(data.data()));
    // The stop after the record closes the driver: a record it was never handed ends the wait
    // there.
    const auto* closes =
        static_cast<std::atomic<std::int32_t>*>(dlsym(module, "TestDriverCloseCalls"));
    const std::int32_t closesBefore = closes->load();
    stopping.insert(31);
    plat::PostThreadMessage(thread, Ser22(kMsgStop), 31, 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeviceAnswerMs);
    while (records->load() == recordsBefore && closes->load() == closesBefore &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::yield();
    ASSERT_NE(records->load(), recordsBefore) << "the record posted after the questions";
    dlclose(module);
    const auto count = [&](std::int32_t index) {
        return std::count_if(messages.begin(), messages.end(),
                             [&](const SeenMessage& m) { return m.index == index; });
    };
    ASSERT_TRUE(PumpUntil([&] { return count(kMsgFirstTextReply) == 3; }));
    std::vector<std::string> second;
    std::vector<std::intptr_t> firstBlocks;
    for (const SeenMessage& m : messages) {
        if (m.index == kMsgSecondTextReply)
            second.push_back(m.text);
        if (m.index == kMsgFirstTextReply)
            firstBlocks.push_back(m.lParam);
    }
    // The driver counts the times it was asked, from its loading on.
    ASSERT_EQ(second.size(), 3u);
    const int asked = std::atoi(second[0].c_str() + 5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(second[static_cast<std::size_t>(i)], "slow " + std::to_string(asked + i));
    EXPECT_EQ(std::set<std::intptr_t>(firstBlocks.begin(), firstBlocks.end()).size(), 1u);
    EXPECT_TRUE(PumpUntil([&] { return Has(kMsgEnded, 31); }));
}

TEST_F(DeviceHost, TwoDevicesOpenOneAfterTheOther) {
    auto slow = Block(21, TestDriver("slow"));
    auto fast = Block(22, TestDriver("loopback"));
    Start(*slow);
    Start(*fast);
    ASSERT_TRUE(WaitForStatus(*slow, 21));
    ASSERT_TRUE(WaitForStatus(*fast, 22));
    // Whichever thread passed the gate first, the other's start follows its status.
    const int firstStatus = std::min(Position(kMsgStatus, 21), Position(kMsgStatus, 22));
    const int secondStart = std::max(Position(kMsgStarted, 21), Position(kMsgStarted, 22));
    EXPECT_LT(firstStatus, secondStart);
    Stop(*slow, 21);
    Stop(*fast, 22);
}

} // namespace
