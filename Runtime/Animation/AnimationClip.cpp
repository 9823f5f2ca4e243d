/*
 * Announces the loading and destruction of animation clips to one registered listener, works out
 * the time span of their curves and events, and moves rotation curves between an editable and a
 * packed form. The span is computed lazily: FinishLoading stores an inverted infinite range as a
 * marker, and the next GetRange replaces it with the real one. Transfer calls the two rotation
 * converters around the serialized fields, so the clip in memory holds plain curves even when its
 * stored form is compressed.
 */
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Filters/Mesh/CompressedAnimationCurve.h"
#include "Runtime/Serialize/Renamings.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include <limits>

namespace
{
// Shared by all clips. Registering a listener replaces the previous one, and null switches
// notification off, hence the test before each call.
AnimationClip::ClipChangedCallback* gClipChanged = nullptr;
constexpr float kClipInfinity = std::numeric_limits<float>::infinity();

void InitializeAnimationClipClass()
{
    // Data stored under the name m_UseCompression is read into m_Compressed, the name Transfer
    // uses.
    RegisterFieldRenaming("AnimationClip", "m_UseCompression", "m_Compressed");
}

template <class Curve> void Widen(AnimationClip::Range& range, const Curve& curve)
{
    const auto r = curve.GetRange();
    // A curve without keys reports +infinity to -infinity, so a start after the end means empty.
    // For curves spanning 0.5 to 2 and 0 to 1.5, the two calls leave the range at 0 to 2.
    if (r.first > r.second)
        return; // no keys
    range.first = std::min(range.first, r.first);
    range.second = std::max(range.second, r.second);
}
} // namespace

IMPLEMENT_CLASS_FULL(AnimationClip, &InitializeAnimationClipClass, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(AnimationClip)

AnimationClip::AnimationClip(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_SampleRate(60.0f), m_Compressed(false), m_WrapMode(0),
      m_RotationCurves(STLAllocator<QuaternionCurve>(kMemAnimation)),
      m_PositionCurves(STLAllocator<Vector3Curve>(kMemAnimation)),
      m_ScaleCurves(STLAllocator<Vector3Curve>(kMemAnimation)),
      m_FloatCurves(STLAllocator<FloatCurve>(kMemAnimation)),
      m_Events(STLAllocator<AnimationEvent>(kMemAnimation)), m_CachedRange(0.0f, 0.0f)
{
}

AnimationClip::~AnimationClip()
{
    // Must come before the list is cleared, so that the listener can still reach the users of the
    // dying clip. The clip argument is null here because the object is already being destroyed.
    if (gClipChanged != nullptr)
        gClipChanged(nullptr, m_UserList, 0);
    m_UserList.Clear();
}

void AnimationClip::SetClipChangedCallback(ClipChangedCallback* callback)
{
    gClipChanged = callback;
}

void AnimationClip::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Marks the span as unknown, since the loaded curves and events may differ from those the old
    // value was computed from.
    m_CachedRange = Range(kClipInfinity, -kClipInfinity);
    if (gClipChanged != nullptr)
        gClipChanged(this, m_UserList, mode);
}

AnimationClip::Range AnimationClip::GetRange()
{
    // Only the exact pair (+infinity, -infinity) means "not computed"; anything else is returned
    // as it is.
    if (m_CachedRange.first != kClipInfinity || m_CachedRange.second != -kClipInfinity)
        return m_CachedRange;
    Range range(kClipInfinity, -kClipInfinity);
    for (const QuaternionCurve& c : m_RotationCurves)
        Widen(range, c.curve);
    for (const Vector3Curve& c : m_PositionCurves)
        Widen(range, c.curve);
    for (const Vector3Curve& c : m_ScaleCurves)
        Widen(range, c.curve);
    for (const FloatCurve& c : m_FloatCurves)
        Widen(range, c.curve);
    if (!m_Events.empty())
    {
        // Looks only at the first and last event, so the events must be in ascending order of
        // time.
        range.first = std::min(range.first, m_Events.front().time);
        range.second = std::max(range.second, m_Events.back().time);
    }
    // Replacing the untouched marker also keeps it out of the cache, so a clip without keys and
    // events is not scanned again on each call.
    if (range.first == kClipInfinity && range.second == -kClipInfinity)
        range = Range(0.0f, 1.0f);
    m_CachedRange = range;
    return range;
}

void AnimationClip::CompressRotationCurves(std::vector<CompressedAnimationCurve>& out)
{
    out.resize(m_RotationCurves.size());
    bool warned = false;
    for (size_t i = 0; i < m_RotationCurves.size(); i++)
    {
        const QuaternionCurve& source = m_RotationCurves[i];
        // Keys are kept sorted by time, so key 0 is the earliest and testing it covers the curve.
        // The flag limits the message to one per call, and the curve is compressed all the same.
        if (!warned && source.curve.GetKeyCount() > 0 && source.curve.GetKey(0).time < -0.00001f)
        {
            warned = true;
            LogMessage(FormatString(
                           "Animation Clip %s contains negative time keys. This may cause your animation to "
                           "look wrong, as negative time keys are not supported in compressed animation "
                           "clips!",
                           GetName()),
                       0, "Runtime/Animation/AnimationClip", 995, kLogModeLog, GetInstanceID());
        }
        out[i].CompressQuatCurve(source.path, source.curve);
    }
}

void AnimationClip::DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& in)
{
    m_RotationCurves.resize(in.size());
    for (size_t i = 0; i < in.size(); i++)
    {
        QuaternionCurve& target = m_RotationCurves[i];
        // A failed curve is logged and the loop goes on, so entry i of the clip still corresponds
        // to entry i of the input.
        if (!in[i].DecompressQuatCurve(target.curve, target.path))
            LogMessage(FormatString(
                           "Compressed rotation curve '%s' of animation clip '%s' has mismatching key, value "
                           "and slope counts; it is left empty.",
                           in[i].m_Path.c_str(), GetName()),
                       0, "Runtime/Animation/AnimationClip", __LINE__, kLogModeError, GetInstanceID());
    }
}

template <class TransferFunction> void AnimationClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    // Has to precede the rotation curves: when reading, the value loaded here decides below which
    // list is kept.
    transfer.Transfer(m_Compressed, "m_Compressed", kNotEditableMask);
    transfer.Align();

    // Only one of the two rotation lists carries the curves; the other is read and dropped.
    const bool packed = m_Compressed && (TransferFunction::IsReading() || TransferFunction::IsWriting());
    QuaternionCurves unused{STLAllocator<QuaternionCurve>(kMemAnimation)};
    std::vector<CompressedAnimationCurve> compressed;
    // Packing goes into a temporary, so writing a compressed clip leaves m_RotationCurves as it
    // was.
    if (TransferFunction::IsWriting() && m_Compressed)
        CompressRotationCurves(compressed);
    // Both lists are transferred whatever the flag says, which keeps the sequence of fields the
    // same for compressed and plain clips. A pass that neither reads nor writes is given
    // m_RotationCurves itself.
    transfer.Transfer(packed ? unused : m_RotationCurves, "m_RotationCurves", kHideInEditorMask);
    transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMask);
    if (TransferFunction::IsReading() && m_Compressed)
        DecompressRotationCurves(compressed);

    transfer.Transfer(m_PositionCurves, "m_PositionCurves", kHideInEditorMask);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", kHideInEditorMask);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kHideInEditorMask);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_Bounds, "m_Bounds");
    transfer.Transfer(m_Events, "m_Events", kHideInEditorMask);
}
