#pragma once

#include "Tools/ContentBuilder/ContentJson.h"

#include <map>
#include <string>

// The asset database shipped with the application, from its JSON source:
//   {"version": "3", "appVersion": "1.0", "description": "...", "entries": [{"name": "car_a", "type": "1",
//   ...}]}
// Entry values are texts; names are plain (letters, digits, '_', '-', '.') and unique. An entry named like a
// bundle of the same build gets that bundle's SHA-1 under "sha1". The output is the header object (with the
// signature) followed by the entries array; the signature is the HMAC-SHA1, in hexadecimal, of the entries
// array as the game's JSON writer writes it, keyed with the build's account signing key.
extern const char* const kAssetDatabaseFileName; // in the data folder's shipped files ("Raw/")
extern const char* const kAssetDatabaseSigningKeySetting;
// The data folder's shipped files, where the game's file utilities find what the application ships.
extern const char* const kShippedFilesFolder;
// The name of the lowest bundle quality (the game's AssetQuality 0), the one the game scans.
extern const char* const kLowestAssetQuality;

// The local asset folders the game's LocalAssetIndex scans below the shipped files, and their file names; the
// game's FolderName and FileName give the same texts (both sides pin them with the same case):
//   LocalAssetFolderName("Low") = "AssetBundles/Low/", LocalAssetFileName("cars", "Low", 1) = "cars-Low-1".
std::string LocalAssetFolderName(const std::string& quality);
std::string LocalAssetFileName(const std::string& name, const std::string& quality, int version);
// An entry's "version" as the game reads it: 0 when absent; false when it is no 32-bit whole number.
bool ReadAssetDatabaseVersion(const ContentJson& entry, int& version);

// The entries array as the game's JSON writer writes it: no spaces, printable ASCII as it is, the short
// escapes, and other UTF-16 units as \u with four uppercase hex digits.
std::string WriteAssetDatabaseEntries(const ContentJson& entries);
std::string SignAssetDatabaseText(const std::string& key, const std::string& text);
std::string Sha1Hex(const std::string& bytes);
bool IsPlainAssetName(const std::string& name);

// Checks the source and makes the document; bundleDigests maps bundle names to their SHA-1. On bad input,
// error names the entry and field and the answer is false.
bool MakeAssetDatabase(const ContentJson& source, const std::map<std::string, std::string>& bundleDigests,
                       const std::string& signingKey, std::string& document, std::string& error);

// The "key = value" setting of a build configuration file; false when the file or the key is missing.
bool ReadBuildConfigurationSetting(const std::string& path, const std::string& key, std::string& value);
