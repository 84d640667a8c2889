#include "app/editor/linkmaker.h"

#include "app/chess/gameheader.h"
#include "app/editor/gamelink.h"
#include "app/editor/textlink.h"
#include "app/editor/textlinkdatabase.h"
#include "app/editor/webpagelink.h"

#include <cstdint>

std::unique_ptr<AHyperLink> LinkMaker::ToGame(TextLinkDatabase& database, int number) {
    GameHeader header;
    if (!database.LoadItemHeader(number, header) || header.record.Kind() != HeaderRecord::KindGame)
        return nullptr;
    return std::make_unique<GameLink>(header);
}

std::unique_ptr<AHyperLink> LinkMaker::ToText(TextLinkDatabase& database, int number) {
    GameHeader header;
    if (!database.LoadItemHeader(number, header) ||
        !(header.record.Kind() == HeaderRecord::KindText))
        return nullptr;
    const RZTournament& tournament = header.tournament;
    // The year sits above the day and month bits of the date.
    return std::make_unique<TextLink>(header.title, tournament.Title, tournament.Place,
                                      static_cast<std::uint16_t>(tournament.Date >> 9));
}

std::unique_ptr<AHyperLink> LinkMaker::ToWebAddress(const SString& address) {
    if (WebPageLink::BrowserAddress(address).Len() == 0)
        return nullptr;
    std::string text(address.GetStr(), address.Len());
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.erase(text.begin());
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    return std::make_unique<WebPageLink>(SString(text.c_str()));
}

std::vector<LinkMaker::TextChoice> LinkMaker::TextsOf(TextLinkDatabase& database) {
    std::vector<TextChoice> texts;
    GameHeader header;
    for (const int number : database.GetTextNumbers())
        if (database.LoadItemHeader(number, header) &&
            (header.record.Kind() == HeaderRecord::KindText))
            texts.push_back({number, header.title});
    return texts;
}
