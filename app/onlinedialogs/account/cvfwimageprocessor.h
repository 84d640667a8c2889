#pragma once
// CVFWImageProcessor: takes pictures from a camera for the member's photo. It keeps the
// process-wide list of working cameras (made once per program run), connects one of them, keeps
// its picture for a preview and grabs a frame as a device-independent bitmap: the 40-byte
// bitmap header followed by the bottom-up rows. The preview is a child window of the caller's
// that shows the camera's latest picture at the preview rate. The cameras are the platform's
// video capture; tests put their own camera list in place.
#include "framework/base/link.h"
#include "platform/media/mediafilereader.h"
#include "platform/media/videocapture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AutoTimer;
class MediaFrameWin;
class Window;

// The video format of the connected camera: the fields of the bitmap header that count.
struct CaptureFormat {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int16_t bitCount = 24;
    // 0: width x height x bits / 8.
    std::uint32_t imageSize = 0;
    // 0: the header's 40 bytes.
    std::uint32_t headerSize = 0;
    std::uint32_t coloursUsed = 0;
};

// What the connected camera offers.
struct CaptureDriverCaps {
    int deviceIndex = -1;
    // The source dialog switches to another listed camera.
    bool hasSourceDialog = false;
    bool hasFormatDialog = false;
    bool hasDisplayDialog = false;
    // The camera delivers pictures.
    bool captureInitialized = false;
};

class CVFWImageProcessor : public LinkHdl {
public:
    // The error of a camera index beyond the list.
    static constexpr int kErrorNoDriver = 20;
    // The error of a failure that left no error of its own.
    static constexpr int kErrorFailed = 1;
    static constexpr std::uint32_t kHeaderBytes = 40;
    // The most cameras listed, and how long a grab waits for a frame.
    static constexpr int kMaxDrivers = 10;
    static constexpr int kGrabWaitMs = 2000;

    using DriverLister = std::function<std::vector<std::string>()>;
    // The cameras' names (their /dev paths, or the test picture); an empty lister restores
    // the machine's. The remembered list is forgotten.
    static void SetDriverLister(DriverLister lister);
    // The remembered list of working cameras.
    static const std::vector<std::string>& GetDrivers();

    CVFWImageProcessor();
    virtual ~CVFWImageProcessor();
    CVFWImageProcessor(const CVFWImageProcessor&) = delete;
    CVFWImageProcessor& operator=(const CVFWImageProcessor&) = delete;

    // Lists the working cameras when the list is empty, then connects the camera; false
    // (closed again) when it does not connect.
    bool Open(int driver);
    // Connects the listed camera: error 20 beyond the list; the current one stays as it is.
    // An attached preview shows the new camera.
    bool Connect(int driver);
    // Detaches the preview and disconnects the camera.
    void Close();
    int GetCurrentDriver() const { return current; }
    const CaptureFormat& GetFormat() const { return format; }
    // The connected camera's capabilities; false (and error 20) when none is connected.
    bool GetDriverCaps(CaptureDriverCaps& caps);

    // Shows the camera's latest picture in a child window of the parent at the rectangle,
    // every rate milliseconds; an attached preview moves there. False without a camera.
    bool AttachPreview(Window* parent, int x, int y, int width, int height, unsigned long rateMs);
    // The same at the size of the camera's format.
    bool AttachPreviewAtFormatSize(Window* parent, int x, int y, unsigned long rateMs);
    // Removes the preview window; false when none was attached.
    bool DetachPreview();
    // The preview window, null when detached.
    MediaFrameWin* GetPreview() const { return preview.get(); }

    // The bytes a frame of the format needs: image size (width x height x bits / 8 when 0),
    // header size (40 when 0) and 4 bytes per colour used.
    static std::uint32_t FrameBufferSizeOf(const CaptureFormat& format);
    // The size for the current format, and a buffer of it with the header when asked for;
    // false when the size is 0.
    bool GetFrameBufferSize(std::vector<std::uint8_t>* buffer, std::uint32_t& size);
    // Waits up to 2 s for the next frame and writes the header and the bottom-up rows into
    // the buffer (made when empty), cut to its size; bytes tells how many. False (bytes 0)
    // when no frame came.
    bool GrabFrame(std::vector<std::uint8_t>& buffer, std::uint32_t& bytes);
    // The last error; cleared when asked.
    void GetLastError(int& code, std::string& text, bool clear);

    // The camera's own dialogs stand in as: the source, the next listed camera; the format,
    // a text of the format; the display, nothing.
    bool ShowSourceDialog();
    std::string ShowFormatDialog() const;
    bool ShowDisplayDialog() { return false; }

    // The header of the format, field by field, little-endian.
    static void WriteHeader(const CaptureFormat& format, std::uint8_t* into);

private:
    void ClearError();
    long OnPreviewTimer(void*);
    void Fail(int code, const std::string& text);
    void TakeFormatOf(const plat::MediaFrame& frame);

    plat::VideoCapture capture;
    CaptureFormat format;
    int current = -1;
    std::unique_ptr<MediaFrameWin> preview;
    std::unique_ptr<AutoTimer> previewTimer;
    int errorCode = 0;
    std::string errorText;
};
