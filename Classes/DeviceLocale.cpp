/*
 * Answers questions about a locale string such as "en_US" by cutting it at its separators and, for
 * the currency and the country name, looking the country part up in a fixed table. The two codes
 * come from the text alone: "pl_PL" yields "pl" and "PL" though the table has no such row, while
 * its currency and country name queries return false.
 */
#include "Classes/DeviceLocale.h"

#include <cstring>

namespace
{
struct LocaleCountry
{
    const char* country;
    const char* currencyCode;
    const char* currencySymbol;
    const char* englishName;
    const char* nativeLanguage;
    const char* nativeName;
};

// Names and symbols are UTF-8 bytes. Spain's native name is split into two literals because a hex
// escape takes in every hex digit that follows, so the "a" would otherwise become part of \xB1.
const LocaleCountry kLocaleCountries[] = {
    {"US", "USD", "$", "United States", "es", "Estados Unidos"},
    {"GB", "GBP", "\xC2\xA3", "United Kingdom", "", ""},
    {"CA", "CAD", "$", "Canada", "fr", "Canada"},
    {"AU", "AUD", "$", "Australia", "", ""},
    {"NZ", "NZD", "$", "New Zealand", "", ""},
    {"IE", "EUR", "\xE2\x82\xAC", "Ireland", "", ""},
    {"FR", "EUR", "\xE2\x82\xAC", "France", "fr", "France"},
    {"DE", "EUR", "\xE2\x82\xAC", "Germany", "de", "Deutschland"},
    {"AT", "EUR", "\xE2\x82\xAC", "Austria", "de", "\xC3\x96sterreich"},
    {"ES", "EUR", "\xE2\x82\xAC", "Spain", "es",
     "Espa\xC3\xB1"
     "a"},
    {"IT", "EUR", "\xE2\x82\xAC", "Italy", "it", "Italia"},
    {"NL", "EUR", "\xE2\x82\xAC", "Netherlands", "nl", "Nederland"},
    {"PT", "EUR", "\xE2\x82\xAC", "Portugal", "pt", "Portugal"},
    {"BR", "BRL", "R$", "Brazil", "pt", "Brasil"},
    {"CH", "CHF", "CHF", "Switzerland", "de", "Schweiz"},
    {"SE", "SEK", "kr", "Sweden", "sv", "Sverige"},
    {"NO", "NOK", "kr", "Norway", "nb", "Norge"},
    {"DK", "DKK", "kr", "Denmark", "da", "Danmark"},
    {"JP", "JPY", "\xC2\xA5", "Japan", "ja", "\xE6\x97\xA5\xE6\x9C\xAC"},
    {"CN", "CNY", "\xC2\xA5", "China", "zh", "\xE4\xB8\xAD\xE5\x9B\xBD"},
    {"KR", "KRW", "\xE2\x82\xA9", "South Korea", "ko", "\xEB\x8C\x80\xED\x95\x9C\xEB\xAF\xBC\xEA\xB5\xAD"},
    {"RU", "RUB", "\xE2\x82\xBD", "Russia", "ru", "\xD0\xA0\xD0\xBE\xD1\x81\xD1\x81\xD0\xB8\xD1\x8F"},
    {"MX", "MXN", "$", "Mexico", "es", "M\xC3\xA9xico"},
    {"IN", "INR", "\xE2\x82\xB9", "India", "", ""},
};

// Null covers both a locale without a two-character country part and a country with no row. The
// pointer leads into the static table, so it stays valid.
const LocaleCountry* FindLocaleCountry(const std::string& locale)
{
    std::string country;
    if (!GetLocaleCountryCode(locale, country))
        return nullptr;
    for (const LocaleCountry& entry : kLocaleCountries)
        if (country == entry.country)
            return &entry;
    return nullptr;
}
} // namespace

bool GetLocaleLanguageCode(const std::string& locale, std::string& code)
{
    // Without a separator the search gives npos and substr keeps the whole text, so "en" yields
    // "en".
    code = locale.substr(0, locale.find_first_of("_-@"));
    return !code.empty();
}

bool GetLocaleCountryCode(const std::string& locale, std::string& code)
{
    size_t separator = locale.find_first_of("_-");
    if (separator == std::string::npos)
        return false;
    code = locale.substr(separator + 1);
    // Drops what follows the country: "en_US@x" gives "US@x", then "US". The output is overwritten
    // even when the length test below fails.
    code = code.substr(0, code.find_first_of("_-@"));
    return code.size() == 2;
}

bool GetLocaleCurrencyCode(const std::string& locale, std::string& code)
{
    const LocaleCountry* entry = FindLocaleCountry(locale);
    if (entry != nullptr)
        code = entry->currencyCode;
    return entry != nullptr;
}

bool GetLocaleCurrencySymbol(const std::string& locale, std::string& symbol)
{
    const LocaleCountry* entry = FindLocaleCountry(locale);
    if (entry != nullptr)
        symbol = entry->currencySymbol;
    return entry != nullptr;
}

bool GetLocaleCountryName(const std::string& locale, std::string& name)
{
    const LocaleCountry* entry = FindLocaleCountry(locale);
    if (entry == nullptr)
        return false;
    std::string language;
    GetLocaleLanguageCode(locale, language);
    // "es_US" gives "Estados Unidos", "fr_US" gives "United States". The second test matters for
    // "_GB": its empty language equals the row's empty native language, yet the English name must
    // be chosen.
    name = language == entry->nativeLanguage && entry->nativeName[0] != 0 ? entry->nativeName
                                                                          : entry->englishName;
    return true;
}
