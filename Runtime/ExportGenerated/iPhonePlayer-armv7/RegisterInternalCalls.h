#pragma once

// Registers every internal call of the script API with the runtime (once, before any assembly loads).
void RegisterInternalCalls();

// The binding files' registration families.
void RegisterObjectInternalCalls();
void RegisterMathInternalCalls();
void RegisterRandomInternalCalls();
void RegisterTimeInternalCalls();
void RegisterNetworkInternalCalls();
void RegisterAnimationInternalCalls();
void RegisterTransformInternalCalls();
void RegisterComponentInternalCalls();
void RegisterLightInternalCalls();
void RegisterParticleSystemInternalCalls();
void RegisterMaterialInternalCalls();
void RegisterImmediateMeshInternalCalls();
void RegisterMeshInternalCalls();
void RegisterBehaviourInternalCalls();
void RegisterCameraInternalCalls();
void RegisterEngineGameObjectInternalCalls();
void RegisterAnimationComponentInternalCalls();
void RegisterInputInternalCalls();
void RegisterEngineDebugInternalCalls();
void RegisterGizmosInternalCalls();
void RegisterMonoBehaviourInternalCalls();
void RegisteriPhoneInternalCalls();
void RegisterNotificationServicesInternalCalls();
void RegisterGameCenterInternalCalls();
void RegisterPhysicsInternalCalls();
void RegisterAudioInternalCalls();
void RegisterUtilsInternalCalls();
void RegisterTextAssetInternalCalls();
void RegisterAsyncOperationInternalCalls();
void RegisterAssetBundleInternalCalls();
void RegisterResourcesInternalCalls();
void RegisterScriptableObjectInternalCalls();
void RegisterSystemInfoInternalCalls();
void RegisterLayerMaskInternalCalls();
void RegisterEngineApplicationInternalCalls();
void RegisterGraphicsInternalCalls();
void RegisterTextureInternalCalls();
void RegisterGUIInternalCalls();
void RegisterGUIClipInternalCalls();
