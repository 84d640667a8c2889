// The printer records of the run: copies sized by the records' own fields, and records that
// claim more bytes than they hold refused.
#include "app/settings/printersetupparams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A device-mode record of `bytes` bytes whose size fields say dmSize and dmDriverExtra; every
// byte after the fields holds its position (mod 251).
PrinterRecord DevMode(std::size_t bytes, unsigned size, unsigned extra) {
    PrinterRecord record(bytes, 0);
    for (std::size_t i = 40; i < bytes; ++i)
        record[i] = std::uint8_t(i % 251);
    record[36] = std::uint8_t(size & 0xFF);
    record[37] = std::uint8_t(size >> 8);
    record[38] = std::uint8_t(extra & 0xFF);
    record[39] = std::uint8_t(extra >> 8);
    return record;
}

TEST(PrinterSetupParamsTest, DevModeCopiesAreSizedByTheRecord) {
    struct Case {
        const char* name;
        unsigned size;
        unsigned extra;
        std::size_t block;
    };
    const Case cases[] = {
        {"short record", 148, 0, 188},
        {"full record with driver data", 156, 1044, 1232},
        {"exactly the record", 156, 0, 188},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterSetupParams params;
        EXPECT_TRUE(params.GetDevModeCopy().empty());
        const PrinterRecord record = DevMode(c.size + c.extra, c.size, c.extra);
        ASSERT_TRUE(params.SetDevMode(record));
        const PrinterRecord copy = params.GetDevModeCopy();
        ASSERT_EQ(copy.size(), c.block);
        EXPECT_TRUE(std::equal(record.begin(), record.end(), copy.begin()));
        EXPECT_TRUE(std::all_of(copy.begin() + std::ptrdiff_t(record.size()), copy.end(),
                                [](std::uint8_t byte) { return byte == 0; }));
    }
}

TEST(PrinterSetupParamsTest, ALargerDevModeReplacesASmallerOneWhole) {
    PrinterSetupParams params;
    ASSERT_TRUE(params.SetDevMode(DevMode(148, 148, 0)));
    const PrinterRecord larger = DevMode(656, 156, 500);
    ASSERT_TRUE(params.SetDevMode(larger));
    const PrinterRecord copy = params.GetDevModeCopy();
    ASSERT_EQ(copy.size(), 688u);
    EXPECT_TRUE(std::equal(larger.begin(), larger.end(), copy.begin()));
    // Records that hold less than they claim, or nothing, are refused and change nothing.
    EXPECT_FALSE(params.SetDevMode(DevMode(100, 156, 0)));
    EXPECT_FALSE(params.SetDevMode(PrinterRecord(20, 0)));
    EXPECT_FALSE(params.SetDevMode(PrinterRecord()));
    EXPECT_EQ(params.GetDevModeCopy(), copy);
}

// The size fields end at byte 40: a record of just them is read, one a byte shorter is not.
TEST(PrinterSetupParamsTest, ADevModeOfJustItsSizeFieldsIsRead) {
    PrinterSetupParams params;
    ASSERT_TRUE(params.SetDevMode(DevMode(40, 40, 0)));
    EXPECT_EQ(params.GetDevModeCopy().size(), 188u);
    PrinterRecord cut = DevMode(40, 39, 0);
    cut.pop_back();
    EXPECT_FALSE(params.SetDevMode(cut));
}

// A device-names record with its three names placed one after the other from byte 8.
PrinterRecord DevNames(const std::string& driver, const std::string& device,
                       const std::string& output) {
    PrinterRecord record(8, 0);
    std::size_t offsets[3];
    const std::string* names[3] = {&driver, &device, &output};
    for (int i = 0; i < 3; ++i) {
        offsets[i] = record.size();
        record.insert(record.end(), names[i]->begin(), names[i]->end());
        record.push_back(0);
    }
    for (int i = 0; i < 3; ++i) {
        record[std::size_t(2 * i)] = std::uint8_t(offsets[i] & 0xFF);
        record[std::size_t(2 * i + 1)] = std::uint8_t(offsets[i] >> 8);
    }
    return record;
}

TEST(PrinterSetupParamsTest, DevNamesCopiesEndAfterTheLastName) {
    PrinterSetupParams params;
    PrinterRecord record = DevNames("winspool", "Laser One", "LPT1:");
    const std::size_t used = record.size();
    record.resize(used + 10, 0x55); // bytes after the names are not copied
    params.SetDevNames(record);
    const PrinterRecord copy = params.GetDevNamesCopy();
    ASSERT_EQ(copy.size(), used + 32);
    EXPECT_TRUE(std::equal(record.begin(), record.begin() + std::ptrdiff_t(used), copy.begin()));
    EXPECT_EQ(copy[used], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(copy.data() + 8 + 9), "Laser One");

    // A name running past the record's end, or offsets beyond it, change nothing.
    PrinterRecord unended = DevNames("a", "b", "c");
    unended.back() = 'x';
    params.SetDevNames(unended);
    PrinterRecord beyond = DevNames("a", "b", "c");
    beyond[4] = 200;
    params.SetDevNames(beyond);
    params.SetDevNames(PrinterRecord());
    EXPECT_EQ(params.GetDevNamesCopy(), copy);
}

// The three offsets take six bytes: a record of just them (each naming the empty text at byte
// 5) is read; five bytes are not.
TEST(PrinterSetupParamsTest, DevNamesOfJustTheOffsetsAreRead) {
    PrinterSetupParams params;
    params.SetDevNames(PrinterRecord{5, 0, 5, 0, 5, 0});
    EXPECT_EQ(params.GetDevNamesCopy().size(), 6u + 32u);
    PrinterSetupParams shorter;
    shorter.SetDevNames(PrinterRecord{5, 0, 5, 0, 0});
    EXPECT_TRUE(shorter.GetDevNamesCopy().empty());
}

} // namespace
