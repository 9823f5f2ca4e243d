using System;
using VantleEngine;

// A sprite showing a pixel region when idle and playing multi-clip frame animations.
public class AnimatedSprite : SpriteBase
{
    public MultiFrameAnimation[] animations;
    [NonSerialized] public MultiFrameAnimation curAnim;
    public Vector2 lowerLeftPixel = Vector2.zero;
    public Vector2 pixelDimensions = Vector2.zero;

    public static AnimatedSprite Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static AnimatedSprite Create(string name, Vector3 position, Quaternion rotation)
    {
        GameObject go = new GameObject(name);
        go.transform.position = position;
        go.transform.rotation = rotation;
        return (AnimatedSprite)go.AddComponent(typeof(AnimatedSprite));
    }

    public void Setup(float w, float h, Vector2 lowerLeft, Vector2 pixelSize)
    {
        SetupFull(w, h, lowerLeft, pixelSize, spriteMesh != null ? spriteMesh.Material : null);
    }

    public void SetupFull(float w, float h, Vector2 lowerLeft, Vector2 pixelSize, Material material)
    {
        width = w;
        height = h;
        lowerLeftPixel = lowerLeft;
        pixelDimensions = pixelSize;
        SpriteMesh own = spriteMesh as SpriteMesh;
        if (!managed && own != null)
            own.SetMaterial(material);
        InitMesh();
        if (uvRectInitialized)
        {
            ResetUVRect();
            SetUVInset();
        }
    }

    public void SetLowerLeftPixel(Vector2 lowerLeft)
    {
        lowerLeftPixel = lowerLeft;
        RegionUVs.Place(this, lowerLeftPixel, pixelDimensions);
        SetUVInset(uvInset);
        if (keepTexelDensity || matchScreenPixels)
            ResizeFromFrame();
    }

    public void SetLowerLeftPixel(int x, int y)
    {
        SetLowerLeftPixel(new Vector2(x, y));
    }

    public void SetPixelDimensions(Vector2 size)
    {
        pixelDimensions = size;
        RegionUVs.Size(this, pixelDimensions);
        float right = uvRect.x + uvRect.width - 2f * uvInsetUV.x;
        float top = uvRect.y + uvRect.height - 2f * uvInsetUV.y;
        uvRect.width = right - uvRect.x;
        uvRect.height = top - uvRect.y;
        if (keepTexelDensity || matchScreenPixels)
            ResizeFromFrame();
    }

    public void SetPixelDimensions(int x, int y)
    {
        SetPixelDimensions(new Vector2(x, y));
    }

    public override void ResetUVRect()
    {
        RegionUVs.Reset(this, lowerLeftPixel, pixelDimensions);
    }

    public override void CopyFrom(SpriteRoot s)
    {
        base.CopyFrom(s);
        AnimatedSprite other = s as AnimatedSprite;
        if (other == null)
            return;
        lowerLeftPixel = other.lowerLeftPixel;
        pixelDimensions = other.pixelDimensions;
        ResetUVRect();
        SetUVInset(other.uvInset);
        if (keepTexelDensity || matchScreenPixels)
            ResizeFromFrame();
        else
            SetSize(other.width, other.height);
        if (other.animations != null && other.animations.Length > 0)
        {
            animations = new MultiFrameAnimation[other.animations.Length];
            for (int i = 0; i < animations.Length; ++i)
                animations[i] = other.animations[i].Clone();
        }
        if (animations != null)
            for (int i = 0; i < animations.Length; ++i)
                animations[i].BuildFrames(this);
    }

    public override Vector2 GetDefaultPixelSize(AssetPathFromId pathFromId, AssetLoader loader)
    {
        return pixelDimensions;
    }

    public override void CheckEditorChanges()
    {
        if (Application.isPlaying)
            return;
        if (screenSize.x == 0f || screenSize.y == 0f)
            base.Start();
        RunEditorCheck(() => new AnimatedSpriteSnapshot());
    }

