#pragma once

#include <string>

// The simulated device's current locale ("en_US" from the device file) and what the natives answer of
// it; each query is false when the locale has no such component or the table does not know it.
bool GetLocaleLanguageCode(const std::string& locale, std::string& code);
bool GetLocaleCountryCode(const std::string& locale, std::string& code);
bool GetLocaleCurrencyCode(const std::string& locale, std::string& code);
bool GetLocaleCurrencySymbol(const std::string& locale, std::string& symbol);
// The name of the locale's country in the locale's language (English where the table has no other).
bool GetLocaleCountryName(const std::string& locale, std::string& name);
