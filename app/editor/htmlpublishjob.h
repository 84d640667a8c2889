#pragma once
// The small record a page generator keeps while it publishes in the background: the window
// that started the publication (told when it stops and when it is done) and the generator,
// whose feature word the job sets from the generator's publishing options.
#include <cstdint>

class HtmlGenerator;

// The window that started a publication.
class HtmlPublishOwner {
public:
    virtual ~HtmlPublishOwner() = default;
    // The publication stopped (code 1).
    virtual void OnPublishStopped(int code) = 0;
    // The publication is done (code 1).
    virtual void OnPublishDone(int code) = 0;
};

class HtmlPublishJob {
public:
    // Feature words: the games' pages, the list pages and the live pages.
    static constexpr std::uint32_t kGamePages = 899;
    static constexpr std::uint32_t kListPages = 0x73;
    static constexpr std::uint32_t kLivePages = 0xC01;

    // A job of the owner (borrowed; null for none).
    explicit HtmlPublishJob(HtmlPublishOwner* owner);

    // Tells the owner that the publication stopped.
    void NotifyStop();
    // Takes the generator (borrowed) and sets its feature word from its options; with live
    // pages the generator also records the time the publication began. True.
    bool Configure(HtmlGenerator& generator);
    // Starts the publication of the generator: the owner is told it is done when the
    // generator's notify option is set.
    void Start();

    HtmlGenerator* GetGenerator() const { return generator; }

private:
    HtmlPublishOwner* owner;
    HtmlGenerator* generator = nullptr;
};
