using System.Collections.Generic;
using VantleEngine;

// The animated marker that points at the event the race-event list suggests: it appears at a node, loops
// there, and leaves before it appears at the next one. States: 0 idle, 1 appearing, 2 leaving, 3 looping.
public class EventFocusMarker : MonoBehaviour
{
    public const string AppearClip = "MarkerAppear";
    public const string LeaveClip = "MarkerLeave";
    public const string LoopClip = "MarkerLoop";
    public const string ColourProperty = "_Color";
    public const float ClipSpeed = 1.6f;
    public const float FadeSeconds = 0.2f;

    public List<SpriteRoot> sprites = new List<SpriteRoot>();
    public float stateTime;
    public int state;
    public float targetX;
    public float targetY;

    private Animation Clips()
    {
        return GetComponent(typeof(Animation)) as Animation;
    }

    public void ShowAt(float x, float y)
    {
        targetX = x;
        targetY = y;
        if (state != 0)
            SetState(2);
        else
        {
            Reposition();
            SetState(1);
        }
    }

    public void Hide()
    {
        SetState(0);
    }

    public int GetState()
    {
        return state;
    }

    // Stores a state without playing anything.
    public void ForceState(int s)
    {
        stateTime = 0f;
        state = s;
    }

    public void Reposition()
    {
        transform.localPosition = UIUtils.RoundVector3(targetX, targetY - 0.21f, -0.12f);
    }

    public void SetState(int s)
    {
        Animation clips = Clips();
        switch (s)
        {
        case 1:
            Reposition();
            clips.Play(AppearClip);
            clips[AppearClip].speed = ClipSpeed;
            break;
        case 2:
            clips.CrossFade(LeaveClip, FadeSeconds);
            clips[LeaveClip].speed = ClipSpeed;
            break;
        case 3:
            clips.CrossFade(LoopClip, FadeSeconds);
            break;
        }
        stateTime = 0f;
        state = s;
    }

    public void Update()
    {
        stateTime += Time.deltaTime;
        Animation clips = Clips();
        switch (state)
        {
        case 1:
        {
            AnimationState appear = clips[AppearClip];
            if (appear.length - appear.time < FadeSeconds)
                SetState(3);
            break;
        }
        case 2:
            if (!clips.isPlaying)
                SetState(1);
            break;
        case 3:
            if (!clips.isPlaying)
                clips.Play(LoopClip);
            break;
        }
        foreach (SpriteRoot s in sprites)
            if (s != null)
                s.GetComponent<Renderer>().material.SetColor(ColourProperty, s.Color);
    }
}
