using System.Collections.Generic;
using VantleEngine;

// Tells a text's material the screen band its text occupies, so the shader can clip or fade it by height.
public class TextClipShaderParams : MonoBehaviour
{
    public const string BottomProperty = "_ClipBottom";
    public const string TopProperty = "_ClipTop";

    public Material material;
    public SpriteText text;

    public void Awake()
    {
        Renderer drawer = GetComponent(typeof(Renderer)) as Renderer;
        material = drawer != null ? drawer.material : null;
        text = GetComponent(typeof(SpriteText)) as SpriteText;
    }

    public void Update()
    {
        if (material == null || text == null)
            return;
        float half = UIScale.GetUnitsPerScreenHeight() * 0.5f;
        float top = transform.position.y / half;
        float bottom = top - text.GetFontHeight() / half;
        material.SetFloat(BottomProperty, bottom);
        material.SetFloat(TopProperty, top);
    }
}

// Passes the scene's first directional light to the materials of the shaders that ask for it.
public class DirectionalLightFeeder : MonoBehaviour
{
    public const string ShaderTextA = "Hueframe";
    public const string ShaderTextB = "Lit Sprite";
    public const string DirectionProperty = "_LightDirection";
    public const string ColourProperty = "_LightColor";
    public const int DirectionalType = 1;

    public List<Material> materials = new List<Material>();
    public Light light;

    public void Start()
    {
        Object[] renderers = Object.FindObjectsOfType(typeof(Renderer));
        for (int i = 0; i < renderers.Length; ++i)
        {
            Renderer drawer = renderers[i] as Renderer;
            if (drawer == null)
                continue;
            Material[] own = drawer.materials;
            for (int m = 0; m < own.Length; ++m)
            {
                Material material = own[m];
                if (material == null || material.shader == null)
                    continue;
                string name = material.shader.name ?? string.Empty;
                if (name.Contains(ShaderTextA))
                    materials.Add(material);
                if (name.Contains(ShaderTextB))
                    materials.Add(material);
            }
        }
        light = null;
        Object[] lights = Object.FindObjectsOfType(typeof(Light));
        for (int i = 0; i < lights.Length; ++i)
        {
            Light candidate = lights[i] as Light;
            if (candidate != null && candidate.type == DirectionalType)
            {
                light = candidate;
                break;
            }
        }
    }

    public void Update()
    {
        if (light == null)
            return;
        Vector3 forward = light.transform.forward;
        Vector4 direction = new Vector4(-forward.x, -forward.y, -forward.z, 0f);
        Color colour = LightColour(light.color, light.intensity);
        for (int i = 0; i < materials.Count; ++i)
        {
            materials[i].SetVector(DirectionProperty, direction);
            materials[i].SetColor(ColourProperty, colour);
        }
    }

    // The light's colour times its intensity, alpha included.
    public static Color LightColour(Color colour, float intensity)
    {
        return new Color(colour.r * intensity, colour.g * intensity, colour.b * intensity, colour.a * intensity);
    }
}

// Behaviours without content: attaching one has no effect.
public class EmptyBehaviourA : MonoBehaviour
{
    public void Start() { }
    public void Update() { }
}

public class EmptyBehaviourB : MonoBehaviour
{
    public void Start() { }
    public void Update() { }
}

public class EmptyBehaviourC : MonoBehaviour
{
    public void Start() { }
    public void Update() { }
}
