/*
 * Edits a geographic position as degrees, five decimal digits and hemisphere buttons, with a
 * country list, a city list and a world map as other ways to fill it. The dialog works on
 * position: ShowPosition splits it into the text and button members, UpdateData moves these to and
 * from the controls, and ReadPosition joins them again. Choosing a city or a place on the map
 * changes position and then runs the first two steps. OnOK checks the ranges before it writes to
 * the caller's position. RequestNewCityDia adds a name and requires a country.
 */
#include "app/dialogs/geo/cgeocoordinatesdia.h"

#include "app/core/nations/nationtable.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/nationflags.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/dialogs/geo/cworldmapdia.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/system/uiservice.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kCountryRoom = 259;
// The starting value for the nearest-city search, in kilometres. It exceeds half the Earth's
// circumference, about 20,000 km, so the first city compared replaces it.
constexpr double kCityFarAway = 25000;

// The whole degrees and the five further digits of an absolute value.
void SplitDegrees(double value, const char* format, std::string& degrees, std::string& fraction) {
    char text[32];
    // The sign is dropped here, as the hemisphere buttons carry it. With "%2.5f" the value -8.5
    // becomes "8.50000", which is split into "8" and "50000".
    std::snprintf(text, sizeof text, format, std::fabs(value));
    const std::string all(text);
    const std::size_t point = all.find('.');
    degrees = all.substr(0, point);
    fraction = point == std::string::npos ? std::string() : all.substr(point + 1);
    const std::size_t first = degrees.find_first_not_of(' ');
    degrees = first == std::string::npos ? std::string() : degrees.substr(first);
}

// The fraction holds the digits behind the point, not a count of hundred-thousandths: "48" and "5"
// give "48.5".
SString JoinDegrees(const std::string& degrees, const std::string& fraction) {
    return SString((degrees + "." + fraction).c_str());
}

// The combo box of the dialog, spoken to through its messages.
class GeoCombo {
public:
    GeoCombo(plat::HWND dialog, int id) : box(plat::GetDlgItem(dialog, id)) {}

    int AddString(const char* text) {
        return int(
            plat::SendMessage(box, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LPARAM>(text)));
    }
    // The box keeps the bare pointer, so the data must live as long as the entry is used.
    void SetItemData(int index, const void* data) {
        plat::SendMessage(box, plat::CB_SETITEMDATA, plat::WPARAM(index),
                          reinterpret_cast<plat::LPARAM>(data));
    }
    const void* GetItemData(int index) const {
        return reinterpret_cast<const void*>(
            plat::SendMessage(box, plat::CB_GETITEMDATA, plat::WPARAM(index), 0));
    }
    // -1 when nothing is selected.
    int GetCurSel() const { return int(plat::SendMessage(box, plat::CB_GETCURSEL, 0, 0)); }
    void SetCurSel(int index) {
        plat::SendMessage(box, plat::CB_SETCURSEL, plat::WPARAM(index), 0);
    }
    int FindString(const char* prefix) const {
        // The start index -1 searches from the top. The message matches the beginning of an entry
        // regardless of case and gives -1 when none fits.
        return int(plat::SendMessage(box, plat::CB_FINDSTRING, plat::WPARAM(-1),
                                     reinterpret_cast<plat::LPARAM>(prefix)));
    }
    std::string GetLBText(int index) const {
        const plat::LRESULT length =
            plat::SendMessage(box, plat::CB_GETLBTEXTLEN, plat::WPARAM(index), 0);
        // The message answers an invalid index with a negative value.
        if (length < 0)
            return {};
        // CB_GETLBTEXT also writes a terminating zero; the extra character makes room for it and
        // the resize below cuts it off.
        std::string text(std::size_t(length) + 1, '\0');
        plat::SendMessage(box, plat::CB_GETLBTEXT, plat::WPARAM(index),
                          reinterpret_cast<plat::LPARAM>(text.data()));
        text.resize(std::size_t(length));
        return text;
    }

private:
    plat::HWND box;
};

} // namespace

// Gives a reference to the one pointer, so the program can set the list through it. It is null
// until then, and EditGeoCoordinates then shows an empty city box.
const CityList*& ProgramCityList() {
    static const CityList* list = nullptr;
    return list;
}

// Gives a reference to the function pointer that PickOnWorldMap calls, so another picker can be
// put in place of PickPlaceOnWorldMap.
bool (*&CGeoCoordinatesDia::PlacePicker())(plat::CWnd*, GeoPosition&) {
    static bool (*picker)(plat::CWnd*, GeoPosition&) = &PickPlaceOnWorldMap;
    return picker;
}

