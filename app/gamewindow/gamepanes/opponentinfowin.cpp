/*
 * Shows an opponent's picture beside four lines of text and updates them from records that arrive
 * through a link owned elsewhere. The first paint points that link at OnOpponentInfo; each record
 * then replaces the stored one, and the pane is filled and laid out again. The destructor clears
 * the link if it was set, so the link must outlive the pane.
 */
#include "app/gamewindow/gamepanes/opponentinfowin.h"

#include "app/boards/board/logowindow.h"
#include "framework/draw/texture.h"
#include "framework/window/fixedtext.h"
#include "framework/window/windowframe.h"

#include <algorithm>

namespace {

// The height of one text line and the space around the picture.
constexpr int kLineHeight = 20;
constexpr int kGap = 8;

// Whether the picture is large enough to be shown.
bool IsUsablePicture(const Bitmap& picture) {
    // Both sides must reach the minimum; an empty bitmap or a narrow strip fails.
    const Size size = picture.GetSizePixel();
    return size.Width() >= OpponentInfoWin::kMinPictureSide &&
           size.Height() >= OpponentInfoWin::kMinPictureSide;
}

} // namespace

OpponentInfoWin::OpponentInfoWin(Window* parent, Link* reportLink, int style)
    : InGridWindow(parent, SString(), style), reportLink(reportLink) {
    picture = std::make_unique<LogoWindow>(this);
    picture->maxWidth = kPictureSide;
    picture->maxHeight = kPictureSide;
    for (auto& text : texts) {
        text = std::make_unique<FixedText>(this, 0);
        text->Show();
    }
    frame = std::make_unique<WindowFrame3D>(this, 2, 0, true);
    // Comes after the texts and the frame are made, because the override uses them all.
    ChangeBackgroundTexture(Texture(Color(ColorButtonFace)));
    record.picture = Bitmap(kDefaultPicture);
    picture->SetLogo(record.picture);
    if (IsUsablePicture(record.picture))
        picture->Show();
}

OpponentInfoWin::~OpponentInfoWin() {
    // A pane that was never painted has not set the link and leaves it alone.
    if (bound && reportLink != nullptr)
        *reportLink = Link();
    picture.reset();
    for (auto& text : texts)
        text.reset();
    frame.reset();
}

void OpponentInfoWin::ChangeBackgroundTexture(const Texture& texture) {
    for (auto& text : texts)
        text->ChangeBackgroundTexture(texture);
    InGridWindow::ChangeBackgroundTexture(texture);
    frame->SetTexture(texture);
    backgroundColour = texture.GetColor();
    Invalidate();
}

void OpponentInfoWin::ShowOpponentTexts() {
    texts[0]->SetText(record.name);
    texts[1]->SetText(record.secondLine);
    texts[2]->SetText(record.thirdLine);
    texts[3]->SetText(statusText);
}

long OpponentInfoWin::OnOpponentInfo(void* newRecord) {
    // Saved before the record is overwritten, so that a record without a usable picture keeps the
    // one on show.
    const Bitmap shown = record.picture;
    record = *static_cast<const OpponentRecord*>(newRecord);
    if (!IsUsablePicture(record.picture))
        record.picture = shown;
    // The status line changes only when name and second line are both empty. A record with a name
    // leaves the earlier status standing, whatever its own status says.
    if (record.name.Len() == 0 && record.secondLine.Len() == 0)
        statusText = record.status;
    picture->SetLogo(record.picture);
    if (IsUsablePicture(record.picture))
        picture->Show();
    else
        picture->Hide();
    ShowOpponentTexts();
    ArrangeClient();
    Invalidate();
    return 0;
}

void OpponentInfoWin::ArrangeClient() {
    const Point origin = GetInsetOrigin();
    const Size client = GetClientSize();
    // Picture and frame share one fixed square, whatever the size of the pane.
    picture->SetPosSizePixel(origin, Size(kPictureSide, kPictureSide));
    frame->SetPosSizePixel(origin, Size(kPictureSide, kPictureSide));
    const int left = origin.X() + kPictureSide + kGap;
    // Clamped to 0, as a pane narrower than the picture would give a negative width.
    const int width = std::max(0, client.Width() - left - GetMargin());
    // Rows are 20 apart, so the fourth starts 60 below the picture's top.
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i]->SetPosSizePixel(Point(left, origin.Y() + static_cast<int>(i) * kLineHeight),
                                  Size(width, kLineHeight));
}

void OpponentInfoWin::PaintClient() {
    // Reports reach the pane only from its first paint on; bound keeps later paints from setting
    // the link again.
    if (!bound && reportLink != nullptr) {
        *reportLink = Link(this, static_cast<Link::Function>(&OpponentInfoWin::OnOpponentInfo));
        bound = true;
    }
    if (picture->IsVisible())
        frame->Draw();
}

std::unique_ptr<OpponentInfoWin> CreateOpponentPane(Window* playWindow, Link* reportLink) {
    return std::make_unique<OpponentInfoWin>(playWindow, reportLink, 0);
}
