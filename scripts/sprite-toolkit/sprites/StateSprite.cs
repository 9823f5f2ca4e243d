using System;
using System.Collections.Generic;
using VantleEngine;

// The authored form of a state animation: frames as source textures and atlas records.
[Serializable]
public class StateAnimSource
{
    public string name;
    public string[] framePaths = new string[0];
    public string[] frameGUIDs = new string[0];
    public SpriteFrameData[] frames = new SpriteFrameData[0];
    public int loopCycles;
    public bool loopReverse;
    public float framerate = 15f;
    public AnimEndAction onAnimEnd = AnimEndAction.DoNothing;

    public StateAnimSource()
    {
        framerate = 15f;
        Validate();
    }

    public StateAnimSource(string stateName)
    {
        name = stateName;
        framerate = 15f;
        Validate();
    }

    public void Validate()
    {
        if (framePaths == null)
            framePaths = new string[0];
        if (frameGUIDs == null)
            frameGUIDs = new string[0];
        if (frames == null || frames.Length != frameGUIDs.Length)
        {
            frames = new SpriteFrameData[Math.Max(frameGUIDs.Length, framePaths.Length)];
            for (int i = 0; i < frames.Length; ++i)
                frames[i] = new SpriteFrameData();
        }
    }

    public void Copy(StateAnimSource source)
    {
        name = source.name;
        loopCycles = source.loopCycles;
        loopReverse = source.loopReverse;
        framerate = source.framerate;
        onAnimEnd = source.onAnimEnd;
        framePaths = (string[])source.framePaths.Clone();
        frameGUIDs = (string[])source.frameGUIDs.Clone();
        frames = new SpriteFrameData[source.frames.Length];
        for (int i = 0; i < frames.Length; ++i)
            frames[i] = new SpriteFrameData(source.frames[i]);
    }
}

// What the atlas packing tool asks of a sprite; nothing in the program calls it.
public interface IAtlasPackable
{
    void Aggregate(AssetPathFromId pathFromId, AssetLoader loader, AssetIdFromPath idFromPath);
    Texture2D[] PackSourceTextures { get; }
    SpriteFrameData[] PackSourceFrames { get; }
    Material GetPackedMaterial(out string errorText);
    SpriteFrameData DefaultFrame { get; }
    void SetUVs(Rect uvs);
    GameObject gameObject { get; }
    bool PackOption { get; set; }
    StateAnimSource[] AnimSources { get; set; }
    SpriteAnchor Anchor { get; }
    Color Color { get; set; }
    bool HasStaticTexture();
}

// A sprite whose looks are named frame animations, its states.
public abstract class StateSprite : SpriteBase, IAtlasPackable
{
    public Texture2D[] packSourceTextures;
    public SpriteFrameData[] packSourceFrames;
    [NonSerialized] public FrameAnimation[] animations;
    [NonSerialized] public FrameAnimation curAnim;
    [SerializeField] private bool packOption;
    [NonSerialized] public bool awakeDone;

    public abstract StateAnimSource[] AnimSources { get; set; }

    public Texture2D[] PackSourceTextures { get { return packSourceTextures; } }
    public SpriteFrameData[] PackSourceFrames { get { return packSourceFrames; } }

    public virtual bool PackOption
    {
        get { return packOption; }
        set { packOption = value; }
    }

    public virtual bool HasStaticTexture()
    {
        return false;
    }

    public virtual StateAnimSource DefaultAnimSource()
    {
        StateAnimSource[] sources = AnimSources;
        return sources != null && sources.Length > 0 ? sources[0] : null;
    }

    public virtual SpriteFrameData DefaultFrame
    {
        get
        {
            StateAnimSource s = DefaultAnimSource();
            return s != null && s.frames != null && s.frames.Length > 0 ? s.frames[0] : null;
        }
    }

    public virtual void Aggregate(AssetPathFromId pathFromId, AssetLoader loader, AssetIdFromPath idFromPath)
    {
        List<Texture2D> textures = new List<Texture2D>();
        List<SpriteFrameData> records = new List<SpriteFrameData>();
        AggregateSources(pathFromId, loader, idFromPath, textures, records);
        packSourceTextures = textures.ToArray();
        packSourceFrames = records.ToArray();
    }