CGeoCoordinatesDia::CGeoCoordinatesDia(plat::CWnd* parent, GeoPosition& positionIn,
                                       const CityList* citiesIn)
    : CGeoCoordinatesDia(kTemplate, parent, positionIn, citiesIn) {}

CGeoCoordinatesDia::CGeoCoordinatesDia(unsigned templateId, plat::CWnd* parent,
                                       GeoPosition& positionIn, const CityList* citiesIn)
    : RZChessDialog(templateId, parent), position(positionIn), callerPosition(positionIn),
      cities(citiesIn) {
    SetHelpContext(kHelpContext);
}

CGeoCoordinatesDia::~CGeoCoordinatesDia() = default;

void CGeoCoordinatesDia::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Text(exchange, kLatitudeDegrees, latitudeDegrees);
    plat::DDX_Text(exchange, kLatitudeFraction, latitudeFraction);
    plat::DDX_Text(exchange, kLongitudeDegrees, longitudeDegrees);
    plat::DDX_Text(exchange, kLongitudeFraction, longitudeFraction);
    plat::DDX_Check(exchange, kNorth, north);
    plat::DDX_Check(exchange, kSouth, south);
    plat::DDX_Check(exchange, kWest, west);
    plat::DDX_Check(exchange, kEast, east);
}

plat::BOOL CGeoCoordinatesDia::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    CreateWindowWrap();
    plat::RECT cancel{};
    plat::GetWindowRect(GetDlgItem(plat::IDCANCEL), &cancel);
    plat::RECT countries{};
    plat::GetWindowRect(GetDlgItem(kCountries), &countries);
    // The flag goes level with the country list, 10 pixels to the right of the Cancel button's
    // left edge.
    plat::POINT corner{cancel.left + 10, countries.top};
    plat::ScreenToClient(m_hWnd, &corner);
    flagWindow = std::make_unique<FixedBitmap>(GetWindowWrap(), 0);
    flagWindow->SetPosSizePixel(Point(corner.x, corner.y), Size(32, 32));
    flagWindow->Show();

    plat::SendMessage(GetDlgItem(kLongitudeSpin), plat::UDM_SETRANGE32, 0, 180);
    plat::SendMessage(GetDlgItem(kLatitudeSpin), plat::UDM_SETRANGE32, 0, 90);
    // The limits count characters, so 99 degrees of latitude can still be typed; OnOK checks the
    // actual range.
    plat::SendMessage(GetDlgItem(kLatitudeDegrees), plat::EM_LIMITTEXT, 2, 0);
    plat::SendMessage(GetDlgItem(kLongitudeDegrees), plat::EM_LIMITTEXT, 3, 0);
    plat::SendMessage(GetDlgItem(kLatitudeFraction), plat::EM_LIMITTEXT, 5, 0);
    plat::SendMessage(GetDlgItem(kLongitudeFraction), plat::EM_LIMITTEXT, 5, 0);

    // The vector must have at least as many elements as the room passed to ListNames; only the
    // first count names are used.
    std::vector<SString> names(kCountryRoom);
    const int count = Nation::ListNames(names.data(), kCountryRoom);
    GeoCombo countryList(m_hWnd, kCountries);
    for (int i = 0; i < count; ++i)
        countryList.AddString(names[i].GetStr());

    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgTitle).GetStr());
    SetDlgItemText(kLatitudeGroup, GetUiMessageText(kMsgLatitude).GetStr());
    SetDlgItemText(kLongitudeGroup, GetUiMessageText(kMsgLongitude).GetStr());
    SetDlgItemText(kCityGroup, GetUiMessageText(CityGroupMessage()).GetStr());
    SetDlgItemText(kMapButton, GetUiMessageText(kMsgMap).GetStr());
    // The country list must be filled before this call, which selects the position's country in
    // it.
    ShowPosition();
    FillCities();
    plat::SetFocus(GetDlgItem(kLatitudeDegrees));
    UpdateData(0);
    // Filling the edit boxes above already sends change messages. Until this flag is set
    // UpdateReadOut ignores them, so a half-filled dialog is never read back into position.
    initialised = true;
    UpdateReadOut();
    ShowFlag();
    // Returning 0 keeps the focus on the latitude box, where it was set above.
    return 0;
}

