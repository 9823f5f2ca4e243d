// Curve evaluation on cache hits and misses against a plain loop of the same Hermite arithmetic, and
// one animation manager update of 100 objects against the plain loop over the same evaluations and writes.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationPlayerHooks.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace
{
// Key times are i * 0.25, so the curve runs from 0 to 63 * 0.25 = 15.75 and has 63 segments.
constexpr int kKeys = 64;

std::vector<Keyframe> MakeKeys()
{
    // The fixed seed gives the curve benchmarks and their plain counterparts the same keys, so
    // their timings can be compared.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<Keyframe> keys;
    for (int i = 0; i < kKeys; i++)
        keys.push_back(Keyframe(float(i) * 0.25f, unit(random), unit(random), unit(random)));
    return keys;
}

std::vector<float> RandomTimes(float end)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> time(0.0f, end);
    // The size must stay a power of two: the loops wrap their index with & (size - 1), so 4095 is
    // followed by 0 without a division.
    std::vector<float> times(4096);
    for (float& t : times)
        t = time(random);
    return times;
}

// The plain loop: binary search, then the cubic of the segment in Horner form.
float PlainEvaluate(const std::vector<Keyframe>& keys, float t)
{
    // Finds the first key later than t, so a time equal to a key starts that key's segment. With
    // the keys of MakeKeys, t = 3.0 gives key 13 (3.25) as the right end and key 12 (3.0) as the
    // left.
    auto upper =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    // From the last key's time on, the search returns end(), and the clamp turns that into the
    // last segment. The keys must not be empty, because size() - 1 would wrap around.
    const size_t right = std::min(size_t(upper - keys.begin()), keys.size() - 1);
    const size_t left = right > 0 ? right - 1 : 0;
    const Keyframe& a = keys[left];
    const Keyframe& b = keys[right];
    // The lower bound keeps the divisions below finite when both ends have the same time, as they
    // do when left and right are both key 0.
    const float dx = std::max(b.time - a.time, 0.0001f);
    const float dy = b.value - a.value;
    // The coefficients make the cubic start at a.value with slope a.outSlope and end at b.value
    // with slope b.inSlope. At s = dx the terms sum to (out + in) * dx - 2dy + 3dy - (2 * out +
    // in) * dx + out * dx = dy, which added to a.value gives b.value.
    const float c3 = (a.outSlope * dx + b.inSlope * dx - dy - dy) / (dx * dx * dx);
    const float c2 = (3.0f * dy - 2.0f * a.outSlope * dx - b.inSlope * dx) / (dx * dx);
    const float s = t - a.time;
    return ((c3 * s + c2) * s + a.outSlope) * s + a.value;
}

// Random times over 63 equal segments fall into the segment of the previous time only about once
// in 63 evaluations, so nearly every call has to find its segment again.
void CurveEvaluateMiss(benchmark::State& state)
{
    const std::vector<Keyframe> keys = MakeKeys();
    AnimationCurve curve;
    curve.Assign(keys.data(), keys.data() + keys.size());
    const std::vector<float> times = RandomTimes(keys.back().time);
    size_t i = 0;
    for (auto _ : state)
    {
        // Marks the result as used; otherwise the compiler could drop an evaluation whose value
        // nobody reads.
        benchmark::DoNotOptimize(curve.Evaluate(times[i]));
        i = (i + 1) & (times.size() - 1);
    }
}
BENCHMARK(CurveEvaluateMiss);

void PlainEvaluateMiss(benchmark::State& state)
{
    const std::vector<Keyframe> keys = MakeKeys();
    // The same seed and range as in CurveEvaluateMiss, so both loops look up the same sequence of
    // times.
    const std::vector<float> times = RandomTimes(keys.back().time);
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(PlainEvaluate(keys, times[i]));
        i = (i + 1) & (times.size() - 1);
    }
}
BENCHMARK(PlainEvaluateMiss);

// Times inside one segment: every evaluation hits the cache.
void CurveEvaluateHit(benchmark::State& state)
{
    const std::vector<Keyframe> keys = MakeKeys();
    AnimationCurve curve;
    curve.Assign(keys.data(), keys.data() + keys.size());
    // Time sweeps from 3.0 to about 3.2 in steps of 0.0001 and starts over. That stays inside
    // segment 12, which covers 3.0 to 3.25, so the segment never changes.
    float t = 3.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        t = t < 3.2f ? t + 0.0001f : 3.0f;
    }
}
BENCHMARK(CurveEvaluateHit);