    protected void AggregateSources(AssetPathFromId pathFromId, AssetLoader loader, AssetIdFromPath idFromPath,
                                    List<Texture2D> textures, List<SpriteFrameData> records)
    {
        StateAnimSource[] sources = AnimSources;
        if (sources == null)
            return;
        foreach (StateAnimSource s in sources)
        {
            s.Validate();
            if (s.frameGUIDs.Length >= s.framePaths.Length)
            {
                for (int k = 0; k < s.frameGUIDs.Length; ++k)
                {
                    textures.Add(loader(pathFromId(s.frameGUIDs[k]), typeof(Texture2D)) as Texture2D);
                    records.Add(s.frames[k]);
                }
                s.framePaths = new string[0];
                continue;
            }
            s.frameGUIDs = new string[s.framePaths.Length];
            s.frames = new SpriteFrameData[s.framePaths.Length];
            for (int k = 0; k < s.framePaths.Length; ++k)
            {
                s.frames[k] = new SpriteFrameData();
                if (string.IsNullOrEmpty(s.framePaths[k]))
                    continue;
                s.frameGUIDs[k] = idFromPath(s.framePaths[k]);
                textures.Add(loader(s.framePaths[k], typeof(Texture2D)) as Texture2D);
                records.Add(s.frames[k]);
            }
        }
    }

    public virtual Material GetPackedMaterial(out string errorText)
    {
        errorText = "The sprite \"" + name + "\" has no material to pack into.";
        if (managed)
        {
            if (batcher != null && batcher.GetComponent<Renderer>() != null)
                return batcher.GetComponent<Renderer>().sharedMaterial;
            errorText = "The managed sprite \"" + name + "\" has no sprite batcher to pack into.";
            return null;
        }
        if (spriteMesh != null)
            return spriteMesh.Material;
        Renderer r = GetComponent<Renderer>();
        return r != null ? r.sharedMaterial : null;
    }

    public override Vector2 GetDefaultPixelSize(AssetPathFromId pathFromId, AssetLoader loader)
    {
        StateAnimSource s = DefaultAnimSource();
        if (s == null || s.frameGUIDs == null || s.frameGUIDs.Length == 0)
            return Vector2.zero;
        SpriteFrameData f = s.frames != null && s.frames.Length > 0 ? s.frames[0] : null;
        if (f == null)
        {
            Debug.LogWarning("The state sprite \"" + name + "\" has no first frame record.");
            return Vector2.zero;
        }
        Texture2D texture = loader(pathFromId(s.frameGUIDs[0]), typeof(Texture2D)) as Texture2D;
        if (texture != null)
            return new Vector2(texture.width / (2f * f.halfSizeScale.x), texture.height / (2f * f.halfSizeScale.y));
        if (spriteMesh == null || spriteMesh.Material == null)
            return Vector2.zero;
        Texture main = spriteMesh.Material.GetTexture(SpriteMaterials.MainTexture);
        if (main == null)
            return Vector2.zero;
        return new Vector2(f.uvArea.width * main.width, f.uvArea.height * main.height);
    }

    public override void Awake()
    {
        if (awakeDone)
            return;
        awakeDone = true;
        base.Awake();
        animations = BuildAnimations(AnimSources);
    }

    private static FrameAnimation[] BuildAnimations(StateAnimSource[] sources)
    {
        if (sources == null)
            return new FrameAnimation[0];
        FrameAnimation[] built = new FrameAnimation[sources.Length];
        for (int i = 0; i < sources.Length; ++i)
        {
            built[i] = new FrameAnimation();
            built[i].SetAnim(sources[i], i);
        }
        return built;
    }

    public void Setup(float w, float h)
    {
        SetupFull(w, h, spriteMesh != null ? spriteMesh.Material : null);
    }

