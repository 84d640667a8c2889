/*
 * Holds the fixed table of nations and the conversions between a nation's number, code, catalog
 * symbol, message number and displayed text. A nation's number is its row index, so rows must keep
 * their places: other tables here, and the callers, refer to nations by that index. Most lookups
 * scan the table in row order and answer 0, the "---" row, when nothing matches. Displayed texts
 * come from the message catalogs, so conversions from and to text depend on the interface
 * language, while codes and symbols do not. The Nation methods wrap one stored number around these
 * functions.
 */
#include "app/core/nations/nationtable.h"

#include "app/core/texts/catalogfile.h"
#include "app/core/texts/messagecatalog.h"

#include <algorithm>
#include <vector>

// Code, catalog symbol, message number and English name of every nation. The historical
// nations 149, 160, 161, 192 and 193 have no message number and use their English name.
// Guernsey (57) and Jersey (74) are named as the Channel Islands and have no symbol of their
// own: the symbol belongs to the Channel Islands (207).
const std::array<NationRow, NationCount> NationTable = {{
    {"---", nullptr, 9, nullptr},                                  // 0
    {"AFG", "M_NAT_AFGHANISTAN", 30001, nullptr},                  // 1
    {"ALB", "M_NAT_ALBANIA", 30002, nullptr},                      // 2
    {"ALG", "M_NAT_ALGERIA", 30003, nullptr},                      // 3
    {"AND", "M_NAT_ANDORRA", 30005, nullptr},                      // 4
    {"ANG", "M_NAT_ANGOLA", 30006, nullptr},                       // 5
    {"ANT", "M_NAT_ANTIGUA", 30008, nullptr},                      // 6
    {"ARG", "M_NAT_ARGENTINA", 30009, nullptr},                    // 7
    {"ARM", "M_NAT_ARMENIA", 30010, nullptr},                      // 8
    {"AUS", "M_NAT_AUSTRALIA", 30012, nullptr},                    // 9
    {"AUT", "M_NAT_AUSTRIA", 30013, nullptr},                      // 10
    {"AZE", "M_NAT_AZERBAIJAN", 30014, nullptr},                   // 11
    {"BAH", "M_NAT_BAHAMAS", 30015, nullptr},                      // 12
    {"BHN", "M_NAT_BAHRAIN", 30016, nullptr},                      // 13
    {"BAN", "M_NAT_BANGLADESH", 30017, nullptr},                   // 14
    {"BAR", "M_NAT_BARBADOS", 30018, nullptr},                     // 15
    {"BLR", "M_NAT_BELARUS", 30019, nullptr},                      // 16
    {"BEL", "M_NAT_BELGIUM", 30020, nullptr},                      // 17
    {"BLZ", "M_NAT_BELIZE", 30021, nullptr},                       // 18
    {"BER", "M_NAT_BERMUDA", 30023, nullptr},                      // 19
    {"BOL", "M_NAT_BOLIVIA", 30025, nullptr},                      // 20
    {"BIH", "M_NAT_BOSNIA", 30026, nullptr},                       // 21
    {"BOT", "M_NAT_BOTSWANA", 30027, nullptr},                     // 22
    {"BRA", "M_NAT_BRAZIL", 30028, nullptr},                       // 23
    {"IVB", "M_NAT_BRITISH_VIRGIN", 30029, nullptr},               // 24
    {"BRU", "M_NAT_BRUNEI", 30030, nullptr},                       // 25
    {"BUL", "M_NAT_BULGARIA", 30031, nullptr},                     // 26
    {"BUR", "M_NAT_BURKINA_FASO", 30032, nullptr},                 // 27
    {"CAN", "M_NAT_CANADA", 30036, nullptr},                       // 28
    {"CHI", "M_NAT_CHILE", 30042, nullptr},                        // 29
    {"CHN", "M_NAT_CHINA", 30043, nullptr},                        // 30
    {"COL", "M_NAT_COLOMBIA", 30046, nullptr},                     // 31
    {"CRI", "M_NAT_COSTA_RICA", 30050, nullptr},                   // 32
    {"CRO", "M_NAT_CROATIA", 30051, nullptr},                      // 33
    {"CUB", "M_NAT_CUBA", 30052, nullptr},                         // 34
    {"CYP", "M_NAT_CYPRUS", 30053, nullptr},                       // 35
    {"CZE", "M_NAT_CZECH_REPUBLIC", 30054, nullptr},               // 36
    {"DEN", "M_NAT_DENMARK", 30055, nullptr},                      // 37
    {"DJI", "M_NAT_DJIBOUTI", 30056, nullptr},                     // 38
    {"DOM", "M_NAT_DOMINICAN_REPUBLIC", 30057, nullptr},           // 39
    {"ECU", "M_NAT_ECUADOR", 30058, nullptr},                      // 40
    {"EGY", "M_NAT_EGYPT", 30060, nullptr},                        // 41
    {"ENG", "M_NAT_ENGLAND", 30061, nullptr},                      // 42
    {"ESP", "M_NAT_ESPANA", 30063, nullptr},                       // 43
    {"EST", "M_NAT_ESTONIA", 30064, nullptr},                      // 44
    {"ETH", "M_NAT_ETHIOPIA", 30065, nullptr},                     // 45
    {"FAI", "M_NAT_FAROE_ISLANDS", 30067, nullptr},                // 46
    {"FIJ", "M_NAT_FIJI", 30068, nullptr},                         // 47
    {"FIN", "M_NAT_FINLAND", 30069, nullptr},                      // 48
    {"FRA", "M_NAT_FRANCE", 30070, nullptr},                       // 49
    {"FRM", "M_NAT_FYRM", 30073, nullptr},                         // 50
    {"GAM", "M_NAT_GAMBIA", 30075, nullptr},                       // 51
    {"GEO", "M_NAT_GEORGIA", 30076, nullptr},                      // 52
    {"GER", "M_NAT_GERMANY", 30077, nullptr},                      // 53
    {"GHA", "M_NAT_GHANA", 30078, nullptr},                        // 54
    {"GRE", "M_NAT_GREECE", 30080, nullptr},                       // 55
    {"GUA", "M_NAT_GUATEMALA", 30085, nullptr},                    // 56
    {"GCI", nullptr, 30041, nullptr},                              // 57
    {"GUY", "M_NAT_GUYANA", 30088, nullptr},                       // 58
    {"HAI", "M_NAT_HAITI", 30089, nullptr},                        // 59
    {"HON", "M_NAT_HONDURAS", 30090, nullptr},                     // 60
    {"HKG", "M_NAT_HONGKONG", 30091, nullptr},                     // 61
    {"HUN", "M_NAT_HUNGARY", 30092, nullptr},                      // 62
    {"ISL", "M_NAT_ICELAND", 30093, nullptr},                      // 63
    {"IND", "M_NAT_INDIA", 30094, nullptr},                        // 64
    {"INA", "M_NAT_INDONESIA", 30095, nullptr},                    // 65
    {"IRI", "M_NAT_IRAN", 30096, nullptr},                         // 66
    {"IRQ", "M_NAT_IRAQ", 30097, nullptr},                         // 67
    {"ISR", "M_NAT_ISRAEL", 30099, nullptr},                       // 68
    {"IRL", "M_NAT_IRELAND", 30100, nullptr},                      // 69
    {"ITA", "M_NAT_ITALY", 30101, nullptr},                        // 70
    {"IVO", "M_NAT_IVORYCOAST", 30102, nullptr},                   // 71
    {"JAM", "M_NAT_JAMAICA", 30103, nullptr},                      // 72
    {"JPN", "M_NAT_JAPAN", 30105, nullptr},                        // 73
    {"JCI", nullptr, 30041, nullptr},                              // 74
    {"JOR", "M_NAT_JORDAN", 30106, nullptr},                       // 75
    {"KAZ", "M_NAT_KAZAKHSTAN", 30107, nullptr},                   // 76
    {"KEN", "M_NAT_KENYA", 30108, nullptr},                        // 77
    {"KOR", "M_NAT_KOREA", 30110, nullptr},                        // 78
    {"KGZ", "M_NAT_KYRGYZSTAN", 30111, nullptr},                   // 79
    {"KUW", "M_NAT_KUWAIT", 30112, nullptr},                       // 80
    {"LAT", "M_NAT_LATVIA", 30114, nullptr},                       // 81
    {"LBN", "M_NAT_LEBANON", 30115, nullptr},                      // 82
    {"LBY", "M_NAT_LIBYA", 30118, nullptr},                        // 83
    {"LIE", "M_NAT_LIECHTENSTEIN", 30119, nullptr},                // 84
    {"LTU", "M_NAT_LITHUANIA", 30120, nullptr},                    // 85
    {"LUX", "M_NAT_LUXEMBOURG", 30121, nullptr},                   // 86
    {"MAC", "M_NAT_MACAU", 30122, nullptr},                        // 87
    {"MAD", "M_NAT_MADAGASCAR", 30123, nullptr},                   // 88
    {"MAS", "M_NAT_MALAYSIA", 30125, nullptr},                     // 89
    {"MLI", "M_NAT_MALI", 30127, nullptr},                         // 90
    {"MLT", "M_NAT_MALTA", 30128, nullptr},                        // 91
    {"MAU", "M_NAT_MAURITANIA", 30131, nullptr},                   // 92
    {"MRI", "M_NAT_MAURITIUS", 30132, nullptr},                    // 93
    {"MEX", "M_NAT_MEXICO", 30134, nullptr},                       // 94
    {"MDA", "M_NAT_MOLDOVA", 30136, nullptr},                      // 95
    {"MNC", "M_NAT_MONACO", 30137, nullptr},                       // 96
    {"MGL", "M_NAT_MONGOLIA", 30138, nullptr},                     // 97
    {"MAR", "M_NAT_MOROCCO", 30140, nullptr},                      // 98
    {"MOZ", "M_NAT_MOZAMBIQUE", 30141, nullptr},                   // 99
    {"MYA", "M_NAT_MYANMAR", 30142, nullptr},                      // 100
    {"NAM", "M_NAT_NAMIBIA", 30143, nullptr},                      // 101
    {"NEP", "M_NAT_NEPAL", 30145, nullptr},                        // 102
    {"NED", "M_NAT_NETHERLANDS", 30146, nullptr},                  // 103
    {"AHO", "M_NAT_NETHERLANDS_ANTILLES", 30147, nullptr},         // 104
    {"NZL", "M_NAT_NEW_ZEALAND", 30149, nullptr},                  // 105
    {"NCA", "M_NAT_NICARAGUA", 30150, nullptr},                    // 106
    {"NGR", "M_NAT_NIGERIA", 30152, nullptr},                      // 107
    {"NOR", "M_NAT_NORWAY", 30158, nullptr},                       // 108
    {"PAK", "M_NAT_PAKISTAN", 30161, nullptr},                     // 109
    {"PLE", "M_NAT_PALESTINE", 30163, nullptr},                    // 110
    {"PAN", "M_NAT_PANAMA", 30164, nullptr},                       // 111
    {"PNG", "M_NAT_PAPUA_NEW_GUINEA", 30166, nullptr},             // 112
    {"PAR", "M_NAT_PARAGUAY", 30167, nullptr},                     // 113
    {"PER", "M_NAT_PERU", 30168, nullptr},                         // 114
    {"PHI", "M_NAT_PHILIPPINES", 30169, nullptr},                  // 115
    {"POL", "M_NAT_POLAND", 30171, nullptr},                       // 116
    {"POR", "M_NAT_PORTUGAL", 30172, nullptr},                     // 117
    {"PUR", "M_NAT_PUERTO_RICO", 30173, nullptr},                  // 118
    {"QAT", "M_NAT_QATAR", 30174, nullptr},                        // 119
    {"ROM", "M_NAT_ROMANIA", 30176, nullptr},                      // 120
    {"RUS", "M_NAT_RUSSIA", 30178, nullptr},                       // 121
    {"ESA", "M_NAT_ELSALVADOR", 30179, nullptr},                   // 122
    {"SMR", "M_NAT_SANMARINO", 30182, nullptr},                    // 123
    {"SCO", "M_NAT_SCOTLAND", 30187, nullptr},                     // 124
    {"SEN", "M_NAT_SENEGAL", 30188, nullptr},                      // 125
    {"SEY", "M_NAT_SEYCHELLES", 30189, nullptr},                   // 126
    {"SIN", "M_NAT_SINGAPORE", 30191, nullptr},                    // 127
    {"SVK", "M_NAT_SLOVAKIA", 30193, nullptr},                     // 128
    {"SLO", "M_NAT_SLOVENIA", 30194, nullptr},                     // 129
    {"RSA", "M_NAT_SOUTH_AFRICA", 30196, nullptr},                 // 130
    {"SRI", "M_NAT_SRI_LANKA", 30197, nullptr},                    // 131
    {"SUD", "M_NAT_SUDAN", 30198, nullptr},                        // 132
    {"SUR", "M_NAT_SURINAM", 30199, nullptr},                      // 133
    {"SWE", "M_NAT_SWEDEN", 30202, nullptr},                       // 134
    {"SUI", "M_NAT_SWITZERLAND", 30203, nullptr},                  // 135
    {"SYR", "M_NAT_SYRIA", 30204, nullptr},                        // 136
    {"TJK", "M_NAT_TAJIKISTAN", 30208, nullptr},                   // 137
    {"TAN", "M_NAT_TANZANIA", 30209, nullptr},                     // 138
    {"THA", "M_NAT_THAILAND", 30210, nullptr},                     // 139
    {"TRI", "M_NAT_TRINIDAD_TOBAGO", 30214, nullptr},              // 140
    {"TUN", "M_NAT_TUNISIA", 30215, nullptr},                      // 141
    {"TUR", "M_NAT_TURKEY", 30217, nullptr},                       // 142
    {"TKM", "M_NAT_TURKMENISTAN", 30218, nullptr},                 // 143
    {"UGA", "M_NAT_UGANDA", 30220, nullptr},                       // 144
    {"UKR", "M_NAT_UKRAINE", 30221, nullptr},                      // 145
    {"UAE", "M_NAT_UAE", 30222, nullptr},                          // 146
    {"USA", "M_NAT_USA", 30223, nullptr},                          // 147
    {"URU", "M_NAT_URUGUAY", 30224, nullptr},                      // 148
    {"URS", nullptr, -1, "Soviet Union"},                          // 149
    {"UZB", "M_NAT_UZBEKISTAN", 30225, nullptr},                   // 150
    {"VEN", "M_NAT_VENEZUELA", 30228, nullptr},                    // 151
    {"VIE", "M_NAT_VIETNAM", 30229, nullptr},                      // 152
    {"ISV", "M_NAT_US_VIRGIN", 30230, nullptr},                    // 153
    {"WLS", "M_NAT_WALES", 30231, nullptr},                        // 154
    {"YEM", "M_NAT_YEMEN", 30234, nullptr},                        // 155
    {"YUG", "M_NAT_YUGOSLAVIA", 30235, nullptr},                   // 156
    {"ZAM", "M_NAT_ZAMBIA", 30236, nullptr},                       // 157
    {"ZIM", "M_NAT_ZIMBABWE", 30237, nullptr},                     // 158
    {"ZRE", "M_NAT_ZAIRE", 30238, nullptr},                        // 159
    {"DDR", nullptr, -1, "German Democratic Republic"},            // 160
    {"CSR", nullptr, -1, "Czechoslovakia"},                        // 161
    {"CAM", "M_NAT_CAMEROON", 30035, nullptr},                     // 162
    {"CHD", "M_NAT_CHAD", 30040, nullptr},                         // 163
    {"KAP", "M_NAT_CAP_VERDE", 30037, nullptr},                    // 164
    {"KBA", "M_NAT_KIRIBATI", 30109, nullptr},                     // 165
    {"COM", "M_NAT_COMOROS", 30047, nullptr},                      // 166
    {"CON", "M_NAT_CONGO", 30048, nullptr},                        // 167
    {"NKO", "M_NAT_NORTH_KOREA", 30157, nullptr},                  // 168
    {"LAO", "M_NAT_LAOS", 30113, nullptr},                         // 169
    {"LES", "M_NAT_LESOTHO", 30116, nullptr},                      // 170
    {"MWI", "M_NAT_MALAWI", 30124, nullptr},                       // 171
    {"MDV", "M_NAT_MALDIVES", 30126, nullptr},                     // 172
    {"MSH", "M_NAT_MARSHALL_ISLANDS", 30129, nullptr},             // 173
    {"OMN", "M_NAT_OMAN", 30159, nullptr},                         // 174
    {"NAU", "M_NAT_NAURU", 30144, nullptr},                        // 175
    {"MIC", "M_NAT_MICRONESIA", 30135, nullptr},                   // 176
    {"NIG", "M_NAT_NIGER", 30151, nullptr},                        // 177
    {"SAU", "M_NAT_SAUDI_ARABIA", 30180, nullptr},                 // 178
    {"TOG", "M_NAT_TOGO", 30211, nullptr},                         // 179
    {"TON", "M_NAT_TONGA", 30213, nullptr},                        // 180
    {"VAN", "M_NAT_VANUATU", 30226, nullptr},                      // 181
    {"VAT", "M_NAT_VATICAN", 30227, nullptr},                      // 182
    {"TUV", "M_NAT_TUVALU", 30219, nullptr},                       // 183
    {"SWA", "M_NAT_SWAZILAND", 30201, nullptr},                    // 184
    {"SIE", "M_NAT_SIERRA_LEONE", 30190, nullptr},                 // 185
    {"SLU", "M_NAT_SANTA_LUCIA", 30183, nullptr},                  // 186
    {"PAP", "M_NAT_PAPUA", 30165, nullptr},                        // 187
    {"SVI", "M_NAT_SAN_VINCENT", 30184, nullptr},                  // 188
    {"SAM", "M_NAT_SAMOA", 30181, nullptr},                        // 189
    {"SKI", "M_NAT_SKITTS", 30192, nullptr},                       // 190
    {"SAL", "M_NAT_SALOMON_ISLANDS", 30185, nullptr},              // 191
    {"GE2", nullptr, -1, "German Empire"},                         // 192
    {"ZAR", nullptr, -1, "Russian Empire"},                        // 193
    {"RWA", "M_NAT_RWANDA", 30177, nullptr},                       // 194
    {"LBR", "M_NAT_LIBERIA", 30117, nullptr},                      // 195
    {"NET", "M_NAT_INTERNET", 30239, nullptr},                     // 196
    {"TWN", "M_NAT_TAIWAN", 30207, nullptr},                       // 197
    {"ASU", "M_NAT_AMERICAN_SAMOA_USA", 30004, nullptr},           // 198
    {"AGG", "M_NAT_ANGUILLA_GB", 30007, nullptr},                  // 199
    {"ARN", "M_NAT_ARUBA_NL", 30011, nullptr},                     // 200
    {"BNN", "M_NAT_BENIN", 30022, nullptr},                        // 201
    {"BTN", "M_NAT_BHUTAN", 30024, nullptr},                       // 202
    {"BRI", "M_NAT_BURUNDI", 30033, nullptr},                      // 203
    {"CMB", "M_NAT_CAMBODIA", 30034, nullptr},                     // 204
    {"CAY", "M_NAT_CAYMAN_ISLANDS_GB", 30038, nullptr},            // 205
    {"CAR", "M_NAT_CENTRAL_AFRICAN_REPUBLIC", 30039, nullptr},     // 206
    {"CIB", "M_NAT_CHANNEL_ISLANDS_GB", 30041, nullptr},           // 207
    {"CIA", "M_NAT_CHRISTMAS_ISLAND_AUS", 30044, nullptr},         // 208
    {"COA", "M_NAT_COCOS_ISLANDS_AUS", 30045, nullptr},            // 209
    {"CIN", "M_NAT_COOK_ISLANDS_NEW", 30049, nullptr},             // 210
    {"ELG", "M_NAT_EQUATORIALGUINEA", 30059, nullptr},             // 211
    {"ERI", "M_NAT_ERITREA", 30062, nullptr},                      // 212
    {"FGB", "M_NAT_FALKLAND_ISLANDS_GB", 30066, nullptr},          // 213
    {"FRG", "M_NAT_FRENCH_GUYANA", 30071, nullptr},                // 214
    {"FRP", "M_NAT_FRENCH_POLYNESIE", 30072, nullptr},             // 215
    {"GAB", "M_NAT_GABUN", 30074, nullptr},                        // 216
    {"GGB", "M_NAT_GIBRALTAR_GB", 30079, nullptr},                 // 217
    {"GRA", "M_NAT_GRENADA", 30081, nullptr},                      // 218
    {"GRL", "M_NAT_GREENLAND_DEN", 30082, nullptr},                // 219
    {"FGA", "M_NAT_GUADELOUPE_FRA", 30083, nullptr},               // 220
    {"GMA", "M_NAT_GUAM_USA", 30084, nullptr},                     // 221
    {"GUI", "M_NAT_GUINEA", 30086, nullptr},                       // 222
    {"GUB", "M_NAT_GUINEA_BISSAU", 30087, nullptr},                // 223
    {"IOM", "M_NAT_ISLE_OF_MAN_GB", 30098, nullptr},               // 224
    {"JMY", "M_NAT_JAN_MAYEN_NOR", 30104, nullptr},                // 225
    {"MFR", "M_NAT_MARTINIQUE_FRA", 30130, nullptr},               // 226
    {"MYF", "M_NAT_MAYOTTE_FRA", 30133, nullptr},                  // 227
    {"MSG", "M_NAT_MONTSERRAT_GB", 30139, nullptr},                // 228
    {"NCF", "M_NAT_NEW_CALEDONIA_FRA", 30148, nullptr},            // 229
    {"NNN", "M_NAT_NIUE_NEW", 30153, nullptr},                     // 230
    {"NNA", "M_NAT_NORFOLK_ISLAND_AUS", 30154, nullptr},           // 231
    {"NMI", "M_NAT_NORTHERN_MARIANA_ISLANDS_USA", 30156, nullptr}, // 232
    {"OTM", "M_NAT_OST_TIMOR", 30160, nullptr},                    // 233
    {"PAL", "M_NAT_PALAU", 30162, nullptr},                        // 234
    {"PIG", "M_NAT_PITCAIRN_ISLAND_GB", 30170, nullptr},           // 235
    {"RUF", "M_NAT_REUNION_FRANCE", 30175, nullptr},               // 236
    {"SAO", "M_NAT_SAO_TOME_AND_PRINCIPE", 30186, nullptr},        // 237
    {"SOM", "M_NAT_SOMALIA", 30195, nullptr},                      // 238
    {"SVN", "M_NAT_SVALBARD_NOR", 30200, nullptr},                 // 239
    {"HGB", "M_NAT_ST_HELENA_GB", 30205, nullptr},                 // 240
    {"PGB", "M_NAT_ST_PIERRE_AND_MIQUELON_FRA", 30206, nullptr},   // 241
    {"TKI", "M_NAT_TOKELAU_ISLANDS_NEW", 30212, nullptr},          // 242
    {"TCI", "M_NAT_TURKS_AND_CAICOS_ISLANDS", 30216, nullptr},     // 243
    {"WFR", "M_NAT_WALLIS_AND_FUTUNA_FRA", 30232, nullptr},        // 244
    {"NIR", "M_NAT_NORTHERN_IRELAND", 30155, nullptr},             // 245
    {"ISS", nullptr, 30240, nullptr},                              // 246
    {"GBR", "M_NAT_GREAT_BRITAIN", 30241, nullptr},                // 247
    {"SAA", "M_NAT_SAARLAND", 30242, nullptr},                     // 248
    {"MNT", "M_NAT_MONTENEGRO", 30243, nullptr},                   // 249
    {"SER", "M_NAT_SERBIA", 30244, nullptr},                       // 250
    {"CAT", "M_NAT_CATALONIA", 30245, nullptr},                    // 251
    {"BAS", "M_NAT_BASQUE", 30246, nullptr},                       // 252
    {"KOS", "M_NAT_KOSOVO", 30247, nullptr},                       // 253
}};

