/*
 * Takes a camera from listing to grabbed bitmap. Open fills the process-wide camera list when it
 * is empty, then Connect picks one entry and reads the format from its first frame. After that the
 * preview timer and GrabFrame draw on the same capture object, and both refresh the format that
 * buffer sizes and headers are built from. Close resets preview, camera, format and index
 * together. An error stays until it is cleared, and the first one after a clearing wins.
 */
#include "app/onlinedialogs/account/cvfwimageprocessor.h"

#include "app/onlinewin/streaming/mediaframewin.h"
#include "framework/window/timer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// A function-local static is built on first use, so other static objects may call this during
// start-up. While the lister is empty, Open uses MachineCameras.
CVFWImageProcessor::DriverLister& InstalledCameraLister() {
    static CVFWImageProcessor::DriverLister lister;
    return lister;
}

std::vector<std::string>& RememberedCameras() {
    static std::vector<std::string> cameras;
    return cameras;
}

// The machine's cameras: the video devices of /dev, else the test picture.
std::vector<std::string> MachineCameras() {
    std::vector<std::string> cameras;
    std::error_code failed;
    // With the error code, a /dev that cannot be opened gives an empty loop instead of an
    // exception, and the test picture is then used.
    for (const auto& entry : std::filesystem::directory_iterator("/dev", failed))
        if (entry.path().filename().string().rfind("video", 0) == 0)
            cameras.push_back(entry.path().string());
    // Directory order is unspecified, so sorting keeps the camera indices repeatable. The order is
    // by text: video10 comes before video2.
    std::sort(cameras.begin(), cameras.end());
    if (cameras.empty())
        cameras.emplace_back(plat::VideoCapture::kTestPicture);
    return cameras;
}

// Moves the caller's pointer past the bytes written, so calls can follow one another. 640 in 4
// bytes becomes 80 02 00 00 in hex. More than 4 bytes would shift a 32-bit value too far.
void PutLittleEndian(std::uint8_t*& at, std::uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k)
        *at++ = static_cast<std::uint8_t>(value >> (8 * k));
}

} // namespace

void CVFWImageProcessor::SetDriverLister(DriverLister lister) {
    InstalledCameraLister() = std::move(lister);
    // Forgetting the old names makes the next Open ask the new lister.
    RememberedCameras().clear();
}

// Does not list anything itself: the result is empty until an Open has found a working camera.
const std::vector<std::string>& CVFWImageProcessor::GetDrivers() {
    return RememberedCameras();
}

CVFWImageProcessor::CVFWImageProcessor() = default;

CVFWImageProcessor::~CVFWImageProcessor() {
    Close();
}

void CVFWImageProcessor::ClearError() {
    errorCode = 0;
    errorText.clear();
}

void CVFWImageProcessor::Fail(int code, const std::string& text) {
    // Later failures are often consequences of the first, so they do not replace it.
    if (errorCode == 0) {
        errorCode = code;
        errorText = text;
    }
}

bool CVFWImageProcessor::Open(int driver) {
    Close();
    ClearError();
    std::vector<std::string>& cameras = RememberedCameras();
    if (cameras.empty()) {
        const std::vector<std::string> listed =
            InstalledCameraLister() ? InstalledCameraLister()() : MachineCameras();
        // Only names that open are kept, so an index counts working cameras: if video0 fails and
        // video1 opens, video1 is index 0. The limit counts kept names too. When none opens, the
        // list stays empty and the next Open tries again.
        for (const std::string& name : listed) {
            if (static_cast<int>(cameras.size()) >= kMaxDrivers)
                break;
            plat::VideoCapture probe;
            std::string ignored;
            if (probe.Open(name, ignored))
                cameras.push_back(name);
        }
    }
    if (Connect(driver))
        return true;
    const int code = errorCode;
    const std::string text = errorText;
    Close();
    Fail(code == 0 ? kErrorFailed : code, text);
    return false;
}

