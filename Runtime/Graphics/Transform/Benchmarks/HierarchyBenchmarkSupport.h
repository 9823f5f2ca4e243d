#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include <vector>

// Registers the object model's classes, Transform, and BoxCollider as a small component with a value and
// a reference (engine start without graphics); logs go nowhere.
void RegisterHierarchyBenchmarkClasses();

// An active game object with a Transform.
GameObject* MakeBenchmarkGameObject(const char* name);
// Adds the stand-in component; its reference names target.
void AddBenchmarkComponent(GameObject& go, Object* target);
// A tree of count game objects, each parent with up to fanOut children; answers the root transform.
Transform* MakeBenchmarkTree(int count, int fanOut);
// Destroys the game object, its components and everything below it.
void DestroyBenchmarkTree(GameObject& root);
