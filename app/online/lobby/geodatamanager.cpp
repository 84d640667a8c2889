/*
 * Fetches weather from the lobby server and shows it as text lines in the lobby output or as
 * stations and a picture in the lobby window. Requests leave through the owning lobby manager, and
 * the answers come back later through Handle, which picks the handler by routed sub-type. An area
 * answer is interpreted by requestKind, so the request must set that field before it sends. Own
 * weather, area weather and the picture are each cached and shown again without a new request
 * while their conditions hold. A timer that restarts itself asks for the user's own report at
 * intervals.
 */
#include "app/online/lobby/geodatamanager.h"

#include "app/core/data/databuffer.h"
#include "app/core/dates/packeddate.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/chatcodes.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/records/georequests.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr std::int16_t kWeatherColour = 10;
constexpr std::int16_t kWeatherWeight = 700;
// "No weather data".
constexpr std::int32_t kNoWeatherText = 3161;
// "Weather report".
constexpr std::int32_t kWeatherReportText = 3299;
// "Temperature".
constexpr std::int32_t kTemperatureText = 3109;
// "Wind".
constexpr std::int32_t kWindText = 3185;
// " Bft".
constexpr std::int32_t kBeaufortText = 3113;
// "Air pressure".
constexpr std::int32_t kAirPressureText = 3175;

// Routed sub-types of the weather answers.
constexpr std::uint16_t kAreaAnswer = Wire(RoutedType::AreaAnswer);
constexpr std::uint16_t kOwnAreaAnswer = Wire(RoutedType::OwnAreaAnswer);
constexpr std::uint16_t kOwnWeatherAnswer = Wire(RoutedType::OwnWeatherAnswer);
constexpr std::uint16_t kPictureAnswer = Wire(RoutedType::MapPictureAnswer);
constexpr std::uint16_t kIgnoredAnswer = Wire(RoutedType::GeoIgnoredAnswer);

// The cast cuts toward zero and does not round: 3.9 gives "3" and -3.7 gives "-3". The value must
// fit an int.
SString WholeText(double value) {
    return SString(std::to_string(static_cast<int>(value)).c_str());
}

// Both differences must lie strictly below the tolerance, which is in degrees; a difference equal
// to it does not count as near.
bool Near(const GeoPosition& a, const GeoPosition& b, double tolerance) {
    return std::fabs(a.latitude - b.latitude) < tolerance &&
           std::fabs(a.longitude - b.longitude) < tolerance;
}

} // namespace

// There are three outcomes: a picture still within its lifetime is shown from memory, a request
// already on its way is left to finish, and otherwise a new one is sent. Without a window a fresh
// picture still ends the call, so nothing is sent.
void WeatherPictureManager::RequestPicture() {
    LobbyManagerWinLink* link = owner.GetWinLink();
    if (!picture.empty() && LobbyClock::Get().Now() - arrivedAt <= kPictureLifeMs) {
        if (link)
            link->ShowWeatherPicture(picture);
        return;
    }
    // Several calls before the answer arrives thus lead to one request; OnPicture clears the flag.
    if (pending)
        return;
    GeoPairRequest request;
    request.userId = owner.GetOwnId();
    request.value = 1;
    request.valueA = 1;
    request.valueB = 0;
    owner.Send(request.ToMessage());
    pending = true;
}

void WeatherPictureManager::OnPicture(const SocketsMessage& message) {
    // Cleared before decoding, so that an unreadable or refused answer does not block the next
    // request.
    pending = false;
    SocketsMessage copy = message;
    WeatherPictureList list;
    if (!list.Decode(copy.GetReadStream())) {
        owner.AddOutputLine(GetMessageText(kNoWeatherText), kWeatherColour, kWeatherWeight);
        return;
    }
    // Anything but status 0 with exactly one picture is dropped without a line. The picture held
    // before and its arrival time stay as they were.
    if (list.status != 0 || list.pictures.size() != 1)
        return;
    picture = list.pictures[0].jpeg;
    arrivedAt = LobbyClock::Get().Now();
    if (LobbyManagerWinLink* link = owner.GetWinLink())
        link->ShowWeatherPicture(picture);
}