namespace {

// Codes that older files use for nations whose code changed.
struct CodeAlias {
    const char* alias;
    const char* code;
};

// The left code is what a file may hold, the right one must be a code in the table: "CRC" leads to
// "CRI", nation 32, and both "LEB" and "LIB" lead to "LBN", nation 82. The table is searched
// before this list, so an alias equal to the code of some row would never take effect.
constexpr CodeAlias kCodeAliases[] = {
    {"CRC", "CRI"}, {"LBA", "LBY"}, {"LEB", "LBN"}, {"LIB", "LBN"}};

// The nations that no longer exist.
constexpr std::int32_t kHistoricalNations[] = {149, 160, 161, 192, 193};

// The nation of each interface language slot.
constexpr std::int32_t kLanguageNations[LanguageSlotCount] = {42,  53, 49, 43, 70, 103, 117, 0, 129,
                                                              134, 0,  0,  0,  0,  0,   0,   0, 0};

// Guards the table accesses that use a number from outside. It is needed because GeoPosition::Read
// accepts nation numbers up to 454, while the last row is 253.
bool IsValidNation(std::int32_t nation) {
    return nation >= 0 && nation < NationCount;
}

// The nation of a code, 0 when no row has it.
std::int32_t NationOfCode(const SString& code) {
    // The first matching row wins, so codes have to stay unique for a nation to be found again by
    // its own code. A result of 0 can mean either the "---" row or an unknown code.
    for (std::int32_t nation = 0; nation < NationCount; ++nation)
        if (code == NationTable[nation].code)
            return nation;
    return 0;
}

// The codes of all nations, sorted ascending.
const std::vector<SString>& AllSortedCodes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls do not sort again. It covers all rows, the historical nations and
    // "---" included, which keeps its size equal to NationCount; the two position functions below
    // depend on that.
    static const std::vector<SString> codes = [] {
        std::vector<SString> sorted(NationTable.size());
        for (std::size_t i = 0; i < NationTable.size(); ++i)
            sorted[i] = NationTable[i].code;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }();
    return codes;
}

} // namespace

