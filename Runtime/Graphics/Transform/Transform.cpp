/*
 * Holds a node's local rotation, position and scale with its parent and child links, and derives
 * world values from them. Positions and rotations are folded up the parent chain on request, while
 * world matrices are cached with bits that classify the scale. Setters write local values and then
 * call SendTransformChanged, which drops caches and notifies listeners down the subtree. The walks
 * up and the recursions down end only if the links form no loop, so SetParent refuses loops and
 * loading cuts them. A parent link and the entry in the parent's child list describe one edge and
 * have to change together.
 */
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstring>
#include <string_view>

namespace
{
const char* const kTransformSource = "Runtime/Graphics/Transform";
const float kScaleEpsilon = 0.0001f;
// Compared with a squared length, so an axis up to about 0.003 long is treated as no axis.
const float kAxisEpsilon = 0.00001f;
const int kMaxPathSearchDepth = 2000;
const int kMatrixWorkListSize = 31;

// Shared by nested searches, including those that pass through FindActiveTransformByPath because
// of a leading slash, so both routes count against one limit.
int gPathSearchDepth = 0;

// Gives null both for a slot that does not resolve and for an object of another class, so callers
// need one null test.
Transform* ResolveTransformSlot(LazyObjectPtr& slot)
{
    Object* object = slot.Resolve();
    if (object == nullptr || !object->IsDerivedFrom(ClassID(Transform)))
        return nullptr;
    return static_cast<Transform*>(object);
}

// Compares without resolving the slot: by pointer once it is resolved, by instance ID before that.
// The ID is read from object, which therefore must not be null.
bool SlotNames(const LazyObjectPtr& slot, const Object* object)
{
    if (slot.IsResolved())
        return slot.GetResolvedPointer() == object;
    return slot.GetInstanceID() == object->GetInstanceID();
}

float ZeroIfNotFinite(float v)
{
    return IsFinite(v) ? v : 0.0f;
}

Matrix3x3f DiagonalMatrix(const Vector3f& v)
{
    Matrix3x3f m;
    m.SetScale(v);
    return m;
}

// Gives GameObject code a way to reach child objects without knowing about transforms. Direct
// children are appended in list order, and slots without a transform or a game object are skipped.
void TransformChildren(GameObject& parent, std::vector<GameObject*>& children)
{
    Transform* transform = parent.QueryComponent<Transform>();
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            if (GameObject* go = child->GetGameObjectPtr())
                children.push_back(go);
}

void InitializeTransformClass()
{
    SetGameObjectChildrenFunction(TransformChildren);
}

void CleanupTransformClass()
{
    SetGameObjectChildrenFunction(nullptr);
}

// Counts nesting by scope. The destructor takes the count back on whichever return path is used,
// so a refused or failed search leaves it as it was.
struct PathSearchDepth
{
    PathSearchDepth() { ++gPathSearchDepth; }
    ~PathSearchDepth() { --gPathSearchDepth; }
    // The 2000th nested call still runs, and the next one is refused.
    bool Exceeded() const { return gPathSearchDepth > kMaxPathSearchDepth; }
};
} // namespace

IMPLEMENT_CLASS_FULL(Transform, InitializeTransformClass, CleanupTransformClass)
IMPLEMENT_OBJECT_SERIALIZE(Transform)

Transform::Transform(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_CachedType(kNoScaleTransform), m_CacheValid(false),
      m_ScaleType(kNoScaleTransform), m_Children(kMemTransform)
{
    m_LocalScale = Vector3f::one;
}

Transform::~Transform() {}

// ---------------------------------------------------------------------------------------------------
// Loading and reset

void Transform::UpdateScaleType()
{
    // Has to run after a write to m_LocalScale, because GetLocalTRSMatrix and
    // InverseTransformPoint skip the scale when the type says there is none.
    const Vector3f& s = m_LocalScale;
    int type;
    // Two comparisons stand for three, so x and z may differ by nearly twice the tolerance and
    // still count as equal.
    if (Abs(s.x - s.y) < kScaleEpsilon && Abs(s.y - s.z) < kScaleEpsilon)
    {
        // (2, 2, 2) is uniform. (-1, -1, -1) and (0, 0, 0) also have equal axes, but they take the
        // last branch and are classed as non-uniform with the negative bit.
        if (Abs(s.x - 1.0f) < kScaleEpsilon)
            type = kNoScaleTransform;
        else if (s.x > 0.0f)
            type = kUniformScaleTransform;
        else
            type = kNonUniformScaleTransform | kOddNegativeScaleTransform;
    }
    else
    {
        type = kNonUniformScaleTransform;
        // A zero axis sets the bit as well, so (1, 1, 0) gets it. The bit is provisional:
        // ResolveNegativeScaleBit decides later from the world scale.
        if (s.x <= 0.0f || s.y <= 0.0f || s.z <= 0.0f)
            type |= kOddNegativeScaleTransform;
    }
    m_ScaleType = static_cast<UInt8>(type);
}

// The loop is cut first, because ClearCachedMatrices and SendTransformChanged recurse through
// child lists and would not return from one. A load from disk stops after the caches are cleared;
// in other modes the type is recomputed and listeners are told.
void Transform::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    DetachFromParentCycle();
    ClearCachedMatrices();
    if (mode & kDidLoadFromDisk)
        return;
    UpdateScaleType();
    SendTransformChanged(kLocalValuesChanged);
}