void PlainEvaluateHit(benchmark::State& state)
{
    const std::vector<Keyframe> keys = MakeKeys();
    // The plain form of a hit: the segment's coefficients kept in memory beside its interval, Horner only.
    struct Segment
    {
        float start, end, a, b, c, d;
    } segment;
    // Keys 12 and 13 lie at 12 * 0.25 = 3.0 and 13 * 0.25 = 3.25, the segment that the time sweep
    // stays in.
    const Keyframe& left = keys[12];
    const Keyframe& right = keys[13];
    const float dx = right.time - left.time, dy = right.value - left.value;
    segment = {left.time,
               right.time,
               (left.outSlope * dx + right.inSlope * dx - dy - dy) / (dx * dx * dx),
               (3.0f * dy - 2.0f * left.outSlope * dx - right.inSlope * dx) / (dx * dx),
               left.outSlope,
               left.value};
    Segment* cached = &segment;
    benchmark::DoNotOptimize(cached); // held in memory, as a curve's cache is
    float t = 3.0f;
    for (auto _ : state)
    {
        const float s = t - cached->start;
        // The interval test is part of the measured cost, since a cached segment may only be used
        // for times inside it. The 0 branch is not reached here because t stays below 3.25.
        const float v = cached->start <= t && t < cached->end
                            ? ((cached->a * s + cached->b) * s + cached->c) * s + cached->d
                            : 0.0f;
        benchmark::DoNotOptimize(v);
        t = t < 3.2f ? t + 0.0001f : 3.0f;
    }
}
BENCHMARK(PlainEvaluateHit);

// One update covers 100 * 50 = 5000 position curves, the item count that both manager benchmarks
// report.
constexpr int kObjects = 100;
constexpr int kCurves = 50;

// The world shared by both manager benchmarks: each root plays the same clip, whose curves move
// that root's children by name. Objects and clip belong to the scene and go with it; the
// registered classes and managers stay for the whole process.
struct Scene
{
    AnimationClip* clip = nullptr;
    std::vector<GameObject*> roots;
    std::vector<Transform*> targets; // kObjects × kCurves children

    Scene()
    {
        // The benchmark library may call a benchmark function several times while it looks for an
        // iteration count, and each call builds a Scene. The flag keeps classes and managers from
        // being registered again.
        static bool registered = false;
        if (!registered)
        {
            InitializeClassesWithoutEngine(&RegisterAnimationClasses);
            SetManagerInContext(ManagerContext::kTimeManager, Object::Produce<TimeManager>());
            SetManagerInContext(ManagerContext::kAnimationManager, Object::Produce<AnimationManager>());
            SetManagerInContext(ManagerContext::kNotificationManager, Object::Produce<NotificationManager>());
            registered = true;
        }
        // The time manager outlives the scene and still holds the last time of the previous run,
        // so it is set back to match the benchmarks' own clock, which starts at 0.
        GetTimeManager().SetTime(0.0);
        clip = Object::Produce<AnimationClip>();
        clip->SetName("wave");
        clip->SetWrapMode(2);
        std::mt19937 random(9);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        for (int c = 0; c < kCurves; c++)
        {
            AnimationClip::Vector3Curve curve;
            // The path must equal the name of a child created below ("c0" to "c49"), since that is
            // how the curve finds its transform.
            curve.path = "c" + std::to_string(c);
            for (int k = 0; k <= 8; k++)
                curve.curve.AddKey(
                    Vector3Keyframe(float(k) * 0.5f, Vector3f(unit(random), unit(random), unit(random))));
            // A second pass, so that all nine keys are present when the tangents are computed.
            for (int k = 0; k <= 8; k++)
                curve.curve.SmoothTangentsAt(k, 0.0f);
            clip->GetPositionCurves().push_back(curve);
        }
        clip->FinishLoading(0);
        for (int o = 0; o < kObjects; o++)
        {
            GameObject* root = CreateGameObjectWithComponents("root", "Transform", "Animation", nullptr);
            for (int c = 0; c < kCurves; c++)
            {
                // The temporary string lives until the end of the full expression, so the pointer
                // from c_str() is valid for the whole call.
                GameObject* child =
                    CreateGameObjectWithComponents(("c" + std::to_string(c)).c_str(), "Transform", nullptr);
                child->QueryComponent<Transform>()->SetParent(root->QueryComponent<Transform>());
                // Pushed object by object and curve by curve, so child c of object o is at o *
                // kCurves + c: object 2, curve 3 is at 103. PlainManagerUpdate relies on this
                // order.
                targets.push_back(child->QueryComponent<Transform>());
            }
            Animation* animation = root->QueryComponent<Animation>();
            animation->GetClips().push_back(PPtr<AnimationClip>(clip));
            animation->Play("wave", 0);
            roots.push_back(root);
        }
    }
    ~Scene()
    {
        // The objects go first because their Animation components refer to the clip, which is
        // destroyed last.
        for (GameObject* root : roots)
            DestroyObjectHighLevel(root, true);
        DestroySingleObject(clip);
    }
};

