using System;
using VantleEngine;

// A list of frames with its playback cursor: loops, ping-pong, backward play and an end action.
[Serializable]
public class FrameAnimation
{
    [NonSerialized] public SPRITE_FRAME[] frames = new SPRITE_FRAME[0];
    public string name;
    [NonSerialized] public int curFrame = -1;
    [NonSerialized] public int stepDir = 1;
    [NonSerialized] public int numLoops;
    [NonSerialized] public bool playInReverse;
    [NonSerialized] public float length;
    public int loopCycles;
    public bool loopReverse;
    public float framerate = 15f;
    [NonSerialized] public int index = -1;
    public AnimEndAction onAnimEnd = AnimEndAction.DoNothing;

    public FrameAnimation()
    {
    }

    public FrameAnimation(FrameAnimation other)
    {
        frames = new SPRITE_FRAME[other.frames.Length];
        Array.Copy(other.frames, frames, frames.Length);
        name = other.name;
        loopCycles = other.loopCycles;
        loopReverse = other.loopReverse;
        framerate = other.framerate;
        onAnimEnd = other.onAnimEnd;
        curFrame = other.curFrame;
        stepDir = other.stepDir;
        numLoops = other.numLoops;
        playInReverse = other.playInReverse;
        length = other.length;
        CalcLength();
    }

    public FrameAnimation Clone()
    {
        return new FrameAnimation(this);
    }

    public void Reset()
    {
        curFrame = -1;
        stepDir = 1;
        numLoops = 0;
        playInReverse = false;
    }

    public void PrepareReverse()
    {
        stepDir = -1;
        curFrame = frames.Length;
        numLoops = 0;
        playInReverse = true;
    }

    public void SetStepDir(int d)
    {
        if (d < 0)
        {
            stepDir = -1;
            playInReverse = true;
        }
        else
            stepDir = 1;
    }

    public int StepDirection
    {
        get { return stepDir; }
        set { SetStepDir(value); }
    }

    // Advances the cursor; false once the animation has ended (the output is then not written).
    public bool GetNextFrame(ref SPRITE_FRAME frame)
    {
        int count = frames.Length;
        if (count == 0)
            return false;
        int n = curFrame + stepDir;
        if (n >= 0 && n < count)
        {
            curFrame = n;
            frame = frames[n];
            return true;
        }
        if (stepDir > 0 && loopReverse)
        {
            stepDir = -1;
            curFrame = Mathf.Clamp(curFrame - 1, 0, count - 1);
            frame = frames[curFrame];
            return true;
        }
        if (loopCycles != -1 && numLoops + 1 > loopCycles)
            return false;
        ++numLoops;
        if (loopReverse)
        {
            stepDir = -stepDir;
            curFrame = Mathf.Clamp(curFrame + stepDir, 0, count - 1);
        }
        else
            curFrame = playInReverse ? count - 1 : 0;
        frame = frames[curFrame];
        return true;
    }

    // The frame under the cursor (-1 read as 0); a cursor outside the frames is logged and gives the
    // nearest frame, or a default frame when there is none.
    public SPRITE_FRAME GetCurrentFrame()
    {
        int i = Mathf.Max(curFrame, 0);
        if (i < frames.Length)
            return frames[i];
        Debug.LogError("The animation \"" + name + "\" has no frame " + i + " (it has " + frames.Length + ").");
        return frames.Length > 0 ? frames[frames.Length - 1] : SPRITE_FRAME.Create(0f);
    }

    public SPRITE_FRAME GetFrame(int i)
    {
        return frames[i];
    }

