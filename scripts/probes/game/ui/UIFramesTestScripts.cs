using VantleEngine;

// The frames test level's rig (Content/tests/ui/frames): lays out the two nine-sprite frames, builds five page
// dots with the third current, starts the curve mover on the first frame and counts the tap flash's calls.
public class UIFramesTestRig : MonoBehaviour
{
    public NineSliceMirrorFrame mirror;
    public NineSliceFrame slice;
    public NineSliceHeaderFrame header;
    public NineSpriteFrame spriteFrame;
    public NineSpriteStripFrame stripFrame;
    public GameUI.PageDots dots;
    public TapFlash flash;
    public CurveMover mover;
    public int flashTaps;
    private bool moverStarted;

    public void Start()
    {
        // Set here: the level's references back to the rig would make a cycle.
        if (flash != null)
            flash.target = this;
        if (spriteFrame != null)
            spriteFrame.Layout(0);
        if (stripFrame != null)
            stripFrame.Layout(0);
        if (dots != null)
        {
            dots.Build(5);
            dots.SetCurrent(2);
        }
    }

    // The mover starts on the first frame, once its own start has taken its start point.
    public void Update()
    {
        if (mover != null && !moverStarted)
        {
            moverStarted = true;
            mover.Begin();
        }
    }

    public void OnFlashTapped()
    {
        ++flashTaps;
        Debug.Log("ui-frames flash tapped " + flashTaps);
    }
}
