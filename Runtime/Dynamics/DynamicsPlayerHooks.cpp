#include "Runtime/Dynamics/DynamicsPlayerHooks.h"
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/Audio/AudioServices.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModules.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/PlayerHooks.h"

void RegisterDynamicsClasses()
{
    RegisterClass_PhysicsManager();
    RegisterClass_Collider();
    RegisterClass_BoxCollider();
    RegisterClass_SphereCollider();
    RegisterClass_CapsuleCollider();
    RegisterClass_MeshCollider();
    RegisterClass_CharacterController();
    RegisterClass_Rigidbody();
    RegisterClass_ConstantForce();
    RegisterClass_Joint();
    RegisterClass_HingeJoint();
}

void InstallDynamicsPlayerHooks()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    AddClassRegistration(&RegisterDynamicsClasses);
    GetParticleSystemServices().getGravity = []
    {
        PhysicsManager* manager = GetPhysicsManagerPtr();
        return manager ? manager->GetGravity() : Vector3f(0.0f, -9.81f, 0.0f);
    };
    // Sources and listeners on a moving body are heard with its velocity.
    GetAudioServices().getBodyVelocity = [](Component& body, Vector3f& velocity)
    {
        if (!body.IsDerivedFrom(ClassID(Rigidbody)))
            return false;
        velocity = static_cast<Rigidbody&>(body).GetVelocity();
        return true;
    };
    SetLevelRandomSeeder(0,
                         [](unsigned seed)
                         {
                             if (PhysicsScene* scene = GetPhysicsScene())
                                 scene->SetSolverSeed(seed);
                         });
}