    public override void Awake()
    {
        base.Awake();
        InitMesh();
        if (animations == null)
            animations = new MultiFrameAnimation[0];
        for (int i = 0; i < animations.Length; ++i)
        {
            animations[i].index = i;
            animations[i].BuildFrames(this);
        }
    }

    public override void Start()
    {
        if (started)
            return;
        base.Start();
        if (playOnStart && defaultAnimIndex < animations.Length && Application.isPlaying)
            PlayAnim(defaultAnimIndex);
    }

    public override void ResetToDefaults()
    {
        base.ResetToDefaults();
        if (curAnim != null)
        {
            StopAnim();
            curAnim = null;
        }
    }

    public void AddAnimation(MultiFrameAnimation anim)
    {
        MultiFrameAnimation[] grown = new MultiFrameAnimation[animations.Length + 1];
        animations.CopyTo(grown, 0);
        grown[animations.Length] = anim;
        anim.index = animations.Length;
        animations = grown;
    }

    public void PlayAnim(MultiFrameAnimation anim)
    {
        Play(anim, false);
    }

    public void PlayAnimInReverse(MultiFrameAnimation anim)
    {
        Play(anim, true);
    }

    private void Play(MultiFrameAnimation anim, bool reverse)
    {
        if (deleted || !gameObject.active)
            return;
        if (!started)
            Start();
        curAnim = anim;
        if (!reverse)
            currentAnimIndex = anim.index;
        anim.Reset();
        if (reverse)
            anim.PrepareReverse();
        secondsPerFrame = anim.framerate != 0f ? 1f / anim.framerate : 1f;
        timeSinceLastFrame = secondsPerFrame;
        if ((FrameCount(anim) > 1 || anim.onAnimEnd != AnimEndAction.DoNothing) && anim.framerate != 0f)
        {
            StepAnim(0f);
            if (!animating)
                UnpauseAnim();
        }
        else
        {
            StopAnim();
            if (animDoneHandler != null)
                animDoneHandler(this);
            StepAnim(0f);
        }
    }

    private static int FrameCount(MultiFrameAnimation anim)
    {
        int count = 0;
        for (int i = 0; i < anim.clips.Length; ++i)
            count += anim.clips[i].GetFrameCount();
        return count;
    }

    // The animation at the index; one outside the list is logged and plays nothing.
    private MultiFrameAnimation AnimAt(int index)
    {
        if (animations == null || index < 0 || index >= animations.Length)
        {
            Debug.LogError("The animated sprite \"" + name + "\" has no animation " + index + ".");
            return null;
        }
        return animations[index];
    }

    private MultiFrameAnimation AnimNamed(string animName)
    {
        MultiFrameAnimation found = GetAnim(animName);
        if (found == null)
            Debug.LogError("The animated sprite \"" + name + "\" has no animation named \"" + animName + "\".");
        return found;
    }

    public override void PlayAnim(int index)
    {
        MultiFrameAnimation anim = AnimAt(index);
        if (anim != null)
            PlayAnim(anim);
    }

    public override void PlayAnimByName(string animName)
    {
        MultiFrameAnimation anim = AnimNamed(animName);
        if (anim != null)
            PlayAnim(anim);
    }

    public override void PlayAnimInReverse(int index)
    {
        MultiFrameAnimation anim = AnimAt(index);
        if (anim != null)
            PlayAnimInReverse(anim);
    }

    public override void PlayAnimInReverseByName(string animName)
    {
        MultiFrameAnimation anim = AnimNamed(animName);
        if (anim != null)
            PlayAnimInReverse(anim);
    }

    public void DoAnim(int index)
    {
        if (curAnim == null)
        {
            PlayAnim(index);
            return;
        }
        MultiFrameAnimation anim = AnimAt(index);
        if (anim != null && !(anim == curAnim && animating))
            PlayAnim(anim);
    }

    public void DoAnim(string animName)
    {
        if (curAnim == null)
        {
            PlayAnimByName(animName);
            return;
        }
        if (!(curAnim.name == animName && animating))
            PlayAnimByName(animName);
    }

