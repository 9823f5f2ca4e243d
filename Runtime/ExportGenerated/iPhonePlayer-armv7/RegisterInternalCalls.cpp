#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"

void RegisterInternalCalls()
{
    RegisterObjectInternalCalls();
    RegisterMathInternalCalls();
    RegisterRandomInternalCalls();
    RegisterTimeInternalCalls();
    RegisterAnimationInternalCalls();
    RegisterTransformInternalCalls();
    RegisterComponentInternalCalls();
    RegisterLightInternalCalls();
    RegisterParticleSystemInternalCalls();
    RegisterMaterialInternalCalls();
    RegisterMeshInternalCalls();
    RegisterBehaviourInternalCalls();
    RegisterCameraInternalCalls();
    RegisterEngineGameObjectInternalCalls();
    RegisterInputInternalCalls();
    RegisterEngineDebugInternalCalls();
    RegisterGizmosInternalCalls();
    RegisterMonoBehaviourInternalCalls();
    RegisteriPhoneInternalCalls();
    RegisterNotificationServicesInternalCalls();
    RegisterUtilsInternalCalls();
    RegisterTextAssetInternalCalls();
    RegisterAsyncOperationInternalCalls();
    RegisterAssetBundleInternalCalls();
    RegisterEngineApplicationInternalCalls();
    RegisterGraphicsInternalCalls();
    RegisterImmediateMeshInternalCalls();
    RegisterTextureInternalCalls();
    RegisterGameCenterInternalCalls();
    RegisterGUIInternalCalls();
    RegisterGUIClipInternalCalls();
    RegisterPhysicsInternalCalls();
    RegisterAudioInternalCalls();
}