void Transform::Reset()
{
    Super::Reset();
    m_LocalRotation = Quaternionf::identity();
    m_LocalPosition = Vector3f::zero;
    m_LocalScale = Vector3f::one;
    UpdateScaleType();
    SendTransformChanged(kAllTransformChanged);
}

// Returns true if the way up from here runs into a loop, after cutting one link of it. The
// transform that is detached is the one where the walkers meet, not necessarily this one. If A and
// B are each other's parent and C is below A, a walk from C puts slow on A and fast on B, then
// both on B, so B is detached.
bool Transform::DetachFromParentCycle()
{
    // Floyd's walk: bounded by the chain length, it meets only inside a loop.
    Transform* slow = this;
    Transform* fast = this;
    while (true)
    {
        slow = slow->ResolveFather();
        fast = fast->ResolveFather();
        if (fast != nullptr)
            fast = fast->ResolveFather();
        // For a root both pointers are null after the first step, so this test has to come before
        // the comparison.
        if (slow == nullptr || fast == nullptr)
            return false;
        if (slow == fast)
            break;
    }
    LogMessage("CheckConsistency: Transform hierarchy contains a cycle. Detaching the transform from its "
               "parent.",
               0, kTransformSource, __LINE__, kLogModeError, slow->GetInstanceID());
    // RemoveFromParent finds the sibling list through m_Father, so the entry goes before the link
    // does. ClearCachedMatrices comes last, when the loop is already open.
    slow->RemoveFromParent();
    slow->m_Father.SetObject(nullptr);
    slow->ClearCachedMatrices();
    return true;
}

// Where the two sides of an edge disagree, the parent link wins: a missing list entry is added,
// and a child that names another parent is dropped from the list.
void Transform::CheckConsistency()
{
    Super::CheckConsistency();
    for (int i = 0; i < 4; ++i)
        m_LocalRotation[i] = ZeroIfNotFinite(m_LocalRotation[i]);
    for (int i = 0; i < 3; ++i)
    {
        m_LocalPosition[i] = ZeroIfNotFinite(m_LocalPosition[i]);
        m_LocalScale[i] = ZeroIfNotFinite(m_LocalScale[i]);
    }
    // Follows the removal of non-finite components, since a single NaN would spread to all four
    // through the length.
    m_LocalRotation = QuaternionNormalizeSafe(m_LocalRotation);
    UpdateScaleType();

    DetachFromParentCycle();

    // Looked up after the loop was cut, which may have left this transform without a father.
    Transform* father = ResolveFather();
    if (father != nullptr && father->FindChild(this) == father->end())
        father->m_Children.push_back(LazyObjectPtr(this));

    // The index moves on only when an entry stays, because erase shifts the next one into its
    // place.
    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = ResolveTransformSlot(m_Children[i]);
        if (child == nullptr)
        {
            m_Children.erase(m_Children.begin() + i);
            LogMessage("CheckConsistency: Transform child can't be loaded", 0, kTransformSource, 1257,
                       kLogModeError, GetInstanceID());
            continue;
        }
        if (child->ResolveFather() != this)
        {
            m_Children.erase(m_Children.begin() + i);
            LogMessage("CheckConsistency: Transform child has another parent", 0, kTransformSource, 1279,
                       kLogModeError, child->GetInstanceID());
            continue;
        }
        ++i;
    }
}

