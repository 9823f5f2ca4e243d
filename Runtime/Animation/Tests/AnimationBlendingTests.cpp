/*
 * Checks how an Animation component blends the states of its clips into transforms and material
 * properties. The fixture builds a root with one child; a test attaches clips, enables their
 * states with weights and layers, samples, and reads the child's transform back. Most clips hold
 * constant values, so the result depends on the weights alone and can be worked out by hand. A
 * clip has to be attached to the component before its state can be looked up by name. Other tests
 * parse material attribute names, or swap the global renderer services for recorders and compare
 * the calls made.
 */
#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/Tests/AnimationTestSupport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Serialize/TypeTree.h"
#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Blending : ::testing::Test
{
    AnimationWorld world;
    GameObject* go = nullptr;
    Animation* animation = nullptr;
    Transform* child = nullptr;

    void SetUp() override
    {
        go = &world.MakeObject("Root", nullptr, true);
        animation = &AnimationWorld::AnimationOf(*go);
        child = &AnimationWorld::TransformOf(world.MakeObject("Child", &AnimationWorld::TransformOf(*go)));
    }
    // A clip holding the child's local position at x = value (and nothing else unless asked).
    AnimationClip* Constant(const char* name, float value, const char* path = "Child")
    {
        AnimationClip* clip = Object::Produce<AnimationClip>();
        clip->SetName(name);
        clip->SetWrapMode(2);
        AnimationClip::Vector3Curve c;
        c.path = path;
        // Two equal keys rather than one, because a curve with a single key drives nothing, as
        // BindingsShareAndCompact checks.
        c.curve.AddKey(Vector3Keyframe(0, Vector3f(value, 0, 0)));
        c.curve.AddKey(Vector3Keyframe(1, Vector3f(value, 0, 0)));
        clip->GetPositionCurves().push_back(c);
        clip->FinishLoading(0);
        clips.push_back(clip);
        animation->GetClips().push_back(PPtr<AnimationClip>(clip));
        return clip;
    }
    // Dereferences the lookup without a check, so the name must be that of a clip already attached
    // to the component.
    AnimationState& State(const char* name) { return *animation->GetState(name); }
    void Enable(const char* name, float weight, int layer = 0)
    {
        AnimationState& s = State(name);
        s.SetEnabled(true);
        s.SetWeight(weight);
        s.SetLayer(layer);
    }
    // The object goes before the clips its component plays. The list is not emptied here, so a
    // test that calls this itself must clear it, or the next call destroys the same clips twice.
    void TearDown() override
    {
        world.Destroy(go);
        for (AnimationClip* clip : clips)
            DestroySingleObject(clip);
    }
    float X() { return child->GetLocalPosition().x; }
    std::vector<AnimationClip*> clips;
};

// Layers are served from the highest down. Each takes its weights out of what the layers above
// left, weights that sum to more than 1 within a layer are scaled down, and the final value is
// divided by the weight actually used.
TEST_F(Blending, LayerWeights)
{
    // In order: 0.3 * 10 / 0.3 = 10; 0.6 * 10 + 0.4 * 0 = 6; two weights of 0.8 become 0.5 each,
    // giving 5 + 10 = 15 with nothing left for the 100 below; and 0.25 * 8 + 0.75 * 0.5 * 4 = 3.5.
    struct Case
    {
        const char* name;
        std::vector<std::tuple<float, int, float>> states; // weight, layer, value
        float expected;
    } cases[] = {
        {"one state of weight 0.3 drives fully", {{0.3f, 0, 10}}, 10.0f},
        {"layer 1 at 0.6 over layer 0", {{0.6f, 1, 10}, {1.0f, 0, 0}}, 6.0f},
        {"layer 1 two at 0.8 take all", {{0.8f, 1, 10}, {0.8f, 1, 20}, {1.0f, 0, 100}}, 15.0f},
        {"a layer below 1 leaves the rest",
         {{0.25f, 2, 8}, {0.5f, 1, 4}, {1.0f, 0, 0}},
         0.25f * 8 + 0.375f * 4},
    };
    // Each case needs a component without the states of the one before, so the world made by the
    // framework's SetUp is taken down first and each case builds its own.
    TearDown();
    clips.clear();
    for (const Case& c : cases)
    {
        SetUp();
        int i = 0;
        for (auto& s : c.states)
            Constant(("s" + std::to_string(i++)).c_str(), std::get<2>(s));
        i = 0;
        for (auto& s : c.states)
            Enable(("s" + std::to_string(i++)).c_str(), std::get<0>(s), std::get<1>(s));
        animation->SampleAndApply();
        EXPECT_NEAR(X(), c.expected, 1e-4f) << c.name;
        TearDown();
        clips.clear();
    }
    // The framework calls TearDown once more after the test body, and it needs a live object to
    // destroy.
    SetUp();
}