std::int32_t NationMessageNumber(std::int32_t nation) {
    // The answer -1 has two causes: a number outside the table, or one of the historical rows,
    // which store -1 themselves. A caller that must tell them apart has to check the range first.
    return IsValidNation(nation) ? NationTable[nation].message : -1;
}

std::int32_t NationFromMessageNumber(std::int32_t number) {
    // Several rows may share a message number, and the symbol decides between them. For 30041 the
    // rows 57, 74 and 207 all match, but just 207 has a symbol, so the Channel Islands are the
    // answer. The same test keeps -1 from finding a historical nation, as those rows have no
    // symbol; the number then gives 0. Row 0 needs no look, since its answer is the fallback
    // anyway.
    for (std::int32_t nation = NationCount - 1; nation > 0; --nation)
        if (NationTable[nation].message == number && NationTable[nation].symbol != nullptr)
            return nation;
    return 0;
}

std::int32_t NationFromSymbol(const SString& symbol) {
    // Rows without a symbol must be skipped before the comparison, which would otherwise be given
    // a null pointer. This is the case for row 0, the historical nations, Guernsey, Jersey and row
    // 246, so none of them can be the result of a match. "M_NAT_JAPAN" gives 73.
    for (std::int32_t nation = 0; nation < NationCount; ++nation)
        if (NationTable[nation].symbol != nullptr && symbol == NationTable[nation].symbol)
            return nation;
    return 0;
}

