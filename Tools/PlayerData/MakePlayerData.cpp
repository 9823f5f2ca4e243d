// Writes the player's small Data folder:
// - "mainData": the global managers with their defaults (each under local file ID slot + 1; the scripting
//   manager lists the bundle's script assemblies) and the first level's game objects, among them one
//   animated by a looping clip, and the "Main Camera" with its camera, with an empty "sharedassets0.assets";
// - "level0": the second level's game objects, with an empty "sharedassets1.assets".
// Usage: vantle-make-player-data <data folder>
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationPlayerHooks.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Shaders/ShaderPlayerHooks.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tools/Common/SerializedFileWriter.h"
#include <cmath>
#include <vector>

namespace
{
// Each file numbers its scene objects from here, above the managers (slot + 1) and the fixed IDs
// 800, 900 and 950 used below. Local IDs within one file must not meet, so keep the ranges apart
// when adding objects.
constexpr SInt32 kFirstSceneLocalID = 1000;

struct SceneObject
{
    const char* name;
    int parent; // index into the same table, or -1
    Vector3f position;
};

// The objects of one level: each a game object with a transform, written after the given local ID.
void AddScene(SerializedFileWriter& writer, const std::vector<SceneObject>& scene,
              std::vector<Object*>& roots, std::vector<GameObject*>* made = nullptr)
{
    // Holds the transforms in table order, so an entry's parent index can be looked up directly. A
    // parent therefore has to stand earlier in the table than its children: Wheel names 1, which
    // is Car.
    std::vector<Transform*> transforms;
    SInt32 localID = kFirstSceneLocalID;
    for (const SceneObject& entry : scene)
    {
        GameObject* go = CreateGameObjectWithComponents(entry.name, "Transform", nullptr);
        Transform* transform = go->QueryComponent<Transform>();
        if (entry.parent >= 0)
            transform->SetParent(transforms[entry.parent]);
        // Set after the parent, so the table's position ends up as the one relative to that
        // parent.
        transform->SetLocalPosition(entry.position);
        transforms.push_back(transform);
        // Each entry takes two IDs, the game object's and then its transform's: Garage gets 1000
        // and 1001, Car 1002 and 1003, and Main Camera, the fourth, 1006 and 1007.
        writer.AddObject(localID++, *go);
        writer.AddObject(localID++, *transform);
        if (entry.parent < 0)
            roots.push_back(go); // destroying a root destroys its children
        if (made)
            made->push_back(go);
    }
}

// The clip, its game object, the transform and the animation take 800 to 803.
constexpr SInt32 kAnimatedLocalID = 800;

// A root that turns about y and bobs up and down with a looping clip, played automatically.
AnimationClip* AddAnimatedObject(SerializedFileWriter& writer, std::vector<Object*>& roots)
{
    AnimationClip* clip = Object::Produce<AnimationClip>();
    clip->SetName("Windmill Turn");
    clip->SetWrapMode(2);
    clip->SetSampleRate(30);
    AnimationClip::QuaternionCurve turn;
    for (int i = 0; i <= 4; i++)
    {
        // Keys lie one second and a quarter turn apart, and a quaternion takes half the angle. Key
        // 4 is 360 degrees, so its w is cos(180 degrees) = -1: the same orientation as key 0 with
        // the sign turned. Keep that sign, as it continues from key 3, whose w is about -0.71; +1
        // would make the curve swing back through other values.
        const float angle = float(i) * 0.5f * 3.14159265f;
        turn.curve.AddKey(
            QuaternionKeyframe(float(i), Quaternionf(0, std::sin(angle * 0.5f), 0, std::cos(angle * 0.5f))));
    }
    // Done in a second pass, when each key already has its neighbours in the curve.
    for (int i = 0; i <= 4; i++)
        turn.curve.SmoothTangentsAt(i, 0.0f);
    clip->GetRotationCurves().push_back(turn);
    AnimationClip::Vector3Curve bob;
    // Only y moves, from 0 to 1 and back. The first and last keys are equal, so the loop has no
    // jump, and its 4 seconds match the turn's.
    bob.curve.AddKey(Vector3Keyframe(0, Vector3f(4, 0, 10)));
    bob.curve.AddKey(Vector3Keyframe(2, Vector3f(4, 1, 10)));
    bob.curve.AddKey(Vector3Keyframe(4, Vector3f(4, 0, 10)));
    clip->GetPositionCurves().push_back(bob);
    clip->SetBounds(AABB(Vector3f(0, 0.5f, 0), Vector3f(2, 2, 2)));

    GameObject* go = CreateGameObjectWithComponents("Windmill", "Transform", "Animation", nullptr);
    Animation* animation = go->QueryComponent<Animation>();
    animation->SetClip(clip);
    animation->GetClips().push_back(PPtr<AnimationClip>(clip));
    writer.AddObject(kAnimatedLocalID, *clip);
    writer.AddObject(kAnimatedLocalID + 1, *go);
    writer.AddObject(kAnimatedLocalID + 2, *go->QueryComponent<Transform>());
    writer.AddObject(kAnimatedLocalID + 3, *animation);
    // Only the game object joins the roots. The clip is not part of its hierarchy, so it is
    // returned for the caller to destroy.
    roots.push_back(go);
    return clip;
}

// Scripts take two IDs each from here, so 25 of them fit before the camera's 950.
constexpr SInt32 kFirstScriptLocalID = 900;

// A script component on the game object naming the game assembly's class; its fields are the class's
// defaults, so only the script reference and the name are written.
MonoScript* AddScriptComponent(SerializedFileWriter& writer, GameObject& go, const char* className,
                               MonoManager* scripting, SInt32& localID)
{
    MonoScript* script = Object::Produce<MonoScript>();
    script->Reset();
    script->SetName(className);
    script->SetClassIdentity(className, "", "Assembly-CSharp");
    // Null when no manager slot produced a MonoManager; the script is then still written, but no
    // manager lists it.
    if (scripting)
        scripting->AddScript(script);
    MonoBehaviour* behaviour = Object::Produce<MonoBehaviour>();
    // Reset comes before the script reference is set, so that it cannot undo it.
    behaviour->Reset();
    go.AddComponentInternal(behaviour);
    behaviour->SetScriptReference(PPtr<MonoScript>(script->GetInstanceID()));
    // The first call writes the script as 900 and the behaviour as 901. The counter is the
    // caller's and moves on to 902 for the next one.
    writer.AddObject(localID++, *script);
    writer.AddObject(localID++, *behaviour);
    return script;
}

constexpr SInt32 kCameraLocalID = 950;

void AddCamera(SerializedFileWriter& writer, GameObject& go)
{
    Camera* camera = Object::Produce<Camera>();
    camera->Reset();
    go.AddComponentInternal(camera);
    camera->CheckConsistency();
    // The ID is fixed, so a file can take one camera through this function.
    writer.AddObject(kCameraLocalID, *camera);
}

bool WriteFile(SerializedFileWriter& writer, const std::string& path)
{
    if (writer.WriteToFile(path))
        return true;
    PrintConsole("Could not write %s\n", path.c_str());
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        PrintConsole("usage: vantle-make-player-data <data folder>\n");
        return 2;
    }
    const std::string dataFolder = argv[1];
    // The classes have to be registered before the first object is produced below.
    InitializeClassesWithoutEngine(
        []
        {
            RegisterScriptHostClasses();
            RegisterAnimationClasses();
            RegisterShaderClasses();
            RegisterCameraClasses();
        });

