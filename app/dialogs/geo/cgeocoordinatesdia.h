#pragma once
// CGeoCoordinatesDia: a geographic position typed as whole degrees and five further digits,
// with the hemispheres, the country with its flag, the nearest known city, a live read-out in
// degrees, minutes and seconds, and the world map place picker. It works on a copy and writes
// the caller's position only on OK, and refuses a latitude outside -90..90 or a longitude
// outside -180..180 with a message naming the ranges.
#include "app/core/nations/citylist.h"
#include "app/dialogs/rzframedialog.h"
#include "framework/window/fixedbitmap.h"

#include <memory>
#include <string>

class CGeoCoordinatesDia : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 5087;
    static constexpr int kLatitudeDegrees = 2101;
    static constexpr int kLatitudeSpin = 2102;
    static constexpr int kLatitudeFraction = 2103;
    static constexpr int kNorth = 2105;
    static constexpr int kLatitudeGroup = 2106;
    static constexpr int kSouth = 2107;
    static constexpr int kLongitudeDegrees = 2108;
    static constexpr int kLongitudeSpin = 2109;
    static constexpr int kLongitudeFraction = 2110;
    static constexpr int kWest = 2112;
    static constexpr int kEast = 2113;
    static constexpr int kLongitudeGroup = 2114;
    static constexpr int kReadOut = 2115;
    static constexpr int kCities = 2119;
    static constexpr int kCityGroup = 2136;
    static constexpr int kMapButton = 2317;
    static constexpr int kCountries = 1048;
    static constexpr int kHelpContext = 518;
    static constexpr std::int32_t kMsgTitle = 2834;
    static constexpr std::int32_t kMsgLatitude = 1822;
    static constexpr std::int32_t kMsgLongitude = 1823;
    static constexpr std::int32_t kMsgCity = 2000;
    static constexpr std::int32_t kMsgMap = 2833;
    static constexpr std::int32_t kMsgOutOfRange = 2835;

    // Over the parent on the position; the cities may be null (no city list).
    CGeoCoordinatesDia(plat::CWnd* parent, GeoPosition& position, const CityList* cities);
    ~CGeoCoordinatesDia() override;

    plat::BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* exchange) override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

    // The working position into the texts, the hemispheres and the country list.
    void ShowPosition();
    // The texts, the hemispheres and the country list into the working position.
    void ReadPosition();
    const GeoPosition& WorkingPosition() const { return position; }

    // Opens the place picker on a copy; on OK takes its place and keeps the country.
    void PickOnWorldMap();
    // The picker the map button runs (the world map dialog unless a test replaces it).
    static bool (*&PlacePicker())(plat::CWnd*, GeoPosition&);

protected:
    // The twin dialogs of another description.
    CGeoCoordinatesDia(unsigned templateId, plat::CWnd* parent, GeoPosition& position,
                       const CityList* cities);
    // The group label's message.
    virtual std::int32_t CityGroupMessage() const { return kMsgCity; }
    // Whether OK may end the dialog (the twin asks for a country).
    virtual bool MayAccept() const { return true; }
    // On OK, after the position went to the caller.
    virtual void OnAccepted() {}
    int SelectedCountryIndex() const;

private:
    void UpdateReadOut();
    void ShowFlag();
    void TakeChosenCity();
    void FillCities();
    std::string CountryText() const;

    GeoPosition position;
    GeoPosition& callerPosition;
    const CityList* cities;
    bool initialised = false;
    std::unique_ptr<FixedBitmap> flagWindow;
    std::string latitudeDegrees;
    std::string latitudeFraction;
    std::string longitudeDegrees;
    std::string longitudeFraction;
    int north = 1;
    int south = 0;
    int west = 0;
    int east = 1;
};

// RequestNewCityDia: the twin that asks for a new city: its name, its position and its country
// (a country must be chosen); no city list.
class RequestNewCityDia : public CGeoCoordinatesDia {
public:
    static constexpr unsigned kTemplate = 25105;
    static constexpr int kNameLabel = 2342;
    static constexpr int kName = 2341;
    static constexpr std::int32_t kMsgNewCity = 3389;
    static constexpr std::int32_t kMsgName = 3390;

    RequestNewCityDia(plat::CWnd* parent, SString& name, GeoPosition& position);

    plat::BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* exchange) override;
    // The position as the twin reads it, and the typed name (the caller's name takes it on OK).
    void ReadPosition();
    const std::string& TypedName() const { return typedName; }

protected:
    std::int32_t CityGroupMessage() const override { return kMsgNewCity; }
    bool MayAccept() const override;
    void OnAccepted() override;

private:
    SString& callerName;
    std::string typedName;
};

// Runs the dialog over the parent on the position with the program's city list; true on OK,
// and only then is the position changed.
bool EditGeoCoordinates(plat::CWnd* parent, GeoPosition& position);
// The program's city list; null until installed.
const CityList*& ProgramCityList();
// Runs the new-city dialog; on OK the name holds the typed city and the position the place
// with its country.
bool RequestNewCity(plat::CWnd* parent, SString& name, GeoPosition& position);