std::int32_t NationFromAnyLanguageText(const SString& text) {
    const std::int32_t message = CountriesMessageOfAnyLanguageText(text);
    // A message number of 0 stands for a text not found and ends the search here. A found number
    // goes through the symbol rule of NationFromMessageNumber, so a text that belongs to message
    // 30041 gives 207 and not 57 or 74.
    return message != 0 ? NationFromMessageNumber(message) : 0;
}

SString GetNationText(std::int32_t nation) {
    // A number outside the table is shown like nation 0, with the text of message 9, so callers
    // may pass a number they have not checked.
    const NationRow& row = NationTable[IsValidNation(nation) ? nation : 0];
    // The rows with a negative message number have no catalog text and show the same English name
    // in every language. A new row with -1 must therefore carry an English name, because the
    // pointer is turned into a string without a null test.
    if (row.message < 0)
        return row.englishName;
    return GetPlainMessageText(row.message);
}

SString NationUiText(const std::int32_t* record) {
    // The nation number is the third integer of the record, so the caller must pass a pointer to
    // at least three of them. It goes through NationMessageNumber, which checks its range before
    // the table is read.
    return GetUiMessageText(NationMessageNumber(record[2]));
}

std::int32_t NationFromText(const SString& text) {
    // Compares with the texts of the current language exactly as GetNationText gives them. When
    // rows share a text, the lowest number wins: the text of message 30041 gives Guernsey, 57,
    // whereas NationFromMessageNumber gives 207 for that same message. The text of row 0 also
    // gives 0, which cannot be told from no match.
    for (std::int32_t nation = 0; nation < NationCount; ++nation)
        if (GetNationText(nation) == text)
            return nation;
    return 0;
}