int Transform::GetSupportedMessages()
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr && go->WillHandleMessage(kOnTransformChanged) ? kHasOnTransformChanged : 0;
}

// ---------------------------------------------------------------------------------------------------
// Local values

void Transform::SetLocalPosition(const Vector3f& position)
{
    m_LocalPosition = position;
    SendTransformChanged(kPositionChanged);
}

// Normalising keeps the conjugate usable as the inverse in InverseTransformPoint.
void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    m_LocalRotation = QuaternionNormalizeSafe(rotation);
    SendTransformChanged(kRotationChanged);
}

// Stores the components exactly as given. Unit length is then up to the caller, and the code that
// inverts by conjugate depends on it.
void Transform::SetLocalRotationRaw(const Quaternionf& rotation)
{
    m_LocalRotation = rotation;
    SendTransformChanged(kRotationChanged);
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    m_LocalScale = scale;
    // Comes before the message, so a handler that asks for a matrix gets one built with the new
    // classification.
    UpdateScaleType();
    SendTransformChanged(kLocalValuesChanged);
}

void Transform::SetLocalTRS(const Quaternionf& rotation, const Vector3f& position, const Vector3f& scale)
{
    m_LocalRotation = QuaternionNormalizeSafe(rotation);
    m_LocalPosition = position;
    m_LocalScale = scale;
    UpdateScaleType();
    SendTransformChanged(kLocalValuesChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    // Degrees are taken as a fraction of a full turn: 90 / 360 * 2 pi is pi / 2.
    Vector3f radians(degrees.x / 360.0f * kTwoPI, degrees.y / 360.0f * kTwoPI, degrees.z / 360.0f * kTwoPI);
    SetLocalRotation(EulerToQuaternion(radians));
}

Vector3f Transform::GetLocalEulerAngles() const
{
    return QuaternionToEulerAngles(QuaternionNormalizeSafe(m_LocalRotation)) * RadiansToDegrees(1.0f);
}

// ---------------------------------------------------------------------------------------------------
// World values

Transform* Transform::ResolveFather() const
{
    // A father that does not resolve to a transform ends the chain here, as if this were a root.
    return ResolveTransformSlot(m_Father);
}

Transform* Transform::GetParent() const
{
    return ResolveFather();
}

// Starts from the local position, so this transform's own rotation and scale play no part, then
// applies each ancestor's scale, rotation and translation, nearest first. With a parent at (1, 2,
// 3), scale 2 and no rotation, local (1, 0, 0) becomes (2, 0, 0) and then (3, 2, 3). Cached
// matrices are not read.
Vector3f Transform::GetPosition() const
{
    Vector3f position = m_LocalPosition;
    for (Transform* a = ResolveFather(); a != nullptr; a = a->ResolveFather())
        position =
            QuaternionRotateVector(a->m_LocalRotation, Scale(position, a->m_LocalScale)) + a->m_LocalPosition;
    return position;
}

// Ancestors multiply from the left, nearest first. Scale is ignored, so mirroring by a negative
// scale does not appear in the result.
Quaternionf Transform::GetRotation() const
{
    Quaternionf rotation = m_LocalRotation;
    for (Transform* a = ResolveFather(); a != nullptr; a = a->ResolveFather())
        rotation = QuaternionMultiply(a->m_LocalRotation, rotation);
    return rotation;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    for (Transform* a = ResolveFather(); a != nullptr; a = a->ResolveFather())
    {
        position =
            QuaternionRotateVector(a->m_LocalRotation, Scale(position, a->m_LocalScale)) + a->m_LocalPosition;
        rotation = QuaternionMultiply(a->m_LocalRotation, rotation);
    }
}

// Begins at this transform and not at its father, so its own scale and rotation apply to the point
// too.
Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f p = point;
    for (const Transform* t = this; t != nullptr; t = t->ResolveFather())
        p = QuaternionRotateVector(t->m_LocalRotation, Scale(p, t->m_LocalScale)) + t->m_LocalPosition;
    return p;
}

// Recurses up to the root first, then undoes one level at a time on the way back, in reverse
// order: translation, rotation, scale.
Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    Transform* father = ResolveFather();
    Vector3f p = father != nullptr ? father->InverseTransformPoint(point) : point;
    p = QuaternionRotateVector(Conjugate(m_LocalRotation), p - m_LocalPosition);
    if (m_ScaleType != kNoScaleTransform)
        p = Scale(p, InverseScaleOrZero(m_LocalScale));
    return p;
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    return QuaternionRotateVector(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return QuaternionRotateVector(Conjugate(GetRotation()), direction);
}