TEST_F(Blending, PropertiesNormaliseOverTheStatesThatDriveThem)
{
    // The total weight is 0.4, but only "a" drives the child's position. Dividing by its own 0.2
    // gives 10; dividing by the total would give 5.
    Constant("a", 10.0f);
    AnimationClip* b = Constant("b", 0.0f, "Elsewhere"); // animates nothing of Child
    (void)b;
    Enable("a", 0.2f);
    Enable("b", 0.2f);
    animation->SampleAndApply();
    EXPECT_NEAR(X(), 10.0f, 1e-5f);
}

TEST_F(Blending, OppositeQuaternionsBlendToTheSameRotation)
{
    // q and -q describe the same rotation, but their plain weighted sum 0.5q - 0.5q is zero. The
    // blend has to bring both to the same sign before adding.
    const Quaternionf q = QuaternionNormalize(Quaternionf(0.2f, 0.3f, 0.1f, 0.9f));
    for (int sign : {1, -1})
    {
        AnimationClip* clip = Object::Produce<AnimationClip>();
        clip->SetName(sign > 0 ? "plus" : "minus");
        AnimationClip::QuaternionCurve c;
        c.path = "Child";
        c.curve.AddKey(QuaternionKeyframe(0, q * float(sign)));
        c.curve.AddKey(QuaternionKeyframe(1, q * float(sign)));
        clip->GetRotationCurves().push_back(c);
        clip->FinishLoading(0);
        clips.push_back(clip);
        animation->GetClips().push_back(PPtr<AnimationClip>(clip));
    }
    Enable("plus", 0.5f);
    Enable("minus", 0.5f);
    animation->SampleAndApply();
    EXPECT_TRUE(CompareApproximately(child->GetLocalRotation(), q, 1e-5f));
    // Only the rotation bit is set, because neither clip has a position or scale curve.
    EXPECT_EQ(animation->GetChangeMask(), 2u);
    ASSERT_EQ(animation->GetAnimatedTransforms().size(), 1u);
    EXPECT_EQ(animation->GetAnimatedTransforms()[0], child);
}

