/*
 * Turns the found members into two lists of equal order, the lines to show and the bare names, and
 * leaves display and selection to TopLinesDia. The chosen name goes back through the query link to
 * the lobby manager.
 */
#include "app/onlinedialogs/members/geoitemdia.h"

#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/cues/geoitem.h"
#include "app/online/lobby/lobbymanager.h"

namespace {

std::vector<SString> GeoLines(const std::vector<GeoItem>& items) {
    std::vector<SString> lines;
    for (const GeoItem& item : items)
        lines.push_back(item.FormatLine());
    return lines;
}

std::vector<SString> GeoNames(const std::vector<GeoItem>& items) {
    std::vector<SString> names;
    for (const GeoItem& item : items)
        names.push_back(item.name);
    return names;
}

} // namespace

GeoItemDia::GeoItemDia(plat::CWnd* parent, QueryLink query, const SString& title,
                       const std::vector<GeoItem>& items)
    : TopLinesDia(kTemplate, parent, std::move(query), title, GeoLines(items), GeoNames(items)) {}

// The link holds the manager by reference, which is sound because DoModal returns before this
// function does.
void RunGeoItemDialog(plat::CWnd* parent, LobbyManager& manager, const SString& title,
                      const std::vector<GeoItem>& items) {
    ResourceHandleSwitch resources;
    GeoItemDia dialog(
        parent, [&manager](const SString& name) { manager.QueryPlayer(name); }, title, items);
    dialog.DoModal();
}