void Transform::SetPosition(const Vector3f& position)
{
    Transform* father = ResolveFather();
    // The local position is stated in the father's space, so the world point is mapped back
    // through the father. For a root the two spaces coincide.
    SetLocalPosition(father != nullptr ? father->InverseTransformPoint(position) : position);
}

// Stores the product as it comes, where SetRotation normalises it.
void Transform::SetRotationUnnormalized(const Quaternionf& rotation)
{
    Transform* father = ResolveFather();
    m_LocalRotation =
        father != nullptr ? QuaternionMultiply(Inverse(father->GetRotation()), rotation) : rotation;
    SendTransformChanged(kRotationChanged);
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    Transform* father = ResolveFather();
    // World rotation is father times local, so local is the father's inverse times world.
    Quaternionf local =
        father != nullptr ? QuaternionMultiply(Inverse(father->GetRotation()), rotation) : rotation;
    m_LocalRotation = QuaternionNormalizeSafe(local);
    SendTransformChanged(kRotationChanged);
}

// Sends no message and drops no cache, so world matrices already cached here or below keep the old
// pose until a change is sent, as SetPositionAndRotation does next.
void Transform::SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation)
{
    Transform* father = ResolveFather();
    if (father != nullptr)
    {
        m_LocalPosition = father->InverseTransformPoint(position);
        m_LocalRotation = QuaternionMultiply(Inverse(father->GetRotation()), rotation);
    }
    else
    {
        m_LocalPosition = position;
        m_LocalRotation = rotation;
    }
    m_LocalRotation = QuaternionNormalizeSafe(m_LocalRotation);
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionAndRotationSilently(position, rotation);
    SendTransformChanged(kPositionAndRotationChanged);
}

void Transform::SetPositionWithLocalOffset(const Vector3f& position, const Vector3f& localOffset)
{
    // The difference of two world points carries the rotations and scales of the chain but not the
    // position, so it still holds after the move.
    const Vector3f offset = TransformPoint(localOffset) - GetPosition();
    SetPosition(position + offset);
}

void Transform::RotateAroundLocal(const Vector3f& localAxis, float radians)
{
    // An axis too short to normalise leaves the rotation alone and sends nothing. A length of
    // 0.001 squares to 0.000001, which is below the limit.
    if (SqrMagnitude(localAxis) <= kAxisEpsilon)
        return;
    const Quaternionf q = AxisAngleToQuaternion(Normalize(localAxis), radians);
    // Multiplying from the left applies the new turn after the existing rotation, so the axis is
    // read in the parent's space. Normalising stops rounding from building up over repeated turns.
    m_LocalRotation = QuaternionNormalize(QuaternionMultiply(q, m_LocalRotation));
    SendTransformChanged(kRotationChanged);
}

void Transform::RotateAround(const Vector3f& worldAxis, float radians)
{
    const Vector3f axis = InverseTransformDirection(worldAxis);
    if (SqrMagnitude(axis) <= kAxisEpsilon)
        return;
    const Quaternionf q = AxisAngleToQuaternion(Normalize(axis), radians);
    // The axis is now in this transform's own space, so the turn goes on the right and is applied
    // first. Together with the rotations above it, this equals a turn about worldAxis in world
    // space.
    m_LocalRotation = QuaternionNormalize(QuaternionMultiply(m_LocalRotation, q));
    SendTransformChanged(kRotationChanged);
}

// Multiplies rotation and scale down from the root. A non-uniform scale above a rotated child
// produces shear, which this matrix keeps and a scale vector cannot express.
Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    Matrix3x3f m = QuaternionToMatrix3x3(m_LocalRotation) * DiagonalMatrix(m_LocalScale);
    if (Transform* father = ResolveFather())
        return father->GetWorldRotationAndScale() * m;
    return m;
}

// Taking the world rotation off the left leaves the scale, with off-diagonal terms where the
// hierarchy shears.
Matrix3x3f Transform::GetWorldScale3x3() const
{
    return QuaternionToMatrix3x3(Inverse(GetRotation())) * GetWorldRotationAndScale();
}

// Reads the diagonal alone, so shear is lost.
Vector3f Transform::GetWorldScaleLossy() const
{
    const Matrix3x3f m = GetWorldScale3x3();
    return Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
}

