#pragma once

#include "Runtime/BaseClasses/BaseObject.h"

// The common base of game objects, components and named assets.
class EditorExtension : public Object
{
    REGISTER_DERIVED_CLASS(EditorExtension, Object)

    EditorExtension(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {}

    // Editor-side data of the object; none in the player.
    virtual Object* GetEditorData() const { return nullptr; }

protected:
    ~EditorExtension() override {}
};

void RegisterClass_EditorExtension();
