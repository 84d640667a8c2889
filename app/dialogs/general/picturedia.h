#pragma once
// The picture dialogs: CPictureDia shows one picture with a free margin around it, at a screen
// point or centred on the screen, and closes as soon as the user presses any key or clicks the
// picture (a click on the margin does not). ChoosePictureFile is the open-file dialog for a
// picture file of the board, design and user-board settings.
#include "app/dialogs/rzdialog.h"
#include "framework/base/direntry.h"
#include "framework/draw/bitmap.h"
#include "framework/window/fixedbitmap.h"

#include <memory>

class CPictureDia;

// The window that wraps the picture dialog: a key reaching it ends the dialog.
class KeyExitWrap : public Window {
public:
    explicit KeyExitWrap(CPictureDia& dialog) : dialog(dialog) {}
    bool KeyInput(const KeyEvent& event) override;

private:
    CPictureDia& dialog;
};

// The picture: a mouse button pressed on it or a key reaching it ends the dialog.
class KeyExitBitmap : public FixedBitmap {
public:
    KeyExitBitmap(Window* parent, CPictureDia& dialog) : FixedBitmap(parent, 0), dialog(dialog) {}
    void MouseButtonDown(const MouseEvent& event) override;
    bool KeyInput(const KeyEvent& event) override;
    // Draws the picture at its own size at the window's origin.
    void Paint(const CRectangle& area) override;

private:
    CPictureDia& dialog;
};

class CPictureDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 463;

    // Centred on the screen.
    CPictureDia(plat::CWnd* parent, const Bitmap& picture, int margin);
    // With its top-left corner at the screen point.
    CPictureDia(plat::CWnd* parent, const Bitmap& picture, const Point& point, int margin);
    ~CPictureDia() override;

    plat::BOOL OnInitDialog() override;
    // A key press ends the dialog with OK before any control sees it.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Replaces the picture and lays the dialog out again.
    void SetPicture(const Bitmap& newPicture);
    // The client size becomes the picture's with the margin on every side; the picture sits
    // inside the margin; the dialog goes to the point, or to the screen's centre.
    void Layout();
    // Ends the dialog with OK (the picture's windows call it).
    void Close();

    KeyExitBitmap* GetPictureWindow() const { return pictureWindow.get(); }
    KeyExitWrap* GetWrap() const { return wrap.get(); }

private:
    std::unique_ptr<KeyExitWrap> wrap;
    std::unique_ptr<KeyExitBitmap> pictureWindow;
    Bitmap picture;
    bool atPoint = false;
    Point point;
    int margin = 0;
};

// Shows the picture file modally with its top-left corner at the screen point and a margin of
// 10 pixels, over the current frame. A file that does not load as a picture is refused with a
// message and nothing is shown; false then.
bool ShowPictureFile(const Point& point, const DirEntry& file);

// Asks for a picture file over the parent (may be null) with the title (empty: the dialog's
// own), starting at the path; true and the path replaced by the chosen file on OK.
bool ChoosePictureFile(plat::HWND parent, DirEntry& path, const SString& title);
