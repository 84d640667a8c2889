#pragma once
// LobbyAdministrationHandler: the server's notices and lists. It shows the server's notices
// (ServerNotice, NumberedNotice), boxes (ServerBox) and alerts (ServerAlert) and its statistics
// (ServerStatistics), empties the text stored for the server (ClearStoredServerText), keeps the
// own rating data (routed RatingData) and shows the rating results, the top rating list (routed
// TopRatings) and the ranking lists (routed TextList506, TextList508, TextList510) the user
// asked for; the manager's requests for the lists tell it what to expect, and it keeps the
// requests until a list settles them. A player's rating results the user asks for (the manager's
// command, or the rooms handler's personal record through LobbyPlayerRatings) it shows from the
// own rating data it keeps or asks the server for. The program's rating dialogs install the runners
// that show the lists. The lobby manager routes these messages here and is its
// LobbyAdministrationHost.
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbyplayerratings.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct NamedValueEntry;
struct TopList;

class LobbyAdministrationHost {
public:
    // Notes the handler that took the message in the manager's record of handled messages.
    virtual void NoteAdministrationHandled(const char* handler, SocketsMessage& message) = 0;
    // Notes in the same record that a list's dialog was shown: its name, the message's type and
    // sub-type and the count of the list's entries.
    virtual void NoteListShown(const std::string& dialog, const SocketsMessage& message,
                               std::int32_t entries) = 0;
    // A payload that did not read: logged and counted.
    virtual void ReportDamagedAdministration(const SocketsMessage& message) = 0;
    virtual std::int32_t GetAdministrationOwnId() const = 0;
    // A bold line of the lobby's output in the colour.
    virtual void AddAdministrationLine(const SString& text, std::int16_t colour) = 0;
    // The text in a message box over the lobby: an error box when asked, else an information
    // box.
    virtual void ShowAdministrationBox(const SString& text, bool error) = 0;
    // The server statistics dialog over the message, under the manager's modal guard; nothing
    // without one.
    virtual void ShowServerStatistics(SocketsMessage& message) = 0;
    // Lobby event 34: the own rating data arrived.
    virtual void TellRatingDataArrived() = 0;
    // The member's rating results from his rating data, through the program's rating dialogs.
    virtual void ShowRatingResults(const SocketsMessage& message) = 0;
    // Asks the server about the player of the name, whom the user picked in a shown list.
    virtual void QueryListedPlayer(const SString& name) = 0;
    // Asks the server for the player's ratings (his id and name), which the output says.
    virtual void QueryPlayerRatings(std::int32_t userId, const SString& name) = 0;

protected:
    ~LobbyAdministrationHost() = default;
};

class LobbyAdministrationHandler final : public LobbyPlayerRatings {
public:
    // The output colours of the notices' lines.
    static constexpr std::int16_t kColourSystem = 10;
    static constexpr std::int16_t kColourNotice = 11;

    // What a list's dialog calls for the player the user picked in it.
    using PlayerQuery = std::function<void(const SString& name)>;
    // Shows a top rating list the server sent (answer 503) after the user asked for it.
    using TopRatingsRunner = std::function<void(const PlayerQuery&, const TopList&)>;
    // Shows a ranking list the server sent (answers 506, 508, 510) after the user asked for it:
    // its title, its column heading and its entries.
    using TextListRunner =
        std::function<void(const PlayerQuery&, const SString& title, const SString& heading,
                           const std::vector<NamedValueEntry>& entries)>;

    explicit LobbyAdministrationHandler(LobbyAdministrationHost& host) : host_(host) {}

    // The program's rating dialogs install the runners at start; without one a list that comes
    // shows nothing.
    static void SetTopRatingsRunner(TopRatingsRunner runner);
    static void SetTextListRunner(TextListRunner runner);

    // Takes the server's notices, boxes, alerts and statistics and the routed rating data, top
    // rating and ranking lists; false for any other message.
    bool Handle(SocketsMessage& message);
    // A text stored for the server, which message ClearStoredServerText empties.
    const SString& GetStoredServerText() const { return storedServerText_; }
    void SetStoredServerText(const SString& text) { storedServerText_ = text; }
    // The user asked for the rating results of the member (0: of whichever member's rating data
    // come next): his rating data show them, and settle the request.
    void ExpectRatingResults(std::int32_t userId) { ratingResultsFor_ = userId; }
    // The user asked for a top rating list, or for a ranking list: the next one that comes is
    // shown, and settles the request.
    void ExpectTopRatings() { topRatingsRequested_ = true; }
    void ExpectTextList() { textListRequested_ = true; }
    // The own rating data: a copy of the last that came for the user's own id, or null.
    const SocketsMessage* GetOwnRatingData() const { return ownRatingData_.get(); }
    // Whether the user's request for his own rating results shows them from the data kept. An
    // opponent's information that must ask for the own rating data holds them back; the next
    // request, and every rating data that come, let them go again.
    bool AreRatingRequestsEnabled() const { return ratingRequestsEnabled_; }
    void HoldRatingRequests() { ratingRequestsEnabled_ = false; }
    // The user asked for the player's rating results (no player below id 0): the own results
    // show from the own rating data kept while the requests are enabled; another player's, and
    // the own before any data came, are asked for from the server, and his rating data show
    // them. Every request enables the requests again.
    void ShowPlayerRatings(std::int32_t userId, const SString& name) override;

private:
    bool HandleRouted(SocketsMessage& message);
    // A notice of the seven the server numbers from 0, as a line from the catalog text.
    void ShowNotice(SocketsMessage& message, std::int32_t firstText, std::int16_t colour);
    void ShowServerBox(SocketsMessage& message);
    void ShowServerAlert(SocketsMessage& message);
    void HandleRatingData(SocketsMessage& message);
    void HandleTopRatings(SocketsMessage& message);
    void HandleTextList(SocketsMessage& message);
    void RunTopRatings(const TopList& list);
    void RunTextList(const SString& title, const SString& heading,
                     const std::vector<NamedValueEntry>& entries);
    PlayerQuery ListedPlayerQuery();
    // Whether the user asked for the member's rating results; the request is settled.
    bool TakeRatingResultsRequest(std::int32_t userId);

    LobbyAdministrationHost& host_;
    SString storedServerText_;
    // The member whose rating results the user asked for; -1 for none.
    std::int32_t ratingResultsFor_ = -1;
    bool topRatingsRequested_ = false;
    bool textListRequested_ = false;
    std::unique_ptr<SocketsMessage> ownRatingData_;
    bool ratingRequestsEnabled_ = true;
};
