#pragma once
// IntlProfile: the user's locale settings as the keys of the profile section "intl", and the
// rules that turn them into the system language and country of International.
#include "framework/base/international.h"
#include "framework/base/sstring.h"

// Reads keys of the user's locale settings. The base class asks the platform; tests give
// their own keys by overriding both operations.
class IntlProfile {
public:
    virtual ~IntlProfile() = default;
    // The text of `key` cut to `maxLength` characters, or `defaultValue` when the key is missing.
    virtual SString GetString(const char* key, const SString& defaultValue,
                              unsigned maxLength) const;
    // The integer value of `key`, or `defaultValue` when the key is missing.
    virtual int GetInt(const char* key, int defaultValue) const;
};

// The system language named by "sLanguage" (default "enu"); LanguageUnknown for other names.
LanguageType GetSystemLanguage(const IntlProfile& profile);
// The system country named by "iCountry" (default 1, the United States); CountryUnknown for
// other numbers.
CountryType GetSystemCountry(const IntlProfile& profile);
// Overlays a country table with the profile's date, time, number and currency settings; a
// missing key keeps the table's value.
void ReadSystemCountrySettings(CountryTable& table, const IntlProfile& profile);
