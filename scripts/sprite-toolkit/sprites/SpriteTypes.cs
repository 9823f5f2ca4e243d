using VantleEngine;

// Settings enumerations, delegates and interfaces the sprite classes share.
public enum SpritePlane
{
    XY = 0,
    XZ = 1,
    ZY = 2
}

public enum SpriteWinding
{
    Reversed = 0,
    Standard = 1
}

public enum SpriteAnchor
{
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    FrameOffsets = 9
}

// What a sprite does when an animation ends.
public enum AnimEndAction
{
    DoNothing = 0,
    RevertToStatic = 1,
    PlayDefaultAnim = 2,
    Hide = 3,
    Deactivate = 4,
    Destroy = 5
}

public delegate void SpriteResizedHandler(float width, float height, SpriteRoot sprite);
public delegate void SpriteAnimDoneHandler(SpriteBase sprite);
public delegate void SpriteAnimFrameHandler(SpriteBase sprite, int frame);

// An item that carries its own links for a YQLinkedList.
public interface IYQLinkedListItem<T>
{
    T prev { get; set; }
    T next { get; set; }
}

// What the sprite animator steps once per frame.
public interface ISpriteAnimatable : IYQLinkedListItem<ISpriteAnimatable>
{
    bool StepAnim(float time);
}

// Objects whose pixel sizing or placement depends on the camera that draws them.
public interface IRenderCameraUser
{
    void RefreshCamera();
    void SetCamera(Camera camera);
    Camera RenderCamera { get; set; }
}