void ManagerUpdate(benchmark::State& state)
{
    Scene scene;
    double time = 0.0;
    for (auto _ : state)
    {
        // Steps of 16 ms cross the 4-second clip in 250 updates, so a long run goes through all
        // its segments.
        time += 0.016;
        GetTimeManager().SetTime(time);
        GetAnimationManager().Update();
    }
    state.SetItemsProcessed(state.iterations() * kObjects * kCurves);
}
BENCHMARK(ManagerUpdate)->Unit(benchmark::kMicrosecond);

// The same evaluations and writes by hand: per object and curve, the segment search, the cubic and the
// transform's setter (the store and its change message, which the animation sends once per transform).
void PlainManagerUpdate(benchmark::State& state)
{
    // The same scene provides real transforms with the same hierarchy. The animation manager is
    // not updated here, so only the loop below moves them.
    Scene scene;
    std::vector<std::vector<Vector3Keyframe>> curves;
    // The keys are copied into plain vectors before timing starts, so the loop reads them without
    // going through the curve class.
    for (AnimationClip::Vector3Curve& c : scene.clip->GetPositionCurves())
        curves.emplace_back(c.curve.GetKeys().begin(), c.curve.GetKeys().end());
    double time = 0.0;
    for (auto _ : state)
    {
        time += 0.016;
        // The last key lies at 8 * 0.5 = 4 seconds, so the remainder repeats the clip by hand:
        // time 4.016 samples at 0.016.
        const float t = float(std::fmod(time, 4.0));
        for (int o = 0; o < kObjects; o++)
            for (int c = 0; c < kCurves; c++)
            {
                const std::vector<Vector3Keyframe>& keys = curves[size_t(c)];
                // The search runs again for each object and curve, although t and the key times
                // are the same for all of them, because this loop stands for separate evaluations.
                auto upper = std::upper_bound(keys.begin(), keys.end(), t,
                                              [](float v, const Vector3Keyframe& k) { return v < k.time; });
                const size_t right = std::min(size_t(upper - keys.begin()), keys.size() - 1);
                const size_t left = right > 0 ? right - 1 : 0;
                const Vector3Keyframe& a = keys[left];
                const Vector3Keyframe& b = keys[right];
                const float dx = std::max(b.time - a.time, 0.0001f);
                const float s = t - a.time;
                Vector3f out;
                // Each axis has its own cubic, while the segment, dx and s are shared by all
                // three.
                for (int i = 0; i < 3; i++)
                {
                    const float dy = b.value[i] - a.value[i];
                    const float c3 = (a.outSlope[i] * dx + b.inSlope[i] * dx - dy - dy) / (dx * dx * dx);
                    const float c2 = (3.0f * dy - 2.0f * a.outSlope[i] * dx - b.inSlope[i] * dx) / (dx * dx);
                    out[i] = ((c3 * s + c2) * s + a.outSlope[i]) * s + a.value[i];
                }
                // A transform's own setter: the store and the change message.
                scene.targets[size_t(o * kCurves + c)]->SetLocalPosition(out);
            }
        // Makes the compiler treat the transforms' memory as read here, so the stores of this
        // iteration cannot be dropped or merged with those of the next.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects * kCurves);
}
BENCHMARK(PlainManagerUpdate)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
