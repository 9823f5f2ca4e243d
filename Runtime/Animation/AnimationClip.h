/*
 * Declares the animation clip, the curve records it is made of and the small wrappers that give a
 * script reference and a bounding box their serialized form. Each curve record pairs a keyed curve
 * with the path of the transform it drives, and float curves add the component property. The clip
 * owns these records in vectors and exposes them by reference, so callers edit them in place. Its
 * user list ties it to the animation states that play it and is handed to the change callback.
 */
#pragma once

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Utilities/LinkedList.h"
#include <string>
#include <utility>
#include <vector>

class AnimationState;
struct CompressedAnimationCurve;

// A reference to a script asset (the script host's class 115), held as its instance ID.
struct MonoScriptReference
{
    int instanceID = 0;

    static const char* GetTypeString() { return "PPtr<MonoScript>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Goes through the reference call rather than a plain integer transfer, to match the PPtr
        // type name above.
        transfer.TransferPPtr(instanceID);
    }
};

// The clip's local bounds, serialized as "AABB".
struct ClipBounds : AABB
{
    static const char* GetTypeString() { return "AABB"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Center, "m_Center");
        transfer.Transfer(m_Extent, "m_Extent");
    }
};

// One animation: local rotation, position and scale curves of transforms below the animated root,
// float curves of component properties and script events.
class AnimationClip : public NamedObject
{
    REGISTER_DERIVED_CLASS(AnimationClip, NamedObject)
    DECLARE_OBJECT_SERIALIZE(AnimationClip)

public:
    struct QuaternionCurve
    {
        std::string path;
        QuaternionAnimationCurve curve;
        // Not part of Transfer, so it is never stored and a newly created record starts with 0.
        UInt32 bindingHash = 0;

        static const char* GetTypeString() { return "QuaternionCurve"; }
        static constexpr bool MightContainPPtr() { return false; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            // The order of these calls is the stored order, and it differs from the declaration
            // order: curve first, then path. Reordering them changes the serialized layout.
            transfer.Transfer(curve, "curve");
            transfer.Transfer(path, "path");
        }
    };
    struct Vector3Curve
    {
        std::string path;
        Vector3AnimationCurve curve;
        UInt32 bindingHash = 0;

        static const char* GetTypeString() { return "Vector3Curve"; }
        static constexpr bool MightContainPPtr() { return false; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(curve, "curve");
            transfer.Transfer(path, "path");
        }
    };
    struct FloatCurve
    {
        std::string path;
        std::string attribute;
        int classID = 0;
        // The one reference in the curve records. Because of it, FloatCurve does not declare
        // MightContainPPtr as false the way the other two do.
        MonoScriptReference script;
        AnimationCurve curve;
        UInt32 bindingHash = 0;

        static const char* GetTypeString() { return "FloatCurve"; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer);
    };

    typedef std::vector<QuaternionCurve, STLAllocator<QuaternionCurve>> QuaternionCurves;
    typedef std::vector<Vector3Curve, STLAllocator<Vector3Curve>> Vector3Curves;
    typedef std::vector<FloatCurve, STLAllocator<FloatCurve>> FloatCurves;
    typedef std::vector<AnimationEvent, STLAllocator<AnimationEvent>> Events;
    // A forward declaration of AnimationState is enough here, as the header only names the type in
    // the list.
    typedef ListNode<AnimationState> UserNode;
    typedef List<UserNode> UserList;
    typedef std::pair<float, float> Range;

    // (clip or null, its user list, mode): told when a clip loads or goes away.
    typedef void ClipChangedCallback(AnimationClip* clip, UserList& users, int mode);
    // Takes one callback for all clips, not one per clip.
    static void SetClipChangedCallback(ClipChangedCallback* callback);

    AnimationClip(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;

    // The seconds the curves and events span; (0, 1) for a clip with neither.
    Range GetRange();

    // These return the clip's own containers, not copies, so references into them end when a load
    // or a decompression resizes the vectors.
    QuaternionCurves& GetRotationCurves() { return m_RotationCurves; }
    Vector3Curves& GetPositionCurves() { return m_PositionCurves; }
    Vector3Curves& GetScaleCurves() { return m_ScaleCurves; }
    FloatCurves& GetFloatCurves() { return m_FloatCurves; }
    Events& GetEvents() { return m_Events; }
    const Events& GetEvents() const { return m_Events; }
    UserList& GetUserList() { return m_UserList; }

    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode) { m_WrapMode = mode; }
    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    const AABB& GetBounds() const { return m_Bounds; }
    // The cast assigns just the AABB part, because a plain AABB does not convert to ClipBounds.
    void SetBounds(const AABB& bounds) { static_cast<AABB&>(m_Bounds) = bounds; }
    bool GetCompressed() const { return m_Compressed; }
    // Sets the flag and converts nothing. The rotation curves in memory stay plain, and the next
    // write packs them.
    void SetCompressed(bool compressed) { m_Compressed = compressed; }

    // The rotation curves in packed form and back.
    void CompressRotationCurves(std::vector<CompressedAnimationCurve>& out);
    // Replaces the whole rotation list: it is resized to the input, and entries beyond the new
    // size are dropped.
    void DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& in);

protected:
    // Protected, so code outside the class hierarchy can neither delete a clip directly nor place
    // one on the stack.
    ~AnimationClip() override;

private:
    UserList m_UserList;
    float m_SampleRate;
    bool m_Compressed;
    int m_WrapMode;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    // Kept in ascending time order, since GetRange takes the first and last entries as the
    // extremes.
    Events m_Events;
    // Holds (+infinity, -infinity) from FinishLoading until GetRange fills it, then keeps that
    // result until the next FinishLoading.
    Range m_CachedRange;
    ClipBounds m_Bounds;
};

// As in the other records, the call order fixes the stored layout: the curve leads and the script
// reference closes.
template <class TransferFunction> void AnimationClip::FloatCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(curve, "curve");
    transfer.Transfer(attribute, "attribute");
    transfer.Transfer(path, "path");
    transfer.Transfer(classID, "classID");
    transfer.Transfer(script, "script");
}

void RegisterClass_AnimationClip();
