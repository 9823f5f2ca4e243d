using System;
using System.Collections.Generic;
using VantleEngine;

// A state sprite with a static look of its own: a source texture whose atlas place is one frame record.
public class StaticStateSprite : StateSprite
{
    public string staticTexturePath = "";
    public string staticTextureGUID = "";
    public SpriteFrameData staticFrameInfo = new SpriteFrameData();
    public StateAnimSource[] animSources;
    [NonSerialized] public SPRITE_FRAME staticFrame;

    public static StaticStateSprite Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static StaticStateSprite Create(string name, Vector3 position, Quaternion rotation)
    {
        GameObject go = new GameObject(name);
        go.transform.position = position;
        go.transform.rotation = rotation;
        return (StaticStateSprite)go.AddComponent(typeof(StaticStateSprite));
    }

    public override StateAnimSource[] AnimSources
    {
        get
        {
            if (animSources == null)
                animSources = new StateAnimSource[0];
            return animSources;
        }
        set { animSources = value; }
    }

    public override StateAnimSource DefaultAnimSource()
    {
        if (animSources != null && animSources.Length > 0 && defaultAnimIndex >= 0 &&
            defaultAnimIndex < animSources.Length)
            return animSources[defaultAnimIndex];
        return null;
    }

    public override SpriteFrameData DefaultFrame { get { return staticFrameInfo; } }

    public override bool HasStaticTexture()
    {
        return true;
    }

    public override void Aggregate(AssetPathFromId pathFromId, AssetLoader loader, AssetIdFromPath idFromPath)
    {
        List<Texture2D> textures = new List<Texture2D>();
        List<SpriteFrameData> records = new List<SpriteFrameData>();
        AggregateSources(pathFromId, loader, idFromPath, textures, records);
        if (staticTextureGUID != null && staticTextureGUID.Length > 1)
            staticTexturePath = pathFromId(staticTextureGUID);
        else
            staticTextureGUID = idFromPath(staticTexturePath);
        textures.Add(loader(staticTexturePath, typeof(Texture2D)) as Texture2D);
        records.Add(staticFrameInfo);
        packSourceTextures = textures.ToArray();
        packSourceFrames = records.ToArray();
    }

    public override Vector2 GetDefaultPixelSize(AssetPathFromId pathFromId, AssetLoader loader)
    {
        if (string.IsNullOrEmpty(staticTextureGUID))
            return Vector2.zero;
        Texture texture = loader(pathFromId(staticTextureGUID), typeof(Texture2D)) as Texture;
        if (texture == null)
            return Vector2.zero;
        return new Vector2(texture.width * (1f / (2f * staticFrameInfo.halfSizeScale.x)),
                           texture.height * (1f / (2f * staticFrameInfo.halfSizeScale.y)));
    }

    public override void Awake()
    {
        if (animSources == null)
            animSources = new StateAnimSource[0];
        staticFrame = staticFrameInfo.ToFrame();
        base.Awake();
        InitMesh();
    }

    public override void Start()
    {
        if (started)
            return;
        base.Start();
        if (playOnStart && animations != null && defaultAnimIndex < animations.Length && Application.isPlaying)
            PlayAnim(defaultAnimIndex);
    }

    public override void InitMesh()
    {
        base.InitMesh();
    }

    public override void ResetUVRect()
    {
        frame = staticFrame;
        uvRect = staticFrame.uvArea;
    }

    public override void CopyFrom(SpriteRoot s)
    {
        base.CopyFrom(s);
        StaticStateSprite other = s as StaticStateSprite;
        if (other == null)
            return;
        staticFrame = other.started ? other.staticFrame : other.staticFrameInfo.ToFrame();
        if (curAnim != null)
        {
            if (curAnim.index == -1)
                PlayAnim(curAnim);
            else
                SetState(curAnim.index);
        }
        else
        {
            frame = staticFrame;
            uvRect = staticFrame.uvArea;
            if (keepTexelDensity || matchScreenPixels)
                ResizeFromFrame();
            else
                SetSize(other.width, other.height);
        }
        SetUVInset();
    }

    public void AddAnimation(FrameAnimation anim)
    {
        FrameAnimation[] current = animations ?? new FrameAnimation[0];
        FrameAnimation[] grown = new FrameAnimation[current.Length + 1];
        current.CopyTo(grown, 0);
        grown[current.Length] = anim;
        animations = grown;
    }
}