GeoDataManager::GeoDataManager(LobbyManager& owner)
    : owner(owner), pictures(owner), location(std::make_unique<LocationInfo>(owner, options)) {}

// The timer's link points to this object, so it is stopped before the members are destroyed.
GeoDataManager::~GeoDataManager() {
    timer.Stop();
}

// The server may tell the own rank only after the log-on (with the room's player list), so
// whether the user is a guest is asked each time the timer runs.
void GeoDataManager::Start() {
    timer.Start(Link(this, static_cast<Link::Function>(&GeoDataManager::OnTimer)), kFirstTimeoutMs);
}

// The heading is written at once and the report lines follow when the answer arrives. The timer is
// started again whether or not a report was asked for, so an option switched on later takes effect
// at the next run.
long GeoDataManager::OnTimer(void*) {
    if (options.astroWeatherMessages && !owner.IsGuest()) {
        AddLine(GetMessageText(kWeatherReportText) + SString(": "));
        owner.RequestGeoData(owner.GetOwnId(), kPlayerKind);
    }
    timer.Start(Link(this, static_cast<Link::Function>(&GeoDataManager::OnTimer)), kRepeatMs);
    return 0;
}

// The result is 1 even when RequestWeather sends nothing, for example for a player who is not
// listed.
int GeoDataManager::Request(std::int32_t userId, std::int32_t kind) {
    record.Note("Request " + std::to_string(userId) + " " + std::to_string(kind));
    RequestWeather(userId, kind);
    return 1;
}

int GeoDataManager::PassPosition(std::int32_t position) {
    record.Note("PassPosition " + std::to_string(position));
    return 1;
}

// Finds the place of the player or of the user and asks for the stations around it. An unknown
// kind or a missing player sends nothing.
void GeoDataManager::RequestWeather(std::int32_t userId, std::int32_t kind) {
    requestKind = kind;
    GeoPosition place;
    if (kind == kPlayerKind) {
        const PlayerItem* player = owner.FindPlayer(userId);
        if (!player)
            return;
        place = player->data.GetGeoPosition();
    } else if (kind == kOwnAreaKind) {
        const LocalPlayerItem* own = owner.GetLocalPlayer();
        if (!own)
            return;
        place = own->data.GetGeoPosition();
    } else {
        return;
    }
    requestPosition = place;
    // The box reaches one degree to each side of the place: for latitude 50 and longitude 10 it
    // runs from 49, 9 to 51, 11.
    const GeoPosition a{place.latitude - 1, place.longitude - 1, 0};
    const GeoPosition b{place.latitude + 1, place.longitude + 1, 0};
    // The two sub-types lead to different answers: the own-area one is decoded with pressure
    // history, the other without it.
    SendArea(kind == kPlayerKind ? GeoAreaRequest::kSubType : GeoAreaRequest::kSecondSubType, a, b);
}

void GeoDataManager::SendArea(std::uint16_t subType, const GeoPosition& a, const GeoPosition& b) {
    GeoAreaRequest request(a, b);
    request.userId = owner.GetOwnId();
    request.value = 1;
    owner.Send(subType == GeoAreaRequest::kSubType ? request.ToMessage()
                                                   : request.ToSecondMessage());
}

// An answer no older than kOwnWeatherLifeMs is replayed to the window; otherwise the server is
// asked and OnOwnWeather stores what comes.
void GeoDataManager::RequestOwnWeather() {
    if (const LocalPlayerItem* own = owner.GetLocalPlayer())
        requestPosition = own->data.GetGeoPosition();
    if (ownWeatherCache && LobbyClock::Get().Now() - ownWeatherTime <= kOwnWeatherLifeMs) {
        Replay(*ownWeatherCache);
        return;
    }
    GeoIdRequest request;
    request.userId = owner.GetOwnId();
    request.value = 1;
    request.requestedId = 0;
    owner.Send(request.ToMessage());
}