std::int32_t NationFromCountryName(const SString& text) {
    // Without this test an empty input would match the first nation whose catalog text happens to
    // be empty.
    if (text.Len() == 0)
        return 0;
    SString wanted = text;
    // Both sides are lowered, so case does not matter here, unlike in NationFromText. The input is
    // copied first because ToLower changes the string it is called on, and the caller's text must
    // stay as it is.
    wanted.ToLower();
    for (std::int32_t nation = 1; nation < NationCount; ++nation) {
        SString name = GetNationText(nation);
        if (name.ToLower() == wanted)
            return nation;
        // This pointer is null for the rows that have a message number, so it is tested before a
        // string is made from it. "SOVIET UNION" gives 149 in any interface language.
        const char* english = NationTable[static_cast<std::size_t>(nation)].englishName;
        if (english != nullptr) {
            SString englishName(english);
            if (englishName.ToLower() == wanted)
                return nation;
        }
    }
    return 0;
}

bool IsCurrentNation(std::int32_t nation) {
    // The test is for absence from the short list of former nations, not for presence in the
    // table. Nation 0 therefore counts as current, and so does a number beyond the last row; a
    // caller that needs a real nation must check that separately.
    return std::find(std::begin(kHistoricalNations), std::end(kHistoricalNations), nation) ==
           std::end(kHistoricalNations);
}