// Lists the cities as "name, country" and preselects the one nearest to the position. Without a
// list the box stays empty.
void CGeoCoordinatesDia::FillCities() {
    if (!cities)
        return;
    GeoCombo cityList(m_hWnd, kCities);
    double best = kCityFarAway;
    SString nearest;
    for (std::int32_t i = 0; i < cities->GetCount(); ++i) {
        const RZCitiesData* city = cities->GetCity(i);
        const SString entry = city->name + ", " + city->GetCountryText();
        const int index = cityList.AddString(entry.GetStr());
        // The pointer is attached at the index the box returned, which in a sorting box need not
        // be i. TakeChosenCity gets the city back from there.
        cityList.SetItemData(index, city);
        const double distance = position.DistanceKm(city->CopyGeoPosition());
        // With equal distances the earlier city stays.
        if (distance < best) {
            best = distance;
            nearest = city->name;
        }
    }
    const int found = nearest.Len() > 0 ? cityList.FindString(nearest.GetStr()) : -1;
    if (found >= 0)
        cityList.SetCurSel(found);
}

// Fills the members and selects the country; the edit boxes and buttons change only with the
// UpdateData(0) that callers run afterwards. A latitude of -33.5 gives "33", "50000" and south.
void CGeoCoordinatesDia::ShowPosition() {
    SplitDegrees(position.latitude, "%2.5f", latitudeDegrees, latitudeFraction);
    SplitDegrees(position.longitude, "%3.5f", longitudeDegrees, longitudeFraction);
    // Zero counts as north, and below as east, so exactly one button of each pair is set.
    north = position.latitude >= 0 ? 1 : 0;
    south = 1 - north;
    east = position.longitude >= 0 ? 1 : 0;
    west = 1 - east;
    const SString country = GetNationText(position.nation);
    GeoCombo countryList(m_hWnd, kCountries);
    // Nation 0 is not looked up, and without a match the list keeps its selection.
    const int index = position.nation == 0 ? -1 : countryList.FindString(country.GetStr());
    if (index >= 0)
        countryList.SetCurSel(index);
}

int CGeoCoordinatesDia::SelectedCountryIndex() const {
    return GeoCombo(m_hWnd, kCountries).GetCurSel();
}

std::string CGeoCoordinatesDia::CountryText() const {
    const GeoCombo countryList(m_hWnd, kCountries);
    const int selected = countryList.GetCurSel();
    return selected >= 0 ? countryList.GetLBText(selected) : std::string();
}

// Callers run UpdateData(1) first, because the degree texts come from the members. The hemispheres
// are asked from the buttons themselves.
void CGeoCoordinatesDia::ReadPosition() {
    position.SetLatitudeText(JoinDegrees(latitudeDegrees, latitudeFraction));
    position.SetLongitudeText(JoinDegrees(longitudeDegrees, longitudeFraction));
    // The boxes hold values without a sign, so the hemisphere is applied after the number.
    // Anything but a checked south button counts as north, and the same goes for west and east.
    position.SetNorth(plat::SendMessage(GetDlgItem(kSouth), plat::BM_GETCHECK, 0, 0) !=
                      plat::BST_CHECKED);
    position.SetEast(plat::SendMessage(GetDlgItem(kWest), plat::BM_GETCHECK, 0, 0) !=
                     plat::BST_CHECKED);
    const std::string country = CountryText();
    if (country.empty())
        return;
    const std::int32_t nation = NationFromText(SString(country.c_str()));
    // An empty selection or a nation that is not current leaves the position's nation unchanged.
    if (IsCurrentNation(nation))
        position.nation = nation;
}

void CGeoCoordinatesDia::UpdateReadOut() {
    if (!initialised)
        return;
    UpdateData(1);
    ReadPosition();
    SetDlgItemText(kReadOut, position.FormatDegMinSec().GetStr());
}

void CGeoCoordinatesDia::ShowFlag() {
    if (!initialised || !flagWindow)
        return;
    const std::int32_t nation = NationFromText(SString(CountryText().c_str()));
    flagWindow->SetBitmap(GetFlagBitmap(Nation(nation)), MapColour(255, 0, 255), 0, 0);
    flagWindow->Invalidate();
}

// Reads the controls first, so that what was typed is kept when the chosen entry has no city
// behind it.
void CGeoCoordinatesDia::TakeChosenCity() {
    if (!initialised)
        return;
    UpdateData(1);
    ReadPosition();
    const GeoCombo cityList(m_hWnd, kCities);
    const int selected = cityList.GetCurSel();
    const auto* city =
        selected >= 0 ? static_cast<const RZCitiesData*>(cityList.GetItemData(selected)) : nullptr;
    if (city)
        city->GetScatteredPosition(position);
    // The nation follows the country list, so choosing a city does not change the selected
    // country.
    position.nation = NationFromText(SString(CountryText().c_str()));
    SetDlgItemText(kReadOut, position.FormatDegMinSec().GetStr());
    ShowPosition();
    UpdateData(0);
}

