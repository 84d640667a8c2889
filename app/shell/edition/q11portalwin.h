#pragma once
// Q11PortalWin: the start portal, the page the program shows when it starts. It is the client
// window of the main frame: the edition's portal picture with up to five labelled items drawn
// on it (play, online, two training databases, quit). Each item starts one of the program's
// working windows; the command line's start mode runs one of them once the message loop runs.
// Left alone for ten minutes, the portal plays the name tune; every item stops it.
#include "app/shell/framefirstchildwin.h"
#include "framework/base/link.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"
#include "framework/draw/geometry.h"
#include "framework/window/timer.h"

#include <functional>
#include <memory>

class Database;
class Font;
class LogonIdentity;
class QuarnLobbyFrameWnd;
class TouchScreen;
class VirtualDevice;

class Q11PortalWin : public FrameFirstChildWin {
public:
    // Idle time after which the name tune starts.
    static constexpr unsigned long kIdleTimeout = 600000;
    // Smallest size of the portal picture.
    static constexpr int kMinPictureWidth = 200;
    static constexpr int kMinPictureHeight = 100;
    // Label sizes, tried from the largest.
    static constexpr int kLargestLabelSize = 18;
    static constexpr int kSmallestLabelSize = 15;
    // Opacity of the picture under a highlighted item.
    static constexpr int kHighlightOpacity = 90;

    // The portal of the frame: the picture, its items on a touch screen, the idle timer.
    Q11PortalWin(Window* parent, RZFrameWnd* frame);
    ~Q11PortalWin() override;

    // The portal keeps its picture whatever the design.
    void ChangeBackgroundTexture(const Texture&) override {}
    // The touch screen covers the whole portal.
    void Resize() override;
    // Escape asks the frame to close; the arrows and Tab light the items, Return and Space
    // choose the lit one; other keys go to the frame's commands.
    bool KeyInput(const KeyEvent& event) override;

    // Asked before the frame closes: the other frames are asked to close when they all
    // agree. False when one refuses, which keeps the program open.
    bool QueryCloseFrame();
    // False as long as any online window is open, which keeps the main frame alive.
    bool MayCloseFrame() const;
    // Stops the idle timer.
    void StopTimers();

    // The picture's size, at least 200 x 100.
    Size GetPictureSize() const;
    // Post the action of the play, online and first training item; each answers true.
    bool OpenPlayWindow();
    bool OpenServerWindow();
    bool OpenDatabaseWindow();
    // Finds and opens the first (0) or second (1) training database: the database named by
    // the viewer's configuration file on a disc, else the edition's relative path on each
    // disc in turn. One reference for the caller; null when none is found.
    Database* LocateTrainingDatabase(int which);

    // The touch screen that shows the items.
    TouchScreen* GetTouchScreen() const { return touchScreen_.get(); }
    const Bitmap& GetPicture() const { return picture_; }
    bool IsIdleTimerRunning() const { return idleTimer_.IsActive(); }

    // The picture file of the edition's portal picture name: the name, else "portal", in
    // the resource folder's "bitmaps" with the extension "bmp", "jpg" or "png" (the first that
    // exists; the name as given, then in lower case). Empty when none exists.
    static DirEntry FindPictureFile(const SString& name);
    // Starts decoding the portal picture of the running edition on a thread of its own, so
    // that the start overlaps it with opening the display; the next LoadPicture of the same
    // file takes it.
    static void PrefetchPicture();
    // The portal picture of the running edition: the one decoded ahead when its file is the
    // same, else through the bitmap cache; empty when there is none.
    static Bitmap LoadPicture();
    // The size of that picture from its file's header, without decoding it; empty when there is
    // none or its header names no size.
    static Size GetPictureFileSize();
    // The label size: the first of 18, 17, 16 and 15 whose text width is below the area
    // width less 2; 15 when none is.
    static int ChooseLabelSize(const std::function<int(int)>& widthAtSize, int areaWidth);

private:
    void BuildTouchScreen();
    // The items' pictures are drawn over the parts of the portal picture they cover.
    void AddItem(const SString& label, const CRectangle& area, Link::Function action);
    // What an item's two pictures (plain and highlighted) share.
    struct ItemLayout {
        Size size;
        Bitmap under;     // the part of the portal picture the item covers
        Color background; // the item's colour under the picture
        int opacity = 255;
        Font font; // the label's font at the size chosen for the item
    };
    ItemLayout LayOutItem(const SString& label, const CRectangle& area);
    Bitmap DrawItemPicture(const ItemLayout& layout, const SString& label, bool highlighted);
    void StopIdle();
    void PostAction(Link::Function action);
    long OnPlayItem(void*);
    long OnServerItem(void*);
    long OnTrainingItem(void*);
    long OnSecondTrainingItem(void*);
    long OnQuitItem(void*);
    long OnIdleTimeout(void*);
    void LogOn();
    void OpenLobby(const LogonIdentity& identity,
                   const std::function<void(QuarnLobbyFrameWnd&)>& goOnline);
    void OpenTrainingDatabase(int which);

    std::unique_ptr<TouchScreen> touchScreen_;
    Bitmap picture_;
    Timer idleTimer_;
    bool onlineBusy_ = false;
};
