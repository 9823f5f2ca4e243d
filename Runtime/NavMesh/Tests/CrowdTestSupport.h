#pragma once

#include <gmock/gmock.h>

#include "Runtime/NavMesh/Tests/CrowdAgentPlacement.h"
#include "Runtime/NavMesh/Tests/NavMeshQueryTestSupport.h"
