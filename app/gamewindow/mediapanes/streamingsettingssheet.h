#pragma once
// The "Streaming Settings" sheet over a publishing point: the general page chooses the
// streams, their sources (a capture device or a media file), the broadcast server, point and
// language and the output file, and on OK keeps them as the defaults of later runs; the
// advanced page edits the display texts and the video settings.
#include "app/dialogs/rzpropertysheet.h"
#include "app/online/pubpointdata.h"

#include <cstdint>
#include <string>
#include <vector>

class PPageSetStreamingOptions : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 5046;
    static constexpr int kAudioSource = 5257, kVideoSource = 5256;
    static constexpr int kAudioFileButton = 5269, kAudioFileLabel = 5271;
    static constexpr int kVideoFileButton = 5270, kVideoFileLabel = 5272;
    static constexpr int kAudio = 5210, kVideo = 5225, kBroadcast = 5252;
    static constexpr int kServer = 1002, kPointName = 5213, kLanguage = 5214;
    static constexpr int kOutputFile = 5254, kOutputButton = 5253, kDeleteRecordings = 5255;
    // The bandwidth choices that recommend the video settings.
    static constexpr int kBandwidthCommands[] = {5242, 5243, 5244, 5245, 5246, 5258};
    static constexpr int kLanguageTexts[] = {917,  918,  919,  920,  921,  922, 923,
                                             1084, 1085, 1086, 1088, 1087, 2660};
    static constexpr const char* kFromFile = "From File";
    // Stream flags: broadcast to a server, and broadcasting available.
    static constexpr std::uint16_t kBroadcastFlag = StreamFlags::kBroadcast;
    static constexpr std::uint16_t kAvailableFlag = StreamFlags::kBroadcastingAvailable;

    explicit PPageSetStreamingOptions(PubPointData& point);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

    void LoadData();
    // The checks of OK, in order; false (with the reason shown) keeps the sheet open.
    bool CheckApply();
    // Deletes, after asking, the recordings in the output file's folder.
    void DeleteRecordings();
    void ApplyRecommendedVideo();
    // The recordings of the folder: media files beginning with "VRQ"; with logs, their "txt"
    // script logs too.
    static std::vector<std::string> RecordingsIn(const std::string& folder, bool withLogs);

private:
    void SourceChanged(int list);
    void ChooseSourceFile(bool audio);
    void ChooseOutputFile();
    // Checks one wanted stream's source and takes it into the point's device text.
    bool CheckSource(bool audio);

    PubPointData& point;
    std::string audioFile;
    std::string videoFile;
};

class PPageAdvancedStreamingOptions : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 25074;
    static constexpr int kTitle = 5255, kAuthor = 5260, kDescription = 5259;
    static constexpr int kSharpness = 5262, kFrameRate = 5303, kKeyFrames = 5306;
    static constexpr int kWidth = 5309, kHeight = 5311, kRecommended = 5329;
    static constexpr int kFrameRateLabel = 5304, kKeyFramesLabel = 5305;

    explicit PPageAdvancedStreamingOptions(PubPointData& point);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnEnterPage() override { LoadData(); }
    void OnLeavePage() override { StoreData(); }
    void OnOK() override { StoreData(); }

    void LoadData();
    void StoreData();
    void ShowRecommended();

private:
    PubPointData& point;
};

// Runs the sheet over the point; true on OK.
bool RunStreamingSettingsSheet(PubPointData& point);
