/*
 * Shows one line of a text file as the tip and remembers the byte offset at which the next one
 * starts. The constructor compares the file's time with the stored one, seeks to the stored offset
 * or the beginning, and reads a tip before any window exists. The Next button reads on from the
 * same open file, and the destructor saves the offset that reading has reached. ShowTipOfTheDay
 * runs the dialog only when the constructor found a tip.
 */
#include "app/dialogs/general/tipdlg.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/settings/frameparams.h"
#include "app/settings/rzconfig.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/system/resources.h"
#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <cctype>
#include <ctime>
#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace {

// Catalog texts.
constexpr std::int32_t kTipsCloseText = 2;
constexpr std::int32_t kShowTipsAtStartText = 1092;
constexpr std::int32_t kNextTipText = 1093;
constexpr std::int32_t kTipOfTheDayText = 1094;
constexpr std::int32_t kDidYouKnowText = 1095;

constexpr const char* kTipGroup = "Tip";
constexpr const char* kTipPosition = "FilePos";
constexpr const char* kTipTime = "TimeStamp";
constexpr const char* kTipCorrupt = "Tip file corrupt";
constexpr const char* kTipPicture = "bitmaps/1314.bmp";

// The file's time in the C library's text form without its line end.
SString TipFileTime(std::FILE* file) {
    struct stat status {};
    if (fstat(fileno(file), &status) != 0)
        return SString();
    // ctime_r writes local time with a line feed at the end, which the loop below strips. The
    // result is compared as text, so a change of the time zone also counts as a new file time.
    const std::time_t time = status.st_mtime;
    char text[64] = {};
    ctime_r(&time, text);
    std::string form(text);
    while (!form.empty() && std::isspace(static_cast<unsigned char>(form.back())))
        form.pop_back();
    return SString(form.c_str());
}

// Only the first character decides. Empty lines are covered because fgets keeps the line end, so
// they begin with a line feed or a carriage return.
bool SkippedTipLine(const char* line) {
    return line[0] == ' ' || line[0] == '\t' || line[0] == '\n' || line[0] == '\r' ||
           line[0] == ';';
}

void ReportCorruptTips() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(kTipCorrupt));
}

} // namespace

CTipDlg::CTipDlg(plat::CWnd* parent, const DirEntry& tipFile, FrameParams& frame,
                 const DirEntry& profile)
    : RZDialog(kTemplate, parent), frame(frame), profile(profile) {
    RZConfig config(profile);
    config.OpenGroup(kTipGroup);
    std::int32_t start = 0;
    config.ReadInt(kTipPosition, start);
    file = std::fopen(tipFile.GetFull().GetStr(), "r");
    // The tip stays empty without a file, so ShowTipOfTheDay opens no dialog and the destructor
    // stores nothing.
    if (!file)
        return;
    fileTime = TipFileTime(file);
    SString stored;
    config.ReadString(kTipTime, stored);
    // An offset belongs to one state of the file; after an edit it could point into the middle of
    // a line.
    if (stored != fileTime) {
        // The store keeps the first value of a key: the group is written afresh.
        config.ResetGroup(kTipGroup);
        config.WriteInt(kTipPosition, 0);
        config.WriteString(kTipTime, fileTime);
        start = 0;
    }
    // On failure the tip stays empty but the file stays open at its beginning, so the destructor
    // stores that position and the next start can read again. An offset beyond the end passes the
    // seek and is handled by the wrap in ReadNextTip.
    if (start < 0 || std::fseek(file, start, SEEK_SET) != 0) {
        ReportCorruptTips();
        return;
    }
    ReadNextTip(tip);
}

CTipDlg::~CTipDlg() {
    if (!file)
        return;
    // The offset lies just behind the last line read, which is where the next tip is looked for:
    // after a first tip of 40 bytes at offset 0, 40 is stored.
    const long position = std::ftell(file);
    std::fclose(file);
    if (position < 0)
        return;
    RZConfig config(profile);
    config.ResetGroup(kTipGroup);
    // Offset and time are written together, so the stored offset belongs to the file time beside
    // it.
    config.WriteInt(kTipPosition, static_cast<std::int32_t>(position));
    config.WriteString(kTipTime, fileTime);
}

// Reads line by line from the current file position until a line qualifies as a tip, and leaves
// the position behind that line for the next call or the destructor.
void CTipDlg::ReadNextTip(SString& text) {
    text = SString();
    if (!file)
        return;
    // One byte more than kLineChars leaves room for the terminating zero, so fgets takes up to 999
    // characters at once.
    char line[kLineChars + 1];
    bool wrapped = false;
    for (;;) {
        if (!std::fgets(line, sizeof line, file)) {
            // One pass over the whole file without a tip ends the reading.
            if (wrapped)
                return;
            wrapped = true;
            // Besides going back to the start, the seek clears the end-of-file state, so fgets can
            // read again. Reading that began in mid-file thus covers the rest and then the whole
            // file before the second end stops it.
            if (std::fseek(file, 0, SEEK_SET) != 0) {
                ReportCorruptTips();
                return;
            }
            continue;
        }
        if (line[0] == '\0' || SkippedTipLine(line))
            continue;
        text = SString(line);
        return;
    }
}