// The cache is replayed only when both corners are near those of the last request and the cache
// holds stations. On the first call there is no cache yet, so the request is sent whatever the
// stored corners are.
void GeoDataManager::RequestAreaWeather(const GeoPosition& cornerA, const GeoPosition& cornerB) {
    if (Near(cornerA, lastAreaA, kAreaTolerance) && Near(cornerB, lastAreaB, kAreaTolerance) &&
        areaCache && !areaCache->IsEmpty()) {
        Replay(*areaCache);
        return;
    }
    lastAreaA = cornerA;
    lastAreaB = cornerB;
    requestKind = kAreaKind;
    SendArea(GeoAreaRequest::kSubType, cornerA, cornerB);
}

// Stations are added between Begin and End, the same frame the live answers use. Without a window
// nothing happens.
void GeoDataManager::Replay(const WeatherStationList& list) {
    LobbyManagerWinLink* link = owner.GetWinLink();
    if (!link)
        return;
    link->BeginWeatherStations();
    for (const WeatherStation& station : list.stations)
        link->AddWeatherStation(station);
    link->EndWeatherStations();
}

// Writes the "no data" line itself when the payload cannot be read, so callers return on an empty
// result without writing it again.
std::optional<WeatherStationList> GeoDataManager::Decode(const SocketsMessage& message,
                                                         bool withHistory) {
    // The message is passed as const, so its payload is read through a copy.
    SocketsMessage copy = message;
    WeatherStationList list;
    if (!list.Decode(copy.GetReadStream(), withHistory)) {
        AddLine(GetMessageText(kNoWeatherText));
        return std::nullopt;
    }
    return list;
}

void GeoDataManager::OnAreaWeather(const SocketsMessage& message) {
    if (message.subType != kAreaAnswer)
        return;
    const std::optional<WeatherStationList> list = Decode(message, false);
    if (!list)
        return;
    if (list->status != 0) {
        AddLine(GetMessageText(kNoWeatherText));
        return;
    }
    // The answer is treated by the kind of the last request: an area fills the window and the
    // cache, a player's weather becomes text lines, and any other kind shows nothing here.
    if (requestKind == kAreaKind) {
        LobbyManagerWinLink* link = owner.GetWinLink();
        if (link)
            link->BeginWeatherStations();
        // An empty answer leaves no cache, so the next request for the same area goes to the
        // server again.
        areaCache.reset();
        if (!list->IsEmpty()) {
            areaCache = list;
            if (link)
                for (const WeatherStation& station : list->stations)
                    link->AddWeatherStation(station);
        } else {
            AddLine(GetMessageText(kNoWeatherText));
        }
        if (link)
            link->EndWeatherStations();
    } else if (requestKind == kPlayerKind) {
        if (list->IsEmpty())
            AddLine(GetMessageText(kNoWeatherText));
        else
            ReportWeather(SortedByDistance(*list), false);
    }
}

// Only an unreadable payload writes the "no data" line here; a non-zero status or an empty list
// passes silently.
void GeoDataManager::OnOwnAreaWeather(const SocketsMessage& message) {
    if (message.subType != kOwnAreaAnswer)
        return;
    const std::optional<WeatherStationList> list = Decode(message, true);
    if (list && list->status == 0 && !list->IsEmpty())
        ReportWeather(SortedByDistance(*list), true);
}

void GeoDataManager::OnOwnWeather(const SocketsMessage& message) {
    if (message.subType != kOwnWeatherAnswer)
        return;
    const std::optional<WeatherStationList> list = Decode(message, false);
    if (!list || list->status != 0)
        return;
    LobbyManagerWinLink* link = owner.GetWinLink();
    if (link)
        link->BeginWeatherStations();
    // Unlike the area cache, the own-weather cache and its time survive an empty answer.
    if (!list->IsEmpty()) {
        ownWeatherTime = LobbyClock::Get().Now();
        ownWeatherCache = list;
        if (link)
            for (const WeatherStation& station : list->stations)
                link->AddWeatherStation(station);
    } else {
        AddLine(GetMessageText(kNoWeatherText));
    }
    if (link)
        link->EndWeatherStations();
}

