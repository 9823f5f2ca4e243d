using VantleEngine;

// Draws splines, baked samples and path radii as coloured lines over the camera that is rendering.
public static class PathDrawing
{
    private const int kLines = 1;
    private const int kRingSegments = 20;

    // The vertex-coloured line shader (Content/shaders/PathLines.shader) among the resources.
    public const string LineShaderResource = "shaders/path-lines";

    public static Material LineMaterial;
    private static bool s_MissingReported;

    // False, said once, when the resources hold no line shader: nothing is drawn.
    public static bool SetLineMaterial()
    {
        if (!LineMaterial)
        {
            Shader shader = Resources.Load(LineShaderResource, typeof(Shader)) as Shader;
            if (shader == null)
            {
                if (!s_MissingReported)
                    Debug.LogError("PathDrawing: the resources hold no line shader '" + LineShaderResource + "'");
                s_MissingReported = true;
                return false;
            }
            LineMaterial = new Material(shader);
            LineMaterial.hideFlags = HideFlags.HideAndDontSave;
            LineMaterial.shader.hideFlags = HideFlags.HideAndDontSave;
        }
        return LineMaterial.SetPass(0);
    }

    public static void Line(Vector3 a, Vector3 b)
    {
        GL.Vertex3(a.x, a.y, a.z);
        GL.Vertex3(b.x, b.y, b.z);
    }

    public static void DrawSpline(Spline s)
    {
        if (!SetLineMaterial())
            return;
        GL.Begin(kLines);
        GL.Color(Color.red);
        float max = s.MaxParam;
        Vector3 prev = s.GetPosition(0f);
        for (float t = 0.1f; t < max; t += 0.1f)
        {
            Vector3 p = s.GetPosition(t);
            Line(prev, p);
            prev = p;
        }
        if (s.Closed)
            Line(prev, s.GetPosition(0f));
        Vector3 view = Camera.current != null ? Camera.current.transform.forward : Vector3.forward;
        for (float t = 0f; t < max; t += 0.25f)
        {
            Vector3 p = s.GetPosition(t);
            Vector3 d = s.GetTangent(t);
            Vector3 side = Vector3.Cross(d, view) * 0.05f;
            Vector3 back = d * 0.1f;
            if (t == 0f)
                Line(p - side * 2f, p + side * 2f);
            Line(p, p - back - side);
            Line(p, p - back + side);
        }
        GL.End();
    }

    // One mark every 5 units of path.
    public static void DrawBaked(Spline s)
    {
        BakedSpline b = s.GetBaked();
        if (!(b.Length > 0f) || !SetLineMaterial())
            return;
        GL.Begin(kLines);
        for (float u = 0f; u < 1f; u += 5f / b.Length)
            DrawPoint(b, u);
        GL.End();
    }

    public static void DrawBakedSegment(BakedSpline b, int index, float fraction)
    {
        if (!SetLineMaterial())
            return;
        GL.Begin(kLines);
        DrawPoint(b, b.IndexToFraction(index, fraction));
        GL.End();
    }

    // The inner radius in red and the outer in blue, square to the path.
    public static void DrawPoint(BakedSpline b, float u)
    {
        BakedSpline.Point p;
        b.GetPointAt(u, out p);
        GL.Color(Color.red);
        DrawRing(p.Position, p.Tangent, p.InnerRadius);
        GL.Color(Color.blue);
        DrawRing(p.Position, p.Tangent, p.OuterRadius);
    }

    public static void DrawRing(Vector3 centre, Vector3 normal, float radius)
    {
        Vector3 up = Camera.current != null ? Camera.current.transform.up : Vector3.up;
        Vector3 a = Vector3.Normalize(Vector3.Cross(up, normal));
        Vector3 c = Vector3.Normalize(Vector3.Cross(-a, normal));
        Vector3 prev = centre + c * radius;
        for (int i = 1; i <= kRingSegments; i++)
        {
            float theta = 2f * (float)System.Math.PI * i / kRingSegments;
            Vector3 p = centre + a * (radius * Mathf.Sin(theta)) + c * (radius * Mathf.Cos(theta));
            Line(prev, p);
            prev = p;
        }
    }

    // A tick across the path at each sample, 2 units long on a level path.
    public static void DrawSamples(BakedSpline b)
    {
        if (!SetLineMaterial())
            return;
        GL.Begin(kLines);
        GL.Color(Color.white);
        foreach (BakedSpline.Point p in b.Points)
        {
            Vector3 side = Vector3.Cross(Vector3.up, p.Tangent);
            Line(p.Position - side, p.Position + side);
        }
        GL.End();
    }
}
