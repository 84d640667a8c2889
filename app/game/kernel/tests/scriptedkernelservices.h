/*
 * Lets a test supply each answer a kernel wants from its services as a function object. Each
 * override passes its arguments on to the matching member and tests it first, since calling an
 * empty std::function throws. ScriptServices puts the object into the kernel, which then owns it,
 * and returns a reference for setting the members; that reference holds only while the kernel
 * keeps these services.
 */
#pragma once
// A game kernel's services answered as a test sets them; a service left unset does what a
// kernel without services does: the questions cancelled, a replacement agreed, nothing shown,
// played, handed over or remembered.
#include "app/game/kernel/gamekernelservices.h"
#include "app/game/kernel/minigamekernel.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace kerneltest {

class ScriptedKernelServices final : public GameKernelServices {
public:
    int AskVariant(int variant) override { return askVariant ? askVariant(variant) : -1; }
    int AskChess960Start(int start) override {
        return askChess960Start ? askChess960Start(start) : -1;
    }
    bool AskPosition(SetupPosition& setup, SString& description) override {
        return askPosition && askPosition(setup, description);
    }
    // The one question that is answered with yes when unset: the negated test ends the expression
    // with true before any call.
    bool AskReplace(GameHeader& header, int number, Database& database) override {
        return !askReplace || askReplace(header, number, database);
    }
    bool AskAnnotationText(const SString& title, MoveAnnoBlock& block, int kind,
                           int type) override {
        return askAnnotationText && askAnnotationText(title, block, kind, type);
    }
    void ShowPicture(const Board& pieces, const BoardMarks& marks, LinkPoint at) override {
        if (showPicture)
            showPicture(pieces, marks, at);
    }
    void PlayAnnotationMedia(const MoveAnnoBlock& annotations) override {
        if (playAnnotationMedia)
            playAnnotationMedia(annotations);
    }
    bool ReadHandedGame(GameCursor& cursor, SString& databasePath) override {
        return readHandedGame && readHandedGame(cursor, databasePath);
    }
    void SetPaneDisplayFlags(NotationPaneSet& panes, std::uint32_t flags) override {
        if (setPaneDisplayFlags)
            setPaneDisplayFlags(panes, flags);
    }
    void RememberRecentGame(const DirEntry& path, const GameHeader& header, int number) override {
        if (rememberRecentGame)
            rememberRecentGame(path, header, number);
    }

    // These functions stay set as long as the services live, so whatever they capture by reference
    // must still exist when the kernel calls them.
    std::function<int(int)> askVariant;
    std::function<int(int)> askChess960Start;
    std::function<bool(SetupPosition&, SString&)> askPosition;
    std::function<bool(GameHeader&, int, Database&)> askReplace;
    std::function<bool(const SString&, MoveAnnoBlock&, int, int)> askAnnotationText;
    std::function<void(const Board&, const BoardMarks&, LinkPoint)> showPicture;
    std::function<void(const MoveAnnoBlock&)> playAnnotationMedia;
    std::function<bool(GameCursor&, SString&)> readHandedGame;
    std::function<void(NotationPaneSet&, std::uint32_t)> setPaneDisplayFlags;
    std::function<void(const DirEntry&, const GameHeader&, int)> rememberRecentGame;
};

// The kernel's scripted services, given to it in place of any others the first time.
inline ScriptedKernelServices& ScriptServices(GameDocument::MiniGameKernel& kernel) {
    // The cast gives null both for no services and for services of another type, and either way
    // new ones are installed. A later call finds the same object, with the functions already set.
    if (auto* scripted = dynamic_cast<ScriptedKernelServices*>(kernel.GetServices()))
        return *scripted;
    auto owned = std::make_unique<ScriptedKernelServices>();
    // The reference is taken before the move, because the pointer is empty afterwards while the
    // object stays where it is.
    ScriptedKernelServices& services = *owned;
    kernel.SetServices(std::move(owned));
    return services;
}

} // namespace kerneltest
