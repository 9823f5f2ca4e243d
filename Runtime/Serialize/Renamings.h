#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

// Former names of serialized fields and types. Both registries live for the whole process and are
// filled during class registration and start-up.

void RegisterFieldRenaming(const char* className, const char* formerFieldName, const char* currentFieldName);
// The former names of a class's field (empty when none).
std::set<std::string> GetFormerFieldNames(const char* className, const char* currentFieldName);

void RegisterTypeRenaming(const char* firstTypeName, const char* secondTypeName);
// The second names registered for a first type name, in registration order.
std::vector<std::string> GetTypeRenamings(const char* firstTypeName);
