#include "platform/system/module.h"

#include <gtest/gtest.h>

#include <string>

TEST(ModuleFileName, NamesTheRunningProgram) {
    char path[1024];
    const auto length = plat::GetModuleFileName(path, sizeof path);
    ASSERT_GT(length, 0u);
    const std::string name(path, length);
    EXPECT_EQ(name.front(), '/');
    EXPECT_NE(name.find("platform_system_tests"), std::string::npos);
    char small[5];
    EXPECT_EQ(plat::GetModuleFileName(small, sizeof small), 4u);
    EXPECT_EQ(std::string(small), name.substr(0, 4));
}
