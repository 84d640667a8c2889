#pragma once
// StreamingWin: the viewer's picture pane of a broadcast. It shows the last picture the
// server announced with its caption, fetches it in the background, and steps through the
// numbered pictures of its series. Only http(s) addresses are fetched; a download that is no
// whole JPEG keeps the shown picture and says so. Its temporary picture files go when they are
// replaced and with the pane.
#include "app/online/streaming/pictureseries.h"
#include "app/online/streaming/picturetransfers.h"
#include "framework/window/window.h"

#include <memory>
#include <string>
#include <vector>

class FixedBitmap;
class FixedText;
class PushButton;

class StreamingWin : public Window, public PictureDownloadOwner {
public:
    static constexpr unsigned kCmdPrevious = 1143;
    static constexpr unsigned kCmdNext = 1144;
    // The step buttons' texts.
    static constexpr int kMsgPrevious = 2207;
    static constexpr int kMsgNext = 2208;
    static constexpr int kCaptionHeight = 20;
    static constexpr int kButtonHeight = 24;
    // The status text of a picture that could not be shown.
    static constexpr const char* kBadPicture = "The picture could not be shown.";

    explicit StreamingWin(Window* parent);
    ~StreamingWin() override;

    // A picture notice: the series takes the address, the caption shows at once, the picture
    // when it has arrived.
    void ShowPicture(const SString& url, const SString& caption);
    void ShowPrevious();
    void ShowNext();
    void OnPictureLoaded(const PictureDownloadJob& done) override;

    bool ProcessCommandMsg(unsigned long command) override;
    void Resize() override;

    const PictureSeries& GetSeries() const { return series; }
    SString GetCaption() const { return captionText; }
    SString GetStatus() const { return statusText; }
    // The address of the picture shown, empty before the first.
    const SString& GetShownUrl() const { return shownUrl; }
    bool HasPicture() const;
    // The transfers still running.
    std::size_t PendingDownloads() const { return downloads->Running(); }

private:
    void Fetch(const SString& url);
    static void RemoveFile(const std::string& path);
    long OnPrevious(void*);
    long OnNext(void*);

    std::unique_ptr<FixedBitmap> picture;
    std::unique_ptr<FixedText> caption;
    std::unique_ptr<FixedText> status;
    std::unique_ptr<PushButton> previous;
    std::unique_ptr<PushButton> next;
    PictureSeries series;
    PictureDownloadJob job;
    std::unique_ptr<DownloadPictureManager> downloads;
    SString captionText;
    SString statusText;
    SString shownUrl;
    std::string shownFile;                  // the temporary file of the picture shown
    std::vector<std::string> fetchingFiles; // those of the downloads running
};
