using VantleEngine;

// Keeps an object at a pixel position of its render camera's screen; sprites hand it their camera.
public class ScreenPlacement : MonoBehaviour
{
    public Camera renderCamera;

    public virtual void SetCamera(Camera camera)
    {
        renderCamera = camera;
    }
}
