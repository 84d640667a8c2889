/*
 * Fills language and country tables from constants compiled into the program. ApplyBuiltInLanguage
 * picks one of three text sets by the key already stored in the table, SetTexts spreads it over
 * the table's single text array, and a few overrides and text functions follow.
 * ApplyBuiltInCountry switches on the country key and hands literals to four setters, each of
 * which writes its own group of fields. The caller must therefore store the key before the call.
 * Nothing is remembered between calls.
 */
#include "framework/base/builtinlocales.h"

#include "framework/base/localetext.h"

// Texts are in code page 1252: ä 0xE4, é 0xE9, û 0xFB, £ 0xA3.

namespace {

// The full names of a language; the buttons' "~" marks the mnemonic letter.
struct LanguageTexts {
    // Monday comes first, so index 0 is Monday in the table's day slots too.
    const char* days[7];
    const char* months[12];
    // In the order OK, Cancel, Help; SetTexts copies them by position.
    const char* buttons[3];
};

constexpr LanguageTexts kEnglish = {
    {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    {"OK", "Cancel", "~Help"},
};

constexpr LanguageTexts kGerman = {
    {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
    {"Januar", "Februar", "M\xE4rz", "April", "Mai", "Juni", "Juli", "August", "September",
     "Oktober", "November", "Dezember"},
    {"OK", "Abbrechen", "~Hilfe"},
};

// A hex escape takes in every hex digit that follows it, so December is split into two literals:
// written in one piece, the c and e after \xE9 would be read as part of the number. February and
// August need no split, since v and t are not hex digits.
constexpr LanguageTexts kFrench = {
    {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"},
    {"Janvier", "F\xE9vrier", "Mars", "Avril", "Mai", "Juin", "Juillet", "Ao\xFBt", "Septembre",
     "Octobre", "Novembre",
     "D\xE9"
     "cembre"},
    {"OK", "Annuler", "~Aide"},
};

// Writes the names and their abbreviations (the first three bytes of each name).
void SetTexts(LanguageTable& table, const LanguageTexts& texts) {
    // Slots 0 to 6 take the full day names and 7 to 13 their short forms: day 2 of the English set
    // puts "Wednesday" in slot 2 and "Wed" in slot 9.
    for (int day = 0; day < 7; ++day) {
        table.texts[day] = texts.days[day];
        table.texts[7 + day] = table.texts[day].Copy(0, 3);
    }
    // Months fill slots 14 to 25 in full and 26 to 37 shortened. Cutting by bytes keeps an
    // accented letter whole, because it is a single byte in code page 1252.
    for (int month = 0; month < 12; ++month) {
        table.texts[14 + month] = texts.months[month];
        table.texts[26 + month] = table.texts[14 + month].Copy(0, 3);
    }
    // Slots 38 to 40, directly after the last short month name (26 + 11 = 37).
    for (int button = 0; button < 3; ++button)
        table.texts[38 + button] = texts.buttons[button];
}

// Regional variants share one text set, so a new English key has to be listed here to receive it.
bool IsEnglish(LanguageType key) {
    switch (key) {
    case LanguageEnglish:
    case LanguageEnglishUS:
    case LanguageEnglishUK:
    case LanguageEnglishAustralia:
    case LanguageEnglishCanada:
    case LanguageEnglishNewZealand:
    case LanguageEnglishIreland:
        return true;
    default:
        return false;
    }
}

bool IsGerman(LanguageType key) {
    return key == LanguageGerman || key == LanguageGermanSwiss || key == LanguageGermanLuxembourg;
}

bool IsFrench(LanguageType key) {
    return key == LanguageFrench || key == LanguageFrenchBelgian || key == LanguageFrenchCanadian ||
           key == LanguageFrenchSwiss;
}

// Short date: order, separator, leading zeros of day and month, four-digit year.
void SetShortDate(CountryTable& t, DateFormat order, char sep, int dayZero, int monthZero,
                  int century) {
    // Germany stores DMY, '.', 1, 1, 1, as in 03.04.1995; the USA stores MDY, '/', 0, 0, 0, as in
    // 4/3/95.
    t.dateFormat = order;
    t.dateSep = sep;
    t.dateDayLeadingZero = dayZero;
    t.dateMonthLeadingZero = monthZero;
    t.dateCentury = century;
}

// Long date with the full month name: order, day of week and its separator, the day's
// leading zero and separator, the month's separator.
void SetLongDate(CountryTable& t, DateFormat order, DayOfWeekFormat dayOfWeek,
                 const char* dayOfWeekSep, int dayZero, const char* daySep, const char* monthSep) {
    // The separators carry their own blanks and punctuation. Germany passes ", ", ". " and " ",
    // the pieces between the parts of "Montag, 3. April 1995".
    t.longDateFormat = order;
    t.longDateDayOfWeekFormat = dayOfWeek;
    t.longDateDayOfWeekSep = dayOfWeekSep;
    t.longDateDayLeadingZero = dayZero;
    t.longDateDaySep = daySep;
    t.longDateMonthFormat = MonthLongName;
    t.longDateMonthSep = monthSep;
}

// Clock: 12 or 24 hours, separators, the hour's leading zero, the suffixes.
void SetClock(CountryTable& t, TimeFormat format, char sep, char sep100, int hourZero,
              const char* am = "", const char* pm = "") {
    t.timeFormat = format;
    t.timeSep = sep;
    t.time100SecSep = sep100;
    t.timeLeadingZero = hourZero;
    // The suffixes are written for 24-hour countries too, as the empty default, so those of an
    // earlier country do not remain in a reused table.
    t.timeAM = am;
    t.timePM = pm;
}

// Numbers and money: separators, the leading zero, the currency formats, the symbol, the
// currency's decimals and the list separator.
void SetMoney(CountryTable& t, char thousand, char decimal, int leadingZero, std::uint16_t positive,
              std::uint16_t negative, const char* symbol, char listSep,
              std::uint16_t currDigits = 2) {
    t.numThousandSep = thousand;
    t.numDecimalSep = decimal;
    t.numLeadingZero = leadingZero;
    t.currPositiveFormat = positive;
    t.currNegativeFormat = negative;
    t.currSymbol = symbol;
    t.listSep = listSep;
    // Two decimals unless the caller says otherwise; Italy and Spain pass 0.
    t.currDigits = currDigits;
}

// The Belgian keys differ in nothing but the currency symbol, which is why it is a parameter.
void SetBelgium(CountryTable& t, const char* symbol) {
    SetShortDate(t, DMY, '/', 0, 1, 0);
    SetLongDate(t, DMY, DayOfWeekLong, " ", 0, " ", " ");
    SetClock(t, Hour24, ':', '.', 0);
    SetMoney(t, '.', ',', 1, 3, 8, symbol, ';');
}

// Shared by the four Swiss keys, so a change here reaches all of them.
void SetSwitzerland(CountryTable& t) {
    SetShortDate(t, DMY, '.', 0, 1, 0);
    SetLongDate(t, DMY, DayOfWeekLong, ", ", 1, ". ", " ");
    SetClock(t, Hour24, ',', '.', 1);
    SetMoney(t, '\'', '.', 1, 2, 2, "Fr.", ';');
}

} // namespace

// The three language tests exclude one another, so their order does not matter.
void ApplyBuiltInLanguage(LanguageTable& table) {
    if (IsEnglish(table.language)) {
        SetTexts(table, kEnglish);
        table.compare = EnglishCompare;
    } else if (IsGerman(table.language)) {
        SetTexts(table, kGerman);
        // Slot 28 is the short form of March. SetTexts has just filled it with the first three
        // bytes of the full name, "Mär", so this line must come after that call to replace them.
        table.texts[26 + 2] = "Mrz";
        table.compare = GermanCompare;
    } else if (IsFrench(table.language)) {
        // No compare function is set for French; the table keeps the one it came with.
        SetTexts(table, kFrench);
        // Belgian, Canadian and Swiss French share the texts but keep the table's existing
        // upper-case function.
        if (table.language == LanguageFrench)
            table.upper = FrenchUpper;
    }
}

void ApplyBuiltInCountry(CountryTable& t) {
    // The setters touch separate fields, so their order within a case is free, but a case needs
    // all four to replace everything a previous country left in those fields.
    switch (t.country) {
    case CountryAustralia:
        SetShortDate(t, DMY, '/', 0, 1, 0);
        SetLongDate(t, DMY, DayOfWeekLong, ", ", 0, " ", " ");
        SetClock(t, Hour12, ':', '.', 0, " AM", " PM");
        SetMoney(t, ',', '.', 0, 0, 0, "$", ',');
        break;
    case CountryAustria:
        // Short and long dates are independent: Austria has year, month, day in the short form, as
        // in 1995-04-03, and starts the long form with the day.
        SetShortDate(t, YMD, '-', 1, 1, 1);
        SetLongDate(t, DMY, DayOfWeekLong, ", ", 1, ". ", " ");
        SetClock(t, Hour24, ':', '.', 1);
        SetMoney(t, '.', ',', 1, 2, 9, "S", ';');
        break;
    case CountryBelgium:
    case CountryBelgiumFrench:
        SetBelgium(t, "FB");
        break;
    case CountryBelgiumFlemish:
        SetBelgium(t, "BF");
        break;
    // The general Canadian key gets the English formats; the French ones need their own key.
    case CountryCanada:
    case CountryCanadaEnglish:
        SetShortDate(t, DMY, '/', 1, 1, 0);
        SetLongDate(t, MDY, DayOfWeekNone, "", 0, ", ", " ");
        SetClock(t, Hour24, ':', '.', 1);
        SetMoney(t, ',', '.', 1, 0, 1, "$", ',');
        break;
    case CountryCanadaFrench:
        SetShortDate(t, YMD, '/', 1, 1, 0);
        SetLongDate(t, DMY, DayOfWeekNone, "", 0, " ", ", ");
        SetClock(t, Hour24, ':', '.', 1);
        SetMoney(t, ' ', ',', 1, 3, 8, "$", ';');
        break;
    case CountryDenmark:
        SetShortDate(t, DMY, '-', 1, 1, 0);
        SetLongDate(t, DMY, DayOfWeekNone, "", 0, ". ", " ");
        SetClock(t, Hour24, '.', ':', 1);
        SetMoney(t, '.', ',', 1, 3, 2, "kr", ';');
        break;
    case CountryFinland:
        SetShortDate(t, DMY, '.', 0, 0, 1);
        // The month's separator also carries a Finnish case ending: "tammikuu" followed by "ta "
        // reads "tammikuuta ".
        SetLongDate(t, DMY, DayOfWeekNone, "", 0, ". ", "ta ");
        SetClock(t, Hour24, '.', ':', 0);
        SetMoney(t, ' ', ',', 1, 3, 8, "mk", ';');
        break;
    case CountryFrance:
        SetShortDate(t, DMY, '/', 1, 1, 1);
        SetLongDate(t, DMY, DayOfWeekLong, " ", 0, " ", " ");
        SetClock(t, Hour24, ':', '.', 1);
        SetMoney(t, ' ', ',', 1, 3, 8, "F", ';');
        break;
    case CountryGermany:
        SetShortDate(t, DMY, '.', 1, 1, 1);
        SetLongDate(t, DMY, DayOfWeekLong, ", ", 0, ". ", " ");
        SetClock(t, Hour24, ':', '.', 1);
        SetMoney(t, '.', ',', 1, 3, 8, "DM", ';');
        break;
    case CountryIceland:
        SetShortDate(t, DMY, '.', 1, 1, 1);
        SetLongDate(t, DMY, DayOfWeekNone, "", 0, ". ", ", ");
        SetClock(t, Hour24, ':', '.', 0);
        SetMoney(t, '.', ',', 0, 3, 8, "kr", ';');
        break;
    case CountryIreland:
        SetShortDate(t, DMY, '/', 1, 1, 0);
        SetLongDate(t, DMY, DayOfWeekNone, "", 1, " ", " ");
        SetClock(t, Hour24, ':', '.', 1);
        SetMoney(t, ',', '.', 1, 0, 1, "\xA3", ',');
        break;
    case CountryItaly:
        SetShortDate(t, DMY, '/', 1, 1, 0);
        SetLongDate(t, DMY, DayOfWeekLong, " ", 1, " ", " ");
        SetClock(t, Hour24, '.', ':', 0);
        SetMoney(t, '.', ',', 1, 2, 9, "L.", ';', 0);
        break;
    case CountryNetherlands:
        SetShortDate(t, DMY, '-', 0, 1, 0);
        SetLongDate(t, DMY, DayOfWeekLong, " ", 0, " ", " ");
        SetClock(t, Hour24, ':', '.', 0);
        SetMoney(t, '.', ',', 1, 2, 10, "F", ';');
        break;
    case CountryNewZealand:
        SetShortDate(t, DMY, '/', 0, 1, 0);
        SetLongDate(t, DMY, DayOfWeekLong, ", ", 0, " ", " ");
        SetClock(t, Hour12, ':', '.', 1, " AM", " PM");
        SetMoney(t, ',', '.', 1, 0, 0, "$", ',');
        break;
    case CountryNorway:
        SetShortDate(t, DMY, '.', 1, 1, 0);
        SetLongDate(t, DMY, DayOfWeekNone, "", 1, ". ", " ");
        SetClock(t, Hour24, ':', '.', 1);
        SetMoney(t, '.', ',', 1, 2, 2, "kr", ';');
        break;
    case CountryPortugal:
        SetShortDate(t, DMY, '-', 1, 1, 1);
        SetLongDate(t, DMY, DayOfWeekLong, ", ", 0, "de ", "de ");
        SetClock(t, Hour24, ':', '.', 0);
        SetMoney(t, '.', ',', 1, 3, 8, "Esc.", ';');
        break;
    case CountrySpain:
        SetShortDate(t, DMY, '/', 0, 1, 0);
        SetLongDate(t, DMY, DayOfWeekLong, " ", 0, "de ", "de ");
        SetClock(t, Hour24, ':', '.', 0);
        SetMoney(t, '.', ',', 0, 3, 8, "Pts", ';', 0);
        break;
    case CountrySweden:
        SetShortDate(t, YMD, '-', 1, 1, 1);
        SetLongDate(t, DMY, DayOfWeekNone, "den ", 0, " ", " ");
        SetClock(t, Hour24, '.', ':', 1);
        SetMoney(t, ' ', ',', 1, 3, 8, "kr", ';');
        break;
    case CountrySwitzerland:
    case CountrySwitzerlandGerman:
    case CountrySwitzerlandFrench:
    case CountrySwitzerlandItalian:
        SetSwitzerland(t);
        break;
    case CountryUK:
        SetShortDate(t, DMY, '/', 1, 1, 0);
        SetLongDate(t, DMY, DayOfWeekNone, "", 1, " ", " ");
        SetClock(t, Hour24, ':', '.', 1);
        SetMoney(t, ',', '.', 1, 0, 1, "\xA3", ',');
        break;
    case CountryUSA:
        // The one country here whose short date starts with the month; English Canada uses that
        // order in the long date alone.
        SetShortDate(t, MDY, '/', 0, 0, 0);
        SetLongDate(t, MDY, DayOfWeekLong, ", ", 1, ", ", " ");
        SetClock(t, Hour12, ':', '.', 0, " AM", " PM");
        SetMoney(t, ',', '.', 0, 0, 0, "$", ',');
        break;
    default:
        break;
    }
}
