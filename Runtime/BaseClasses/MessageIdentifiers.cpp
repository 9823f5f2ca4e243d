/*
 * Defines the engine's message identifiers as global objects whose constructors add them to the
 * registered list. Each definition fixes a message's name, its delivery options, its parameter
 * type and, for some, the script class of the parameter. The objects start with a message ID of -1
 * and get a usable index only when a later pass numbers them, so they can't index a table during
 * static initialisation. The name is kept as a bare pointer, which works because string literals
 * last for the whole run.
 */
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/ClassIDs.h"

typedef MessageIdentifier M;

// Constructed in this order at static initialisation.
MessageIdentifier kOnTriggerEnter("OnTriggerEnter", M::kSendToScripts, ClassID(Collider));
MessageIdentifier kOnTriggerExit("OnTriggerExit", M::kSendToScripts, ClassID(Collider));
MessageIdentifier kOnTriggerStay("OnTriggerStay", M::kSendToScripts, ClassID(Collider));
// 100004 lies above the class ID range of 1 to 99999, so this parameter is not typed as an engine
// object, unlike the Collider of the trigger messages.
MessageIdentifier kOnCollisionEnter("OnCollisionEnter", M::kSendToScripts, kCollisionMessageParameter);
MessageIdentifier kOnCollisionExit("OnCollisionExit", M::kSendToScripts, kCollisionMessageParameter);
MessageIdentifier kOnCollisionStay("OnCollisionStay", M::kSendToScripts, kCollisionMessageParameter);
MessageIdentifier kOnJointBreak("OnJointBreak", M::kSendToScripts, kFloatMessageParameter);
// The options are 0, so the message is not marked for scripts even though it carries an integer.
MessageIdentifier kOnTransformChanged("OnTransformChanged", M::kNoOptions, kIntMessageParameter);
MessageIdentifier kOnParticleCollision("OnParticleCollision", M::kSendToScripts, ClassID(GameObject));
// With the defaults, options are 0, the parameter type is 0 (no parameter) and the script class is
// null.
MessageIdentifier kOnDidModifyMeshValidity("OnDidModifyMeshValidity");
MessageIdentifier kOnDidModifyMeshDelete("OnDidModifyMeshDelete");
MessageIdentifier kOnDidModifyMeshBounds("OnDidModifyMeshBounds");
MessageIdentifier kOnDidModifyMesh("OnDidModifyMesh");
MessageIdentifier kOnLayersChanged("OnLayersChanged");
// The one identifier in this list with the notification option. The notification manager's
// constructor numbers it, and its index refers to that manager's tables.
MessageIdentifier kOnDestroyedComponent("OnDestroyedComponent", M::kUseNotificationManager);
MessageIdentifier kOnDidAddComponent("OnDidAddComponent", M::kNoOptions, ClassID(Component));
MessageIdentifier kOnBecameVisible("OnBecameVisible", M::kSendToScripts);
MessageIdentifier kOnBecameInvisible("OnBecameInvisible", M::kSendToScripts);
// The flags combine to 1 | 4 = 5, while the two visibility messages above carry 1 alone and so
// ignore whether the behaviour is enabled.
MessageIdentifier kOnWillRenderObject("OnWillRenderObject", M::kSendToScripts | M::kDontSendToDisabled);
MessageIdentifier kOnPreCull("OnPreCull", M::kSendToScripts | M::kDontSendToDisabled);
MessageIdentifier kOnPostRender("OnPostRender", M::kSendToScripts | M::kDontSendToDisabled);
MessageIdentifier kOnPreRender("OnPreRender", M::kSendToScripts | M::kDontSendToDisabled);
MessageIdentifier kOnControllerColliderHit("OnControllerColliderHit", M::kSendToScripts,
                                           kScriptObjectMessageParameter);
MessageIdentifier kForceRecreateCollider("ForceRecreateCollider");
MessageIdentifier kShiftLightmapIndex("ShiftLightmapIndex", M::kSendToScripts, kIntMessageParameter);
// The payload is a plain integer, but the script method's parameter must have the named script
// class.
MessageIdentifier kOnServerInitialized("OnServerInitialized", M::kSendToScripts, kIntMessageParameter,
                                       "NetworkPlayer");
MessageIdentifier kOnPlayerConnected("OnPlayerConnected", M::kSendToScripts, kIntMessageParameter,
                                     "NetworkPlayer");
MessageIdentifier kOnConnectedToServer("OnConnectedToServer", M::kSendToScripts);
MessageIdentifier kOnPlayerDisconnected("OnPlayerDisconnected", M::kSendToScripts, kIntMessageParameter,
                                        "NetworkPlayer");
MessageIdentifier kOnDisconnectedFromServer("OnDisconnectedFromServer", M::kSendToScripts,
                                            kIntMessageParameter, "NetworkDisconnection");
MessageIdentifier kOnFailedToConnect("OnFailedToConnect", M::kSendToScripts, kIntMessageParameter,
                                     "NetworkConnectionError");
MessageIdentifier kOnFailedToConnectToMasterServer("OnFailedToConnectToMasterServer", M::kSendToScripts,
                                                   kIntMessageParameter, "NetworkConnectionError");
MessageIdentifier kOnDisconnectedFromMasterServer("OnDisconnectedFromMasterServer", M::kSendToScripts,
                                                  kIntMessageParameter, "NetworkDisconnection");
MessageIdentifier kOnMasterServerEvent("OnMasterServerEvent", M::kSendToScripts, kIntMessageParameter,
                                       "MasterServerEvent");
// No script class is named, so scriptParamName stays null and the integer code alone describes the
// parameter.
MessageIdentifier kOnLevelWasLoaded("OnLevelWasLoaded", M::kSendToScripts, kIntMessageParameter);
MessageIdentifier kOnApplicationPause("OnApplicationPause", M::kSendToScripts, kBoolMessageParameter);
MessageIdentifier kOnApplicationFocus("OnApplicationFocus", M::kSendToScripts, kBoolMessageParameter);
MessageIdentifier kOnApplicationQuit("OnApplicationQuit", M::kSendToScripts);
MessageIdentifier kOnTerrainChanged("OnTerrainChanged", M::kSendToScripts, kIntMessageParameter,
                                    "TerrainChangedFlags");
MessageIdentifier kSetLightmapIndex("SetLightmapIndex", M::kSendToScripts, kIntMessageParameter);