// Solves for the local scale under the current local rotation, so a new rotation has to be set
// before this call. Below a parent of scale 2, a target of scale 1 gives 0.5. Off-diagonal terms
// of the result are dropped.
void Transform::SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale)
{
    // With the scale at one, the product below is the parents times this rotation, the factor to
    // be divided out.
    m_LocalScale = Vector3f::one;
    Matrix3x3f inverse = GetWorldRotationAndScale();
    inverse.Invert();
    const Matrix3x3f local = inverse * worldRotationAndScale;
    m_LocalScale = Vector3f(local.Get(0, 0), local.Get(1, 1), local.Get(2, 2));
    UpdateScaleType();
    SendTransformChanged(kLocalValuesChanged);
}

// ---------------------------------------------------------------------------------------------------
// Matrices

int Transform::ResolveNegativeScaleBit(int type) const
{
    // Counts negative axes of the world scale, because mirrors on two axes cancel into a rotation.
    // (-1, -1, 1) clears the bit and (-1, -1, -1) keeps it. A zero axis is not below zero, so (1,
    // 1, 0) clears it too.
    const Vector3f lossy = GetWorldScaleLossy();
    const int negatives = (lossy.x < 0.0f) + (lossy.y < 0.0f) + (lossy.z < 0.0f);
    if ((negatives & 1) == 0)
        type &= ~kOddNegativeScaleTransform;
    return type;
}

// Tidies bits that were combined along a chain: 2 | 4 = 6 becomes 4. The unscaled bit is left in
// place, so 1 | 2 stays 3.
int Transform::FinalizeTransformType(int type) const
{
    if (type & kNonUniformScaleTransform)
        type &= ~kUniformScaleTransform;
    if (type & kOddNegativeScaleTransform)
        type = ResolveNegativeScaleBit(type);
    return type;
}

// Returns the stored local type, in which the negative bit is not yet settled, since that depends
// on the parents.
int Transform::GetLocalTRSMatrix(Matrix4x4f& matrix) const
{
    if (m_ScaleType == kNoScaleTransform)
        matrix.SetTR(m_LocalPosition, m_LocalRotation);
    else
        matrix.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    return m_ScaleType;
}

// Caches this transform alone. Ancestors are multiplied in without filling their caches, and the
// first valid one ends the walk because its matrix covers the rest. The cached type is finalised,
// whereas a newly computed return value is the raw combination; GetLocalToWorldMatrix adds its own
// bits to that and finalises again.
int Transform::ComputeLocalToWorldMatrix(Matrix4x4f& matrix) const
{
    if (m_CacheValid)
    {
        matrix = m_CachedMatrix;
        return m_CachedType;
    }
    int type = GetLocalTRSMatrix(matrix);
    Matrix4x4f local, product;
    for (Transform* a = ResolveFather(); a != nullptr; a = a->ResolveFather())
    {
        if (a->m_CacheValid)
        {
            MultiplyMatrices4x4(&a->m_CachedMatrix, &matrix, &product);
            matrix = product;
            type |= a->m_CachedType;
            break;
        }
        type |= a->GetLocalTRSMatrix(local);
        MultiplyMatrices4x4(&local, &matrix, &product);
        matrix = product;
    }
    m_CachedMatrix = matrix;
    m_CachedType = static_cast<UInt8>(FinalizeTransformType(type));
    m_CacheValid = true;
    return type;
}

