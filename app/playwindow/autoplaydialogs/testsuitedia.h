#pragma once
// CTestSuiteDia ("Solve Tests"): before a test-suite run the user sets the time per position,
// the extra plies a solution must stand, the title the results are stored under and the first
// position; "Previous Results" opens the results of the same suite. The settings change only
// on OK.
#include "app/dialogs/rzdialog.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>

// What a test-suite run is started with.
struct TestSuiteSettings {
    std::int32_t testTime = 600; // seconds per position
    std::int32_t extraPly = 1;
    std::int32_t firstPosition = 1;
    SString title;
};

class CTestSuiteDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 440;
    static constexpr int kTimeLabel = 1389;
    static constexpr int kTime = 1392;
    static constexpr int kTimeSpin = 1393;
    static constexpr int kExtraLabel = 1390;
    static constexpr int kExtra = 1394;
    static constexpr int kExtraSpin = 1395;
    static constexpr int kTitleLabel = 1105;
    static constexpr int kTitle = 1290;
    static constexpr int kFirstLabel = 1106;
    static constexpr int kFirst = 1397;
    static constexpr int kFirstSpin = 1398;
    static constexpr int kPreviousResults = 1391;

    // Over the settings of a suite of gameCount games named fileName.
    CTestSuiteDia(plat::CWnd* parent, TestSuiteSettings& settings, const SString& fileName,
                  int gameCount);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

    // The results dialog of the same suite; unset, the button does nothing.
    std::function<void()> showResults;

private:
    int Number(int id, int low, int high) const;

    TestSuiteSettings& settings;
    SString fileName;
    int gameCount;
};