    public SPRITE_FRAME[] BuildUVAnim(Vector2 start, Vector2 cell, int perRow, int rows, int total)
    {
        frames = new SPRITE_FRAME[total];
        frames[0] = CellFrame(start.x, start.y, cell);
        int i = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < perRow && i < total; ++c)
            {
                frames[i] = CellFrame(start.x + cell.x * c, start.y - cell.y * r, cell);
                ++i;
            }
        CalcLength();
        return frames;
    }

    public SPRITE_FRAME[] BuildWrappedUVAnim(Vector2 start, Vector2 cell, int total)
    {
        frames = new SPRITE_FRAME[total];
        frames[0] = CellFrame(start.x, start.y, cell);
        float x = start.x, y = start.y;
        for (int i = 1; i < total; ++i)
        {
            x += cell.x;
            if (x + cell.x > 1.01f)
            {
                x = 0f;
                y -= cell.y;
            }
            frames[i] = CellFrame(x, y, cell);
        }
        return frames;
    }

    public SPRITE_FRAME[] BuildWrappedUVAnim(Vector2 start, Vector2 cell, int perRow, int rows, int total)
    {
        return BuildWrappedUVAnim(start, cell, total);
    }

    private static SPRITE_FRAME CellFrame(float x, float y, Vector2 cell)
    {
        SPRITE_FRAME f = SPRITE_FRAME.Create(0f);
        f.uvArea = new Rect(x, y, cell.x, cell.y);
        return f;
    }

    public void SetAnim(SPRITE_FRAME[] anim)
    {
        frames = anim;
        CalcLength();
    }

    public void SetAnim(StateAnimSource source, int i)
    {
        if (source == null || source.frames == null)
            return;
        frames = new SPRITE_FRAME[source.frames.Length];
        index = i;
        name = source.name;
        loopCycles = source.loopCycles;
        loopReverse = source.loopReverse;
        framerate = source.framerate;
        onAnimEnd = source.onAnimEnd;
        for (int k = 0; k < frames.Length; ++k)
            frames[k] = source.frames[k].ToFrame();
        CalcLength();
    }

    public void AppendAnim(SPRITE_FRAME[] anim)
    {
        SPRITE_FRAME[] joined = new SPRITE_FRAME[frames.Length + anim.Length];
        frames.CopyTo(joined, 0);
        anim.CopyTo(joined, frames.Length);
        frames = joined;
        CalcLength();
    }

    public void SetCurrentFrame(int f)
    {
        curFrame = Mathf.Clamp(f, -1, frames.Length + 1);
    }

    public void SetPosition(float pos)
    {
        float p = Mathf.Clamp01(pos);
        if (loopCycles < 1)
        {
            SetLoopPosition(p);
            return;
        }
        float share = 1f / (loopCycles + 1);
        numLoops = Mathf.FloorToInt(p / share);
        float h = (p - numLoops * share) / share;
        int last = frames.Length - 1;
        if (loopReverse)
        {
            if (h < 0.5f)
            {
                curFrame = (int)(last * (h / 0.5f));
                stepDir = 1;
            }
            else
            {
                curFrame = last - (int)(last * ((h - 0.5f) / 0.5f));
                stepDir = -1;
            }
        }
        else
            curFrame = (int)(last * h);
    }

    public void SetLoopPosition(float p)
    {
        curFrame = (int)((frames.Length - 1) * p);
    }

    public void CalcLength()
    {
        length = (1f / framerate) * frames.Length;
    }

    public float GetLength()
    {
        return length;
    }

    public float GetDuration()
    {
        if (loopCycles < 0)
            return -1f;
        float x = loopReverse ? length * 2f : length;
        return x + loopCycles * x;
    }

    public int GetFrameCount()
    {
        return frames.Length;
    }

    public int GetFramesDisplayed()
    {
        if (loopCycles == -1)
            return -1;
        int n = (loopCycles + 1) * frames.Length;
        return loopReverse ? n * 2 : n;
    }

    public int GetCurPosition()
    {
        return curFrame;
    }
}

// A frame animation that can build its frames from a grid of equal cells on its sprite's texture.
[Serializable]
public class GridFrameAnimation : FrameAnimation
{
    public Vector2 lowerLeftPixel;
    public Vector2 cellSize;
    public int framesPerRow;
    public int rowCount;
    public int totalFrames;