// Fills the caches of this transform and up to 30 uncached ancestors in one pass: they are listed
// going up, then built from the top down, each from the one above. In an uncached chain of 40, a
// call at depth 39 lists depths 39 to 9 and leaves depth 8 to ComputeLocalToWorldMatrix. Although
// const, it writes cache fields on other transforms as well.
int Transform::GetLocalToWorldMatrix(Matrix4x4f& matrix) const
{
    if (m_CacheValid)
    {
        matrix = m_CachedMatrix;
        return m_CachedType;
    }

    const Transform* list[kMatrixWorkListSize];
    int count = 0;
    list[count++] = this;
    Transform* next = ResolveFather();
    // Ends at a root, at a valid ancestor or when the list is full; next tells the cases apart
    // below.
    while (next != nullptr && !next->m_CacheValid && count < kMatrixWorkListSize)
    {
        list[count++] = next;
        next = next->ResolveFather();
    }

    int accumulator = 0;
    const Transform* base = next;
    // An uncached ancestor at this point means the list is full. The output matrix is not needed,
    // because the call also fills the cache that base reads.
    if (next != nullptr && !next->m_CacheValid)
    {
        Matrix4x4f ignored;
        accumulator = next->ComputeLocalToWorldMatrix(ignored);
    }

    Matrix4x4f local;
    for (int i = count - 1; i >= 0; --i)
    {
        const Transform* entry = list[i];
        const int localType = entry->GetLocalTRSMatrix(local);
        // base is null only in the first pass of a list that reached the root, where local and
        // world matrix are the same.
        if (base != nullptr)
        {
            MultiplyMatrices4x4(&base->m_CachedMatrix, &local, &entry->m_CachedMatrix);
            accumulator |= base->m_CachedType | localType;
        }
        else
        {
            entry->m_CachedMatrix = local;
            accumulator |= localType;
        }
        // Settled per entry, since one more negative axis can flip the parity at any level. The
        // accumulator keeps the raw bits for the levels below.
        entry->m_CachedType = static_cast<UInt8>(entry->FinalizeTransformType(accumulator));
        entry->m_CacheValid = true;
        base = entry;
    }

    matrix = m_CachedMatrix;
    return m_CachedType;
}

Matrix4x4f Transform::GetLocalToWorldMatrix() const
{
    Matrix4x4f m;
    GetLocalToWorldMatrix(m);
    return m;
}

// Built from local values without the cache. The inverse of parent * TR * S is inverse S * inverse
// TR * inverse parent, so the father's matrix goes on the right.
Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix4x4f m;
    m.SetTRInverse(m_LocalPosition, m_LocalRotation);
    if (m_ScaleType != kNoScaleTransform)
    {
        Matrix4x4f inverseScale;
        inverseScale.SetScale(InverseScaleOrZero(m_LocalScale));
        m = inverseScale * m;
    }
    if (Transform* father = ResolveFather())
        m = m * father->GetWorldToLocalMatrix();
    return m;
}

// The position still includes the ancestors' scale, which moves a child. What is left out is the
// scaling of the axes.
Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    return Matrix4x4f().SetTR(position, rotation);
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    return Matrix4x4f().SetTRInverse(position, rotation);
}

// With a non-uniform scale in the chain, matrix holds rotation and position, scaleMatrix the
// scale, and matrix * scaleMatrix is the full world matrix. Otherwise the scale stays in matrix
// and uniformScale is the product of the x scales. The cache is neither read nor filled.
int Transform::GetWorldMatrixAndScale(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix, float& uniformScale) const
{
    int type = GetLocalTRSMatrix(matrix);
    uniformScale = m_LocalScale.x;
    Matrix4x4f local, product;
    for (Transform* a = ResolveFather(); a != nullptr; a = a->ResolveFather())
    {
        type |= a->GetLocalTRSMatrix(local);
        MultiplyMatrices4x4(&local, &matrix, &product);
        matrix = product;
        uniformScale *= a->m_LocalScale.x;
    }
    if (type & kNonUniformScaleTransform)
    {
        type &= ~kUniformScaleTransform;
        if (type & kOddNegativeScaleTransform)
            type = ResolveNegativeScaleBit(type);
        // Needs the full matrix, so it comes before matrix is overwritten. Both factors have the
        // same position, so the translation cancels, and the next line clears what rounding leaves
        // of it.
        scaleMatrix = GetWorldToLocalMatrixNoScale() * matrix;
        scaleMatrix[12] = scaleMatrix[13] = scaleMatrix[14] = 0.0f;
        matrix = GetLocalToWorldMatrixNoScale();
        uniformScale = 1.0f;
    }
    else
        scaleMatrix.SetIdentity();
    return type;
}

int Transform::GetWorldScaleMatrix(Matrix4x4f& matrix) const
{
    Matrix4x4f localToWorld;
    const int type = GetLocalToWorldMatrix(localToWorld);
    // Uniform scale ends up in the result here, unlike in GetWorldMatrixAndScale. Identity is for
    // a chain without scale.
    if (type & (kUniformScaleTransform | kNonUniformScaleTransform))
    {
        matrix = GetWorldToLocalMatrixNoScale() * localToWorld;
        matrix[12] = matrix[13] = matrix[14] = 0.0f;
    }
    else
        matrix.SetIdentity();
    return type;
}

