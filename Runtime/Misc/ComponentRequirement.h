#pragma once

#include <set>

// Which component classes need which other components on the same game object, and which classes may
// occur more than once there. Both tables are built from the registered classes on first use.

typedef std::set<int> ComponentRequirementSet;

// The class IDs a component of the class requires (empty when none).
const ComponentRequirementSet& GetRequiredComponents(int classID);
// True when a game object may hold more than one component of exactly this class.
bool ComponentAllowsMultipleInstances(int classID);
// Builds both tables (again) from the class registry.
void BuildComponentRequirementTable();
