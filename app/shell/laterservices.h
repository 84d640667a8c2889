#pragma once
// The services the chess and product layers create at start-up: the sounds (SoundManager and
// GameSoundEffects, from app/sound), and the least forms of those whose own subsystems come
// later: the talking opponent, the user level, the rating lists, external devices, video, links,
// the HTML view, the clipboard formats, the tablebase library and the start picture. The layers
// create and delete them in their order now, so that the order holds once the real services
// replace them. The talking opponent (Chatter) and the background music (BackgroundMusic) are
// the play kernel's, shared. Each least form keeps only what its callers in the shell can see
// (a switch, a bound window, a count of requests).
#include "app/editor/editorlinkmanager.h"
#include "app/editor/gamelistlink.h"
#include "app/editor/htmllink.h"
#include "app/editor/keylink.h"
#include "app/editor/treelink.h"
#include "app/editor/webpagelink.h"
#include "app/play/quarn/backgroundmusic.h"
#include "app/play/quarn/chatter.h"
#include "app/publishing/qrzhtmlmanager.h"
#include "app/shell/htmlmanager.h"
#include "app/sound/gamesoundeffects.h"
#include "app/sound/soundmanager.h"
#include "framework/base/sstring.h"
#include "platform/system/messagequeue.h"

#include <filesystem>
#include <memory>

// The user level chosen at log-on; -1 until one was applied.
class UserLevel {
public:
    void Apply(int level) { level_ = level; }
    int GetLevel() const { return level_; }

private:
    int level_ = -1;
};

// The Elo result lists of the rated games (empty until the training windows come).
class EloResultLists {};
namespace ChessEngine64 {
class DeviceManager;
}
// The program's external devices: the device manager that the device dialog stops and starts.
class ExternalDeviceManager {
public:
    ExternalDeviceManager();
    ~ExternalDeviceManager();
    // The manager of the devices of the program's devices folder, made on first use.
    ChessEngine64::DeviceManager& GetDeviceManager();

private:
    std::unique_ptr<ChessEngine64::DeviceManager> devices;
};
// The video support of the media windows (none yet).
class AviVideoSupport {};
// The program's kinds of the key, game-list, tree and web-page links: built by the program's
// link manager, they follow their targets through it.
class CQuarnKeyLink : public KeyLink {
public:
    using KeyLink::KeyLink;
};
class CQuarnGameListLink : public GameListLink {
public:
    using GameListLink::GameListLink;
};
class CQuarnTreeLink : public TreeLink {
public:
    using TreeLink::TreeLink;
    // A text cannot open a tree: message 50197 every time; the link stays unvisited.
    void Activate() override;
    static constexpr int kTreeNotShownMessage = 50197;
};
class CQuarnWebLink : public WebPageLink {
public:
    using WebPageLink::WebPageLink;
};

// The program's link classes: following a game, game-list, text or table link opens its
// target in the program through the general functions. It builds
// the program's kinds of the key, game-list, tree and web-page links; every other record
// builds as its plain kind.
class QuarnLinkManager : public LinkManager {
public:
    // Installs itself as the program's link manager and MakeHtmlLink as the builder of the
    // program's own link calls.
    QuarnLinkManager();
    ~QuarnLinkManager() override;
    // The program's kind of types 10, 11, 16 and 27; null for the others (the plain kinds).
    std::unique_ptr<AHyperLink> CreateLink(int type, EditorLinkManager& owner, CBuffer& reader,
                                           bool copyFiles, bool dropped) override;
    // Opens the game, text or table the link points to in the owner's database, or the game
    // of another database in that database's list.
    bool ActivateLink(AHyperLink& link, EditorLinkManager& owner) override;
    // Games copied in a database window, while the system clipboard still holds their text:
    // a game link to each of them that belongs to the owner's database (the first 100); none
    // for games of another database, which paste as their text.
    std::vector<std::unique_ptr<AHyperLink>> ClipboardLinks(EditorLinkManager& owner) override;
    // The program's external link of the tag ("tag_externgamelist", "tag_externgame",
    // "tag_externtext", compared exactly) parsed from the arguments; null for any other tag.
    static std::unique_ptr<AHtmlLink> MakeHtmlLink(const SString& tag, const SString& arguments);
};

// The clipboard formats of the chess layer, registered once at start-up.
class ClipboardFormats {
public:
    // The formats in the order they are registered.
    enum Format { NativeGame, PgnGame, FenPosition, RichText, Html, FormatCount };
    // Their registered names; the last two are the system's standard names for RTF and HTML.
    static constexpr const char* kNames[FormatCount] = {"RZV Game", "PGN Game", "FEN Position",
                                                        "Rich Text Format", "HTML Format"};
    // The format of a game packed as a one-game archive.
    static constexpr const char* kGameFormat = kNames[NativeGame];

    // Registers the five formats in their order.
    ClipboardFormats();
    // The registered number of the format; 0 when it could not be registered.
    unsigned GetFormat(Format format) const { return formats_[format]; }
    // The registered number of the game format; 0 when it could not be registered.
    unsigned GetGameFormat() const { return formats_[NativeGame]; }

private:
    unsigned formats_[FormatCount] = {};
};

// The picture file of a name: "<name>.bmp" in the folder "Bitmaps" of the resources, else
// "<name>.jpg" there; empty for an empty name or when neither exists.
std::filesystem::path FindPictureFile(const SString& name);
// Shows the named picture over the parent (null: none) in the picture window, a modeless
// picture dialog: a window already shown takes the new picture. Nothing for an empty name, a
// missing file or one that does not load as a picture; answers whether the picture shows.
bool ShowPicture(plat::HWND parent, const SString& name);
// Whether the picture window shows.
bool IsPictureShown();
// Closes and deletes the picture window, when there is one (at the end of the start-up).
void ClosePicture();
