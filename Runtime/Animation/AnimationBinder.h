#pragma once

#include "Runtime/Animation/Animation.h"
#include <map>
#include <string>
#include <vector>

class TypeTree;

// PJW/ELF string hash.
UInt32 BindingHash(const char* text);
// Hash of (path, attribute, class); never 0 or 1.
UInt32 CurveBindingHash(const std::string& path, const char* attribute, int classID);

// One distinct (path, class, attribute, script) of a component's clips.
struct CurveBinding
{
    const char* path = "";
    int classID = 0;
    const char* attribute = "";
    int scriptInstanceID = 0;
    UInt32 hash = 0;
    int index = -1; // -1: removed (did not bind)
    Transform* transform = nullptr;

    bool SameAs(const CurveBinding& o) const;
};

// Collects distinct bindings in first-seen order.
class CurveBindingSet
{
public:
    CurveBindingSet() { m_Bindings.reserve(1024); }
    // The binding's index, inserting it when new.
    int Insert(const CurveBinding& binding);
    const CurveBinding* Find(const CurveBinding& binding) const;
    std::vector<CurveBinding>& GetBindings() { return m_Bindings; }

private:
    std::vector<CurveBinding> m_Bindings;
    std::multimap<UInt32, size_t> m_ByHash;
};

// Resolves bindings to the addresses blending writes; one per process.
class AnimationBinder
{
public:
    static AnimationBinder& Get();
    ~AnimationBinder();

    void BindAll(CurveBindingSet& set, Transform& root, std::vector<BoundCurve>& bound,
                 std::vector<MaterialTarget>& materials, std::vector<Transform*>& animatedTransforms,
                 UInt32& changeMask);
    bool BindCurve(const CurveBinding& binding, Transform& root, BoundCurve& out);
    bool BindProperty(int classID, Component& component, const char* attribute, BoundCurve& out);
    static int GetBindableType(const TypeTree& node);

private:
    Component* FindComponent(const CurveBinding& binding, Transform& transform);
    std::map<int, TypeTree*> m_TypeTrees;
};

// The material attribute grammar: "[N]." prefix, property name, optional "." suffix.
bool ParseMaterialBinding(const char* attribute, int& materialIndex, std::string& property, int& kind,
                          int& component);
