/*
 * Connects the device's touches and rotations to the engine. The view installs one touch handler
 * that passes each callback to the handler for its phase. A rotation runs in steps: the controller
 * is asked whether it may turn, records the new orientation before the turn, and afterwards tells
 * the screen manager and may release the main surface. The steps share ShellState, so the later
 * ones rely on what the earlier ones stored.
 */
#include "Classes/ShellViews.h"
#include "Classes/GlesSurface.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellState.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"

namespace
{
ShellWindow* gKeyWindow = nullptr;

bool IsLandscapeOrientation(int orientation)
{
    return orientation == 3 || orientation == 4;
}
} // namespace

EAGLView::EAGLView(const ShellRect& frame) : m_Frame(frame)
{
    // Only the size is copied, so the bounds start at the origin: a frame of (10, 20, 320, 480)
    // gives bounds of (0, 0, 320, 480).
    m_Bounds.width = frame.width;
    m_Bounds.height = frame.height;
    // The view receives the screen's touches and hands each callback to the engine.
    SetDeviceTouchHandler(
        [](const DeviceTouchSet& changed, const DeviceTouchSet& all)
        {
            // The first changed touch decides the handler for the whole set. An empty set counts
            // as began, because front() on an empty container is undefined.
            switch (changed.empty() ? kDeviceTouchBegan : changed.front()->phase)
            {
            case kDeviceTouchBegan:
                TouchesBeganHandler(changed, all);
                break;
            case kDeviceTouchEnded:
                TouchesEndedHandler(changed, all);
                break;
            case kDeviceTouchCancelled:
                TouchesCancelledHandler(changed, all);
                break;
            default:
                TouchesMovedHandler(changed, all);
                break;
            }
        });
}

EAGLView::~EAGLView()
{
    SetDeviceTouchHandler(nullptr);
}

void MapInterfaceOrientation(int interfaceOrientation, int& engineOrientation, int& maskBit)
{
    switch (interfaceOrientation)
    {
    case 2:
        engineOrientation = 2, maskBit = 2;
        break;
    case 3:
        engineOrientation = 3, maskBit = 4;
        break;
    case 4:
        engineOrientation = 4, maskBit = 8;
        break;
    default:
        engineOrientation = 1, maskBit = 1;
        break;
    }
}

bool VantleViewController::ShouldAutorotateToInterfaceOrientation(int orientation)
{
    int e = 0, m = 0;
    MapInterfaceOrientation(orientation, e, m);
    ScreenManagerIPhone& screen = GetScreenManagerIPhone();
    // Any requested value other than 5 must match exactly: with 3 requested, only interface
    // orientation 3 is accepted. With 5, the allowed mask decides first.
    if (screen.GetRequestedOrientation() != 5)
        return e == screen.GetRequestedOrientation();
    if (!screen.IsOrientationAllowed(m))
        return false;
    ShellState& state = GetShellState();
    // Stored before the checks below, so the target is recorded even when the answer turns out to
    // be false.
    state.autorotationTarget = e;
    if (state.movieForcesRotation || GetShellPlayerSettings().useOSAutorotation)
        return true;
    return !state.orientationNotificationPosted;
}

void VantleViewController::WillRotateToInterfaceOrientation(int orientation, double)
{
    int e = 0, m = 0;
    MapInterfaceOrientation(orientation, e, m);
    // DidRotateFromInterfaceOrientation reads this as the new orientation, so it has to be set
    // before the turn ends.
    GetShellState().currentOrientation = e;
    PostDeviceNotification("kVantleViewWillRotate", this);
}

void VantleViewController::DidRotateFromInterfaceOrientation(int fromOrientation)
{
    ShellState& state = GetShellState();
    int from = 0, m = 0;
    MapInterfaceOrientation(fromOrientation, from, m);
    GetScreenManagerIPhone().SetOrientation(state.currentOrientation);
    // The surface is released when the turn crosses between portrait and landscape: 1 to 3
    // releases it, 1 to 2 keeps it. A movie's forced rotation releases it either way.
    if (state.surfaceReady &&
        (IsLandscapeOrientation(from) != IsLandscapeOrientation(state.currentOrientation) ||
         state.movieForcesRotation))
        ReleaseSurface(GetMainSurface());
    // Cleared only after the test above has used it, so the flag covers a single rotation.
    state.movieForcesRotation = false;
    PostDeviceNotification("kVantleViewDidRotate", this);
}

void VantleViewController::LayOutViewForInterfaceOrientation(int orientation)
{
    int e = 0, m = 0;
    MapInterfaceOrientation(orientation, e, m);
    if (m_View)
        m_View->SetBounds(GetOrientationViewBounds(e));
}

VantleViewController* GetRootViewController()
{
    return GetShellState().rootViewController;
}

void SetKeyWindow(ShellWindow* window)
{
    gKeyWindow = window;
}

EAGLView* FindGLView()
{
    return gKeyWindow ? gKeyWindow->glView : nullptr;
}

void SetMovieForcesRotation(bool flag)
{
    GetShellState().movieForcesRotation = flag;
}