bool CVFWImageProcessor::Connect(int driver) {
    ClearError();
    const std::vector<std::string>& cameras = RememberedCameras();
    // Checked before anything is closed, so a bad index leaves the connected camera running.
    if (driver < 0 || driver >= static_cast<int>(cameras.size())) {
        Fail(kErrorNoDriver, "no such camera");
        return false;
    }
    if (driver == current)
        return true;
    // The preview waits while the camera changes, and shows the new one's pictures.
    const bool previewing = previewTimer && previewTimer->IsActive();
    if (previewing)
        previewTimer->Stop();
    capture.Close();
    current = -1;
    std::string error;
    if (!capture.Open(cameras[static_cast<std::size_t>(driver)], error)) {
        Fail(kErrorFailed, error);
        return false;
    }
    current = driver;
    // A camera that sends no frame within the wait still counts as connected; the format then
    // keeps its former values, which are 0 x 0 after a Close.
    plat::MediaFrame first;
    if (capture.WaitForFrame(first, kGrabWaitMs))
        TakeFormatOf(first);
    if (previewing)
        previewTimer->Start();
    return true;
}

void CVFWImageProcessor::Close() {
    DetachPreview();
    capture.Close();
    format = CaptureFormat();
    current = -1;
}

bool CVFWImageProcessor::GetDriverCaps(CaptureDriverCaps& caps) {
    ClearError();
    // Reset before the check, so a failed call leaves every capability off.
    caps = CaptureDriverCaps();
    if (current < 0) {
        Fail(kErrorNoDriver, "no camera connected");
        return false;
    }
    caps.deviceIndex = current;
    caps.hasSourceDialog = RememberedCameras().size() > 1;
    caps.hasFormatDialog = true;
    caps.hasDisplayDialog = false;
    caps.captureInitialized = capture.IsOpen();
    return true;
}

bool CVFWImageProcessor::AttachPreview(Window* parent, int x, int y, int width, int height,
                                       unsigned long rateMs) {
    ClearError();
    if (parent == nullptr || !capture.IsOpen()) {
        Fail(kErrorFailed, "no camera to preview");
        return false;
    }
    // A preview under the same parent is only moved; another parent needs a new child window.
    if (!preview || preview->GetParent() != parent) {
        DetachPreview();
        preview = std::make_unique<MediaFrameWin>(parent);
    }
    preview->SetPosSizePixel(Point(x, y), Size(width, height));
    preview->Show();
    if (!previewTimer)
        previewTimer = std::make_unique<AutoTimer>();
    previewTimer->Start(
        Link(this, static_cast<Link::Function>(&CVFWImageProcessor::OnPreviewTimer)), rateMs);
    return true;
}

bool CVFWImageProcessor::AttachPreviewAtFormatSize(Window* parent, int x, int y,
                                                   unsigned long rateMs) {
    // Uses the format as last read from a frame, so before the first frame the size is 0 x 0.
    return AttachPreview(parent, x, y, format.width, format.height, rateMs);
}

bool CVFWImageProcessor::DetachPreview() {
    if (previewTimer)
        previewTimer->Stop();
    if (!preview)
        return false;
    preview.reset();
    return true;
}

long CVFWImageProcessor::OnPreviewTimer(void*) {
    plat::MediaFrame frame;
    // Without a frame the window keeps what it shows, and the timer tries again at its next tick.
    if (preview && capture.GetLatestFrame(frame)) {
        TakeFormatOf(frame);
        preview->ShowFrame(frame);
    }
    return 0;
}

void CVFWImageProcessor::TakeFormatOf(const plat::MediaFrame& frame) {
    format.width = frame.width;
    format.height = frame.height;
    format.bitCount = 24;
    format.imageSize = static_cast<std::uint32_t>(frame.rows.size());
    format.headerSize = kHeaderBytes;
    format.coloursUsed = 0;
}

