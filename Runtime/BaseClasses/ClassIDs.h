/*
 * Gives each engine class a fixed integer ID and declares the table that start-up registration
 * reads. Code writes ClassID(Transform) for an ID, and a table row ties a class to its parent by
 * such an ID. The enum and the table are separate lists, so a class may have an ID and no row.
 */
#pragma once

// Class IDs of the engine classes: the type tags of serialized objects and the keys of every per-class table.
enum ClassIDType
{
    CLASS_Undefined = -1,
    // The values are written out one by one, so adding a class shifts no other ID; gaps such as 7
    // and 10 do no harm. Renumbering a class would make objects already serialized carry the wrong
    // type tag.
    CLASS_Object = 0,
    CLASS_GameObject = 1,
    CLASS_Component = 2,
    CLASS_LevelGameManager = 3,
    CLASS_Transform = 4,
    CLASS_TimeManager = 5,
    CLASS_GlobalGameManager = 6,
    CLASS_Behaviour = 8,
    CLASS_GameManager = 9,
    CLASS_AudioManager = 11,
    CLASS_ParticleAnimator = 12,
    CLASS_InputManager = 13,
    CLASS_EllipsoidParticleEmitter = 15,
    CLASS_EditorExtension = 18,
    CLASS_Camera = 20,
    CLASS_Material = 21,
    CLASS_MeshRenderer = 23,
    CLASS_Renderer = 25,
    CLASS_ParticleRenderer = 26,
    CLASS_Texture = 27,
    CLASS_Texture2D = 28,
    CLASS_Scene = 29,
    CLASS_RenderManager = 30,
    CLASS_MeshFilter = 33,
    CLASS_Mesh = 43,
    CLASS_Skybox = 45,
    CLASS_QualitySettings = 47,
    CLASS_Shader = 48,
    CLASS_TextAsset = 49,
    CLASS_NotificationManager = 52,
    CLASS_Rigidbody = 54,
    CLASS_PhysicsManager = 55,
    CLASS_Collider = 56,
    CLASS_Joint = 57,
    CLASS_HingeJoint = 59,
    CLASS_MeshCollider = 64,
    CLASS_BoxCollider = 65,
    CLASS_AnimationManager = 71,
    CLASS_AnimationClip = 74,
    CLASS_ConstantForce = 75,
    CLASS_TagManager = 78,
    CLASS_AudioListener = 81,
    CLASS_AudioSource = 82,
    CLASS_AudioClip = 83,
    CLASS_RenderTexture = 84,
    CLASS_ParticleEmitter = 88,
    CLASS_Cubemap = 89,
    CLASS_GUILayer = 92,
    CLASS_ScriptMapper = 94,
    CLASS_DelayedCallManager = 98,
    CLASS_RenderSettings = 104,
    CLASS_Light = 108,
    CLASS_CGProgram = 109,
    CLASS_Animation = 111,
    CLASS_MonoBehaviour = 114,
    CLASS_MonoScript = 115,
    CLASS_MonoManager = 116,
    CLASS_Texture3D = 117, // made only from code, never registered
    CLASS_Flare = 121,
    CLASS_Halo = 122,
    CLASS_FlareLayer = 124,
    CLASS_HaloLayer = 125,
    CLASS_NavMeshLayers = 126,
    CLASS_HaloManager = 127,
    CLASS_Font = 128,
    CLASS_PlayerSettings = 129,
    CLASS_NamedObject = 130,
    CLASS_GUITexture = 131,
    CLASS_GUIText = 132,
    CLASS_GUIElement = 133,
    CLASS_SphereCollider = 135,
    CLASS_CapsuleCollider = 136,
    CLASS_SkinnedMeshRenderer = 137,
    CLASS_BuildSettings = 141,
    CLASS_AssetBundle = 142,
    CLASS_CharacterController = 143,
    CLASS_ResourceManager = 147,
    CLASS_NetworkView = 148,
    CLASS_NetworkManager = 149,
    CLASS_PreloadData = 150,
    CLASS_MasterServerInterface = 155,
    CLASS_LightmapSettings = 157,
    CLASS_WebCamTexture = 158,
    CLASS_AudioReverbFilter = 164,
    CLASS_AudioReverbZone = 167,
    CLASS_AudioBehaviour = 180,
    CLASS_AudioFilter = 181,
    CLASS_NavMeshAgent = 195,
    CLASS_NavMeshSettings = 196,
    CLASS_ParticleSystem = 198,
    CLASS_ParticleSystemRenderer = 199,
    CLASS_LODGroup = 205,

    // The highest class ID used plus one.
    CLASS_MaximumClassID = 221,
};

// Pastes the prefix onto the name, so ClassID(Mesh) becomes CLASS_Mesh. A name that is not in the
// enum fails to compile.
#define ClassID(name) CLASS_##name

// One row of the table of classes registered at start-up.
struct EngineClassEntry
{
    int classID;
    const char* name;
    // The parent is given by class ID, not by row index, so inserting a row leaves the other rows
    // valid.
    int baseClassID; // -1 for Object
    bool isAbstract;
};

// Every class the player registers, in ascending class-ID order.
extern const EngineClassEntry kEngineClassTable[];
// The array above is declared without a bound, so code that sees just this header can not take its
// size and needs this count to loop over it.
extern const int kEngineClassCount; // 81