int Transform::GetPositionRotationAndType(Vector3f& position, Quaternionf& rotation) const
{
    GetPositionAndRotation(position, rotation);
    // The type comes from the stored bits of the chain, with no matrix built.
    int type = 0;
    for (const Transform* t = this; t != nullptr; t = t->ResolveFather())
        type |= t->m_ScaleType;
    return FinalizeTransformType(type);
}

// ---------------------------------------------------------------------------------------------------
// Hierarchy

Transform* Transform::GetChild(int index) const
{
    // Null can mean an index out of range or a slot that yields no transform, so callers test the
    // result even for a valid index.
    if (index < 0 || index >= GetChildrenCount())
        return nullptr;
    return ResolveTransformSlot(m_Children[index]);
}

Transform& Transform::GetRoot()
{
    Transform* root = this;
    while (Transform* father = root->ResolveFather())
        root = father;
    return *root;
}

int Transform::GetDepth() const
{
    int depth = 0;
    for (Transform* a = ResolveFather(); a != nullptr; a = a->ResolveFather())
        ++depth;
    return depth;
}

// A transform counts as its own child, which is how SetParent refuses to make one its own parent.
bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t != nullptr; t = t->ResolveFather())
        if (t == &other)
            return true;
    return false;
}

Transform::iterator Transform::FindChild(const Transform* child)
{
    for (iterator it = m_Children.begin(); it != m_Children.end(); ++it)
        if (SlotNames(*it, child))
            return it;
    return m_Children.end();
}

// Changes the father's list and leaves m_Father as it is, so the caller has to overwrite the link
// afterwards.
void Transform::RemoveFromParent()
{
    Transform* father = ResolveFather();
    if (father == nullptr)
        return;
    TransformComList& siblings = father->m_Children;
    // Trying the last entry first saves the search and the shifting when children are removed from
    // the back.
    if (!siblings.empty() && SlotNames(siblings.back(), this))
    {
        siblings.pop_back();
        return;
    }
    iterator it = father->FindChild(this);
    if (it != siblings.end())
        siblings.erase(it);
}

// Refusals come before any change, so false leaves the hierarchy as it was. A null newParent makes
// this a root. Passing the current parent again is accepted and moves this transform to the end of
// the child list.
bool Transform::SetParent(Transform* newParent, int options)
{
    GameObject* go = GetGameObjectPtr();
    if (go != nullptr && go->IsDestroying())
        return false;
    if (newParent != nullptr)
    {
        GameObject* parentGO = newParent->GetGameObjectPtr();
        if (parentGO != nullptr && parentGO->IsDestroying())
            return false;
        if (newParent->IsChildOf(*this))
            return false;
    }

    Vector3f worldPosition;
    Quaternionf worldRotation;
    // Read through the old parents, so it has to happen before the links change.
    GetPositionAndRotation(worldPosition, worldRotation);
    const Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();

    RemoveFromParent();
    if (newParent != nullptr)
        newParent->m_Children.push_back(LazyObjectPtr(this));
    m_Father.SetObject(newParent);

    int mask = kAllTransformChanged;
    if (options & kWorldPositionStays)
    {
        // Rotation goes before scale, because SetWorldRotationAndScale works from the current
        // local rotation. These calls report their own changes, so just the parenting bit is left
        // for the last message.
        SetRotation(worldRotation);
        SetPosition(worldPosition);
        SetWorldRotationAndScale(worldRotationAndScale);
        mask = kParentingChanged;
    }
    SendTransformChanged(mask);
    // Handlers may have read matrices during the messages. This leaves the subtree uncached when
    // the call returns.
    ClearCachedMatrices();
    return true;
}

void Transform::DetachChildren()
{
    while (!m_Children.empty())
    {
        // SetParent takes the child out of this list, so index 0 is a different child in the next
        // pass.
        Transform* child = GetChild(0);
        if (child == nullptr)
        {
            m_Children.erase(m_Children.begin());
            continue;
        }
        // A child being destroyed refuses; stop rather than retry it forever.
        if (!child->SetParent(nullptr, kWorldPositionStays))
            break;
    }
}

// ---------------------------------------------------------------------------------------------------
// Messages

