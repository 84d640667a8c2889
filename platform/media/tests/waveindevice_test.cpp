// Sound capture from a given device list of test sources: the default input by its name,
// buffers with their capture times, a source that fills nothing, stopping and starting again,
// buffers returned while stopped and queued again, a device closed and opened again, the
// buffers handed on through the hidden window on the opening thread, and the driver messages.
#include "platform/media/waveindevice.h"

#include "platform/system/messagequeue.h"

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
    // The order matters, because tests open by index as well as by name: 1 is the test tone, 3 the
    // last entry, and 4 lies just past the end. The default input's name appears twice, silent
    // first and loud later, so that the loudness tells which of the two was opened.
    return {
        {plat::kWaveMapper, "audiotestsrc is-live=true wave=silence"},
        {"Test tone", "audiotestsrc is-live=true wave=square volume=1.0"},
        {plat::kWaveMapper, "audiotestsrc is-live=true wave=square volume=1.0"},
        {"Silent line", "appsrc is-live=true format=time "
                        "caps=audio/x-raw,format=S16LE,layout=interleaved,rate=44100,channels=2"},
    };
}

// A rising saw of 441 samples a period: each buffer goes on where the one before ended.
std::vector<plat::WaveInputDevice> SawDevices() {
    return {{"Saw line", "audiotestsrc is-live=true wave=saw freq=100 volume=1.0"}};
}

// Collects what a device delivers and lets the test wait for a count of buffers.
class Collector {
public:
    WaveInDevice::Handler Handler() {
        return [this](const WaveBuffer& buffer) {
            // Handlers may run on a capture thread while the test waits, so the whole record of a
            // buffer is made under the lock. The vectors grow together: entry i in each of them
            // describes the same buffer.
            std::lock_guard<std::mutex> guard(lock);
            sizes.push_back(buffer.GetSize());
            times.push_back(buffer.GetCaptureTime());
            loudest = std::max(loudest, Loudest(buffer));
            threads.push_back(std::this_thread::get_id());
            firsts.push_back(Sample(buffer, 0));
            // The size is in bytes and a sample takes two, so a buffer of 4000 bytes ends at
            // sample 1999. With two channels that is the second channel of the last frame, while
            // sample 0 is the first channel; the test source writes the same value to both.
            lasts.push_back(Sample(buffer, buffer.GetSize() / 2 - 1));
            arrived.notify_all();
        };
    }
    bool WaitFor(std::size_t count) {
        std::unique_lock<std::mutex> guard(lock);
        // The count is the total since the collector was made, and more than asked for is enough.
        // A test that wants new buffers adds to the count it took before. False means the time ran
        // out.
        return arrived.wait_for(guard, ardenix_testing::kGenerousWait,
                                [&] { return sizes.size() >= count; });
    }
    std::size_t Count() {
        std::lock_guard<std::mutex> guard(lock);
        return sizes.size();
    }
    // The 16-bit sample at the index.
    static int Sample(const WaveBuffer& buffer, std::size_t index) {
        // Low byte first. The cast restores the sign: the bytes 0x00 0x80 give 0x8000, which
        // becomes -32768.
        return static_cast<std::int16_t>(buffer.GetData()[2 * index] |
                                         buffer.GetData()[2 * index + 1] << 8);
    }
    static int Loudest(const WaveBuffer& buffer) {
        int loudest = 0;
        // Stops before an odd last byte, which would be half a sample.
        for (std::size_t i = 0; i + 1 < buffer.GetSize(); i += 2) {
            const auto sample =
                static_cast<std::int16_t>(buffer.GetData()[i] | buffer.GetData()[i + 1] << 8);
            // Widened to int first, because the magnitude of -32768 does not fit in 16 bits. No
            // lock is taken here: the handler calls this while holding it, and a std::mutex cannot
            // be locked twice by one thread.
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        return loudest;
    }

    std::mutex lock;
    std::condition_variable arrived;
    std::vector<std::size_t> sizes;
    std::vector<std::uint32_t> times;
    std::vector<std::thread::id> threads;
    std::vector<int> firsts;
    std::vector<int> lasts;
    int loudest = 0;
};

// Takes the calling thread's messages until the collector holds the count of buffers.
bool PumpUntil(Collector& collector, std::size_t count) {
    const auto ceiling = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (collector.Count() < count && std::chrono::steady_clock::now() < ceiling) {
        // Wakes for a message or after 50 ms at the latest, so the ceiling is checked even when no
        // message comes.
        plat::MsgWaitForMultipleObjects(0, nullptr, 0, 50, plat::QS_ALLINPUT);
        plat::MSG message;
        // Empties the queue before waiting again. Dispatching runs the hidden window's procedure
        // on this thread, and that is how the buffers reach the collector.
        while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&message);
    }
    return collector.Count() >= count;
}

