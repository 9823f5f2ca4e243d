/*
 * Keeps a behaviour's place in its manager in step with its enabled flag and its game object's
 * active state. Loading, deactivation and SetEnabled all end in UpdateEnabledState, which acts
 * only on a change.
 */
#include "Runtime/GameCode/Behaviour.h"

IMPLEMENT_ABSTRACT_CLASS_FULL(Behaviour, &Behaviour::InitializeClass, &Behaviour::CleanupClass)
IMPLEMENT_OBJECT_SERIALIZE(Behaviour)

void Behaviour::InitializeClass()
{
    CreateBehaviourManagers();
}

void Behaviour::CleanupClass()
{
    DestroyBehaviourManagers();
}

void Behaviour::UpdateEnabledState(bool gameObjectActive)
{
    const bool should = gameObjectActive && m_Enabled;
    if (should == (m_IsAdded != 0))
        return;
    // Set before the virtual call, so a nested call with the same state returns early.
    m_IsAdded = should;
    if (should)
        AddToManager();
    else
        RemoveFromManager();
}

void Behaviour::SetEnabled(bool enabled)
{
    if (enabled == (m_Enabled != 0))
        return;
    m_Enabled = enabled;
    UpdateEnabledState(IsActive());
}

void Behaviour::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    UpdateEnabledState(IsActive());
}

void Behaviour::Deactivate(int mode)
{
    Super::Deactivate(mode);
    UpdateEnabledState(false);
}
