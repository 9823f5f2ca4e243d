using System.Collections.Generic;
using VantleEngine;

// One versus name plate over a car: the driver's name, the car's name and its two figures on a frame, drawn
// in front of the scene in their own render queues and faded as one.
public class RaceNamePlate : MonoBehaviour
{
    public const string PlateLayerName = "NamePlates";
    public const string DepthProperty = "_Depth";
    public const string TintProperty = "_Color";
    public const float FigureDepth = 10f;
    public const int FrameQueue = 3001;
    public const int FirstPanelQueue = 3002;
    public const int TextQueue = 3002;
    public const float FrameAlphaFactor = 0.8f;

    public GameObject FrameObject;
    public SpriteText NameText;
    public SpriteText CarNameText;
    public PlateFiguresWidget FiguresWidget;
    public Renderer[] Panels;
    [System.NonSerialized] public List<GameObject> LayerObjects = new List<GameObject>();
    [System.NonSerialized] public List<Renderer> TextRenderers = new List<Renderer>();
    [System.NonSerialized] public List<Renderer> FrameRenderers = new List<Renderer>();

    public void SetUp(string driverName, string carName, int figure1, int figure2)
    {
        LayerObjects.Clear();
        TextRenderers.Clear();
        FrameRenderers.Clear();
        if (NameText != null)
            NameText.Text = driverName;
        if (CarNameText != null)
            CarNameText.Text = carName;
        if (FiguresWidget != null)
        {
            int layer = LayerMask.NameToLayer(PlateLayerName);
            foreach (Transform child in FiguresWidget.transform)
            {
                if (layer >= 0)
                    child.gameObject.layer = layer;
                Renderer r = child.renderer;
                if (r != null && r.material != null)
                    r.material.SetFloat(DepthProperty, FigureDepth);
                LayerObjects.Add(child.gameObject);
            }
        }
        if (FrameObject != null)
            foreach (Component c in FrameObject.GetComponentsInChildren(typeof(Renderer), true))
            {
                var r = (Renderer)c;
                r.material.renderQueue = FrameQueue;
                FrameRenderers.Add(r);
            }
        if (Panels != null)
            for (int i = 0; i < Panels.Length && i < 4; ++i)
                if (Panels[i] != null)
                    Panels[i].material.renderQueue = FirstPanelQueue + i;
        foreach (SpriteText text in new[] { NameText, CarNameText })
            if (text != null && text.renderer != null)
                text.renderer.material.renderQueue = TextQueue;
        if (FiguresWidget != null)
            FiguresWidget.SetFigures(figure1, figure2);
        foreach (SpriteText text in new[] { NameText, CarNameText })
            if (text != null && text.renderer != null)
                TextRenderers.Add(text.renderer);
        SetAlpha(1f);
    }

    public void SetAlpha(float alpha)
    {
        foreach (Renderer r in TextRenderers)
            if (r != null)
                r.material.SetColor(TintProperty, new Color(1f, 1f, 1f, alpha));
        foreach (Renderer r in FrameRenderers)
            if (r != null)
                r.material.SetColor(TintProperty, new Color(1f, 1f, 1f, FrameAlphaFactor * alpha));
        if (FiguresWidget != null)
            FiguresWidget.SetAlpha(alpha);
    }

    public void SetScale(float s)
    {
        transform.localScale = new Vector3(s, s, s);
    }
}