// Whether the saw's sample follows the one before: one step up (about 149), or from the top
// back to the bottom.
bool SawContinues(int before, int after) {
    const int step = after - before;
    // A period of 441 samples climbs 65536 steps, about 148.6 each, so rounding stays well inside
    // 100 to 200. At the wrap, 32700 is followed by about -32687, and both lie within 200 of their
    // ends.
    return (step > 100 && step < 200) || (before > 32767 - 200 && after < -32768 + 200);
}

TEST(WaveInDevice, TheDefaultInputOpensByItsNameBeforeALaterDeviceOfThatName) {
    WaveInDevice device(TestDevices());
    device.SetFramesPerBuffer(4000);
    Collector collector;
    device.AddHandler(collector.Handler());
    // A null name asks for the default input.
    ASSERT_TRUE(device.OpenByName(nullptr));
    EXPECT_EQ(device.GetName(), plat::kWaveMapper);
    ASSERT_TRUE(device.Start());
    ASSERT_TRUE(collector.WaitFor(3));
    // Closed first, because the collector's fields are read below without its lock.
    device.Close();
    EXPECT_EQ(collector.loudest, 0) << "the silent default input, not the tone behind it";
    for (std::size_t size : collector.sizes)
        EXPECT_EQ(size, 4000u * 4u);
    // Equal times pass; only a step backwards fails.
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
    // Counted after Stop has returned, so a buffer handed on later breaks the comparison below.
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
    // Four deliveries from two buffers are possible only if returned buffers were queued again.
    ASSERT_TRUE(collector.WaitFor(4));
    // Reset returns both buffers, part-filled or empty, and hands none of them on.
    ASSERT_TRUE(device.Reset());
    const std::size_t reset = collector.Count();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(collector.Count(), reset);
    ASSERT_TRUE(device.Start());
    // Again more than the two buffers can give at once, so Start must have queued them and each
    // return must queue them further.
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
    // Reset has to return even though no buffer ever received data.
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
    // The handler was added once, before the first opening, and is not added again: handlers
    // outlast a close.
    ASSERT_TRUE(device.OpenById(1));
    ASSERT_TRUE(device.Start());
    EXPECT_TRUE(collector.WaitFor(closed + 1));
    device.RemoveHandler(handler);
    device.Close();
}

TEST(WaveInDevice, UnknownDevicesAndFormatsAreRefused) {
    WaveInDevice device(TestDevices());
    // Never opened, so there is nothing to start or reset.
    EXPECT_FALSE(device.Start());
    EXPECT_FALSE(device.Reset());
    EXPECT_FALSE(device.OpenByName("No such card"));
    EXPECT_FALSE(device.OpenById(4));
    plat::WaveFormat odd;
    // The other fields keep their defaults, so the sample size alone causes the refusal. The
    // formats below change one field each in the same way.
    odd.bitsPerSample = 24;
    EXPECT_FALSE(device.OpenById(1, &odd));
    EXPECT_FALSE(device.IsOpen());
    // With an empty list there is not even a default input to open.
    EXPECT_FALSE(WaveInDevice({}).OpenByName(nullptr));
    plat::WaveFormat noChannels;
    noChannels.channels = 0;
    EXPECT_FALSE(device.OpenById(1, &noChannels));
    plat::WaveFormat noRate;
    noRate.samplesPerSecond = 0;
    EXPECT_FALSE(device.OpenById(1, &noRate));
    device.SetFramesPerBuffer(0);
    EXPECT_FALSE(device.OpenById(1));
    // Back to a valid frame count, so that the next refusal is due to the buffer count alone.
    device.SetFramesPerBuffer(1);
    device.SetBufferCount(0);
    EXPECT_FALSE(device.OpenById(1));
    EXPECT_FALSE(device.IsOpen());
    // Their neighbours open: eight bits, one channel, one frame in one buffer, the last device.
    device.SetBufferCount(1);
    plat::WaveFormat narrow;
    narrow.bitsPerSample = 8;
    narrow.channels = 1;
    // Opened but never started: this checks which settings are accepted, not that sound arrives.
    EXPECT_TRUE(device.OpenById(3, &narrow));
    EXPECT_TRUE(device.Close());
    EXPECT_FALSE(device.Close()) << "closed already";
    EXPECT_FALSE(WaveInDevice(TestDevices()).Close()) << "never opened";
}