// For 640 x 480 at 24 bits the image takes 640 * 480 * 24 / 8 = 921600 bytes, and with the 40-byte
// header 921640. Negative dimensions count as 0. The sum is made in 64 bits, and one too large for
// the 32-bit result gives 0, which GetFrameBufferSize reports as failure.
std::uint32_t CVFWImageProcessor::FrameBufferSizeOf(const CaptureFormat& of) {
    const std::uint64_t image =
        of.imageSize != 0
            ? of.imageSize
            : static_cast<std::uint64_t>(std::max(0, of.width)) *
                  static_cast<std::uint64_t>(std::max(0, of.height)) *
                  static_cast<std::uint64_t>(std::max<std::int16_t>(0, of.bitCount)) / 8;
    const std::uint64_t header = of.headerSize != 0 ? of.headerSize : kHeaderBytes;
    const std::uint64_t total = image + header + 4ULL * of.coloursUsed;
    return total > UINT32_MAX ? 0 : static_cast<std::uint32_t>(total);
}

bool CVFWImageProcessor::GetFrameBufferSize(std::vector<std::uint8_t>* buffer,
                                            std::uint32_t& size) {
    ClearError();
    size = FrameBufferSizeOf(format);
    if (buffer != nullptr) {
        buffer->assign(size, 0);
        if (size >= kHeaderBytes)
            WriteHeader(format, buffer->data());
    }
    return size != 0;
}

// The fields add up to exactly 40 bytes, which the caller must provide. A positive height marks
// the rows as bottom-up.
void CVFWImageProcessor::WriteHeader(const CaptureFormat& of, std::uint8_t* into) {
    std::uint8_t* at = into;
    PutLittleEndian(at, kHeaderBytes, 4);
    PutLittleEndian(at, static_cast<std::uint32_t>(of.width), 4);
    PutLittleEndian(at, static_cast<std::uint32_t>(of.height), 4);
    PutLittleEndian(at, 1, 2); // planes
    PutLittleEndian(at, static_cast<std::uint16_t>(of.bitCount), 2);
    PutLittleEndian(at, 0, 4); // uncompressed
    PutLittleEndian(at, of.imageSize, 4);
    PutLittleEndian(at, 0, 4); // pixels per metre, both ways
    PutLittleEndian(at, 0, 4);
    PutLittleEndian(at, of.coloursUsed, 4);
    PutLittleEndian(at, 0, 4); // important colours
}

bool CVFWImageProcessor::GrabFrame(std::vector<std::uint8_t>& buffer, std::uint32_t& bytes) {
    ClearError();
    bytes = 0;
    plat::MediaFrame frame;
    if (!capture.IsOpen() || !capture.WaitForFrame(frame, kGrabWaitMs)) {
        Fail(kErrorFailed, "the camera gave no picture");
        return false;
    }
    TakeFormatOf(frame);
    // Sized only after TakeFormatOf, so a new buffer fits this very frame.
    if (buffer.empty() && !GetFrameBufferSize(&buffer, bytes))
        return false;
    const std::size_t size = buffer.size();
    // Keeps the unsigned subtraction for the room below from wrapping around.
    if (size < kHeaderBytes + 4ULL * format.coloursUsed) {
        Fail(kErrorFailed, "the buffer does not hold the header");
        return false;
    }
    WriteHeader(format, buffer.data());
    // A caller's 1000-byte buffer has room for 960 bytes of rows, and the rest of the frame is
    // dropped. In a larger buffer the bytes after the rows stay as they were; bytes reports the
    // whole buffer either way.
    const std::size_t room = size - kHeaderBytes - 4 * format.coloursUsed;
    const std::size_t copied = std::min(room, frame.rows.size());
    std::memcpy(buffer.data() + kHeaderBytes, frame.rows.data(), copied);
    bytes = static_cast<std::uint32_t>(size);
    return true;
}

void CVFWImageProcessor::GetLastError(int& code, std::string& text, bool clear) {
    code = errorCode;
    text = errorText;
    if (clear)
        ClearError();
}

bool CVFWImageProcessor::ShowSourceDialog() {
    const int count = static_cast<int>(RememberedCameras().size());
    // Wraps round: with 3 cameras, index 2 is followed by 0. With none connected, -1 leads to 0.
    return count > 1 && Connect((current + 1) % count);
}

std::string CVFWImageProcessor::ShowFormatDialog() const {
    return std::to_string(format.width) + " x " + std::to_string(format.height) + ", " +
           std::to_string(format.bitCount) + " bits";
}
