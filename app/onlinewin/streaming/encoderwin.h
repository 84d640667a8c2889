#pragma once
// EncoderWin: the broadcaster's picture pane. The user picks a JPEG picture (under 100,000
// bytes, 16 bits per pixel or more) and writes a caption; the pane uploads the picture by FTP
// every minute and on demand and then tells the room where viewers fetch it (message 122).
// The FTP server's settings are the chess settings' (the password kept by them outside the
// settings file).
#include "app/online/streaming/picturetransfers.h"
#include "framework/window/window.h"

#include <functional>
#include <memory>

class Edit;
class FixedBitmap;
class FixedText;
class LobbyManager;
class PushButton;
class StreamingHelper;
class Timer;

// The picture server's five settings.
struct PictureServerRecord {
    SString server;
    SString folder;
    SString user;
    SString password;
    SString webLink;
};

class EncoderWin : public Window, public PictureUploadOwner {
public:
    static constexpr unsigned kCmdUploadNow = 1219;
    static constexpr unsigned kCmdChoosePicture = 1226;
    static constexpr unsigned kCmdServerSettings = 1227;
    // Texts: the buttons, the status at start, the refusals.
    static constexpr int kMsgServerSettings = 2716;
    static constexpr int kMsgChoosePicture = 2717;
    static constexpr int kMsgUploadNow = 2718;
    static constexpr int kMsgReady = 2723;
    static constexpr int kMsgNoMedia = 2721;
    static constexpr int kMsgTooLarge = 3014;
    static constexpr int kMsgTooFewColours = 3015;
    // The largest picture taken is one byte under this.
    static constexpr std::uintmax_t kPictureLimit = 100000;
    static constexpr int kLeastBitsPerPixel = 16;
    static constexpr unsigned long kUploadPeriod = 60000;

    // Edits the picture server's settings; true on OK.
    using SettingsDialog = std::function<bool(PictureServerRecord&)>;

    EncoderWin(Window* parent, StreamingHelper* helper, LobbyManager* manager);
    ~EncoderWin() override;
    StreamingHelper* GetHelper() const { return helper; }

    // Asks for a picture and takes it when it passes the checks.
    void ChoosePicture();
    // Takes the picture file when it passes the checks; false (with the messages) otherwise.
    bool TakePicture(const SString& path);
    void EditServerSettings();
    // Starts an upload of the chosen picture (the room must carry media).
    void UploadPicture();
    void OnUploaded() override;
    void ShowStatus(const SString& text) override;

    bool ProcessCommandMsg(unsigned long command) override;
    void Resize() override;
    void SetCaption(const SString& text);
    SString GetStatusText() const { return statusText; }
    const DirEntry& GetPicture() const { return job.picture; }
    std::size_t PendingUploads() const { return uploads->Running(); }

    static void SetSettingsDialog(SettingsDialog dialog);

private:
    bool RoomHasMedia() const;
    long OnTimer(void*);
    long OnSettingsClicked(void*);
    long OnChooseClicked(void*);
    long OnUploadClicked(void*);

    StreamingHelper* helper; // not owned
    LobbyManager* manager;   // not owned
    std::unique_ptr<FixedText> status;
    std::unique_ptr<FixedBitmap> preview;
    std::unique_ptr<Edit> caption;
    std::unique_ptr<PushButton> settingsButton;
    std::unique_ptr<PushButton> chooseButton;
    std::unique_ptr<PushButton> uploadButton;
    std::unique_ptr<UploadPictureManager> uploads;
    std::unique_ptr<Timer> timer;
    PictureUploadJob job;
    SString statusText;
};
