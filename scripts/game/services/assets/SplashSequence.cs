#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// Fades the splash sprites in and out one after the other (0.5 s in, 0.9 s held, 0.5 s out, 0.5 s
// between two), then loads the next level once the game root is ready.
public class SplashSequence : MonoBehaviour
{
    public const string NextLevelName = "MenuScene";
    private const int FadeIn = 0, Hold = 1, FadeOut = 2, Gap = 3, Done = 4;

    public GameObject[] sources;

    private List<SpriteRoot> sprites;
    private float alpha;
    private float phaseTime;
    // The game time the phases have taken so far.
    private float sequenceTime;
    private int index;
    private int phase;
    private bool loading;

    void Awake()
    {
        GameRoot.Prepare();
        sprites = new List<SpriteRoot>();
    }

    void Start()
    {
        if (sources != null)
            foreach (GameObject source in sources)
            {
                if (source == null)
                    continue;
                var sprite = (SpriteRoot)source.GetComponent(typeof(SpriteRoot));
                if (sprite != null)
                    sprites.Add(sprite);
            }
        foreach (SpriteRoot sprite in sprites)
            sprite.SetColor(new Color(0, 0, 0, 0));
        alpha = 0;
        phaseTime = 0;
        sequenceTime = 0;
        index = 0;
        phase = FadeIn;
        GameRoot.Steady = false;
        if (sprites.Count == 0)
        {
            GameRoot.Steady = true;
            phase = Done;
        }
    }

    void Update()
    {
        phaseTime += Time.deltaTime;
        if (phase != Done)
            sequenceTime += Time.deltaTime;
        switch (phase)
        {
            case FadeIn:
                alpha = Mathf.Clamp01(phaseTime / 0.5f);
                if (phaseTime > 0.5f)
                {
                    phaseTime = 0;
                    phase = Hold;
                    GameRoot.Steady = true;
                }
                break;
            case Hold:
                alpha = 1;
                if (phaseTime > 0.9f)
                {
                    phaseTime = 0;
                    phase = FadeOut;
                    GameRoot.Steady = false;
                }
                break;
            case FadeOut:
                alpha = 1 - Mathf.Clamp01(phaseTime / 0.5f);
                if (phaseTime > 0.5f)
                {
                    phaseTime = 0;
                    alpha = 0;
                    phase = Gap;
                    GameRoot.Steady = true;
                    if (index == sprites.Count - 1)
                    {
                        GameRoot.Steady = false;
                        phase = Done;
                        Debug.Log("splash sequence done " + sequenceTime.ToString("F3", System.Globalization.CultureInfo.InvariantCulture) +
                                  " at " + Time.time.ToString("F3", System.Globalization.CultureInfo.InvariantCulture));
                    }
                }
                break;
            case Gap:
                alpha = 0;
                if (phaseTime > 0.5f)
                {
                    phaseTime = 0;
                    phase = FadeIn;
                    GameRoot.Steady = false;
                    index++;
                }
                break;
            case Done:
                // One load: the level replaces this one.
                if (!loading && GameRoot.IsReady())
                {
                    loading = true;
                    Application.LoadLevelAsync(NextLevelName);
                }
                break;
        }
        if (index < sprites.Count)
            sprites[index].SetColor(new Color(1, 1, 1, alpha));
    }
}
#endif
