#include "app/engines/devicemanager.h"

#include "app/core/tests/catalogtestfolder.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/devicehostlibrary.h"
#include "common/testing/generouswait.h"
#include "platform/system/sharedlibrary.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

using namespace ChessEngine64;

namespace {

constexpr int kDeviceAnswerMs = ardenix_testing::kGenerousWaitMs;

bool PumpDevicesUntil(const std::function<bool()>& condition, int ms = kDeviceAnswerMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition() && std::chrono::steady_clock::now() < end) {
        plat::MSG msg;
        if (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
        else
            plat::MsgWaitForMultipleObjects(0, nullptr, 0, 5, plat::QS_ALLINPUT);
    }
    return condition();
}

// Devices of the test drivers, with a device-id counter of this process's own.
class ExternalDevices : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(DeviceHostLibrary::Load(ARDENIX_DEVICE_HOST_LIBRARY));
        counterName = "/ardenix-test-deviceid-" + std::to_string(getpid());
        SetDeviceIdCounterName(counterName.c_str());
    }
    void TearDown() override {
        manager.RemoveAllDevices();
        shm_unlink(counterName.c_str());
    }
    std::string counterName;
    DeviceManager manager{SString(ARDENIX_TEST_DRIVER_FOLDER)};
};

TEST_F(ExternalDevices, LoopbackDeviceReportsItsTextsStatusAndEvents) {
    const int index = manager.AddDevice("loopback", "COM3", 3, false, nullptr);
    ASSERT_EQ(index, 0);
    ExternalDevice* device = manager.GetDevice(index);
    ASSERT_TRUE(PumpDevicesUntil([&] { return device->statusKnown; }));
    EXPECT_TRUE(device->ready);
    EXPECT_NE(device->threadId, 0u);
    EXPECT_TRUE(PumpDevicesUntil([&] { return manager.RequestDriverTexts(); }));
    EXPECT_EQ(device->description, SString("Loop-back test driver"));
    EXPECT_EQ(device->secondText, SString("second text"));
    EXPECT_TRUE(manager.HasDevice(device->deviceId));
    EXPECT_FALSE(manager.IsDriverLoaded());

    // The loop-back driver answers a move with a hello in this program's protocol.
    EXPECT_FALSE(manager.IsConnected());
    manager.SendMove(12, 28, 6, 0);
    EXPECT_TRUE(PumpDevicesUntil([&] { return manager.IsConnected(); }));
    EXPECT_TRUE(manager.RemoveDevice(index));
    EXPECT_EQ(manager.GetDeviceCount(), 0);
}

TEST_F(ExternalDevices, OpeningTheLinkForgetsTheCounterAndTheConnection) {
    ASSERT_EQ(manager.AddDevice("loopback", "COM3", 3, false, nullptr), 0);
    ExternalDevice* device = manager.GetDevice(0);
    ASSERT_TRUE(PumpDevicesUntil([&] { return device->statusKnown; }));
    manager.SendMove(12, 28, 6, 0);
    ASSERT_TRUE(PumpDevicesUntil([&] { return manager.IsConnected(); }));
    manager.linkCounter = 2;
    manager.OpenLink(nullptr);
    EXPECT_EQ(manager.linkCounter, 0);
    EXPECT_FALSE(manager.IsConnected()) << "the partner has to confirm the new link";
}

TEST_F(ExternalDevices, MissingDriversAndOverLongPathsAreRefused) {
    EXPECT_EQ(manager.AddDevice("absent", "", 1, false, nullptr), DeviceManager::kNoDevice);
    EXPECT_EQ(manager.AddDevice(SString(std::string(600, 'x').c_str()), "", 1, false, nullptr),
              DeviceManager::kNoDevice);
    EXPECT_EQ(manager.GetDeviceCount(), 0);
}

// The device record holds a driver path of 510 characters: a driver there loads, one whose
// path is a character longer is refused although the file is there.
TEST_F(ExternalDevices, ADriverPathOf510CharactersLoadsAndOneOf511IsRefused) {
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("ardenix-devicepath-" + std::to_string(getpid()));
    const std::string folder = (base / std::string(200, 'd') / std::string(200, 'e')).string();
    std::filesystem::create_directories(folder);
    const auto driverOfPathLength = [&folder](std::size_t length) {
        const std::string name(length - folder.size() - std::string("/.dev").size(), 'n');
        std::filesystem::create_symlink(std::string(ARDENIX_TEST_DRIVER_FOLDER) + "/loopback.dev",
                                        folder + "/" + name + ".dev");
        return name;
    };
    const std::string atTheLimit = driverOfPathLength(DeviceParameterBlock::kMaxDriverPath);
    const std::string pastTheLimit = driverOfPathLength(DeviceParameterBlock::kMaxDriverPath + 1);
    {
        DeviceManager local{SString(folder.c_str())};
        EXPECT_EQ(local.AddDevice(SString(pastTheLimit.c_str()), "", 1, false, nullptr),
                  DeviceManager::kNoDevice);
        ASSERT_EQ(local.AddDevice(SString(atTheLimit.c_str()), "COM3", 3, false, nullptr), 0);
        ExternalDevice* device = local.GetDevice(0);
        ASSERT_TRUE(PumpDevicesUntil([&] { return device->statusKnown; }));
        EXPECT_TRUE(device->ready) << "the driver of the whole path loaded";
        EXPECT_EQ(local.GetDeviceCount(), 1);
        local.RemoveAllDevices();
    }
    std::filesystem::remove_all(base);
}