void Transform::SendTransformChanged(int mask)
{
    // Dropped before the message goes out, so a handler that reads the world matrix here gets a
    // rebuilt one.
    m_CacheValid = false;
    if (GameObject* go = GetGameObjectPtr())
    {
        int supported = go->GetSupportedMessages();
        // A value of -1 has the set of supported messages worked out before it is tested.
        if (supported == -1)
            supported = go->UpdateSupportedMessages();
        if (supported & kHasOnTransformChanged)
            go->SendMessage(kOnTransformChanged, MessageData::Int(mask));
    }
    // A change above can move a child, so the position bit is added: rotation 2 arrives as 3. The
    // recursion runs whether or not this object listens. The size is read again on each pass,
    // since handlers may change the list.
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = ResolveTransformSlot(m_Children[i]))
            child->SendTransformChanged(mask | kPositionChanged);
}

void Transform::SendMessageToHierarchy(const MessageIdentifier& message, MessageData data)
{
    if (GameObject* go = GetGameObjectPtr())
        go->SendMessage(message, data);
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = ResolveTransformSlot(m_Children[i]))
            child->SendMessageToHierarchy(message, data);
}

// Does not stop at a transform that is already uncached, since cached ones can lie below it: after
// a deep matrix request, depths 0 to 7 of a 40-level chain are uncached while 8 and deeper are
// valid.
void Transform::ClearCachedMatrices()
{
    m_CacheValid = false;
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = ResolveTransformSlot(m_Children[i]))
            child->ClearCachedMatrices();
}

// ---------------------------------------------------------------------------------------------------
// Path search

Transform* Transform::FindChildByPath(const char* path)
{
    // Created before the test, so this call is included in the count.
    PathSearchDepth depth;
    if (depth.Exceeded() || path == nullptr)
        return nullptr;
    // The search restarts from the active objects and this transform no longer matters. An inner
    // double slash has the same effect: "a//b" leaves "/b" for the child.
    if (path[0] == '/')
        return FindActiveTransformByPath(path);

    const std::string_view whole(path);
    const size_t slash = whole.find('/');
    const std::string_view segment = whole.substr(0, slash);
    // "a/b" splits into "a" and "b". Without a slash rest is null, which marks the last segment.
    const char* rest = slash == std::string_view::npos ? nullptr : path + slash + 1;

    if (segment == "..")
    {
        Transform* father = ResolveFather();
        if (father == nullptr || rest == nullptr)
            return father;
        return father->FindChildByPath(rest);
    }

    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        Transform* child = ResolveTransformSlot(m_Children[i]);
        if (child == nullptr || segment != child->GetName())
            continue;
        // The first child with the right name decides. If the rest is not found below it, a later
        // sibling of the same name is not tried.
        return rest != nullptr ? child->FindChildByPath(rest) : child;
    }
    return nullptr;
}

// Matches the start of the path against one game object and passes the remainder to
// FindChildByPath. With rooted set, the object must have no parent.
Transform* FindTransformUnderGameObject(const char* path, GameObject& gameObject, bool rooted)
{
    const char* name = gameObject.GetName();
    const size_t length = strlen(name);
    // Once strncmp has matched, the path has at least length characters, so path[length] can be
    // read. That character rejects partial names: "RootX" against "Root" leaves an X.
    if (strncmp(path, name, length) != 0 || (path[length] != '/' && path[length] != '\0'))
        return nullptr;
    Transform* transform = gameObject.QueryComponent<Transform>();
    if (transform == nullptr || (rooted && transform->GetParent() != nullptr))
        return nullptr;

    const char* rest = path[length] == '/' ? path + length + 1 : path + length;
    Transform* answer;
    // An empty remainder, from "Root" or "Root/", stands for this game object itself.
    if (*rest == '\0' && gameObject.IsActive())
        answer = transform;
    else
        answer = transform->FindChildByPath(rest);
    if (answer == nullptr)
        return nullptr;
    GameObject* answerGO = answer->GetGameObjectPtr();
    return answerGO != nullptr && answerGO->IsActive() ? answer : nullptr;
}

// Without a leading slash the path may start at any active game object in the lists, whatever its
// parent. The first hit wins, and tagged objects are tried first.
Transform* FindActiveTransformByPath(const char* path)
{
    if (path == nullptr)
        return nullptr;
    bool rooted = false;
    if (*path == '/')
    {
        ++path;
        rooted = true;
    }
    // Catches "/" as well as an empty path, since the slash has been skipped by now.
    if (*path == '\0')
        return nullptr;
    for (GameObjectList* list : {&GetActiveTaggedGameObjects(), &GetActiveGameObjects()})
        for (GameObject* go : *list)
            if (Transform* found = FindTransformUnderGameObject(path, *go, rooted))
                return found;
    return nullptr;
}