TEST_F(Blending, AdditiveStatesAddTheirChangeFromTheFirstKey)
{
    Constant("base", 3.0f);
    // At time 1 the curve is at 5 and its first key is 1, so the state adds 4 to the base's 3 and
    // gives 7. Without the clamp, weight 2 would add 8.
    AnimationClip* add = Object::Produce<AnimationClip>();
    add->SetName("add");
    AnimationClip::Vector3Curve c;
    c.path = "Child";
    c.curve.AddKey(Vector3Keyframe(0, Vector3f(1, 0, 0)));
    c.curve.AddKey(Vector3Keyframe(1, Vector3f(5, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
    add->GetPositionCurves().push_back(c);
    AnimationClip::QuaternionCurve still;
    still.path = "Child";
    const Quaternionf k = QuaternionNormalize(Quaternionf(0, 0.5f, 0, 1));
    still.curve.AddKey(QuaternionKeyframe(0, k));
    still.curve.AddKey(QuaternionKeyframe(1, k));
    add->GetRotationCurves().push_back(still);
    add->FinishLoading(0);
    clips.push_back(add);
    animation->GetClips().push_back(PPtr<AnimationClip>(add));
    Enable("base", 1.0f);
    Enable("add", 2.0f); // clamped to 1
    State("add").SetBlendMode(AnimationState::kAdditive);
    State("add").SetTime(1.0f);
    // The base clip has no rotation curve, so the child is given a known rotation to compare with
    // afterwards.
    child->SetLocalRotation(Quaternionf::identity());
    animation->SampleAndApply();
    EXPECT_NEAR(X(), 3.0f + (5.0f - 1.0f), 1e-5f);
    // A rotation constant at its first key changes nothing.
    EXPECT_TRUE(CompareApproximately(child->GetLocalRotation(), Quaternionf::identity(), 1e-6f));
}

TEST_F(Blending, ThirtyThreeStatesTakeTheGeneralPathWithTheSameResult)
{
    // Numbering from 100 gives all names the same length, so alphabetical and numeric order agree.
    // State i holds x = i.
    for (int i = 0; i < 33; i++)
        Constant(("s" + std::to_string(100 + i)).c_str(), float(i));
    for (int i = 0; i < 32; i++)
        Enable(("s" + std::to_string(100 + i)).c_str(), 1.0f);
    animation->UpdateAnimation(0.0); // sorts: the disabled s132 comes first
    EXPECT_EQ(animation->GetActiveStateCount(), 32);
    const float mask = X();
    // The mean of 0 to 31 with equal weights is 15.5.
    EXPECT_NEAR(mask, 15.5f, 1e-4f);
    // The same 32 states through the general path.
    child->SetLocalPosition(Vector3f(0, 0, 0));
    // The position was zeroed just before, so a call that wrote nothing could not pass on the old
    // value.
    animation->BlendStates();
    // Compared exactly, not within a tolerance: both paths must give the same float.
    EXPECT_EQ(X(), mask);

    // With the 33rd state enabled, UpdateActiveStates returns false, and the mean of 0 to 32 is
    // 16.
    Enable("s132", 1.0f);
    animation->UpdateAnimation(0.0);
    EXPECT_FALSE(animation->UpdateActiveStates());
    EXPECT_NEAR(X(), 16.0f, 1e-4f);
}

TEST_F(Blending, BindingsShareAndCompact)
{
    Constant("a", 1.0f);
    Constant("b", 2.0f);
    Constant("lost", 3.0f, "Nobody");
    AnimationClip* one = Object::Produce<AnimationClip>();
    one->SetName("one");
    AnimationClip::Vector3Curve single;
    single.path = "";
    // The single key still creates a binding for the root's scale, but the state's curve for it
    // stays null.
    single.curve.AddKey(Vector3Keyframe(0, Vector3f(9, 9, 9)));
    one->GetScaleCurves().push_back(single);
    AnimationClip::FloatCurve fx;
    fx.path = "Child";
    fx.classID = 4;
    // The attribute names one component, so the binding points at the y float inside the child's
    // scale and leaves x and z alone.
    fx.attribute = "m_LocalScale.y";
    fx.curve.AddKey(Keyframe(0, 2));
    fx.curve.AddKey(Keyframe(1, 2));
    one->GetFloatCurves().push_back(fx);
    one->FinishLoading(0);
    clips.push_back(one);
    animation->GetClips().push_back(PPtr<AnimationClip>(one));
    // "b" and "lost" stay disabled, yet their curve arrays are read below: bindings cover all
    // states of the component, not just the enabled ones.
    Enable("a", 1.0f);
    Enable("one", 1.0f);
    animation->SampleAndApply();
    // Child position (shared by a and b), root scale, child scale.y; the lost path is dropped.
    ASSERT_EQ(animation->GetBoundCurves().size(), 3u);
    EXPECT_EQ(animation->GetBoundCurves()[0].target, child->GetLocalPositionAddress());
    EXPECT_EQ(animation->GetBoundCurves()[2].boundType, UInt32(BoundCurve::kFloat));
    EXPECT_EQ(animation->GetBoundCurves()[2].target, &child->GetLocalScaleAddress()->y);
    // "a" and "b" share one binding for the child's position, but each supplies its own curve for
    // it.
    EXPECT_NE(State("a").GetCurves()[0], State("b").GetCurves()[0]);
    EXPECT_EQ(State("one").GetCurves()[1], nullptr); // one key drives nothing
    EXPECT_EQ(State("lost").GetCurves()[0], nullptr);
    EXPECT_FLOAT_EQ(child->GetLocalScale().y, 2.0f);
    // Bit 1 stands for the position and bit 8 for the scale, both written on the child.
    EXPECT_EQ(animation->GetChangeMask(), 1u | 8u);

    // Destroying a bound component clears the bindings; the next sampling binds without it.
    world.Destroy(child->GetGameObjectPtr());
    EXPECT_TRUE(animation->GetBoundCurves().empty());
    animation->SampleAndApply();
    // Both bindings of the child are gone with it, which leaves the root's scale.
    EXPECT_EQ(animation->GetBoundCurves().size(), 1u);
}

TEST(AnimationBinder, MaterialAttributesAndBindableTypes)
{
    // Without a bracketed index the material is 0. The kinds seen here are 6 for a plain float, 7
    // for a colour component, 8 for texture rotation and 9 for texture scale or offset. Components
    // r, g, b, a count 0 to 3, with y the same as g; scale takes 0 and 1, and offset starts at 2.
    // "[2]_Color" fails for want of a dot after the bracket, and "_Color.q" because q is no
    // component.
    struct Case
    {
        const char* attribute;
        bool ok;
        int index, kind, component;
        const char* property;
    } cases[] = {
        {"[1]._Color.a", true, 1, 7, 3, "_Color"},
        {"_MainTex.s.y", true, 0, 9, 1, "_MainTex"},
        {"_MainTex.s.x", true, 0, 9, 0, "_MainTex"},
        {"_MainTex.o.x", true, 0, 9, 2, "_MainTex"},
        {"_MainTex.rot", true, 0, 8, 0, "_MainTex"},
        {"_Tint.r", true, 0, 7, 0, "_Tint"},
        {"_Glow", true, 0, 6, 0, "_Glow"},
        {"[2]_Color", false, 0, 0, 0, ""},
        {"_Color.q", false, 0, 0, 0, ""},
        {"_Color.y", true, 0, 7, 1, "_Color"},
    };
    for (const Case& c : cases)
    {
        // The outputs start at -1, a value no case expects, so a parser that leaves one unset is
        // caught.
        int index = -1, kind = -1, component = -1;
        std::string property;
        EXPECT_EQ(ParseMaterialBinding(c.attribute, index, property, kind, component), c.ok) << c.attribute;
        if (!c.ok)
            continue;
        EXPECT_EQ(index, c.index) << c.attribute;
        EXPECT_EQ(kind, c.kind) << c.attribute;
        EXPECT_EQ(component, c.component) << c.attribute;
        EXPECT_EQ(property, c.property) << c.attribute;
    }

    TypeTree node;
    const std::pair<const char*, UInt32> types[] = {
        {"float", 0}, {"bool", 0}, {"UInt8", 0x100}, {"UInt8", 0}, {"int", 0}};
    // A float field binds as 1 and a bool as 5. A UInt8 counts as a bool only when its flag 0x100
    // is set; otherwise it cannot be bound, and neither can an int.
    const int expected[] = {1, 5, 5, 0, 0};
    for (int i = 0; i < 5; i++)
    {
        node.m_Type = types[i].first;
        node.m_MetaFlag = types[i].second;
        EXPECT_EQ(AnimationBinder::GetBindableType(node), expected[i]) << i;
    }
    EXPECT_EQ(CurveBindingHash("", "", 0), 2u);
    EXPECT_EQ(BindingHash("a"), UInt32('a'));
}

TEST_F(Blending, SampleAnimationWrapsByTheClipsMode)
{
    // Sampling at 5 seconds in a clip of 2 loops to 5 - 2 * 2 = 1 under mode 2, while mode 1 holds
    // the end at 2. The mode passed in decides, even when it differs from the clip's own.
    AnimationClip* clip = world.MakeClip("loop", 2.0f, 2, "Child");
    Animation::SampleAnimation(*go, *clip, 5.0f, clip->GetWrapMode());
    EXPECT_NEAR(X(), 1.0f, 1e-5f);
    Animation::SampleAnimation(*go, *clip, 5.0f, 1);
    EXPECT_NEAR(X(), 2.0f, 1e-5f);
}
} // namespace

namespace
{
// A renderer stand-in (class 25 derived) and the material calls animation made on it.
struct MaterialCall
{
    int material, property, component;
    float value;
    // The setter that was called: f for float, c for colour component, r for texture rotation, s
    // for texture scale or offset. Setters without a component record 0.
    char kind;
};
// Global because the service lambdas capture nothing; each FakeRenderServices starts with an empty
// list.
std::vector<MaterialCall> gMaterialCalls;
// Each entry holds its own index, so a setter can read the material number back through the opaque
// pointer it is given.
int gMaterials[2] = {0, 1};

// The member initialiser copies the current services before the constructor body replaces them,
// and the destructor puts them back. The object must therefore live through the whole sampling.
struct FakeRenderServices
{
    AnimationRenderServices saved = GetAnimationRenderServices();
    FakeRenderServices()
    {
        AnimationRenderServices& s = GetAnimationRenderServices();
        // Any name other than "_Color" gets 23, so _MainTex and _Glow are told apart in the
        // records by kind and component, not by property.
        s.getShaderPropertyID = [](const char* name) { return std::string(name) == "_Color" ? 17 : 23; };
        s.getMaterialCount = [](Component&) { return 2; };
        s.getInstantiatedMaterial = [](Component&, int index) -> void* { return &gMaterials[index]; };
        s.setFloat = [](void* m, int p, float v) { gMaterialCalls.push_back({*(int*)m, p, 0, v, 'f'}); };
        s.setColorComponent = [](void* m, int p, int c, float v) {
            gMaterialCalls.push_back({*(int*)m, p, c, v, 'c'});
        };
        s.setTextureRotation = [](void* m, int p, float v) {
            gMaterialCalls.push_back({*(int*)m, p, 0, v, 'r'});
        };
        s.setTextureScaleOffsetComponent = [](void* m, int p, int c, float v) {
            gMaterialCalls.push_back({*(int*)m, p, c, v, 's'});
        };
        gMaterialCalls.clear();
    }
    ~FakeRenderServices() { GetAnimationRenderServices() = saved; }
};

TEST_F(Blending, MaterialPropertiesGoThroughTheRendererServices)
{
    FakeRenderServices services;
    go->AddComponentInternal(static_cast<Component*>(
        Object::Produce(TestRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    AnimationClip* clip = Object::Produce<AnimationClip>();
    clip->SetName("tint");
    // One attribute for material 1, two for material 0 and one for material 5, which the renderer
    // does not have.
    const char* attributes[] = {"[1]._Color.a", "_MainTex.s.y", "_Glow", "[5]._Color.r"};
    for (const char* attribute : attributes)
    {
        AnimationClip::FloatCurve c;
        c.path = "";
        c.classID = 21;
        c.attribute = attribute;
        c.curve.AddKey(Keyframe(0, 0.25f));
        c.curve.AddKey(Keyframe(1, 0.25f));
        clip->GetFloatCurves().push_back(c);
    }
    clip->FinishLoading(0);
    clips.push_back(clip);
    animation->GetClips().push_back(PPtr<AnimationClip>(clip));
    Enable("tint", 1.0f);
    animation->SampleAndApply();
    ASSERT_EQ(animation->GetBoundCurves().size(), 4u);
    EXPECT_EQ(animation->GetMaterialTargets().size(), 3u); // (1, renderer), (0, renderer), (5, renderer)
    // Material index 5 is beyond the renderer's two materials: nothing is written for it.
    ASSERT_EQ(gMaterialCalls.size(), 3u);
    // The calls arrive in the order of the curves: alpha of _Color on material 1, the y scale of
    // _MainTex on material 0, then _Glow as a plain float. Both keys are 0.25 and the only state
    // has weight 1, so the values are compared exactly.
    const MaterialCall expected[] = {{1, 17, 3, 0.25f, 'c'}, {0, 23, 1, 0.25f, 's'}, {0, 23, 0, 0.25f, 'f'}};
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(gMaterialCalls[size_t(i)].material, expected[i].material) << i;
        EXPECT_EQ(gMaterialCalls[size_t(i)].property, expected[i].property) << i;
        EXPECT_EQ(gMaterialCalls[size_t(i)].component, expected[i].component) << i;
        EXPECT_EQ(gMaterialCalls[size_t(i)].value, expected[i].value) << i;
        EXPECT_EQ(gMaterialCalls[size_t(i)].kind, expected[i].kind) << i;
    }
}
} // namespace