    public void DoAnim(MultiFrameAnimation anim)
    {
        if (!(anim == curAnim && animating))
            PlayAnim(anim);
    }

    public void ResumeCurrentAnim()
    {
        if (curAnim != null)
            UnpauseAnim();
    }

    public MultiFrameAnimation CurrentAnim { get { return curAnim; } }

    public MultiFrameAnimation GetAnim(string animName)
    {
        if (animations == null)
            return null;
        for (int i = 0; i < animations.Length; ++i)
            if (animations[i].name == animName)
                return animations[i];
        return null;
    }

    public override bool StepAnim(float time)
    {
        if (curAnim == null)
            return false;
        timeSinceLastFrame += Mathf.Max(0f, time);
        pendingFrames = timeSinceLastFrame / secondsPerFrame;
        if (pendingFrames < 1f)
        {
            if (blendFrames)
                SetColor(new Color(1f, 1f, 1f, 1f - pendingFrames));
            return true;
        }
        while (pendingFrames >= 1f)
        {
            if (curAnim.GetNextFrame(ref frame))
            {
                pendingFrames -= 1f;
                timeSinceLastFrame -= secondsPerFrame;
                continue;
            }
            return EndAnimation();
        }
        if (blendFrames)
            BlendWithNextFrame();
        uvRect = frame.uvArea;
        SetUVInset();
        if (keepTexelDensity || matchScreenPixels)
            ResizeFromFrame();
        return true;
    }

    // The end action of a finished animation; false in every case.
    private bool EndAnimation()
    {
        if (blendFrames)
            SetColor(Color.white);
        switch (curAnim.onAnimEnd)
        {
        case AnimEndAction.DoNothing:
            StopAnim();
            uvRect = frame.uvArea;
            SetUVInset();
            if (keepTexelDensity || matchScreenPixels)
                ResizeFromFrame();
            break;
        case AnimEndAction.RevertToStatic:
            RevertToStatic();
            curAnim = null;
            break;
        case AnimEndAction.PlayDefaultAnim:
            if (animDoneHandler != null)
                animDoneHandler(this);
            PlayAnim(defaultAnimIndex);
            return false;
        case AnimEndAction.Hide:
            Hide(true);
            break;
        case AnimEndAction.Deactivate:
            gameObject.active = false;
            break;
        case AnimEndAction.Destroy:
            // The handler hears of it before the object goes and again in the closing steps.
            StopAnim();
            if (animDoneHandler != null)
                animDoneHandler(this);
            DestroyMesh();
            Destroy(gameObject);
            break;
        }
        if (animDoneHandler != null)
            animDoneHandler(this);
        if (!animating)
            curAnim = null;
        return false;
    }

    private void BlendWithNextFrame()
    {
        int clip = curAnim.CurClip, dir = curAnim.StepDirection;
        GridFrameAnimation current = curAnim.GetCurrentClip();
        int cursor = current.GetCurPosition(), clipDir = current.StepDirection;
        curAnim.GetNextFrame(ref nextFrame);
        if (spriteMesh != null)
        {
            SpriteQuad.QuadUVs(nextFrame.uvArea, spriteMesh.SecondUVs);
        }
        curAnim.CurClip = clip;
        curAnim.StepDirection = dir;
        current.SetCurrentFrame(cursor);
        current.StepDirection = clipDir;
        SetColor(new Color(1f, 1f, 1f, 1f - pendingFrames));
    }

    public override void PauseAnim()
    {
        LeaveAnimator();
    }

    public override void UnpauseAnim()
    {
        JoinAnimator();
    }

    public override void DoAnimFinished()
    {
        PauseAnim();
        if (curAnim != null)
            curAnim.Reset();
        RevertToStatic();
    }

    public override void SetState(int index)
    {
        PlayAnim(index);
    }

    public override int GetStateIndex(string stateName)
    {
        if (animations == null)
            return -1;
        for (int i = 0; i < animations.Length; ++i)
            if (string.Equals(animations[i].name, stateName, StringComparison.OrdinalIgnoreCase))
                return i;
        return -1;
    }
}
