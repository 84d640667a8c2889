#pragma once
// GeoItemDia: the members a geographic query found, one line each with the name (24
// characters) and the place in degrees, minutes and seconds, in a fixed-pitch font; a double
// click or the button asks the server for the selected member's profile.
#include "app/onlinedialogs/ratings/toplistdia.h"

class GeoItem;

class GeoItemDia : public TopLinesDia {
public:
    static constexpr unsigned kTemplate = 25125;

    GeoItemDia(plat::CWnd* parent, QueryLink query, const SString& title,
               const std::vector<GeoItem>& items);
};

// Runs the dialog titled "Geo" over the parent; a member's profile is asked of the lobby.
void RunGeoItemDialog(plat::CWnd* parent, LobbyManager& manager, const SString& title,
                      const std::vector<GeoItem>& items);
