// The statistics dialogs: the administrators' full report with its systems and versions
// (screenshots/online_admin_statistics.png), every member's summary with the day histogram
// (screenshots/online_server_statistics.png), the histogram's axis and its empty drawing, and
// the installed answers that refuse a damaged record without a dialog.
#include "app/core/data/databuffer.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/onlinedialogs/admin/admininstall.h"
#include "app/onlinedialogs/admin/adminstatisticsdia.h"
#include "app/onlinedialogs/admin/serverstatisticsex.h"
#include "app/onlinedialogs/admin/timehistogramwindow.h"
#include "framework/window/zwinit.h"
#include "platform/controls/listboxcontrol.h"

#include <string>

namespace statisticsdialogstest {

// The histogram payload of 15-minute slots.
void WriteHistogram(DataBuffer& buffer, const std::vector<std::int32_t>& values) {
    // The order is fixed by what the histogram's Read accepts: the number of values, the slot
    // length in minutes, the values, then a 0 and an empty block. Four values give 4, 15, the four
    // numbers, 0 and the block.
    buffer.WriteInt(static_cast<std::int32_t>(values.size()));
    buffer.WriteInt(15);
    for (std::int32_t value : values)
        buffer.WriteInt(value);
    buffer.WriteInt(0);
    buffer.BeginBlock();
    buffer.EndBlock();
}

// LB_GETTEXT takes no buffer size, so an entry must fit into 255 characters and its terminator.
// The call returns the length without the terminator, and a negative number for a line that does
// not exist, which becomes an empty string here.
std::string ListLine(plat::HWND dialog, int id, int line) {
    const plat::HWND list = plat::GetDlgItem(dialog, id);
    std::string text(256, '\0');
    const auto length = plat::SendMessage(list, plat::LB_GETTEXT, static_cast<plat::WPARAM>(line),
                                          reinterpret_cast<plat::LPARAM>(text.data()));
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}

// The pixels of the window's picture in the histogram's line colour.
int RedPixels(plat::HWND window) {
    // Counts exact matches of pure red only, so the light gray marks for the largest and smallest
    // value add nothing. The device context must be released after the loop.
    const plat::HDC dc = plat::GetDC(window);
    plat::RECT area{};
    plat::GetClientRect(window, &area);
    int red = 0;
    for (int y = 0; y < area.bottom; ++y)
        for (int x = 0; x < area.right; ++x)
            if (plat::GetPixel(dc, x, y) == plat::RGB(255, 0, 0))
                ++red;
    plat::ReleaseDC(window, dc);
    return red;
}

class StatisticsDialogsTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        // Undoes SetUp in reverse order. The handlers that InstallAdminDialogs registers are
        // reached through Get() and would outlast the test, so they are emptied here for the tests
        // that follow.
        ZWExit();
        QuarnLobbyManager::StaffDialogs::Get() = {};
        LobbyDialogs::Get().serverStatistics = {};
        EntryDialogTest::TearDown();
    }

    LobbyTestBed bed;
    ModalDialogDriver driver;
};

TEST_F(StatisticsDialogsTest, TheFullReportShowsCountersSystemsAndVersionsByCount) {
    ServerStatistics statistics;
    statistics.usersInDatabase = 1234;
    // Larger than 32 bits can hold (4294967295), so a counter narrowed on its way to the dialog
    // would show another number.
    statistics.bytesRead = 5000000000LL;
    statistics.unshownCount = 6;
    statistics.upSinceDate.SetFields(1, 3, 2026);
    auto system = std::make_unique<OSStatistics>();
    system->count = 17;
    statistics.systems.push_back(std::move(system));
    // Deliberately out of order: the list must show 50, 20, 5. The count is also the low byte of
    // the version, so 50 has to appear as "1.0.50 - 50" and a row that mixes up version and count
    // is noticed.
    for (std::int32_t count : {5, 50, 20}) {
        ServerStatistics::VersionCount row;
        row.version = ClientVersion(0x0B010000u | static_cast<std::uint32_t>(count));
        row.count = count;
        statistics.versions.push_back(row);
    }
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, AdminStatisticsDia::kUsers), "1234");
        EXPECT_EQ(Text(dialog, AdminStatisticsDia::kBytesRead), "5000000000");
        EXPECT_EQ(Text(dialog, AdminStatisticsDia::kLastReconnects), "6");
        // rfind with position 0 tests for a prefix; the time after the date is left open.
        EXPECT_EQ(Text(dialog, AdminStatisticsDia::kUpSince).rfind("01.03.2026 ", 0), 0u);
        EXPECT_EQ(ListLine(dialog, AdminStatisticsDia::kVersions, 0), "Ardenix 1.0.50 - 50");
        EXPECT_EQ(ListLine(dialog, AdminStatisticsDia::kVersions, 2), "Ardenix 1.0.5 - 5");
        EXPECT_NE(ListLine(dialog, AdminStatisticsDia::kSystems, 0).find(" - 17"),
                  std::string::npos);
        Screenshot(dialog, "online_admin_statistics");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(RunAdminStatisticsDialog(statistics));
}

