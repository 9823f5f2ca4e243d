#pragma once

#include "Platform/Device/DeviceScreen.h"
#include "Platform/GLES/GlesContext.h"
#include "Platform/Services/AdNetworks.h"

#include <string>
#include <vector>

struct ShellRect
{
    float x = 0, y = 0, width = 0, height = 0;
};

// The GL view: its layer is the drawable the surface's colour storage comes from.
class EAGLView
{
public:
    explicit EAGLView(const ShellRect& frame);
    ~EAGLView();
    EAGLView(const EAGLView&) = delete;
    EAGLView& operator=(const EAGLView&) = delete;
    GlesDrawable& GetLayer() { return m_Layer; }
    const ShellRect& GetFrame() const { return m_Frame; }
    const ShellRect& GetBounds() const { return m_Bounds; }
    void SetBounds(const ShellRect& bounds) { m_Bounds = bounds; }
    // Rotation of the view's transform in radians.
    float GetTransformAngle() const { return m_TransformAngle; }
    void SetTransformAngle(float radians) { m_TransformAngle = radians; }
    float GetContentScaleFactor() const { return m_ContentScaleFactor; }
    void SetContentScaleFactor(float scale) { m_ContentScaleFactor = scale; }
    bool IsMultipleTouchEnabled() const { return m_MultipleTouch; }
    bool IsExclusiveTouch() const { return m_ExclusiveTouch; }

private:
    GlesDrawable m_Layer;
    ShellRect m_Frame;
    ShellRect m_Bounds;
    float m_TransformAngle = 0.0f;
    float m_ContentScaleFactor = 1.0f;
    bool m_MultipleTouch = true;
    bool m_ExclusiveTouch = true;
};

// A view that shows one image (the splash screen), or an activity indicator of a style.
struct ShellImageView
{
    std::string imageName;
    ShellRect frame;
    int autoresizingMask = 0;
    bool onTop = false;
};

struct ShellActivityIndicator
{
    int style = 0;
    bool animating = false;
    float centerX = 0, centerY = 0;
};

// The window: the main screen's bounds and its subviews (the GL view and the splash view).
struct ShellWindow
{
    ShellRect bounds;
    EAGLView* glView = nullptr;
    bool keyAndVisible = false;
};

// The root view controller: answers the rotation questions and tells the engine about rotations. As the
// mediation SDK's delegate it forwards the callbacks and value requests to the shared mediation bridge.
class VantleViewController : public DeviceViewController, public MediationAdDelegate
{
public:
    EAGLView* GetView() const { return m_View; }
    void SetView(EAGLView* view) { m_View = view; }
    bool WantsFullScreenLayout() const { return m_WantsFullScreenLayout; }
    void SetWantsFullScreenLayout(bool wants) { m_WantsFullScreenLayout = wants; }

    bool ShouldAutorotateToInterfaceOrientation(int orientation) override;
    void WillRotateToInterfaceOrientation(int orientation, double duration) override;
    void DidRotateFromInterfaceOrientation(int fromOrientation) override;
    void LayOutViewForInterfaceOrientation(int orientation) override;
    int CurrentOrientation() const { return GetDeviceInterfaceOrientation(); }
    bool RespondsToInterfaceOrientation() const { return false; }
    VantleViewController* ViewControllerForModalPresentation() { return this; }

    std::string MediationPublisherId() override;
    std::string MediationZone() override;
    std::vector<std::string> MediationAdSizes() override;
    int MediationAnchor() override;
    int MediationDefaultSessionLife() override;
    void MediationDidPrecache() override;
    void MediationDidLoad(bool interstitial) override;
    void MediationFailedToLoad() override;
    void MediationPresentFullScreen() override;
    void MediationDismissFullScreen() override;
    void MediationClicked() override;

private:
    EAGLView* m_View = nullptr;
    bool m_WantsFullScreenLayout = false;
};

// Interface orientation to engine orientation and its mask bit: 1 -> (1, 1), 2 -> (2, 2), 3 -> (3, 4),
// 4 -> (4, 8), others -> (1, 1).
void MapInterfaceOrientation(int interfaceOrientation, int& engineOrientation, int& maskBit);

// The view bounds of an engine orientation (1..4): the main screen's bounds, swapped for landscape; taken
// from the screen at first use.
ShellRect GetOrientationViewBounds(int orientation);
// The view rotation of an engine orientation: 0, pi, pi / 2, -pi / 2.
float GetOrientationViewAngle(int orientation);

VantleViewController* GetRootViewController();
void SetKeyWindow(ShellWindow* window);
// The window's GL view, or null.
EAGLView* FindGLView();
void SetMovieForcesRotation(bool flag);
