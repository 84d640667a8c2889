#pragma once
// The fixture of the clock window tests: a host window, the program's resources and message
// catalog, and the chess settings the digital clock reads.
#include <cstdlib>

#include "app/core/texts/messagecatalog.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/tests/controlfixture.h"

class ClockWindowTest : public HostWindowTest {
protected:
    ClockWindowTest() : HostWindowTest(Size(640, 480), true) {}
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        SetProgramMessageManager(&messages);
        chess.ClockSide = true;
        chess.ClockType = 0;
        BindChessSettings(&chess);
        HostWindowTest::SetUp();
    }
    void TearDown() override {
        HostWindowTest::TearDown();
        BindChessSettings(nullptr);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    // A clock time of hours, minutes, seconds and hundredths.
    static Time At(int hours, int minutes, int seconds, int hundredths = 0) {
        return Time::Sec100ToTime(((hours * 60L + minutes) * 60 + seconds) * 100 + hundredths);
    }

    ProgramMessageManager messages{0};
    ChessParams chess;
};