TEST_F(StatisticsDialogsTest, TheSummaryShowsItsFiguresAndTheDayHistogram) {
    ServerStatistics statistics;
    statistics.usersInDatabase = 800;
    statistics.visitors = 12;
    // A default date is shown as 01.01.1980 and must give 0 running days, not the days since 1980.
    statistics.upSinceDate = PackedDate();
    DataBuffer histogram;
    std::vector<std::int32_t> values(96, 0);
    // Rises from 200 to 200 + 23 * 40 = 1120 and starts again every 24 slots, which makes four
    // ramps over the 96 slots of the day. No value is 0, so every slot gets a point.
    for (int slot = 0; slot < 96; ++slot)
        values[static_cast<std::size_t>(slot)] = 200 + (slot % 24) * 40;
    WriteHistogram(histogram, values);
    // Read has to start at the first byte written, so the position goes back after the writing.
    histogram.Rewind();
    ASSERT_TRUE(statistics.dayHistogram.Read(histogram));
    ServerTransfer transfer{1, 123456789012LL, 42};
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(plat::GetWindowText(dialog), "Server Statistics. Server Version = 3.1");
        EXPECT_EQ(Text(dialog, ServerStatisticsEx::kUsers), "800");
        EXPECT_EQ(Text(dialog, ServerStatisticsEx::kVisitors), "12");
        EXPECT_EQ(Text(dialog, ServerStatisticsEx::kFirstCounter), "123456789012");
        EXPECT_EQ(Text(dialog, ServerStatisticsEx::kRunningDays), "0");
        EXPECT_EQ(Text(dialog, ServerStatisticsEx::kSince).rfind("Statistics since: 01.01.1980", 0),
                  0u);
        Screenshot(dialog, "online_server_statistics");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ShowServerStatistics(nullptr, statistics, transfer, 3, 1);
}

TEST_F(StatisticsDialogsTest, TheHistogramsAxisAndAnEmptyDay) {
    // The pairs sit at the edges of the steps: 499 still fits under 500, while 500 already needs
    // 1000, so the largest value never touches the top.
    for (const auto& [maximum, top] :
         {std::pair{0, 500}, std::pair{499, 500}, std::pair{500, 1000}, std::pair{1234, 1500}})
        EXPECT_EQ(TimeHistogramWindow::AxisTop(maximum), top) << maximum;
    // A day without values draws no line, a day with values does: the line's red.
    for (const bool withValues : {false, true}) {
        ServerStatistics statistics;
        if (withValues) {
            DataBuffer histogram;
            // The first slot is 0 and gets no point; 300, 900 and 1234 remain to draw the line.
            WriteHistogram(histogram, {0, 300, 900, 1234});
            histogram.Rewind();
            ASSERT_TRUE(statistics.dayHistogram.Read(histogram));
        }
        ServerStatisticsEx dialog(nullptr, statistics, ServerTransfer{}, 1, 0);
        int red = -1;
        driver.Arm([&](plat::HWND window) {
            const plat::HWND chart = dialog.GetHistogramWindow()->GetHWND();
            // The pixels are counted only after a full paint, and only in the chart's own window,
            // so red elsewhere in the dialog cannot count.
            PaintAll(window);
            red = RedPixels(chart);
            ModalDialogDriver::Click(window, plat::IDOK);
        });
        dialog.DoModal();
        EXPECT_EQ(red > 0, withValues) << red;
    }
}

TEST_F(StatisticsDialogsTest, ADamagedRecordIsRefusedWithoutADialog) {
    InstallAdminDialogs();
    int dialogs = 0;
    // Closes and counts a dialog that opens against expectation, so the test fails instead of
    // waiting in a modal loop.
    driver.Arm([&dialogs](plat::HWND dialog) {
        ++dialogs;
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    // The record breaks off right after the 101. It goes through the installed handler, so the
    // registration by InstallAdminDialogs is tested as well.
    SocketsMessage full(QuarnLobbyManager::kStatistics, 1, 0);
    DataBuffer& payload = full.GetStream();
    for (int k = 0; k < 16; ++k)
        payload.WriteInt(k);
    payload.WriteInt64(1);
    payload.WriteInt64(2);
    payload.WriteInt(101);
    QuarnLobbyManager::StaffDialogs::Get().statistics(full);
    SocketsMessage summary(41, 1, 0);
    summary.GetStream().WriteInt(5);
    LobbyDialogs::Get().serverStatistics(summary);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(bed.BoxSays("The server's statistics could not be read."));
    // One box for each of the two refused records.
    EXPECT_EQ(bed.ui.boxes.size(), 2u);
}

} // namespace statisticsdialogstest
