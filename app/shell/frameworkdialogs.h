#pragma once
// FrameWorkDialogs: the program's dialog factory, through which the application-wide
// commands and the general functions open their dialogs. The shell makes this base; the
// dialog library's factories (DialogFactory, the product's QuarnDialogs) show the real
// dialogs.
#include "app/dialogs/creditsdialog.h"

#include <functional>

namespace plat {
class CWnd;
}
namespace GameDocument {
class MiniGameKernel;
}
class Database;
class GameHeader;
class RZBaseTextItem;
class Texture;

// The credit lines of the about boxes: the program, its libraries and its peers.
std::vector<SString> CreditLines();

class FrameWorkDialogs {
public:
    // What answers the save dialogs of this base: true confirms the (possibly edited) header
    // or text item.
    using GameHeaderAnswer = std::function<bool(GameHeader&, Database*)>;
    using TextHeaderAnswer = std::function<bool(RZBaseTextItem&, Database*)>;

    virtual ~FrameWorkDialogs() = default;
    // Runs the framework's about box (CCreditsDialog) modally over the parent (may be null);
    // true.
    virtual bool ShowCredits(plat::CWnd* parent);
    // The save dialog of a game's header for the database; true when the user confirmed.
    // Here the answer set with SetGameHeaderAnswer; without one, cancelled.
    virtual bool AskGameHeader(GameHeader& header, Database* database);
    // The same before a game is appended to the database; here the same answer.
    virtual bool AskGameHeaderToAppend(GameHeader& header, Database* database);
    // The same before a stored game of the database is replaced (the replace confirmation);
    // here the same answer.
    virtual bool AskGameHeaderToReplace(GameHeader& header, Database* database);
    // The save dialog of a text item's titles for the database; true when confirmed. Here the
    // answer set with SetTextHeaderAnswer; without one, cancelled.
    virtual bool AskTextHeader(RZBaseTextItem& item, Database* database);
    // The mate search on the kernel's game: the mate-search dialog, then the chosen engine
    // solves the problem from the game's position. True when it ran; here nothing runs.
    virtual bool RunMateSearch(GameDocument::MiniGameKernel& kernel);
    // The engine management dialog over the current frame; true when it was closed with OK.
    // Here nothing runs.
    virtual bool RunEngineManagement();
    // The UCI engine setup of a new engine over the current frame; true when a description
    // was written. Here nothing runs.
    virtual bool RunUciEngineSetup();
    // Takes the texture that dialogs paint behind themselves (start-up hands it the texture
    // library's dialog background); the shell's own boxes paint none, so nothing here.
    virtual void SetDialogBackground(const Texture&) {}

    // What the about boxes show of the running program: the edition's name and publisher, the
    // credit lines, and a logo that opens the edition's web address or the project's page.
    static CreditsContent ProgramCredits();

    // Sets (or with none clears) what answers the base's save dialogs.
    static void SetGameHeaderAnswer(GameHeaderAnswer answer);
    static void SetTextHeaderAnswer(TextHeaderAnswer answer);
};
