/*
 * Turns two lists of class names into lookups by class ID: which components a class requires, and
 * which classes may repeat on one game object. The first query through either getter resolves the
 * names against the class registry, and later queries read the stored result. Classes therefore
 * have to be registered before that query, or their names stay out until the next explicit build.
 */
#include "Runtime/Misc/ComponentRequirement.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include <map>
#include <vector>

namespace
{
struct RequirementRule
{
    const char* className;
    const char* requiredClassName;
};

const RequirementRule kRequirementRules[] = {
    {"Renderer", "Transform"},
    {"MeshFilter", "Transform"},
    {"ParticleAnimator", "Transform"},
    {"EllipsoidParticleEmitter", "Transform"},
    {"WorldParticleCollider", "Transform"},
    {"ParticleSystem", "Transform"},
    {"ParticleSystemRenderer", "Transform"},
    {"Camera", "Transform"},
    {"Light", "Transform"},
    {"Rigidbody", "Transform"},
    {"GUIElement", "Transform"},
    {"AudioSource", "Transform"},
    {"AudioListener", "Transform"},
    {"AudioReverbZone", "Transform"},
    {"AudioLowPassFilter", "AudioBehaviour"},
    {"AudioEchoFilter", "AudioBehaviour"},
    {"AudioDistortionFilter", "AudioBehaviour"},
    {"AudioReverbFilter", "AudioBehaviour"},
    {"AudioHighPassFilter", "AudioBehaviour"},
    {"AudioChorusFilter", "AudioBehaviour"},
    {"TextMesh", "Transform"},
    {"Collider", "Transform"},
    {"Joint", "Rigidbody"},
    {"ConstantForce", "Rigidbody"},
    {"FlareLayer", "Camera"},
    {"GUILayer", "Camera"},
    {"Halo", "Transform"},
    {"Cloth", "Transform"},
    {"ClothRenderer", "InteractiveCloth"},
    {"SkinnedCloth", "SkinnedMeshRenderer"},
};

const char* const kMultipleInstanceClasses[] = {
    "HingeJoint",  "FixedJoint", "CharacterJoint", "ConfigurableJoint",
    "AudioSource", "Skybox",     "MonoBehaviour",  "NetworkView",
};

struct RequirementTables
{
    bool built = false;
    std::map<int, ComponentRequirementSet> required;
    std::set<int> multipleInstances;
};

RequirementTables& Tables()
{
    // Allocated on first use and never deleted, so the tables outlive static destruction.
    static RequirementTables* tables = new RequirementTables();
    return *tables;
}

RequirementTables& BuiltTables()
{
    RequirementTables& tables = Tables();
    if (!tables.built)
        BuildComponentRequirementTable();
    return tables;
}
} // namespace

void BuildComponentRequirementTable()
{
    RequirementTables& tables = Tables();
    // A rebuild starts from nothing. This also destroys the sets that GetRequiredComponents handed
    // out by reference, so callers must not keep those across a rebuild.
    tables.required.clear();
    tables.multipleInstances.clear();
    for (const RequirementRule& rule : kRequirementRules)
    {
        const int classID = Object::StringToClassID(rule.className);
        const int requiredID = Object::StringToClassID(rule.requiredClassName);
        // A rule with a name the registry does not know is dropped; the remaining rules still
        // apply.
        if (classID < 0 || requiredID < 0)
            continue;
        std::vector<int> derived;
        Object::FindAllDerivedClasses(classID, derived, false);
        // Requirements are not chained: the "Joint" rule adds the ID of "Rigidbody", but not the
        // "Transform" that "Rigidbody" itself requires.
        for (int id : derived)
            tables.required[id].insert(requiredID);
    }
    for (const char* name : kMultipleInstanceClasses)
    {
        // Unlike the rules above, these names are not spread to derived classes.
        const int classID = Object::StringToClassID(name);
        if (classID >= 0)
            tables.multipleInstances.insert(classID);
    }
    tables.built = true;
}

const ComponentRequirementSet& GetRequiredComponents(int classID)
{
    // Shared result for classes without an entry, so a lookup adds nothing to the map.
    static const ComponentRequirementSet kNone;
    RequirementTables& tables = BuiltTables();
    auto it = tables.required.find(classID);
    return it != tables.required.end() ? it->second : kNone;
}

bool ComponentAllowsMultipleInstances(int classID)
{
    return BuiltTables().multipleInstances.count(classID) != 0;
}
