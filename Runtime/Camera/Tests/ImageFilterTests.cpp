/*
 * Renders cameras that carry image filters and checks the filter chain from inside: a recording
 * callback notes the textures it was handed, and the device's call log shows what was bound and
 * drawn. Most tests share one path, in which an owner component is put on the camera's game
 * object, a filter is registered for it, the camera renders, and the recorded runs are compared
 * with the expected source and destination. The pool's taken count is read during and after a
 * render to show that temporaries are given back. The callbacks see nothing but their three
 * arguments, so results travel through variables outside the fixture that must be emptied before
 * use. The later tests call blitting, renderer lists and the mark for repeated texture renders
 * more directly.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/Tests/OverlayTestSupport.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
// One filter run: which component, what it read and where it wrote, and the pool's taken count then.
struct FilterRun
{
    Object* component;
    Object* source;
    Object* destination;
    size_t taken;
};
// RecordRun receives just the three objects, so it can reach a test only through a variable
// outside the fixture. Entries are in call order, so s_Runs[0] is the first filter that ran.
std::vector<FilterRun> s_Runs;

void RecordRun(Object* component, Object* source, Object* destination)
{
    // The count is sampled while the filter is running. Once the render has ended the tests expect
    // it to be 0, so this is the moment that shows how many temporaries the chain holds.
    s_Runs.push_back({component, source, destination, GetRenderBufferManager().GetTakenCount()});
}

class ImageFilterTest : public ::testing::Test
{
protected:
    // The vector outlives a single test, so runs left by the previous one would spoil the size
    // checks.
    void SetUp() override { s_Runs.clear(); }

    // A filter owner on the camera's game object (any component takes a callback).
    Component& AddOwner(Camera& camera)
    {
        HaloLayer* owner = Object::Produce<HaloLayer>();
        camera.GetGameObject().AddComponentInternal(owner);
        return *owner;
    }
    // With the defaults the filter lands in the final list; opaque = true puts it in the opaque
    // list instead. The callback is RecordRun unless a test replaces it, and removal matches on
    // that same function.
    ImageFilter Filter(Component& owner, bool opaque = false, bool toLDR = false)
    {
        ImageFilter f;
        f.component = &owner;
        f.callback = &RecordRun;
        f.opaque = opaque;
        f.transformsToLDR = toLDR;
        return f;
    }
    // Gives direct access to the chain, so a test can inspect its lists or run its stages without
    // going through Camera::Render.
    ImageFilters& FiltersOf(Camera& camera) { return camera.GetRenderLoop().GetImageFilters(); }

    OverlayWorld w;
};
} // namespace

TEST_F(ImageFilterTest, OneFinalFilterReadsTheSceneTargetAndWritesStraightIntoTheCameraTarget)
{
    Camera& camera = w.MakeFilterCamera("Camera", Vector3f(0, 0, -10));
    Component& owner = AddOwner(camera);
    camera.AddImageFilter(Filter(owner));
    RenderTexture* sceneTarget = nullptr;
    // Drops the calls made during setup, so that the first SetRenderTargets found below belongs to
    // the render.
    w.device->ClearCalls();
    camera.Render(Camera::kRenderFlagSetRenderTarget);

    // This must be an ASSERT: the lines after it index s_Runs[0], which does not exist if no
    // filter ran.
    ASSERT_EQ(1u, s_Runs.size());
    sceneTarget = dynamic_cast<RenderTexture*>(s_Runs[0].source);
    ASSERT_NE(nullptr, sceneTarget);
    EXPECT_EQ(&owner, s_Runs[0].component);
    EXPECT_EQ(nullptr, s_Runs[0].destination) << "the camera's target is the back buffer";
    EXPECT_EQ(2, sceneTarget->GetDepthFormat()) << "the scene is drawn into the temporary with depth";
    EXPECT_EQ(480, sceneTarget->GetWidth());
    EXPECT_EQ(320, sceneTarget->GetHeight());
    // RecordRun draws nothing, so a quad counted here could only come from the chain itself. Zero
    // shows that the filter was given the camera's target directly.
    EXPECT_EQ(0, w.CountCalls("ImmediateBegin")) << "no extra copy";
    // The camera cleared into the scene target: the first render target set is its colour surface.
    bool boundFirst = false;
    for (const std::string& call : w.device->GetCalls())
        if (call.rfind("SetRenderTargets", 0) == 0)
        {
            // The spaces around the ID make it match as a whole argument; without them, ID 12
            // would also be found inside 112. The loop stops at the first SetRenderTargets,
            // whatever the outcome, because later ones say nothing about the clear.
            boundFirst =
                call.find(" " + std::to_string(sceneTarget->GetTextureID()) + " ") != std::string::npos;
            break;
        }
    EXPECT_TRUE(boundFirst);
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount()) << "both temporaries went back to the pool";
    // The scene target exists only for the length of the chain: it is there after Prepare and gone
    // once the render is over.
    EXPECT_EQ(nullptr, FiltersOf(camera).GetSceneTarget());
}

TEST_F(ImageFilterTest, OnlyOpaqueFiltersRunBetweenTheQueuesAndTheFinalStageCopiesWithTheBlitCopyMaterial)
{
    Camera& camera = w.MakeFilterCamera("Camera", Vector3f(0, 0, -10));
    Component& owner = AddOwner(camera);
    // The final list stays empty, so no filter is there to write into the camera's target and the
    // chain has to do that itself.
    camera.AddImageFilter(Filter(owner, true));
    // The camera uses effects only once the opaque filter is there.
    EXPECT_TRUE(camera.UsesImageEffects());
    w.device->ClearCalls();
    camera.Render(Camera::kRenderFlagSetRenderTarget);

    ASSERT_EQ(1u, s_Runs.size());
    RenderTexture* first = dynamic_cast<RenderTexture*>(s_Runs[0].source);
    RenderTexture* second = dynamic_cast<RenderTexture*>(s_Runs[0].destination);
    // dynamic_cast gives null both for a null object and for one of another type, so these two
    // checks cover both before the textures are used.
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(2, first->GetDepthFormat());
    EXPECT_EQ(0, second->GetDepthFormat()) << "the opaque stage writes into the second temporary";
    // The final stage copies the second temporary into the back buffer: one full-screen quad.
    EXPECT_EQ(1, w.CountCalls("ImmediateBegin"));
    // This is the same opening call that DrawQuad is shown to make in the blit test below, which
    // ties the copy to that quad.
    EXPECT_EQ("ImmediateBegin 2", w.device->LastCall("ImmediateBegin"));
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
}

TEST_F(ImageFilterTest, ThreeFinalFiltersPingPongBetweenANewTemporaryAndTheFirst)
{
    Camera& camera = w.MakeFilterCamera("Camera", Vector3f(0, 0, -10));
    Component& a = AddOwner(camera);
    Component& b = AddOwner(camera);
    Component& c = AddOwner(camera);
    camera.AddImageFilter(Filter(a));
    camera.AddImageFilter(Filter(b));
    camera.AddImageFilter(Filter(c));
    // A texture of the test's own makes the last destination a pointer that can be compared, where
    // the back buffer would show up as null.
    RenderTexture* target = w.MakeRenderTexture(480, 320);
    camera.SetTargetTexture(target->GetInstanceID());
    camera.Render(Camera::kRenderFlagSetRenderTarget);

    // The expected path is first to fresh, fresh back to first, then first to target. Filter b may
    // overwrite the scene texture because a has already read it, so a longer chain needs no
    // further temporary here.
    ASSERT_EQ(3u, s_Runs.size());
    Object* first = s_Runs[0].source;
    Object* fresh = s_Runs[0].destination;
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, fresh);
    EXPECT_NE(first, fresh);
    EXPECT_EQ(3u, s_Runs[0].taken) << "both temporaries and the new one are taken";
    EXPECT_EQ(fresh, s_Runs[1].source);
    EXPECT_EQ(first, s_Runs[1].destination);
    EXPECT_EQ(first, s_Runs[2].source);
    EXPECT_EQ(target, s_Runs[2].destination);
    EXPECT_EQ(&a, s_Runs[0].component);
    EXPECT_EQ(&c, s_Runs[2].component);
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount()) << "the new temporary went back to the pool";
    DestroySingleObject(target);
}

TEST_F(ImageFilterTest, AFilterTransformingToLDRInAnHDRChainWritesAFreshLDRTemporaryAndReturnsItsSourceAtOnce)
{
    Camera& camera = w.MakeFilterCamera("Camera", Vector3f(0, 0, -10));
    Component& a = AddOwner(camera);
    Component& b = AddOwner(camera);
    ImageFilters& filters = FiltersOf(camera);
    // The filters go straight into the chain because this test calls Prepare and DoRender itself.
    // Prepare must come first, since it takes the scene target that DoRender then feeds to the
    // first filter.
    filters.AddImageFilter(Filter(a, false, true));
    filters.AddImageFilter(Filter(b));
    // Camera::Render is not involved here, so the test names the current camera itself.
    w.world.manager->SetCurrentCamera(&camera);
    filters.Prepare(false, true);
    RenderTexture* first = filters.GetSceneTarget();
    ASSERT_NE(nullptr, first);
    const int hdrFormat = w.device->GetDefaultHDRRenderTextureFormat();
    // The last argument of Prepare is true, and the scene target comes out in the device's HDR
    // format. The matching true in DoRender keeps both stages in the same mode.
    EXPECT_EQ(hdrFormat, first->GetColorFormat());
    filters.DoRender(nullptr, false, false, false, true);

    ASSERT_EQ(2u, s_Runs.size());
    EXPECT_EQ(first, s_Runs[0].source);
    RenderTexture* ldr = dynamic_cast<RenderTexture*>(s_Runs[0].destination);
    ASSERT_NE(nullptr, ldr);
    // The first filter's output has the default format, not the HDR one, so the second filter
    // already reads LDR data.
    EXPECT_EQ(w.device->GetDefaultRenderTextureFormat(), ldr->GetColorFormat());
    EXPECT_EQ(ldr, s_Runs[1].source);
    EXPECT_EQ(nullptr, s_Runs[1].destination);
    // When the second filter runs, the HDR source is already back: the second temporary and the LDR one
    // are taken.
    EXPECT_EQ(2u, s_Runs[1].taken);
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
}

TEST_F(ImageFilterTest, FiltersRunInTheOrderOfTheirComponentsWhateverOrderTheyWereAddedIn)
{
    Camera& camera = w.MakeFilterCamera("Camera", Vector3f(0, 0, -10));
    // Components 0 (transform), 1 (camera), then the owners at 2, 3 and 4.
    Component& two = AddOwner(camera);
    Component& three = AddOwner(camera);
    Component& four = AddOwner(camera);
    EXPECT_EQ(2, ImageFilters::GetComponentIndex(&two));
    EXPECT_EQ(4, ImageFilters::GetComponentIndex(&four));
    EXPECT_EQ(-1, ImageFilters::GetComponentIndex(nullptr));
    ImageFilters& filters = FiltersOf(camera);
    // The list is kept sorted by component index while filters are added. Traced by index it goes
    // {4}, {2, 4}, {2, 3, 4} and, after the repeated add, {2, 2, 3, 4}.
    filters.AddImageFilter(Filter(four));
    filters.AddImageFilter(Filter(two));
    filters.AddImageFilter(Filter(three));
    ImageFilter again = Filter(two);
    filters.AddImageFilter(again); // an equal index goes after the others
    // Adding the same component and callback twice keeps both entries, so that filter runs twice
    // per render.
    ASSERT_EQ(4u, filters.GetFinalFilters().size());
    const std::vector<Component*> expected = {&two, &two, &three, &four};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], filters.GetFinalFilters()[i].component) << i;

    camera.Render(Camera::kRenderFlagSetRenderTarget);
    ASSERT_EQ(4u, s_Runs.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], s_Runs[i].component) << i;

    // Removal takes every entry of that component and callback, from both lists.
    filters.AddImageFilter(Filter(two, true));
    // Before this call the opaque list holds one entry and the final list four. Removing the
    // component takes the opaque entry and both final ones, which leaves the entries of three and
    // four.
    filters.RemoveImageFilter(&two, &RecordRun);
    EXPECT_FALSE(filters.HasOpaqueFilters());
    EXPECT_EQ(2u, filters.GetFinalFilters().size());
    // The filter passed here is newly built, and it still matches because its component and
    // callback equal those of the stored entry.
    camera.RemoveImageFilter(Filter(three));
    camera.RemoveImageFilter(Filter(four));
    EXPECT_FALSE(filters.HasImageFilters());
}

TEST_F(ImageFilterTest, BlitDrawsEveryPassForMinusOneAndRefusesPassesOutsideTheMaterial)
{
    Material* twoPass =
        w.MakeMaterial("Shader \"T/Two\" { Properties { _MainTex (\"T\", 2D) = \"white\" { } } "
                       "SubShader { Pass { SetTexture [_MainTex] { Combine texture } } "
                       "Pass { SetTexture [_MainTex] { Combine texture } } } }");
    Material* onePass = w.MakeMaterial("Shader \"T/One\" { SubShader { Pass { Color (1,0,0,1) } } }");
    // The pass numbers in the cases below make sense only for these counts, so the test stops if
    // the shaders parse differently.
    ASSERT_EQ(2, twoPass->GetPassCount());
    ASSERT_EQ(1, onePass->GetPassCount());
    RenderTexture* source = w.MakeRenderTexture(64, 32);
    RenderTexture* destination = w.MakeRenderTexture(64, 32);

    // One blit and its outcome. A pass from 0 to the pass count minus 1 draws one quad, -1 draws
    // one per pass, and anything else is refused with one log line. So -1 on the two-pass material
    // gives 2 quads, while -2 is refused although it is negative too, and pass 1 on the one-pass
    // material is refused as the first number past the end.
    struct Case
    {
        Material* material;
        int pass;
        int quads;
        bool refused;
    } cases[] = {{twoPass, -1, 2, false}, {twoPass, 1, 1, false}, {onePass, 3, 0, true},
                 {onePass, -2, 0, true},  {onePass, 0, 1, false}, {onePass, 1, 0, true}};
    for (const Case& c : cases)
    {
        // A new capture for each case, together with the cleared call log, keeps one case's lines
        // and quads out of the next case's counts.
        LogCapture log;
        w.device->ClearCalls();
        ImageFilters::Blit(source, destination, c.material, c.pass, true);
        EXPECT_EQ(c.quads, w.CountCalls("ImmediateBegin")) << c.pass;
        EXPECT_EQ(c.refused ? 1u : 0u, log.lines.size()) << c.pass;
        // If the expected line is missing, the size check above has already failed; the second
        // condition avoids indexing an empty vector.
        if (c.refused && !log.lines.empty())
        {
            EXPECT_NE(std::string::npos, log.lines[0].find("Invalid pass number for Graphics.Blit"))
                << c.pass;
        }
    }
    {
        LogCapture log;
        w.device->ClearCalls();
        // Pass 0 would be acceptable for a real material, so the log line can only be about the
        // null material.
        ImageFilters::Blit(source, destination, nullptr, 0, true);
        EXPECT_EQ(0, w.CountCalls("ImmediateBegin"));
        ASSERT_EQ(1u, log.lines.size());
        EXPECT_NE(std::string::npos, log.lines[0].find("Graphics.Blit: material is null"));
    }
    EXPECT_EQ(source->GetInstanceID(), twoPass->GetTexture(GetShaderPropertyID("_MainTex")))
        << "the source is the material's _MainTex";
    // A blit leaves its destination active when it returns, and the refused calls since the last
    // successful one have not changed that.
    EXPECT_EQ(destination, RenderTexture::GetActive());

    // The quad: four vertices over the unit square at depth 0.1, texture coordinates flipped on request.
    w.device->ClearCalls();
    // The two numbers are the largest texture coordinates in u and v. With the flip on, v is 0.25
    // at y = 0 and 0 at y = 1, while u still runs from 0 to 0.5 along x.
    ImageFilters::DrawQuad(*w.device, true, 0.5f, 0.25f);
    std::vector<std::string> quad;
    // Keeps only the immediate-mode calls, so any state changes in the log do not affect the
    // comparison.
    for (const std::string& call : w.device->GetCalls())
        if (call.rfind("Immediate", 0) == 0)
            quad.push_back(call);
    const std::vector<std::string> expected = {"ImmediateBegin 2",
                                               "ImmediateColor 1 1 1 1",
                                               "ImmediateTexCoordAll 0 0.25 0",
                                               "ImmediateVertex 0 0 0.1",
                                               "ImmediateTexCoordAll 0 0 0",
                                               "ImmediateVertex 0 1 0.1",
                                               "ImmediateTexCoordAll 0.5 0 0",
                                               "ImmediateVertex 1 1 0.1",
                                               "ImmediateTexCoordAll 0.5 0.25 0",
                                               "ImmediateVertex 1 0 0.1",
                                               "ImmediateEnd 2 4"};
    EXPECT_EQ(expected, quad);
    // The destination is still active here, so it is unset before it is destroyed.
    RenderTexture::SetActive(nullptr);
    DestroySingleObject(source);
    DestroySingleObject(destination);
}

TEST_F(ImageFilterTest, InsideAFilterABlitToTheChainTargetKeepsTheSceneDepth)
{
    Camera& camera = w.MakeFilterCamera("Camera", Vector3f(0, 0, -10));
    Component& owner = AddOwner(camera);
    RenderTexture* target = w.MakeRenderTexture(480, 320);
    camera.SetTargetTexture(target->GetInstanceID());
    // These are static because the lambda below has no captures, and such a lambda can still use
    // variables with static storage.
    static Material* s_Material;
    static RenderSurfaceHandle s_Color, s_Depth;
    s_Material = w.MakeMaterial("Shader \"T/White\" { SubShader { Pass { Color (1,1,1,1) } } }");
    ImageFilter filter = Filter(owner);
    filter.callback = [](Object* component, Object* source, Object* destination)
    {
        RecordRun(component, source, destination);
        EXPECT_TRUE(ImageFilters::IsInsideFilterCallback());
        ImageFilters::Blit(static_cast<RenderTexture*>(source), static_cast<RenderTexture*>(destination),
                           s_Material, -1, true);
        // The surfaces are read inside the callback, straight after the blit, since the chain may
        // bind others once the callback returns.
        s_Color = GetGfxDevice().GetActiveRenderColorSurface(0);
        s_Depth = GetGfxDevice().GetActiveRenderDepthSurface();
    };
    camera.AddImageFilter(filter);
    camera.Render(Camera::kRenderFlagSetRenderTarget);
    ASSERT_EQ(1u, s_Runs.size());
    RenderTexture* scene = static_cast<RenderTexture*>(s_Runs[0].source);
    ASSERT_NE(nullptr, scene);
    // A null depth surface here would let the depth comparison below pass by matching null with
    // null.
    ASSERT_NE(nullptr, scene->GetDepthSurface());
    // Colour and depth come from different textures: the blit writes the camera target's colour
    // while the scene temporary's depth stays bound.
    EXPECT_EQ(target->GetColorSurface(), s_Color);
    EXPECT_EQ(scene->GetDepthSurface(), s_Depth) << "effects keep testing against the scene's depth";
    EXPECT_FALSE(ImageFilters::IsInsideFilterCallback());

    // Outside a filter the same blit binds the target's own surfaces.
    RenderTexture* other = w.MakeRenderTexture(64, 64);
    // The destination is the same texture as in the callback, so the different depth surface comes
    // from not being inside a filter.
    ImageFilters::Blit(other, target, s_Material, -1, true);
    EXPECT_EQ(target->GetDepthSurface(), GetGfxDevice().GetActiveRenderDepthSurface());
    RenderTexture::SetActive(nullptr);
    DestroySingleObject(other);
    DestroySingleObject(target);
}

TEST_F(ImageFilterTest, WithoutNonPowerOfTwoRenderTexturesTheErrorIsLoggedOnceAndNoFilterRuns)
{
    Camera& camera = w.MakeFilterCamera("Camera", Vector3f(0, 0, -10));
    Component& owner = AddOwner(camera);
    camera.AddImageFilter(Filter(owner));
    // The chain needs a 480 by 320 temporary, and neither side is a power of two.
    GetGraphicsCaps().npot = 0;
    LogCapture log;
    // Two renders are needed: the first logs the error, the second shows that it is not logged
    // again.
    camera.Render(Camera::kRenderFlagSetRenderTarget);
    camera.Render(Camera::kRenderFlagSetRenderTarget);
    EXPECT_TRUE(s_Runs.empty());
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
    // Counts matching lines by adding the comparison's result, which is 1 for a line containing
    // the text and 0 otherwise. Other log lines do not matter.
    size_t errors = 0;
    for (const std::string& line : log.lines)
        errors +=
            line.find("can't use image filters (npot-RT are not supported or RT are disabled completely)") !=
            std::string::npos;
    // Once per process over two renders (no other test of this executable turns the capability off).
    EXPECT_EQ(1u, errors);
}

TEST_F(ImageFilterTest, IntermediateRendererListsDestroyFromTheIndexOn)
{
    // Static because a local class cannot use its enclosing function's automatic variables. It
    // keeps its value if the test runs again in the same process, hence the separate reset.
    static int s_Destroyed;
    s_Destroyed = 0;
    struct Counted : MeshIntermediateRenderer
    {
        Counted() : MeshIntermediateRenderer(nullptr) {}
        ~Counted() override { ++s_Destroyed; }
    };
    std::vector<IntermediateRenderer*> list;
    for (int i = 0; i < 5; ++i)
        list.push_back(new Counted());
    // Entries from index 3 up are deleted and the list is cut to that length: of five, those at 3
    // and 4 go, so two destructors run.
    IntermediateRenderers::Clear(list, 3);
    EXPECT_EQ(2, s_Destroyed);
    EXPECT_EQ(3u, list.size());
    // An index past the end removes nothing and does not grow the list.
    IntermediateRenderers::Clear(list, 7);
    EXPECT_EQ(3u, list.size());
    // A camera empties its own list after each render.
    Camera& camera = w.MakeFilterCamera("Camera", Vector3f(0, 0, -10));
    // This copies the pointers, and the render then deletes the three objects, bringing the count
    // from 2 to 5. The pointers left in the local list are dangling afterwards, so it must not be
    // used again.
    camera.GetIntermediateRenderers() = list;
    camera.Render(Camera::kRenderFlagSetRenderTarget);
    EXPECT_EQ(5, s_Destroyed);
    EXPECT_TRUE(camera.GetIntermediateRenderers().empty());

    // The pointer is only compared with null here: a bounds change keeps it, and deletion of the
    // mesh clears it.
    MeshIntermediateRenderer mesh(reinterpret_cast<Mesh*>(&s_Destroyed));
    mesh.OnMeshBoundsChanged();
    EXPECT_NE(nullptr, mesh.GetMesh());
    mesh.OnMeshDeleted();
    EXPECT_EQ(nullptr, mesh.GetMesh());
}

// A device that throws some frames' screen pictures away: a camera's render into its own texture, repeating the
// frame before's, is marked as one whose draws may be left out; a first render, a render on a frame whose
// picture is taken, a render after a frame without one and a render into a pooled temporary are not.
namespace
{
// The answer UndrawnFrame gives to the installed query; the test sets it anew for each frame.
bool s_Undrawn = false;
bool UndrawnFrame()
{
    return s_Undrawn;
}
std::vector<bool> s_Repeated;
// The mark holds only while a render is in progress, so it has to be sampled from a filter
// callback rather than after Render returns.
void RecordRepeated(Object*, Object*, Object*)
{
    s_Repeated.push_back(IsRepeatedTextureRenderInProgress());
}
} // namespace

TEST_F(ImageFilterTest, OnlyARenderRepeatingTheFrameBeforesIntoItsOwnTextureIsMarkedOnAnUndrawnFrame)
{
    // Frames are told apart through the time manager, so the test installs its own and moves it on
    // by hand.
    TimeManager* time = Object::Produce<TimeManager>();
    time->Reset();
    SetManagerInContext(ManagerContext::kTimeManager, time);
    // The query is a process-wide hook, so it is taken out again at the end of the test.
    SetUndrawnFrameQuery(&UndrawnFrame);
    Camera& camera = w.MakeFilterCamera("Camera", Vector3f(0, 0, -10));
    Component& owner = AddOwner(camera);
    ImageFilter filter = Filter(owner);
    filter.callback = &RecordRepeated;
    camera.AddImageFilter(filter);
    RenderTexture* own = w.MakeRenderTexture(64, 32);
    // It has the same size as the test's own texture, and what sets it apart is that it comes from
    // the pool. It stays taken until it is released below.
    RenderTexture* pooled = GetRenderBufferManager().GetTempBuffer(64, 32, 0, kRTFormatARGB32, false, false, 1);

    struct Step
    {
        bool render;
        bool undrawn;
        RenderTexture* target;
        bool repeated;
        const char* what;
    };
    // The steps build on each other, one frame apart, so their order matters. The third is drawn
    // in full yet still counts as the frame before for the fourth, whereas the fifth breaks the
    // run, so the sixth is treated like a first render.
    const Step steps[] = {
        {true, true, own, false, "the first render"},
        {true, true, own, true, "the frame before's again, undrawn"},
        {true, false, own, false, "a frame whose picture is taken"},
        {true, true, own, true, "undrawn after a drawn frame"},
        {false, true, own, false, "(a frame without a render)"},
        {true, true, own, false, "after a frame without a render"},
        {true, true, pooled, false, "into a pooled temporary"},
        {true, true, pooled, false, "into it again"},
    };
    s_Repeated.clear();
    for (const Step& step : steps)
    {
        // The frame advances before the skip below; otherwise the step without a render would
        // leave no gap between its neighbours.
        time->Update();
        s_Undrawn = step.undrawn;
        if (!step.render)
            continue;
        camera.SetTargetTexture(step.target->GetInstanceID());
        const size_t before = s_Repeated.size();
        camera.Render(Camera::kRenderFlagSetRenderTarget);
        // Exactly one new entry shows that the filter runs even in a marked render, and that
        // back() below belongs to this step.
        ASSERT_EQ(before + 1, s_Repeated.size()) << step.what;
        EXPECT_EQ(step.repeated, s_Repeated.back()) << step.what;
        EXPECT_FALSE(IsRepeatedTextureRenderInProgress()) << step.what << ": only within the render";
    }

    SetUndrawnFrameQuery(nullptr);
    GetRenderBufferManager().ReleaseTempBuffer(pooled);
    DestroySingleObject(own);
    DestroySingleObject(time);
    // The context still holds the pointer to the destroyed manager, so it is cleared before
    // another test can look it up.
    SetManagerInContext(ManagerContext::kTimeManager, nullptr);
}
