// Sound capture from a given device list of test sources: the default input by its name,
// buffers with their capture times, a source that fills nothing, stopping and starting again,
// buffers returned while stopped and queued again, and a device closed and opened again.
#include "platform/media/waveindevice.h"

#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using plat::WaveBuffer;
using plat::WaveInDevice;

std::vector<plat::WaveInputDevice> TestDevices() {
    return {
        {plat::kWaveMapper, "audiotestsrc is-live=true wave=silence"},
        {"Test tone", "audiotestsrc is-live=true wave=square volume=1.0"},
        {plat::kWaveMapper, "audiotestsrc is-live=true wave=square volume=1.0"},
        {"Silent line", "appsrc is-live=true format=time "
                        "caps=audio/x-raw,format=S16LE,layout=interleaved,rate=44100,channels=2"},
    };
}

// Collects what a device delivers and lets the test wait for a count of buffers.
class Collector {
public:
    WaveInDevice::Handler Handler() {
        return [this](const WaveBuffer& buffer) {
            std::lock_guard<std::mutex> guard(lock);
            sizes.push_back(buffer.GetSize());
            times.push_back(buffer.GetCaptureTime());
            loudest = std::max(loudest, Loudest(buffer));
            arrived.notify_all();
        };
    }
    bool WaitFor(std::size_t count) {
        std::unique_lock<std::mutex> guard(lock);
        return arrived.wait_for(guard, ardenix_testing::kGenerousWait,
                                [&] { return sizes.size() >= count; });
    }
    std::size_t Count() {
        std::lock_guard<std::mutex> guard(lock);
        return sizes.size();
    }
    static int Loudest(const WaveBuffer& buffer) {
        int loudest = 0;
        for (std::size_t i = 0; i + 1 < buffer.GetSize(); i += 2) {
            const auto sample =
                static_cast<std::int16_t>(buffer.GetData()[i] | buffer.GetData()[i + 1] << 8);
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        return loudest;
    }

    std::mutex lock;
    std::condition_variable arrived;
    std::vector<std::size_t> sizes;
    std::vector<std::uint32_t> times;
    int loudest = 0;
};

TEST(WaveInDevice, TheDefaultInputOpensByItsNameBeforeALaterDeviceOfThatName) {
    WaveInDevice device(TestDevices());
    device.SetFramesPerBuffer(4000);
    Collector collector;
    device.AddHandler(collector.Handler());
    ASSERT_TRUE(device.OpenByName(nullptr));
    EXPECT_EQ(device.GetName(), plat::kWaveMapper);
    ASSERT_TRUE(device.Start());
    ASSERT_TRUE(collector.WaitFor(3));
    device.Close();
    EXPECT_EQ(collector.loudest, 0) << "the silent default input, not the tone behind it";
    for (std::size_t size : collector.sizes)
        EXPECT_EQ(size, 4000u * 4u);
    for (std::size_t i = 1; i < collector.times.size(); ++i)
        EXPECT_GE(collector.times[i], collector.times[i - 1]);
}

TEST(WaveInDevice, StoppedDevicesDeliverNothingUntilStartedAgain) {
    WaveInDevice device(TestDevices());
    device.SetFramesPerBuffer(1000);
    Collector collector;
    device.AddHandler(collector.Handler());
    ASSERT_TRUE(device.OpenByName("Test tone"));
    ASSERT_TRUE(device.Start());
    ASSERT_TRUE(collector.WaitFor(2));
    EXPECT_GT(collector.loudest, 10000);
    ASSERT_TRUE(device.Stop());
    const std::size_t stopped = collector.Count();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(collector.Count(), stopped);
    ASSERT_TRUE(device.Start());
    EXPECT_TRUE(collector.WaitFor(stopped + 2));
}

TEST(WaveInDevice, BuffersReturnedWhileStoppedAreQueuedAgainByStart) {
    WaveInDevice device(TestDevices());
    // Two buffers only: capture goes on only while each returned buffer is queued again.
    device.SetBufferCount(2);
    device.SetFramesPerBuffer(500);
    Collector collector;
    device.AddHandler(collector.Handler());
    ASSERT_TRUE(device.OpenByName("Test tone"));
    ASSERT_TRUE(device.Start());
    ASSERT_TRUE(collector.WaitFor(4));
    // Reset returns both buffers, part-filled or empty, and hands none of them on.
    ASSERT_TRUE(device.Reset());
    const std::size_t reset = collector.Count();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(collector.Count(), reset);
    ASSERT_TRUE(device.Start());
    EXPECT_TRUE(collector.WaitFor(reset + 4));
    for (std::size_t size : collector.sizes)
        EXPECT_EQ(size, 500u * 4u) << "only full buffers are handed on";
}

TEST(WaveInDevice, ASourceThatFillsNothingDeliversNothingAndResets) {
    WaveInDevice device(TestDevices());
    Collector collector;
    device.AddHandler(collector.Handler());
    ASSERT_TRUE(device.OpenByName("Silent line"));
    ASSERT_TRUE(device.Start());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(collector.Count(), 0u);
    EXPECT_TRUE(device.Reset());
    EXPECT_FALSE(device.IsCapturing());
}

TEST(WaveInDevice, AReopenedDeviceDeliversAgain) {
    WaveInDevice device(TestDevices());
    device.SetFramesPerBuffer(1000);
    Collector collector;
    const int handler = device.AddHandler(collector.Handler());
    ASSERT_TRUE(device.OpenById(1));
    ASSERT_TRUE(device.Start());
    ASSERT_TRUE(collector.WaitFor(1));
    ASSERT_TRUE(device.Close());
    EXPECT_FALSE(device.IsOpen());
    const std::size_t closed = collector.Count();
    ASSERT_TRUE(device.OpenById(1));
    ASSERT_TRUE(device.Start());
    EXPECT_TRUE(collector.WaitFor(closed + 1));
    device.RemoveHandler(handler);
    device.Close();
}

TEST(WaveInDevice, UnknownDevicesAndFormatsAreRefused) {
    WaveInDevice device(TestDevices());
    EXPECT_FALSE(device.Start());
    EXPECT_FALSE(device.Reset());
    EXPECT_FALSE(device.OpenByName("No such card"));
    EXPECT_FALSE(device.OpenById(4));
    plat::WaveFormat odd;
    odd.bitsPerSample = 24;
    EXPECT_FALSE(device.OpenById(1, &odd));
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(WaveInDevice({}).OpenByName(nullptr));
}

TEST(WaveInDevice, TheSystemListStartsWithTheDefaultInput) {
    const auto devices = plat::SystemWaveInputDevices();
    ASSERT_FALSE(devices.empty());
    EXPECT_EQ(devices.front().name, plat::kWaveMapper);
    EXPECT_EQ(devices.front().source, "autoaudiosrc");
}

} // namespace
