/*
 * Lets the user switch the following of a PGN source on and off. The fetcher is the whole state:
 * while it exists a source is followed, and resetting it ends that. Starting asks for the source
 * first, then clears the game, and only then creates the fetcher, which puts its questions to the
 * kernel's current view and reports a refused source back here.
 */
#include "app/play/fetch/playpgnsource.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/follow/transmissionlist.h"
#include "app/play/playgamekernel.h"
#include "app/play/playgameview.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cctype>
#include <memory>
#include <string>

namespace GameDocument {

namespace {

// The follower's questions of the game to follow, put to the kernel's view when they come: the
// window may change its view while the source is followed, and a kernel without one cancels
// them.
class KernelTransmittedGameView final : public TransmittedGameView {
public:
    explicit KernelTransmittedGameView(PlayGameKernel& kernel) : kernel(kernel) {}
    int ChooseGame(Database& games) override {
        PlayGameView* view = kernel.GetView();
        return view != nullptr ? view->ChoosePgnGame(games) : 0;
    }
    int AskNumber(int text, int defaultValue, int lowest, int highest) override {
        PlayGameView* view = kernel.GetView();
        // -1 stands for a cancel because 0 can lie inside the range asked for.
        return view != nullptr ? view->AskPgnGameNumber(text, defaultValue, lowest, highest) : -1;
    }

private:
    PlayGameKernel& kernel;
};

} // namespace

PlayPgnSource::PlayPgnSource(PlayGameKernel& kernel) : kernel(kernel) {}

PlayPgnSource::~PlayPgnSource() = default;

int PlayPgnSource::CheckAddress(const SString& address) {
    const DirEntry entry(address);
    // The server kind is tested before the extension, so a local .pgn path is refused as no
    // internet address.
    if (!entry.IsHttp() && !entry.IsFtp())
        return PlayGameKernel::kNotInternetAddressMessage;
    std::string extension = entry.GetExtension().GetStr();
    // The cast to unsigned char matters: std::tolower is undefined for a negative char value.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!extension.empty() && extension[0] == '.')
        extension.erase(0, 1);
    // The whole extension is compared, so PGN passes in any case but pgnx does not.
    return extension == "pgn" ? 0 : PlayGameKernel::kNotPgnAddressMessage;
}

bool PlayPgnSource::AskSource(SString& source, SString& name, SString& text) {
    PlayGameView* view = kernel.GetView();
    // A missing view gives -1, which matches neither kind, so view is not null wherever it is used
    // below.
    const int kind = view != nullptr ? view->AskPgnSourceKind() : -1;
    if (kind == 0)
        return view->AskPgnFile(source);
    if (kind != 1)
        return false;
    // Ends only with a cancel or an accepted address. Without a feedback manager the question
    // simply comes again, with no message.
    for (;;) {
        if (!view->AskInternetAddress(source, name, text))
            return false;
        const int refusal = CheckAddress(source);
        if (refusal == 0)
            return true;
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(refusal);
    }
}

void PlayPgnSource::Toggle() {
    if (fetcher) {
        fetcher.reset();
        return;
    }
    SString source;
    SString name;
    SString text;
    // Asked before anything changes, so a cancel keeps the current game.
    if (!AskSource(source, name, text))
        return;
    kernel.NewGame();
    // Called after NewGame, so a derived kernel's hook finds the line already empty.
    kernel.OnPgnFetchStarting();
    fetcher =
        std::make_unique<PgnFetcher>(kernel, kernel, std::string(source.GetStr()), name, text);
    fetcher->SetView(std::make_unique<KernelTransmittedGameView>(kernel));
    // The callback holds this object's address; the fetcher is owned here and copying is deleted,
    // so that address stays the owner's.
    fetcher->sourceRefused = [this](int reason) { Refuse(reason); };
}

void PlayPgnSource::Refuse(int reason) {
    fetcher.reset();
    // The source already counts as not followed when the message appears, and any reason other
    // than kTooLarge is reported as too slow.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(reason == TransmissionList::kTooLarge
                                ? PlayGameKernel::kPgnSourceTooLargeMessage
                                : PlayGameKernel::kPgnSourceTooSlowMessage);
}

} // namespace GameDocument