TEST_F(ExternalDevices, DgtBoardDriverIsLoadedButNotListed) {
    DeviceDriverList list(SString(ARDENIX_TEST_DRIVER_FOLDER));
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.GetFileName(i).GetStr());
    EXPECT_EQ(names,
              (std::vector<std::string>{"loopback.dev", "noser3.dev", "refusing.dev", "slow.dev"}));
    EXPECT_EQ(list.GetDescription(0), SString("Loop-back test driver"));
    EXPECT_EQ(list.GetStatus(0), 1);
    EXPECT_TRUE(list.drivers[2].refuses);
    EXPECT_EQ(list.GetDescription(9), SString());
    EXPECT_EQ(list.GetStatus(9), 0);
    // The first index past the four drivers, and the one before the first.
    EXPECT_EQ(list.GetFileName(4), SString());
    EXPECT_EQ(list.GetDescription(4), SString());
    EXPECT_EQ(list.GetStatus(4), 0);
    EXPECT_EQ(list.GetDescription(-1), SString());

    manager.AddDevice("dgt", "", 0, false, nullptr);
    EXPECT_TRUE(PumpDevicesUntil([&] { return manager.IsDriverLoaded(); }));
}

TEST_F(ExternalDevices, IdsGrowBySixteenAtMostAndASeventeenthDeviceGetsNoRecord) {
    std::uint32_t last = 0;
    for (int i = 0; i < DeviceParameterBlock::kRecords; ++i) {
        ASSERT_EQ(manager.AddDevice("refusing", "", 0, false, nullptr), i);
        const std::uint32_t id = manager.GetDevice(i)->deviceId;
        EXPECT_GE(id, last + 1);
        EXPECT_LE(id, last + 16);
        last = id;
    }
    // Each thread gives up its use of the record once its opening is over.
    ASSERT_TRUE(PumpDevicesUntil([&] {
        for (int i = 0; i < manager.GetDeviceCount(); ++i)
            if (!manager.GetDevice(i)->statusKnown || manager.GetDevice(i)->record->UseCount() != 1)
                return false;
        return true;
    }));
    EXPECT_EQ(manager.AddDevice("refusing", "", 0, false, nullptr), 16);
    EXPECT_EQ(manager.GetDevice(16)->state, -1);
    EXPECT_EQ(manager.GetDevice(16)->threadId, 0u);

    // A removed device's record serves the next one, once the device's thread has ended.
    DeviceParameterBlock* freed = manager.GetDevice(3)->record;
    manager.RemoveDevice(3);
    manager.RemoveDevice(15); // the device without a record
    ASSERT_TRUE(PumpDevicesUntil([&] { return freed->UseCount() == 0; }));
    EXPECT_EQ(manager.AddDevice("refusing", "", 0, false, nullptr), 15);
    EXPECT_EQ(manager.GetDevice(15)->state, 0);
}

// The data records a test driver was handed, read from the loaded driver by their exported
// names while a device holds it.
class DriverRecords {
public:
    explicit DriverRecords(const char* driver) {
        loaded = library.Load(std::string(ARDENIX_TEST_DRIVER_FOLDER) + "/" + driver + ".dev");
        if (loaded) {
            count = static_cast<std::atomic<std::int32_t>*>(library.Find("TestDriverRecordCount"));
            records = static_cast<const std::uint8_t*>(library.Find("TestDriverRecords"));
        }
        first = count ? count->load() : 0;
    }
    bool Loaded() const { return count && records; }
    // How many records arrived since this object was made.
    int Count() const { return count->load(std::memory_order_acquire) - first; }
    // The nth record since this object was made.
    std::array<std::uint8_t, DeviceCommandBlock::kSize> Record(int n) const {
        std::array<std::uint8_t, DeviceCommandBlock::kSize> bytes{};
        std::memcpy(bytes.data(), records + DeviceCommandBlock::kSize * (first + n), bytes.size());
        return bytes;
    }

private:
    plat::SharedLibrary library;
    bool loaded = false;
    std::atomic<std::int32_t>* count = nullptr;
    const std::uint8_t* records = nullptr;
    int first = 0;
};