int LanguageFromNation(std::int32_t nation) {
    // The first slot with exactly this nation wins: Germany, 53, gives slot 1 and Sweden, 134,
    // gives slot 9. Unused slots hold 0, so nation 0 gives slot 7, the first of them. A nation not
    // listed falls to the last slot, even when it shares a language with a listed one: the USA,
    // 147, is not led to slot 0, which belongs to England, 42.
    for (int slot = 0; slot < LanguageSlotCount; ++slot)
        if (kLanguageNations[slot] == nation)
            return slot;
    return LanguageSlotCount - 1;
}

std::int32_t NationOfLanguage(int slot) {
    // A slot outside the array gives 0, the same answer as an unused slot. The way back is not
    // exact for nations that are not listed: 147 goes to the last slot, and that slot gives 0.
    return slot >= 0 && slot < LanguageSlotCount ? kLanguageNations[slot] : 0;
}

void SortedNationCodes(SString* out, int capacity, int& count) {
    // The capacity cuts the table before the sorting, so a small one yields the lowest nation
    // numbers and not the first codes of the alphabet: 3 gives the codes of rows 0 to 2, "---",
    // "AFG" and "ALB". A negative capacity becomes 0 and nothing is written. The incoming value of
    // count is ignored; on return it is the number of entries filled.
    count = std::clamp(capacity, 0, NationCount);
    for (int i = 0; i < count; ++i)
        out[i] = NationTable[i].code;
    std::sort(out, out + count);
}