plat::BOOL CTipDlg::OnInitDialog() {
    RZDialog::OnInitDialog();
    if (!file)
        plat::EnableWindow(GetDlgItem(kNextTip), 0);
    // The heading band is painted by the dialog over the frame's place.
    plat::ShowWindow(GetDlgItem(kHeading), plat::SW_HIDE);
    SetDlgItemText(kShowAtStart, GetUiMessageText(kShowTipsAtStartText).GetStr());
    SetDlgItemText(kNextTip, GetUiMessageText(kNextTipText).GetStr());
    SetDlgItemText(plat::IDOK, GetUiMessageText(kTipsCloseText).GetStr());
    plat::SetWindowText(m_hWnd, GetUiMessageText(kTipOfTheDayText, true).GetStr());
    plat::SendMessage(GetDlgItem(kShowAtStart), plat::BM_SETCHECK,
                      frame.tips ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
    SetDlgItemText(kTip, tip.GetStr());
    return 1;
}

void CTipDlg::OnOK() {
    // The flag changes on OK alone; leaving the dialog by cancelling keeps the old setting.
    frame.tips =
        plat::SendMessage(GetDlgItem(kShowAtStart), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
    RZDialog::OnOK();
}

plat::BOOL CTipDlg::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED && CommandId(wParam) == kNextTip) {
        ReadNextTip(tip);
        SetDlgItemText(kTip, tip.GetStr());
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

plat::HBRUSH CTipDlg::OnCtlColor(plat::HDC dc, plat::HWND control, plat::UINT kind) {
    if (control == GetDlgItem(kTip)) {
        // The text is drawn without a background of its own, so the white brush returned here
        // shows through. A stock brush needs no deletion.
        plat::SetBkMode(dc, plat::TRANSPARENT);
        return static_cast<plat::HBRUSH>(plat::GetStockObject(plat::WHITE_BRUSH));
    }
    return RZDialog::OnCtlColor(dc, control, kind);
}

void CTipDlg::PaintHeading() {
    const plat::HWND heading = GetDlgItem(kHeading);
    if (!heading)
        return;
    plat::RECT band{};
    plat::GetWindowRect(heading, &band);
    // GetWindowRect answers in screen coordinates, while drawing needs those of the dialog's
    // client area, so both corners are converted.
    plat::POINT corners[2] = {{band.left, band.top}, {band.right, band.bottom}};
    plat::ScreenToClient(m_hWnd, &corners[0]);
    plat::ScreenToClient(m_hWnd, &corners[1]);
    const plat::RECT rect{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    const plat::HDC dc = plat::GetDC(m_hWnd);
    plat::FillRect(dc, rect, static_cast<plat::HBRUSH>(plat::GetStockObject(plat::WHITE_BRUSH)));
    const std::string picture =
        (std::filesystem::path(plat::GetResourceFolder()) / kTipPicture).string();
    // Both stay 0 when the picture's size cannot be read; the heading then starts 8 pixels from
    // the band's left edge and is centred in the band's own height.
    int width = 0;
    int height = 0;
    if (plat::ReadImageFileSize(picture.c_str(), width, height))
        if (const plat::HBITMAP image = plat::LoadImageFile(picture.c_str())) {
            plat::DrawImage(dc, image, rect.left, rect.top, 0, 0, false);
            // The image was loaded for this one paint and must be deleted here, or each repaint
            // would leak a bitmap.
            plat::DeleteObject(image);
        }
    const std::string headingText = std::string(GetUiMessageText(kDidYouKnowText).GetStr()) + "...";
    plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::TEXTMETRIC metrics{};
    plat::GetTextMetrics(dc, &metrics);
    // The text is centred on the picture when there is one: with a height of 48 and a text height
    // of 16 it starts 16 below the band's top.
    const int bandHeight = height > 0 ? height : rect.bottom - rect.top;
    plat::TextOut(dc, rect.left + width + 8, rect.top + (bandHeight - metrics.tmHeight) / 2,
                  headingText.c_str(), static_cast<int>(headingText.size()));
    plat::ReleaseDC(m_hWnd, dc);
}

plat::LRESULT CTipDlg::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    // The base class handles the paint message first, and the heading then goes on top through a
    // device context of its own, which is not clipped to the update region.
    const plat::LRESULT answer = RZDialog::WindowProc(message, wParam, lParam);
    if (message == plat::WM_PAINT)
        PaintHeading();
    return answer;
}

void ShowTipOfTheDay(FrameParams& frame, const DirEntry& profile, const DirEntry& tipFile) {
    plat::CWnd parent(GetDialogHost().ActiveFrame());
    CTipDlg dialog(parent.m_hWnd ? &parent : nullptr, tipFile, frame, profile);
    // The tip was already read in the constructor. Even when the dialog is not shown, its
    // destructor still stores the reading position of an open file.
    if (dialog.GetTip().Len() != 0)
        dialog.DoModal();
}

void ShowTipOfTheDay(FrameParams& frame, const DirEntry& profile) {
    ShowTipOfTheDay(frame, profile, frame.GetTipsFile());
}
