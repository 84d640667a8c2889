#pragma once
// PlayPgnSource: the PGN source a play kernel follows, a local file or a ".pgn" file on a web or
// FTP server. It asks the kernel's view for the source, checks an address before it is followed,
// starts a new game and follows the source's games into it until it is stopped, or until the
// source grows past its size or time limit, which the user is told. The play kernel owns it and
// hands its fetching operations to it.
#include "app/game/follow/livegamefollower.h"

#include <memory>

class SString;

namespace GameDocument {

class PlayGameKernel;

class PlayPgnSource {
public:
    // The source followed by the kernel (not owned), which outlives it.
    explicit PlayPgnSource(PlayGameKernel& kernel);
    ~PlayPgnSource();
    PlayPgnSource(const PlayPgnSource&) = delete;
    PlayPgnSource& operator=(const PlayPgnSource&) = delete;

    // 0 for a web or FTP address of a ".pgn" file (any case), the kernel's
    // kNotPgnAddressMessage for another file on such a server, kNotInternetAddressMessage for
    // anything else.
    static int CheckAddress(const SString& address);
    // Stops following the source when one is followed; otherwise asks for a source and follows
    // it with a new game. Nothing happens when the view cancels or is missing.
    void Toggle();
    bool IsFollowing() const { return fetcher != nullptr; }

private:
    // Asks the view for a file or an address (asked again, with an error, until it is one of a
    // PGN file); false when cancelled or without a view.
    bool AskSource(SString& source, SString& name, SString& text);
    // The source was refused for its size or its slowness: it is followed no more, with an error.
    void Refuse(int reason);

    PlayGameKernel& kernel;
    std::unique_ptr<PgnFetcher> fetcher;
};

} // namespace GameDocument