void SortedNationTexts(SString* out, int capacity, int& count, bool currentOnly) {
    // The capacity limits the rows looked at, not the texts written, so skipped nations are not
    // made up for by later rows. With 150 and currentOnly, rows 0 to 149 are visited and 149 is
    // left out, which gives 149 texts. As at most one text is written per row, the output cannot
    // grow past the capacity. Row 0 is current, so its text is in the list as well.
    const int rows = std::clamp(capacity, 0, NationCount);
    count = 0;
    for (int nation = 0; nation < rows; ++nation)
        if (!currentOnly || IsCurrentNation(nation))
            out[count++] = GetNationText(nation);
    // Sorting comes last and breaks the link between index and nation number; a chosen entry has
    // to be turned back through its text.
    std::sort(out, out + count);
}

int PositionInSortedCodes(std::int32_t nation) {
    // NationCount, one past the last position, stands for no nation. NationAtSortedPosition
    // returns the same value for it, so the pair carries this marker through both directions
    // unchanged.
    if (!IsValidNation(nation))
        return NationCount;
    const std::vector<SString>& codes = AllSortedCodes();
    // The code of a valid nation is in the list by construction, so the search finds it and the
    // position lies below NationCount. These positions follow the codes and do not fit a list
    // filled by SortedNationTexts, which is ordered by displayed names.
    const auto found = std::find(codes.begin(), codes.end(), SString(NationTable[nation].code));
    return static_cast<int>(found - codes.begin());
}