TEST(WaveInDevice, TheSystemListStartsWithTheDefaultInput) {
    // Only the first entry is checked, as any further ones depend on the machine.
    const auto devices = plat::SystemWaveInputDevices();
    ASSERT_FALSE(devices.empty());
    EXPECT_EQ(devices.front().name, plat::kWaveMapper);
    EXPECT_EQ(devices.front().source, "autoaudiosrc");
}

TEST(WaveInDevice, WindowNotificationHandsEveryBufferOnOnTheOpeningThreadInOrder) {
    WaveInDevice device(SawDevices());
    // Twenty buffers of 1000 frames hold about 450 ms at 44100 frames a second. The 100 ms in
    // which no messages are taken fit in that, so no sound is lost and the saw can be checked
    // without a gap.
    device.SetBufferCount(20);
    device.SetFramesPerBuffer(1000);
    Collector collector;
    device.AddHandler(collector.Handler());
    ASSERT_TRUE(device.OpenByName("Saw line", nullptr, plat::WaveNotify::kWindow));
    EXPECT_EQ(device.GetNotify(), plat::WaveNotify::kWindow);
    ASSERT_NE(device.GetNotifyWindow(), nullptr);
    ASSERT_TRUE(device.Start());
    // Nothing reaches the handlers before the thread takes the window's messages.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(collector.Count(), 0u);
    ASSERT_TRUE(PumpUntil(collector, 12));
    // Reset hands the returned buffers back on this thread while it waits.
    EXPECT_TRUE(device.Reset());
    ASSERT_TRUE(device.Close());
    EXPECT_EQ(device.GetNotifyWindow(), nullptr) << "closing destroys the hidden window";
    // Counted after Reset and Close, so the buffers that Reset handed on are checked as well.
    const std::size_t count = collector.Count();
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(collector.threads[i], std::this_thread::get_id()) << "buffer " << i;
        EXPECT_EQ(collector.sizes[i], 1000u * 4u) << "buffer " << i;
        // A buffer of 1000 samples per channel is two periods and 118 samples, so each one starts
        // at another point of the saw. A dropped or swapped buffer would therefore show as a jump.
        if (i > 0)
            EXPECT_TRUE(SawContinues(collector.lasts[i - 1], collector.firsts[i]))
                << "buffer " << i << " starts at " << collector.firsts[i]
                << " after the one before ended at " << collector.lasts[i - 1];
    }
}

TEST(WaveInDevice, EventNotificationStaysTheDefaultAndHasNoWindow) {
    WaveInDevice device(SawDevices());
    device.SetFramesPerBuffer(1000);
    Collector collector;
    device.AddHandler(collector.Handler());
    // No notification is named here, so the device's default applies.
    ASSERT_TRUE(device.OpenByName("Saw line"));
    EXPECT_EQ(device.GetNotify(), plat::WaveNotify::kEvent);
    EXPECT_EQ(device.GetNotifyWindow(), nullptr);
    ASSERT_TRUE(device.Start());
    ASSERT_TRUE(collector.WaitFor(3));
    device.Close();
    // The opposite of the window case: handlers run on a thread other than the one that opened the
    // device, and no messages have to be taken.
    for (std::size_t i = 0; i < collector.threads.size(); ++i)
        EXPECT_NE(collector.threads[i], std::this_thread::get_id()) << "buffer " << i;
}

TEST(WaveInDevice, DriverMessagesAnswerZeroWhenClosedAndNotSupportedWhenOpen) {
    WaveInDevice device(SawDevices());
    // The same message is sent before opening, while open and after closing, so only the device's
    // state can change the answer.
    EXPECT_EQ(device.SendDeviceMessage(0x4000, 1, 2), 0u);
    ASSERT_TRUE(device.OpenByName("Saw line"));
    EXPECT_EQ(device.SendDeviceMessage(0x4000, 1, 2), WaveInDevice::kMessageNotSupported);
    EXPECT_EQ(device.SendDeviceMessage(0, 0, 0), WaveInDevice::kMessageNotSupported);
    device.Close();
    EXPECT_EQ(device.SendDeviceMessage(0x4000, 1, 2), 0u);
}

} // namespace
