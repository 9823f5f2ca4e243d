#pragma once

#include <nlohmann/json.hpp>

// Sources keep the order of their keys, so fields and objects are visited as written.
typedef nlohmann::ordered_json ContentJson;
