#pragma once
// Included by the test programs that show web pages: after their last test the application
// object ends (plat::EndGuiApplication), so that the browser engine shuts down before the
// process's exit instead of running on while the exit destroys the libraries' globals.
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

class EndGuiApplicationAfterTests : public ::testing::Environment {
public:
    void TearDown() override { plat::EndGuiApplication(); }
};

inline ::testing::Environment* const endGuiApplicationAfterTests =
    ::testing::AddGlobalTestEnvironment(new EndGuiApplicationAfterTests);