void GeoDataManager::Handle(const SocketsMessage& message) {
    record.Note("Handle " + std::to_string(message.type) + "/" + std::to_string(message.subType));
    switch (message.subType) {
    case kAreaAnswer:
        OnAreaWeather(message);
        break;
    case kOwnAreaAnswer:
        // The sky report is written first, so its output precedes the weather lines of the same
        // answer.
        location->WriteSkyReport();
        OnOwnAreaWeather(message);
        break;
    case kOwnWeatherAnswer:
        OnOwnWeather(message);
        break;
    case kPictureAnswer:
        pictures.OnPicture(message);
        break;
    case kIgnoredAnswer:
    default:
        break;
    }
}

// True when a is strictly nearer to the centre than b. Equal distances give false both ways, as a
// sort's ordering requires.
bool GeoDataManager::CompareStationDistance(const GeoPosition& centre, const WeatherStation& a,
                                            const WeatherStation& b) {
    return centre.DistanceKm(b.position) > centre.DistanceKm(a.position);
}

// Nearest to the user first; stations at equal distance keep the server's order. Without a local
// player the distances are measured from a default GeoPosition. The list passed in is not changed.
std::vector<WeatherStation> GeoDataManager::SortedByDistance(const WeatherStationList& list) const {
    GeoPosition centre;
    if (const LocalPlayerItem* own = owner.GetLocalPlayer())
        centre = own->data.GetGeoPosition();
    std::vector<WeatherStation> stations = list.stations;
    std::stable_sort(stations.begin(), stations.end(),
                     [&centre](const WeatherStation& a, const WeatherStation& b) {
                         return CompareStationDistance(centre, a, b);
                     });
    return stations;
}

// The list must not be empty, because front() is read at once; both callers test for this first.
// It should come sorted by distance, since the pressure trend is taken from the first station.
void GeoDataManager::ReportWeather(const std::vector<WeatherStation>& stations, bool withPressure) {
    WeatherStation main = stations.front();
    for (std::size_t index = 1; index < stations.size(); ++index) {
        const WeatherStation& next = stations[index];
        if (next.skySymbol != 0)
            main.skySymbol = next.skySymbol;
        if (next.temperature.IsKnown())
            main.temperature = next.temperature;
        if (next.pressure.IsKnown())
            main.pressure = next.pressure;
        main.wind = next.wind;
    }
    SString line;
    if (main.skySymbol != 0)
        line += SString("[") + WeatherNameFromCode(main.skySymbol) + SString("], ");
    // A report without any temperature shows "--"; one without a wind force shows none.
    SString temperature("--");
    // The degree sign and the "C" are separate literals because C is a hexadecimal digit: written
    // together, "\xb0C" would be read as one escape.
    if (main.temperature.IsKnown())
        temperature =
            options.temperatureInDegrees
                ? WholeText(main.temperature.Estimate(main.position)) + SString("\xb0"
                                                                                "C")
                : WholeText(main.temperature.EstimateFahrenheit(main.position)) + SString("F");
    line += GetMessageText(kTemperatureText) + SString(": ") + temperature + SString(", ") +
            GetMessageText(kWindText) + SString(": ") + main.WindDirectionText();
    // A force of 0 is still shown. The unit text brings its own leading space, so force 4 ends the
    // line with " 4 Bft".
    if (main.wind.GetForce() >= 0)
        line += SString(" ") + WholeText(main.wind.GetForce()) + GetMessageText(kBeaufortText);
    AddLine(line);
    if (!withPressure || !main.pressure.IsKnown())
        return;
    AddLine(GetMessageText(kAirPressureText) + SString(": ") + WholeText(main.pressure.Get()) +
            SString(" hPa"));
    // The trend is worked out with the current hour in UTC, not the local hour.
    PackedTime now;
    now.SetNow();
    PackedTime utc;
    now.ToUtc(utc);
    const SString trend =
        PressureTrendText(stations.front().pressureHistory, static_cast<int>(utc.GetHours()));
    // An empty trend text adds no line.
    if (trend.Len() > 0)
        AddLine(trend);
}

void GeoDataManager::AddLine(const SString& text) {
    owner.AddOutputLine(text, kWeatherColour, kWeatherWeight);
}