    public GridFrameAnimation()
    {
    }

    public GridFrameAnimation(GridFrameAnimation other) : base(other)
    {
        lowerLeftPixel = other.lowerLeftPixel;
        cellSize = other.cellSize;
        framesPerRow = other.framesPerRow;
        rowCount = other.rowCount;
        totalFrames = other.totalFrames;
    }

    public new GridFrameAnimation Clone()
    {
        return new GridFrameAnimation(this);
    }

    public SPRITE_FRAME[] BuildFrames(SpriteRoot s)
    {
        if (totalFrames <= 0)
            return null;
        Vector2 start = s.PixelCoordToUV(lowerLeftPixel);
        Vector2 cell = s.PixelSizeToUV(cellSize);
        return BuildUVAnim(start, cell, framesPerRow, rowCount, totalFrames);
    }
}

// Several grid clips played one after another, with loops and ping-pong of their own.
[Serializable]
public class MultiFrameAnimation
{
    public string name;
    public GridFrameAnimation[] clips = new GridFrameAnimation[0];
    public int loopCycles;
    public bool loopReverse;
    public float framerate = 15f;
    public AnimEndAction onAnimEnd = AnimEndAction.DoNothing;
    [NonSerialized] public int index;
    [NonSerialized] public int curClip;
    [NonSerialized] public int stepDir = 1;
    [NonSerialized] public int numLoops;
    [NonSerialized] public float duration;
    [NonSerialized] public int frameCounter = -1;

    public MultiFrameAnimation()
    {
    }

    public MultiFrameAnimation(MultiFrameAnimation other)
    {
        name = other.name;
        loopCycles = other.loopCycles;
        loopReverse = other.loopReverse;
        framerate = other.framerate;
        onAnimEnd = other.onAnimEnd;
        curClip = other.curClip;
        stepDir = other.stepDir;
        numLoops = other.numLoops;
        duration = other.duration;
        clips = new GridFrameAnimation[other.clips.Length];
        for (int i = 0; i < clips.Length; ++i)
            clips[i] = other.clips[i].Clone();
        CalcLength();
    }

    public MultiFrameAnimation Clone()
    {
        return new MultiFrameAnimation(this);
    }

    public GridFrameAnimation GetCurrentClip()
    {
        return clips[curClip];
    }

    public int CurClip
    {
        get { return curClip; }
        set { curClip = value; }
    }

    public int StepDirection
    {
        get { return stepDir; }
        set { stepDir = value; }
    }

    public GridFrameAnimation[] BuildFrames(SpriteRoot s)
    {
        for (int i = 0; i < clips.Length; ++i)
            clips[i].BuildFrames(s);
        CalcLength();
        return clips;
    }

    public bool GetNextFrame(ref SPRITE_FRAME frame)
    {
        int count = clips.Length;
        if (count == 0)
            return false;
        if (clips[curClip].GetNextFrame(ref frame))
        {
            frameCounter += stepDir;
            return true;
        }
        int n = curClip + stepDir;
        if (n >= 0 && n < count)
        {
            curClip = n;
            clips[curClip].Reset();
            if (stepDir < 0)
            {
                clips[curClip].PrepareReverse();
                clips[curClip].GetNextFrame(ref frame);
            }
        }
        else if (stepDir > 0 && loopReverse)
        {
            stepDir = -1;
            curClip = Mathf.Clamp(curClip - 1, 0, count - 1);
            clips[curClip].Reset();
            clips[curClip].PrepareReverse();
            clips[curClip].GetNextFrame(ref frame);
        }
        else
        {
            if (loopCycles != -1 && numLoops + 1 > loopCycles)
                return false;
            ++numLoops;
            if (loopReverse)
            {
                stepDir = -stepDir;
                curClip = Mathf.Clamp(curClip + stepDir, 0, count - 1);
                clips[curClip].Reset();
                if (stepDir < 0)
                    clips[curClip].PrepareReverse();
                clips[curClip].GetNextFrame(ref frame);
            }
            else
            {
                curClip = 0;
                frameCounter = -1;
                clips[0].Reset();
            }
        }
        frameCounter += stepDir;
        clips[curClip].GetNextFrame(ref frame);
        return true;
    }