    SerializedFileWriter mainData("mainData");
    std::vector<Object*> managers;
    MonoManager* scripting = nullptr;
    // Slots without a class, or whose class cannot be produced, are skipped without closing the
    // gap: slot 4 is written as ID 5 even if slot 3 was empty. The count printed at the end can
    // therefore be smaller than the number of slots.
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        const int classID = GetManagerContext().m_ManagerClassIDs[slot];
        if (classID == -1)
            continue;
        Object* manager = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (manager == nullptr)
            continue;
        manager->Reset();
        if (BuildSettings* build = dynamic_cast<BuildSettings*>(manager))
            build->levels = {"Levels/Garage.level", "Levels/Track.level"};
        // Kept so that the script component added later can be listed with this manager.
        if (MonoManager* monoManager = dynamic_cast<MonoManager*>(manager))
        {
            monoManager->SetAssemblyNames(GetDefaultScriptAssemblyNames());
            scripting = monoManager;
        }
        manager->CheckConsistency();
        mainData.AddObject(slot + 1, *manager);
        managers.push_back(manager);
    }

    std::vector<Object*> gameObjects;
    // Follows the order of the table below, so index 0 is Garage and index 3 Main Camera. Changing
    // the table's order means changing the indices used after it.
    std::vector<GameObject*> firstLevel;
    AddScene(mainData,
             {{"Garage", -1, Vector3f(0, 0, 0)},
              {"Car", 0, Vector3f(0, 0.5f, 0)},
              {"Wheel", 1, Vector3f(0.8f, -0.3f, 1.2f)},
              {"Main Camera", -1, Vector3f(0, 2, -6)}},
             gameObjects, &firstLevel);
    SInt32 scriptLocalID = kFirstScriptLocalID;
    // The script and the camera are added to game objects that the writer already has, and the
    // script to a manager it already has. These calls must therefore stay ahead of the WriteFile
    // calls.
    MonoScript* startupReport =
        AddScriptComponent(mainData, *firstLevel[0], "StartupReport", scripting, scriptLocalID);
    AddCamera(mainData, *firstLevel[3]);
    AnimationClip* windmillTurn = AddAnimatedObject(mainData, gameObjects);
    SerializedFileWriter level0("level0");
    // Local IDs count per file, so this level starts at 1000 again without meeting the first
    // one's. Its roots join the same list for the clean-up.
    AddScene(level0, {{"Track", -1, Vector3f(0, 0, 0)}, {"Finish Line", 0, Vector3f(0, 0, 402.3f)}},
             gameObjects);
    SerializedFileWriter shared0("sharedassets0.assets");
    SerializedFileWriter shared1("sharedassets1.assets");

    CreateDirectoryRecursive(dataFolder);
    // Stops at the first file that cannot be written, leaving the later ones untried and the
    // earlier ones in place. The clean-up below still runs before the exit with 1.
    const bool written = WriteFile(mainData, dataFolder + "/mainData") &&
                         WriteFile(level0, dataFolder + "/level0") &&
                         WriteFile(shared0, dataFolder + "/sharedassets0.assets") &&
                         WriteFile(shared1, dataFolder + "/sharedassets1.assets");
    // Nothing may be destroyed before the files are written. The game objects go first, with the
    // components that refer to the clip and the script; those two follow on their own, as no root
    // owns them, and the managers go last.
    for (Object* go : gameObjects)
        DestroyObjectHighLevel(go);
    DestroySingleObject(windmillTurn);
    DestroySingleObject(startupReport);
    for (Object* manager : managers)
        DestroySingleObject(manager);
    if (!written)
        return 1;
    PrintConsole("-> wrote %s: mainData with %d global managers and the first level, level0\n",
                 dataFolder.c_str(), int(managers.size()));
    return 0;
}
