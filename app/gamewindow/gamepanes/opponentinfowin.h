#pragma once
// OpponentInfoWin: the pane of a play window that shows the opponent: a picture, a name and
// two further lines on a background texture inside a 3D frame. The window that learns about
// the opponent reports a new record through a link the pane binds when it is first painted;
// until a record brings a picture the pane shows its default one, a record without a usable
// picture keeps the picture shown before, and a record without a name and second line shows its
// status text.
//
// A play window creates it with CreateOpponentPane (below), hands the pane the link slot
// through which it reports opponent records, and places it into its pane grid.
#include "app/panegrid/panes/ingridwindow.h"
#include "framework/base/link.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"

#include <array>
#include <memory>

class FixedText;
class LogoWindow;
class WindowFrame3D;

// What the program knows about an opponent.
struct OpponentRecord {
    Bitmap picture;
    SString status;
    SString name;
    SString secondLine;
    SString thirdLine;
};

class OpponentInfoWin : public InGridWindow {
public:
    // A picture narrower or lower than this is no usable picture.
    static constexpr int kMinPictureSide = 10;
    // The side of the picture's square on the pane.
    static constexpr int kPictureSide = 80;
    // The picture shown until a record brings one: a person's outline.
    static constexpr unsigned int kDefaultPicture = 5089;

    // A pane on the parent; once painted it binds its record callback into reportLink (the
    // reporting window's slot, not owned; null binds nothing).
    OpponentInfoWin(Window* parent, Link* reportLink, int style);
    // Deletes the picture window, the four texts and the frame, then the record.
    ~OpponentInfoWin() override;

    // The four texts, the pane, the frame take the texture; the background colour becomes its
    // colour.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The name, second and third line of the record into the three line texts (GetLine 0 to
    // 2), the status
    // text into the fourth.
    void ShowOpponentTexts();
    // The callback of a new record (an OpponentRecord*): see the header comment.
    long OnOpponentInfo(void* record);

    const OpponentRecord& GetRecord() const { return record; }
    const SString& GetStatusText() const { return statusText; }
    FixedText& GetLine(int index) const { return *texts[static_cast<std::size_t>(index)]; }
    Color GetBackgroundColour() const { return backgroundColour; }

    // The picture at the left, the texts beside it.
    void ArrangeClient() override;
    // Binds the record callback on the first paint; the frame around the picture.
    void PaintClient() override;

private:
    std::unique_ptr<LogoWindow> picture;
    std::array<std::unique_ptr<FixedText>, 4> texts;
    std::unique_ptr<WindowFrame3D> frame;
    Color backgroundColour;
    OpponentRecord record;
    SString statusText;
    Link* reportLink;
    bool bound = false;
};

// Creates the opponent pane of a play window (its parent) that receives records through the
// window's report link slot. The window owns the pane.
std::unique_ptr<OpponentInfoWin> CreateOpponentPane(Window* playWindow, Link* reportLink);