    public SPRITE_FRAME GetCurrentFrame()
    {
        if (clips.Length == 0)
        {
            Debug.LogError("The animation \"" + name + "\" has no clips.");
            return SPRITE_FRAME.Create(0f);
        }
        return clips[Mathf.Clamp(curClip, 0, clips.Length - 1)].GetCurrentFrame();
    }

    public void AppendToClip(int i, SPRITE_FRAME[] anim)
    {
        if (i >= clips.Length)
            return;
        clips[i].AppendAnim(anim);
        CalcLength();
    }

    public void SetClipFrames(int i, SPRITE_FRAME[] anim)
    {
        if (i >= clips.Length)
            return;
        clips[i].SetAnim(anim);
        CalcLength();
    }

    public void AddClip(GridFrameAnimation clip)
    {
        GridFrameAnimation[] grown = new GridFrameAnimation[clips.Length + 1];
        clips.CopyTo(grown, 0);
        grown[clips.Length] = clip;
        clips = grown;
        CalcLength();
    }

    public void Reset()
    {
        curClip = 0;
        stepDir = 1;
        numLoops = 0;
        frameCounter = -1;
        for (int i = 0; i < clips.Length; ++i)
            clips[i].Reset();
    }

    public void PrepareReverse()
    {
        for (int i = 0; i < clips.Length; ++i)
            clips[i].PrepareReverse();
        stepDir = -1;
        frameCounter = GetFramesDisplayed() - 1;
        curClip = clips.Length - 1;
    }

    public void SetPosition(float pos)
    {
        float p = Mathf.Clamp01(pos);
        if (loopCycles < 1)
        {
            SetLoopPosition(p);
            return;
        }
        float share = 1f / (loopCycles + 1);
        numLoops = Mathf.FloorToInt(p / share);
        SetLoopPosition((p - numLoops * share) / share);
    }

    public void SetLoopPosition(float p)
    {
        float total = 0f;
        for (int i = 0; i < clips.Length; ++i)
            total += clips[i].GetFramesDisplayed();
        if (loopReverse && p >= 0.5f)
        {
            stepDir = -1;
            float d = (p - 0.5f) / 0.5f;
            for (int i = clips.Length - 1; i >= 0; --i)
            {
                float share = clips[i].GetFramesDisplayed() / total;
                if (share >= d)
                {
                    curClip = i;
                    clips[i].SetPosition(1f - d / share);
                    clips[i].SetStepDir(-1);
                    return;
                }
                d -= share;
            }
            return;
        }
        float from = p;
        if (loopReverse)
        {
            stepDir = 1;
            from = 2f * p;
        }
        for (int i = 0; i < clips.Length; ++i)
        {
            float share = clips[i].GetFramesDisplayed() / total;
            if (share >= from)
            {
                curClip = i;
                clips[i].SetPosition(from / share);
                return;
            }
            from -= share;
        }
    }

    public void CalcLength()
    {
        if (loopCycles < 0)
        {
            duration = -1f;
            return;
        }
        duration = 0f;
        for (int i = 0; i < clips.Length; ++i)
            duration += clips[i].GetDuration();
        if (loopReverse)
            duration *= 2f;
        duration += loopCycles * duration;
    }

    public float GetDuration()
    {
        return duration;
    }

    public int GetFramesDisplayed()
    {
        int total = 0;
        for (int i = 0; i < clips.Length; ++i)
            total += clips[i].GetFramesDisplayed();
        return total;
    }

    public int GetCurPosition()
    {
        return frameCounter;
    }
}
