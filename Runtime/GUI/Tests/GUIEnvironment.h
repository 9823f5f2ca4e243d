#pragma once

#include "Runtime/GUI/GUIManager.h"
#include "Runtime/GameCode/Behaviour.h"
#include <functional>
#include <string>

// A script behaviour stand-in (class MonoBehaviour) with a GUI node. Its OnGUI is the test host's.
class GUITestBehaviour : public Behaviour
{
public:
    static constexpr int kClassID = 114;
    GUITestBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), guiNode(this) {}
    int GetClassID() const override { return kClassID; }
    static void RegisterTestClass();
    void AddToManager() override {}
    void RemoveFromManager() override {}

    std::string name;
    int depth = 1;         // the depth its layout pass sets
    bool useLayout = true; // its GUI layout flag
    int usesType = -1;     // the event type it uses
    std::function<void()> onGUI;
    GUIListenerNode guiNode;

protected:
    ~GUITestBehaviour() override {}
};

// Registers the object model, the player runtime's classes, Transform and the script stand-ins
// (MonoBehaviour, MonoScript) once per test program.
void RegisterGUITestClasses();