    public void SetupFull(float w, float h, Material material)
    {
        width = w;
        height = h;
        SpriteMesh own = spriteMesh as SpriteMesh;
        if (!managed && own != null)
            own.SetMaterial(material);
        InitMesh();
    }

    public void PlayAnim(FrameAnimation anim, int startFrame)
    {
        if (deleted || !gameObject.active || anim == null)
            return;
        if (!awakeDone)
            Awake();
        if (!started)
            Start();
        curAnim = anim;
        currentAnimIndex = anim.index;
        anim.Reset();
        anim.SetCurrentFrame(startFrame - 1);
        secondsPerFrame = anim.framerate != 0f ? 1f / anim.framerate : 1f;
        timeSinceLastFrame = secondsPerFrame;
        if ((anim.GetFrameCount() > 1 || anim.onAnimEnd != AnimEndAction.DoNothing) && anim.framerate != 0f)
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

    public void PlayAnim(FrameAnimation anim)
    {
        PlayAnim(anim, 0);
    }

    // An index outside the animations is logged and plays nothing.
    private FrameAnimation AnimAt(int index)
    {
        if (animations == null || index < 0 || index >= animations.Length)
        {
            Debug.LogError("The state sprite \"" + name + "\" has no animation " + index + ".");
            return null;
        }
        return animations[index];
    }

    private FrameAnimation AnimNamed(string animName)
    {
        FrameAnimation found = GetAnim(animName);
        if (found == null)
            Debug.LogError("The state sprite \"" + name + "\" has no animation named \"" + animName + "\".");
        return found;
    }

    public void PlayAnimByIndex(int index, int startFrame)
    {
        FrameAnimation anim = AnimAt(index);
        if (anim != null)
            PlayAnim(anim, startFrame);
    }

    public override void PlayAnim(int index)
    {
        PlayAnimByIndex(index, 0);
    }

    public void PlayAnimByName(string animName, int startFrame)
    {
        FrameAnimation anim = AnimNamed(animName);
        if (anim != null)
            PlayAnim(anim, startFrame);
    }

    public override void PlayAnimByName(string animName)
    {
        PlayAnimByName(animName, 0);
    }

    public void PlayAnimInReverse(FrameAnimation anim)
    {
        if (deleted || !gameObject.active || anim == null)
            return;
        curAnim = anim;
        anim.Reset();
        anim.PrepareReverse();
        secondsPerFrame = anim.framerate != 0f ? 1f / anim.framerate : 1f;
        timeSinceLastFrame = secondsPerFrame;
        if ((anim.GetFrameCount() > 1 || anim.onAnimEnd != AnimEndAction.DoNothing) && anim.framerate != 0f)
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

    public void PlayAnimInReverse(FrameAnimation anim, int startFrame)
    {
        if (deleted || !gameObject.active || anim == null)
            return;
        if (!started)
            Start();
        curAnim = anim;
        anim.Reset();
        anim.PrepareReverse();
        anim.SetCurrentFrame(startFrame + 1);
        anim.framerate = Mathf.Max(0.0001f, anim.framerate);
        secondsPerFrame = 1f / anim.framerate;
        timeSinceLastFrame = secondsPerFrame;
        if (anim.GetFrameCount() > 1)
        {
            StepAnim(0f);
            if (!animating)
                UnpauseAnim();
        }
        else
        {
            if (animDoneHandler != null)
                animDoneHandler(this);
            StepAnim(0f);
        }
    }

    public override void PlayAnimInReverse(int index)
    {
        FrameAnimation anim = AnimAt(index);
        if (anim != null)
            PlayAnimInReverse(anim);
    }

    public void PlayAnimInReverseByIndex(int index, int startFrame)
    {
        FrameAnimation anim = AnimAt(index);
        if (anim != null)
            PlayAnimInReverse(anim, startFrame);
    }

    public override void PlayAnimInReverseByName(string animName)
    {
        FrameAnimation anim = AnimNamed(animName);
        if (anim != null)
            PlayAnimInReverse(anim);
    }

    public void PlayAnimInReverseByName(string animName, int startFrame)
    {
        FrameAnimation anim = AnimNamed(animName);
        if (anim != null)
            PlayAnimInReverse(anim, startFrame);
    }

    public void DoAnim(int index)
    {
        if (curAnim != null && curAnim.index == index && animating)
            return;
        PlayAnim(index);
    }

    public void DoAnim(string animName)
    {
        if (curAnim != null && curAnim.name == animName && animating)
            return;
        PlayAnimByName(animName);
    }

    public void DoAnim(FrameAnimation anim)
    {
        if (curAnim == anim && animating)
            return;
        PlayAnim(anim, 0);
    }

    public void SetCurFrame(int index)
    {
        if (curAnim == null)
            return;
        if (!started)
            Start();
        curAnim.SetCurrentFrame(index - curAnim.StepDirection);
        timeSinceLastFrame = secondsPerFrame;
        StepAnim(0f);
    }

    public void ResumeCurrentAnim()
    {
        if (curAnim != null)
            UnpauseAnim();
    }

    public FrameAnimation CurrentAnim { get { return curAnim; } }

    public FrameAnimation GetAnim(string animName)
    {
        if (animations == null)
            return null;
        for (int i = 0; i < animations.Length; ++i)
            if (string.Equals(animations[i].name, animName, StringComparison.Ordinal))
                return animations[i];
        return null;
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
        {
            int cursor = curAnim.GetCurPosition(), dir = curAnim.StepDirection;
            curAnim.GetNextFrame(ref nextFrame);
            if (spriteMesh != null)
                SpriteQuad.QuadUVs(nextFrame.uvArea, spriteMesh.SecondUVs);
            curAnim.SetCurrentFrame(cursor);
            curAnim.StepDirection = dir;
            SetColor(new Color(1f, 1f, 1f, 1f - pendingFrames));
        }
        uvRect = frame.uvArea;
        SetUVInset();
        if (keepTexelDensity || matchScreenPixels)
            ResizeFromFrame();
        else if (anchor == SpriteAnchor.FrameOffsets)
            SetSize(width, height);
        return true;
    }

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

    public override void ResetToDefaults()
    {
        base.ResetToDefaults();
        if (curAnim != null)
        {
            StopAnim();
            curAnim = null;
        }
    }

    public override void CopyFrom(SpriteRoot s)
    {
        base.CopyFrom(s);
        StateSprite other = s as StateSprite;
        if (other == null)
            return;
        if (other.spriteMesh != null && other.animations != null && other.animations.Length > 0)
        {
            animations = new FrameAnimation[other.animations.Length];
            for (int i = 0; i < animations.Length; ++i)
                animations[i] = other.animations[i].Clone();
        }
        else if (other.spriteMesh == null && AnimSources != null && other.AnimSources != null)
        {
            StateAnimSource[] sources = other.AnimSources;
            animations = new FrameAnimation[sources.Length];
            for (int i = 0; i < sources.Length; ++i)
            {
                animations[i] = new FrameAnimation();
                animations[i].SetAnim(sources[i], i);
            }
        }
    }

    public virtual void CopyAll(SpriteRoot s)
    {
        base.CopyFrom(s);
        StateSprite other = s as StateSprite;
        if (other == null)
            return;
        StateAnimSource[] theirs = other.AnimSources ?? new StateAnimSource[0];
        StateAnimSource[] mine = new StateAnimSource[theirs.Length];
        for (int i = 0; i < mine.Length; ++i)
        {
            mine[i] = new StateAnimSource();
            mine[i].Copy(theirs[i]);
        }
        AnimSources = mine;
        animations = BuildAnimations(mine);
        packOption = other.packOption;
    }
}

// A state sprite keeping its state definitions in a field of its own.
public class AtlasStateSprite : StateSprite
{
    public StateAnimSource[] animSources;

    public override StateAnimSource[] AnimSources
    {
        get { return animSources; }
        set { animSources = value; }
    }

    public override void Awake()
    {
        if (animSources == null)
            animSources = new StateAnimSource[0];
        base.Awake();
        InitMesh();
    }

    public override void InitMesh()
    {
        base.InitMesh();
    }
}