std::uint32_t RecordWord(const std::array<std::uint8_t, DeviceCommandBlock::kSize>& record,
                         int offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, record.data() + offset, 4);
    return value;
}

// Commands posted one after the other, before the device thread takes any of them (the slow
// driver is still opening), each reach the driver as they were sent; the copies of the
// commands are freed once the thread has read them.
TEST_F(ExternalDevices, CommandsPostedBackToBackReachTheDriverWhole) {
    ASSERT_EQ(manager.AddDevice("slow", "", 1, false, nullptr), 0);
    ExternalDevice* device = manager.GetDevice(0);
    ASSERT_TRUE(PumpDevicesUntil([&] { return device->threadId != 0; }));
    const DriverRecords driver("slow");
    ASSERT_TRUE(driver.Loaded());
    manager.SendMove(12, 28, 6, 0);
    manager.SendCommand(3);
    manager.SendMove(52, 36, 14, 5);
    ASSERT_TRUE(PumpDevicesUntil([&] { return driver.Count() >= 3; }));

    struct Sent {
        std::uint32_t command;
        std::array<std::uint8_t, 4> move;
    };
    const Sent sent[] = {{1, {12, 28, 6, 0}}, {3, {12, 28, 6, 0}}, {1, {52, 36, 14, 5}}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        const auto record = driver.Record(i);
        EXPECT_EQ(RecordWord(record, 0), DeviceCommandBlock::kSize);
        EXPECT_EQ(RecordWord(record, 8), device->deviceId);
        EXPECT_EQ(RecordWord(record, 24), sent[i].command);
        EXPECT_EQ((std::array<std::uint8_t, 4>{record[28], record[29], record[30], record[31]}),
                  sent[i].move);
    }
    EXPECT_EQ(device->UnreadBlocks(), 3u);
    manager.SendCommand(773);
    EXPECT_EQ(device->UnreadBlocks(), 1u) << "the three commands read are freed";
    ASSERT_TRUE(PumpDevicesUntil([&] { return driver.Count() == 4; }));
    EXPECT_EQ(RecordWord(driver.Record(3), 24), 773u);
}

// A program that died holding the counter's lock word leaves it set in the named memory: the
// next id is still drawn, after a bounded wait, and the lock is free again afterwards.
TEST_F(ExternalDevices, AnIdIsDrawnPastALockLeftByADeadHolder) {
    const int handle = shm_open(counterName.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(ftruncate(handle, 8), 0);
    void* view = mmap(nullptr, 8, PROT_READ | PROT_WRITE, MAP_SHARED, handle, 0);
    close(handle);
    ASSERT_NE(view, MAP_FAILED);
    auto* words = static_cast<std::uint32_t*>(view);
    words[0] = 1;
    words[1] = 100;

    // Drawn on a thread of its own, so that a lock waited for without end fails the test
    // instead of hanging it.
    auto drawn = std::make_shared<std::promise<std::uint32_t>>();
    std::future<std::uint32_t> id = drawn->get_future();
    std::thread([drawn] { drawn->set_value(NextDeviceId()); }).detach();
    ASSERT_EQ(id.wait_for(ardenix_testing::kGenerousWait), std::future_status::ready);
    const std::uint32_t value = id.get();
    EXPECT_GE(value, 101u);
    EXPECT_LE(value, 116u);
    EXPECT_EQ(std::atomic_ref<std::uint32_t>(words[0]).load(), 0u);
    EXPECT_EQ(std::atomic_ref<std::uint32_t>(words[1]).load(), value);
    munmap(view, 8);
}

// The conversation texts a connected device puts into the message list come from the shipped
// frame catalog.
TEST(DeviceManagerTexts, ConversationTextsAreInTheShippedCatalog) {
    CatalogTestFolder folder(true);
    ProgramMessageManager messages(0);
    SetProgramMessageManager(&messages);
    const std::pair<int, const char*> texts[] = {
        {2009, "You offered a draw to the partner."}, {2012, "You resigned the game."},
        {2013, "The partner offers a draw."},         {2014, "The partner accepted the draw."},
        {2015, "The partner declined the draw."},     {2016, "The partner resigned the game."}};
    for (const auto& [number, text] : texts)
        EXPECT_EQ(GetMessageText(number), text) << number;
    SetProgramMessageManager(nullptr);
    EXPECT_TRUE(folder.errors.empty());
}

} // namespace