void CGeoCoordinatesDia::PickOnWorldMap() {
    UpdateData(1);
    ReadPosition();
    // The picker works on a copy, so cancelling the map leaves the position as read from the
    // controls.
    GeoPosition copy = position;
    if (!PlacePicker()(this, copy))
        return;
    // Only the place is taken from the map; the nation chosen in the dialog is put back.
    const std::int32_t nation = position.nation;
    position = copy;
    position.nation = nation;
    SetDlgItemText(kReadOut, position.FormatDegMinSec().GetStr());
    ShowPosition();
    UpdateData(0);
}

plat::BOOL CGeoCoordinatesDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // The low word of wParam holds the control's id and the high word its notification code.
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>(wParam >> 16 & 0xFFFF);
    switch (id) {
    case kLatitudeDegrees:
    case kLatitudeFraction:
    case kLongitudeDegrees:
    case kLongitudeFraction:
        if (code == plat::EN_CHANGE)
            UpdateReadOut();
        break;
    case kNorth:
    case kSouth:
    case kWest:
    case kEast:
        if (code == plat::BN_CLICKED)
            UpdateReadOut();
        break;
    case kCountries:
        if (code == plat::CBN_SELCHANGE)
            ShowFlag();
        break;
    case kCities:
        if (code == plat::CBN_SELCHANGE)
            TakeChosenCity();
        break;
    case kMapButton:
        if (code == plat::BN_CLICKED)
            PickOnWorldMap();
        // The button's messages end here, while the other controls' messages still go on to the
        // base class.
        return 1;
    default:
        break;
    }
    return RZChessDialog::OnCommand(wParam, lParam);
}

void CGeoCoordinatesDia::OnOK() {
    // MayAccept lets a derived dialog refuse OK; the dialog then simply stays open.
    if (!MayAccept() || !UpdateData(1))
        return;
    ReadPosition();
    // The limits themselves are allowed: 90.00000 passes, but 90.50000, which the boxes accept, is
    // refused with a message and the dialog stays open.
    if (std::fabs(position.latitude) > 90 || std::fabs(position.longitude) > 180) {
        plat::GetUiService().MessageBox(m_hWnd, GetPlainMessageText(kMsgOutOfRange).GetStr(),
                                        GetPlainMessageText(kMsgTitle).GetStr(),
                                        plat::MB_OK | plat::MB_ICONERROR);
        return;
    }
    // The caller's position changes only at this point, so cancelling or a refused value leaves it
    // alone.
    callerPosition = position;
    OnAccepted();
    EndDialog(plat::IDOK);
}

bool EditGeoCoordinates(plat::CWnd* parent, GeoPosition& position) {
    // Declared before the dialog, so it outlives the dialog and is destroyed after it.
    ResourceHandleSwitch resources;
    CGeoCoordinatesDia dialog(parent, position, ProgramCityList());
    return dialog.DoModal() == plat::IDOK;
}

// Passes no city list, so FillCities leaves at once. The name is edited in typedName and reaches
// the caller's string only in OnAccepted.
RequestNewCityDia::RequestNewCityDia(plat::CWnd* parent, SString& name, GeoPosition& position)
    : CGeoCoordinatesDia(kTemplate, parent, position, nullptr), callerName(name),
      typedName(name.GetStr()) {}

plat::BOOL RequestNewCityDia::OnInitDialog() {
    // The base class ends its set-up with UpdateData(0), which also fills the name box through the
    // DoDataExchange below.
    const plat::BOOL answer = CGeoCoordinatesDia::OnInitDialog();
    SetDlgItemText(kNameLabel, GetUiMessageText(kMsgName).GetStr());
    return answer;
}

void RequestNewCityDia::DoDataExchange(plat::CDataExchange* exchange) {
    CGeoCoordinatesDia::DoDataExchange(exchange);
    plat::DDX_Text(exchange, kName, typedName);
}

void RequestNewCityDia::ReadPosition() {
    CGeoCoordinatesDia::ReadPosition();
    // The name is taken straight from its control, so it is current without another UpdateData.
    typedName = GetDlgItemText(kName);
}

bool RequestNewCityDia::MayAccept() const {
    // OK has no effect until a country is selected, as a new city needs one.
    return SelectedCountryIndex() >= 0;
}

void RequestNewCityDia::OnAccepted() {
    // Reads the controls once more, so the name handed to the caller is the one now in the box.
    ReadPosition();
    callerName = SString(typedName.c_str());
}

bool RequestNewCity(plat::CWnd* parent, SString& name, GeoPosition& position) {
    ResourceHandleSwitch resources;
    RequestNewCityDia dialog(parent, name, position);
    return dialog.DoModal() == plat::IDOK;
}