std::int32_t NationAtSortedPosition(int position) {
    // The result can be NationCount, which is not a row of the table, so it must be checked before
    // it is used as an index.
    if (position >= NationCount)
        return NationCount;
    // A negative position is raised to 0 and gives the nation whose code sorts first, not nation 0
    // as such. From there the code is searched in the table again, because the sorted list holds
    // no nation numbers.
    return NationOfCode(AllSortedCodes()[std::max(position, 0)]);
}

SString Nation::GetName() {
    // Returns the three-letter code, not a readable name. A stored number outside the table is
    // replaced by 0 for good, which is why the method is not const, and the answer is then "---".
    if (!IsValidNation(nation_))
        nation_ = 0;
    return NationTable[nation_].code;
}

void Nation::FromName(const SString& code) {
    nation_ = NationOfCode(code);
    // A code of the table is final, and aliases are tried just for codes that gave 0. For "LBA"
    // the first search gives 0, the alias leads to "LBY" and nation_ becomes 83. An unknown code
    // passes the loop without a match and leaves 0, so the former value is lost in either case.
    if (nation_ != 0)
        return;
    for (const CodeAlias& alias : kCodeAliases)
        if (code == alias.alias)
            nation_ = NationOfCode(alias.code);
}

SString Nation::GetText() {
    // Stores the correction, so later calls on this object see 0 too. Only the upper bound is
    // tested here; GetNationText itself shows row 0 for any other number outside the table.
    if (nation_ > NationCount - 1)
        nation_ = 0;
    return GetNationText(nation_);
}

int Nation::ListNames(SString* out, int capacity) {
    int count = 0;
    // Fills in the displayed names of the current language, without the historical nations, and
    // not the codes that GetName returns. The caller provides room for capacity strings and may
    // read just the returned number of them. The object's own nation plays no part, and an index
    // in the list is not a nation number; NationFromText finds the number for a chosen entry.
    SortedNationTexts(out, capacity, count, true);
    return count;
}
