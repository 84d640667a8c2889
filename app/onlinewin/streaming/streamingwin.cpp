/*
 * Shows one JPEG at a time and replaces it only once a new one has arrived and loaded. ShowPicture
 * and the two step methods lead to Fetch, which makes a temporary file and starts a download into
 * it; OnPictureLoaded later checks that file and either swaps it in or deletes it. The paths in
 * fetchingFiles and shownFile record which temporary files this pane must still delete, and the
 * destructor clears up what is left.
 */
#include "app/onlinewin/streaming/streamingwin.h"

#include "app/core/system/lastactiontrace.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/streaming/jpegcheck.h"
#include "app/onlinewin/streaming/fitproportionalsize.h"
#include "framework/draw/bitmap.h"
#include "framework/window/button.h"
#include "framework/window/fixedbitmap.h"
#include "framework/window/fixedtext.h"
#include "platform/http/httpget.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A new empty temporary ".jpg" file; empty when none could be made.
std::string NewPictureFile() {
    std::string pattern = (fs::temp_directory_path() / "ardenix-picture-XXXXXX.jpg").string();
    // The 4 is the length of ".jpg", which must stay after the six X. mkstemps writes the unique
    // name into the string itself and creates the file, so the name is taken at once.
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0)
        return {};
    // Only the name is needed from here on; an open descriptor would be leaked with each fetch.
    close(fd);
    return pattern;
}

} // namespace

StreamingWin::StreamingWin(Window* parent)
    : Window(parent, 0, 0), picture(std::make_unique<FixedBitmap>(this, 0)),
      caption(std::make_unique<FixedText>(this, 0)), status(std::make_unique<FixedText>(this, 0)),
      previous(std::make_unique<PushButton>(this, 0)), next(std::make_unique<PushButton>(this, 0)),
      downloads(std::make_unique<DownloadPictureManager>()) {
    picture->SetStretchToSize(true);
    previous->SetText(GetUiMessageText(kMsgPrevious));
    next->SetText(GetUiMessageText(kMsgNext));
    previous->ChangeClickHdl(Link(this, static_cast<Link::Function>(&StreamingWin::OnPrevious)));
    next->ChangeClickHdl(Link(this, static_cast<Link::Function>(&StreamingWin::OnNext)));
    // Set once: Fetch reuses this job and changes only its address and destination.
    job.owner = this;
    for (Window* part : {static_cast<Window*>(picture.get()), static_cast<Window*>(caption.get()),
                         static_cast<Window*>(status.get()), static_cast<Window*>(previous.get()),
                         static_cast<Window*>(next.get())})
        part->Show();
}

StreamingWin::~StreamingWin() {
    // A download still running keeps its result to itself.
    downloads.reset();
    // Deleting comes after the downloads are gone, so no result can arrive for a file while the
    // list is walked.
    for (const std::string& file : fetchingFiles)
        RemoveFile(file);
    RemoveFile(shownFile);
}

void StreamingWin::RemoveFile(const std::string& path) {
    if (path.empty())
        return;
    // With an error code, a file that is already gone or locked raises no filesystem_error, which
    // would end the program if it left the destructor.
    std::error_code ignored;
    fs::remove(path, ignored);
}

bool StreamingWin::HasPicture() const {
    return picture->GetBitmap().GetSize().Width() > 0;
}

void StreamingWin::ShowPicture(const SString& url, const SString& text) {
    series.Split(url);
    captionText = text;
    caption->SetText(text);
    Fetch(url);
}

void StreamingWin::ShowPrevious() {
    // An empty address means there is nothing to step to. The caption stays that of the last
    // ShowPicture.
    const SString url = series.Previous();
    if (url.Len() != 0)
        Fetch(url);
}

void StreamingWin::ShowNext() {
    const SString url = series.Next();
    if (url.Len() != 0)
        Fetch(url);
}

void StreamingWin::Fetch(const SString& url) {
    if (!plat::IsHttpAddress(url.GetStr())) {
        statusText = SString(kBadPicture);
        status->SetText(statusText);
        return;
    }
    const std::string file = NewPictureFile();
    if (file.empty())
        return;
    // Listed before the start, so that OnPictureLoaded finds the path to take out.
    fetchingFiles.push_back(file);
    job.sourceUrl = url;
    job.destination = DirEntry(SString(file.c_str()));
    downloads->Start(job);
}

void StreamingWin::OnPictureLoaded(const PictureDownloadJob& done) {
    const std::string file = done.destination.GetFull().GetStr();
    // The path leaves the list first, because from here the file is either deleted or becomes
    // shownFile.
    fetchingFiles.erase(std::remove(fetchingFiles.begin(), fetchingFiles.end(), file),
                        fetchingFiles.end());
    Bitmap loaded;
    // The file is inspected before the bitmap loads it; if either step fails, the old picture, its
    // file and its address stay as they were.
    if (!InspectJpegFile(file).valid || loaded.Load(done.destination) != ERR_NONE) {
        RemoveFile(file);
        statusText = SString(kBadPicture);
        status->SetText(statusText);
        return;
    }
    picture->SetBitmap(loaded);
    // The old file must go before shownFile is overwritten, or its path would be lost.
    RemoveFile(shownFile);
    shownFile = file;
    shownUrl = done.sourceUrl;
    statusText = SString();
    status->SetText(statusText);
    // The new picture may have another shape, which moves the caption and status below it.
    Resize();
    Invalidate();
}

bool StreamingWin::ProcessCommandMsg(unsigned long command) {
    LastCommandTrace::Add(SString(("StreamingWin=" + std::to_string(command)).c_str()));
    switch (command) {
    case kCmdPrevious:
        ShowPrevious();
        return true;
    case kCmdNext:
        ShowNext();
        return true;
    default:
        return Window::ProcessCommandMsg(command);
    }
}

long StreamingWin::OnPrevious(void*) {
    ShowPrevious();
    return 0;
}

long StreamingWin::OnNext(void*) {
    ShowNext();
    return 0;
}

void StreamingWin::Resize() {
    const Size client = GetOutputSizePixel();
    const int width = std::max(10, client.Width() - 12);
    // The 16 is four gaps of 4 pixels: above and below the buttons, under the picture and at the
    // bottom. A 640 by 480 client gives a box of 628 by 400; the floor of 10 keeps tiny windows
    // from giving negative sizes.
    const int boxHeight = std::max(10, client.Height() - kButtonHeight - 2 * kCaptionHeight - 16);
    // The picture keeps its aspect ratio.
    const Size fitted = FitAspectSize(picture->GetBitmap().GetSize(), Size(width, boxHeight));
    const int pictureWidth = fitted.Width();
    const int pictureHeight = fitted.Height();
    // At a width of 628 each button gets 312 pixels: one from 6 to 318, the other from 322 to 634.
    const int half = (width - 4) / 2;
    previous->SetPosSizePixel(Point(6, 4), Size(half, kButtonHeight));
    next->SetPosSizePixel(Point(10 + half, 4), Size(half, kButtonHeight));
    const int top = 8 + kButtonHeight;
    picture->SetPosSizePixel(Point(6, top), Size(pictureWidth, pictureHeight));
    caption->SetPosSizePixel(Point(6, top + pictureHeight + 4), Size(width, kCaptionHeight));
    status->SetPosSizePixel(Point(6, top + pictureHeight + 4 + kCaptionHeight),
                            Size(width, kCaptionHeight));
}
