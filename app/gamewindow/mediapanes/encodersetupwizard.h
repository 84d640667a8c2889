#pragma once
// The "Encoder Setup" wizard over a publishing point: which streams and audience bandwidths
// (PPageEncodingWizard1, which also opens the streaming settings sheet), which capture
// devices (PPageEncodingWizard2) and a test recording played back (PPageEncodingWizard3).
// The choices go into the point and partly into the settings for later runs.
#include "app/dialogs/rzpropertysheet.h"
#include "app/online/pubpointdata.h"

#include <cstdint>
#include <memory>

class GameMediaPlayerWin;
class MediaEncoderWin;

// The record the pages of one run edit.
struct EncoderSetupHolder {
    PubPointData& point;
};

class PPageEncodingWizard1 : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 25096;
    static constexpr int kVideo = 5379, kAudio = 5378, kSettings = 5391;
    // The bandwidth checks, lowest bit first.
    static constexpr int kBandwidths[8] = {5255, 5258, 5242, 5243, 5244, 5245, 5246, 5247};

    explicit PPageEncodingWizard1(EncoderSetupHolder& holder);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::BOOL OnSetActive() override;
    void OnLeavePage() override;
    plat::DWORD GetWizardButtons() override { return plat::PSWIZB_NEXT; }

    // Packs the eight bandwidth checks into the point's bit-rate set.
    void StoreBandwidthCaps();

private:
    void ShowChecks();
    void TakeStreams();
    void RunSettings();

    EncoderSetupHolder& holder;
};

class PPageEncodingWizard2 : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 25101;
    static constexpr int kVideoList = 5380, kAudioList = 5384;

    explicit PPageEncodingWizard2(EncoderSetupHolder& holder);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnSetActive() override;
    plat::LRESULT OnWizardNext() override;
    plat::DWORD GetWizardButtons() override { return plat::PSWIZB_BACK | plat::PSWIZB_NEXT; }

    // Lists every capture device in the list of its kind (a device of both kinds in both).
    void FillDeviceLists();

private:
    // Takes a wanted stream's selected device into the point; false (with the reason shown)
    // when none is selected.
    bool TakeDevice(bool audio);

    EncoderSetupHolder& holder;
};

class PPageEncodingWizard3 : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 25098;
    static constexpr int kPreviewFrame = 5389, kPlayerFrame = 5393;
    static constexpr int kStartStop = 5383, kStop = 5384, kPlay = 5385;
    // The gap between a frame and the window placed over it.
    static constexpr int kFrameInset = 3;

    explicit PPageEncodingWizard3(EncoderSetupHolder& holder);
    ~PPageEncodingWizard3() override;
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT OnWizardBack() override;
    plat::LRESULT OnWizardNext() override;
    plat::BOOL OnWizardFinish() override;
    plat::DWORD GetWizardButtons() override { return plat::PSWIZB_BACK | plat::PSWIZB_FINISH; }

    void ToggleTest();
    void StopTest();
    void PlayTest();
    MediaEncoderWin* GetEncoder() const { return encoder.get(); }
    GameMediaPlayerWin* GetPlayer() const { return player.get(); }
    bool IsTestRunning() const { return testRunning; }

private:
    void StopEncoder();

    EncoderSetupHolder& holder;
    std::unique_ptr<MediaEncoderWin> encoder;
    std::unique_ptr<GameMediaPlayerWin> player;
    bool testRunning = false;
};

// Runs the wizard over the point; true when the user pressed Finish.
bool RunEncoderSetupWizard(PubPointData& point);
