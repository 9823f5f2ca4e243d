using System;
using VantleEngine;

// Layout of the display string into character quads, clipping, and the insertion-point geometry.
public partial class SpriteText
{
    public void UpdateMesh()
    {
        // One engine check of the mesh for the whole build: nothing below destroys it.
        bool hasMesh = mesh != null;
        if (!hasMesh)
        {
            CreateMesh();
            hasMesh = mesh != null;
        }
        if (spriteFont == null)
            return;
        bool fresh = false;
        if (displayString.Length == 0)
        {
            fresh = vertices == null;
            ClearMesh();
        }
        else
        {
            if (displayString.Length > capacity)
            {
                EnlargeMeshArrays();
                fresh = true;
            }
            if (clipped)
                localClipRect = Rect3D.Transform(clipRect, transform.worldToLocalMatrix).GetRect();
            if (textChanged)
                lines = displayString.IndexOf('\n') >= 0 ? displayString.Split(kLineFeed) : null;
            if (lines == null || lines.Length == 1)
                LayoutSingleLine();
            else
                LayoutLines(lines);
            unclippedTopLeft = topLeft;
            unclippedBottomRight = bottomRight;
            if (clipped)
            {
                Rect r = localClipRect;
                topLeft.x = Mathf.Max(r.x, topLeft.x);
                topLeft.y = Mathf.Min(r.y + r.height, topLeft.y);
                bottomRight.x = Mathf.Min(r.x + r.width, bottomRight.x);
                bottomRight.y = Mathf.Max(r.y, bottomRight.y);
            }
        }
        textChanged = false;
        lastDrawnText = displayString;
        if (!hasMesh)
            return;
        KeepLayout();
        if (fresh)
            mesh.Clear();
        mesh.vertices = vertices;
        mesh.uv = uvs;
        mesh.colors = vertexColors;
        mesh.triangles = triangles;
        if (fresh)
            mesh.RecalculateNormals();
        mesh.RecalculateBounds();
        TellParentControl();
    }

    // What the last layout was made from: a colour change of the same text writes only the colours.
    private string m_LaidText;
    private SpriteFont m_LaidFont;
    private AnchorPoint m_LaidAnchor;
    private LineAlignment m_LaidAlignment;
    private float m_LaidHeight, m_LaidSpacing, m_LaidLineStep, m_LaidWrap, m_LaidDepth, m_LaidTexel;
    private Vector2 m_LaidUvToWorld;
    private bool m_LaidBreaks, m_LaidMasked, m_LaidCodes;
    private string m_LaidMask, m_LaidTabs;
    private Mesh m_LaidMesh;

    private void KeepLayout()
    {
        m_LaidText = text;
        m_LaidFont = spriteFont;
        m_LaidAnchor = anchor;
        m_LaidAlignment = alignment;
        m_LaidHeight = characterHeight;
        m_LaidSpacing = spacingFactor;
        m_LaidLineStep = lineStep;
        m_LaidWrap = wrapWidth;
        m_LaidDepth = depthOffset;
        m_LaidTexel = worldUnitsPerTexel;
        m_LaidUvToWorld = uvToWorld;
        m_LaidBreaks = allowLineBreaks;
        m_LaidMasked = masked;
        m_LaidCodes = colorCodesEnabled;
        m_LaidMask = maskChar;
        m_LaidTabs = tabSpaces;
        m_LaidMesh = mesh;
    }

    private bool SameLayout()
    {
        return m_LaidMesh != null && ReferenceEquals(m_LaidMesh, mesh) && m_LaidText == text &&
               ReferenceEquals(m_LaidFont, spriteFont) && m_LaidAnchor == anchor && m_LaidAlignment == alignment &&
               m_LaidHeight == characterHeight && m_LaidSpacing == spacingFactor && m_LaidLineStep == lineStep &&
               m_LaidWrap == wrapWidth && m_LaidDepth == depthOffset && m_LaidTexel == worldUnitsPerTexel &&
               m_LaidUvToWorld == uvToWorld && m_LaidBreaks == allowLineBreaks && m_LaidMasked == masked &&
               m_LaidCodes == colorCodesEnabled && m_LaidMask == maskChar && m_LaidTabs == tabSpaces;
    }

    // The text's own colour on every character of a laid-out text without colour codes or clipping: only the
    // mesh's colours are written. False when the text needs laying out again.
    private bool Recolour()
    {
        int n = displayString.Length;
        if (textChanged || !started || spriteFont == null || mesh == null || clipped || n == 0 || n > capacity ||
            codePositions.Count != 0 || vertexColors == null || !SameLayout())
            return false;
        for (int q = 0; q < n; ++q)
        {
            charColors[q] = color;
            int v = 4 * q;
            vertexColors[v] = vertexColors[v + 1] = vertexColors[v + 2] = vertexColors[v + 3] = color;
        }
        mesh.colors = vertexColors;
        return true;
    }

    // The owning control refits its collider to the new text and recomputes its edges.
    private void TellParentControl()
    {
        // A text without an owner, or a cast that failed, needs no engine check.
        if (parentControl == null)
            return;
        var control = parentControl as UIControlBase;
        if ((object)control != null)
        {
            if (!control)
                return;
            if (control.textInCollider)
                control.RefreshCollider();
            control.ComputeEdges();
            return;
        }
        var control3D = parentControl as UIControl3DBase;
        if ((object)control3D != null && control3D && control3D.textInCollider)
            control3D.RefreshCollider();
    }

    private void EnlargeMeshArrays()
    {
        int n = displayString.Length;
        vertices = new Vector3[4 * n];
        uvs = new Vector2[4 * n];
        vertexColors = new Color[4 * n];
        triangles = new int[6 * n];
        for (int q = 0; q < n; ++q)
        {
            triangles[6 * q] = 4 * q;
            triangles[6 * q + 1] = 4 * q + 3;
            triangles[6 * q + 2] = 4 * q + 1;
            triangles[6 * q + 3] = 4 * q + 3;
            triangles[6 * q + 4] = 4 * q + 2;
            triangles[6 * q + 5] = 4 * q + 1;
        }
        capacity = n;
        m_PenX = new float[n];
        m_KeptLine = null;
    }

    private void ClearMesh()
    {
        m_KeptLine = null;
        if (vertices == null)
            EnlargeMeshArrays();
        for (int i = 0; i < vertices.Length; ++i)
        {
            vertices[i] = Vector3.zero;
            vertexColors[i] = color;
        }
        topLeft = bottomRight = unclippedTopLeft = unclippedBottomRight = Vector3.zero;
    }

    private Vector3 GetAnchorOffset(float h, float w)
    {
        switch (anchor)
        {
        case AnchorPoint.TopLeft:
            return new Vector3(0f, 0f, depthOffset);
        case AnchorPoint.TopCenter:
            return new Vector3(-w / 2f, 0f, depthOffset);
        case AnchorPoint.TopRight:
            return new Vector3(-w, 0f, depthOffset);
        case AnchorPoint.MiddleLeft:
            return new Vector3(0f, h / 2f, depthOffset);
        case AnchorPoint.MiddleCenter:
            return new Vector3(-w / 2f, h / 2f, depthOffset);
        case AnchorPoint.MiddleRight:
            return new Vector3(-w, h / 2f, depthOffset);
        case AnchorPoint.BottomLeft:
            return new Vector3(0f, h, depthOffset);
        case AnchorPoint.BottomCenter:
            return new Vector3(-w / 2f, h, depthOffset);
        case AnchorPoint.BottomRight:
            return new Vector3(-w, h, depthOffset);
        default:
            return new Vector3(0f, 0f, depthOffset);
        }
    }

    // 0 left, 1 centre, 2 right; -1 outside the enumeration.
    private int AnchorColumn
    {
        get { return anchor >= AnchorPoint.TopLeft && anchor <= AnchorPoint.BottomRight ? (int)anchor % 3 : -1; }
    }

    private int AnchorRow
    {
        get { return anchor >= AnchorPoint.TopLeft && anchor <= AnchorPoint.BottomRight ? (int)anchor / 3 : -1; }
    }

    private void LayoutSingleLine()
    {
        if (spriteFont == null)
            return;
        float s = worldUnitsPerTexel, k = s * spacingFactor;
        float h = spriteFont.Size * s;
        float w = spriteFont.MeasureWidth(displayString) * k;
        totalWidth = w;
        topLeft = GetAnchorOffset(h, w);
        bottomRight = new Vector3(topLeft.x + w, topLeft.y - h, 0f);
        if (clipped)
            BuildLine(topLeft, displayString, 0);
        else
            BuildUnclippedLine(topLeft, displayString, 0, true);
        for (int q = displayString.Length; q < capacity; ++q)
            ZeroQuad(q);
    }

    private void LayoutLines(string[] textLines)
    {
        float k = worldUnitsPerTexel * spacingFactor;
        int n = textLines.Length;
        var widths = new float[n];
        float W = 0f;
        for (int i = 0; i < n; ++i)
        {
            widths[i] = spriteFont.MeasureWidth(textLines[i]) * k;
            if (widths[i] > W)
                W = widths[i];
        }
        totalWidth = W;
        float gap = lineStep - characterHeight;
        float H = characterHeight * n + gap * (n - 1);
        Vector3 p = Vector3.zero;
        int column = AnchorColumn, row = AnchorRow;
        if (column >= 0)
        {
            topLeft.x = column == 0 ? 0f : column == 1 ? -W / 2f : -W;
            bottomRight.x = column == 0 ? W : column == 1 ? W / 2f : 0f;
            topLeft.y = row == 0 ? 0f : row == 1 ? H / 2f : H;
            bottomRight.y = row == 0 ? -H : row == 1 ? -H / 2f : 0f;
            topLeft.z = bottomRight.z = depthOffset;
            p = topLeft;
        }
        int baseIndex = 0;
        if (alignment >= LineAlignment.Left && alignment <= LineAlignment.Right)
        {
            for (int i = 0; i < n; ++i)
            {
                Vector3 start = p;
                if (alignment == LineAlignment.Center)
                    start += Vector3.right * (0.5f * (W - widths[i]));
                else if (alignment == LineAlignment.Right)
                    start += Vector3.right * (W - widths[i]);
                BuildLine(start, textLines[i], baseIndex);
                baseIndex += textLines[i].Length + 1;
                ZeroQuad(baseIndex - 1);
                p.y -= lineStep;
            }
        }
        for (int q = baseIndex; q < capacity; ++q)
            ZeroQuad(q);
    }

    private void BuildLine(Vector3 start, string line, int baseIndex)
    {
        if (line.Length == 0)
            return;
        if (!clipped)
        {
            BuildUnclippedLine(start, line, baseIndex, false);
            return;
        }
        m_KeptLine = null;
        float s = worldUnitsPerTexel, k = s * spacingFactor;
        SpriteGlyph g = spriteFont.GetGlyph(line[0]);
        if (g != null)
            BuildCharQuad(baseIndex, start + new Vector3(g.xOffset * s, g.yOffset * s, 0f), g);
        else
            ZeroQuad(baseIndex);
        float x = start.x;
        SpriteGlyph previous = g;
        for (int j = 1; j < line.Length; ++j)
        {
            if (previous != null)
                x += previous.xAdvance * k;
            g = spriteFont.GetGlyph(line[j]);
            if (g != null)
            {
                x += g.GetKerning(line[j - 1]) * k;
                BuildCharQuad(baseIndex + j, new Vector3(x + g.xOffset * s, start.y + g.yOffset * s, start.z),
                              g);
            }
            else
                ZeroQuad(baseIndex + j);
            previous = g;
        }
    }

    // The single line last laid in place, and what its quads were made from: a new text of the same start,
    // sizes and font keeps the quads of the characters it shares at its beginning (colours are always written).
    private string m_KeptLine;
    private float[] m_PenX;
    private Vector3[] m_KeptVertices;
    private Vector2[] m_KeptUvs;
    private Vector3 m_KeptStart;
    private float m_KeptS, m_KeptK, m_KeptToWorldX, m_KeptToWorldY;
    private SpriteFont m_KeptFont;
    private int m_KeptFontChanges;

    // How many leading quads of the line are already in the arrays as this layout would write them.
    private int KeptQuads(Vector3 start, string line, float s, float k)
    {
        string kept = m_KeptLine;
        if (kept == null || !ReferenceEquals(m_KeptVertices, vertices) || !ReferenceEquals(m_KeptUvs, uvs) ||
            !ReferenceEquals(m_KeptFont, spriteFont) || m_KeptFontChanges != spriteFont.metricsChanges ||
            m_KeptS != s || m_KeptK != k || m_KeptToWorldX != uvToWorld.x || m_KeptToWorldY != uvToWorld.y ||
            m_KeptStart.x != start.x || m_KeptStart.y != start.y || m_KeptStart.z != start.z)
            return 0;
        int n = Math.Min(kept.Length, line.Length);
        int same = 0;
        while (same < n && kept[same] == line[same])
            ++same;
        return same;
    }

    // BuildLine's quads without clipping, written in place: the same pen, corners, UVs and colours.
    private void BuildUnclippedLine(Vector3 start, string line, int baseIndex, bool single)
    {
        float s = worldUnitsPerTexel, k = s * spacingFactor;
        float toWorldX = uvToWorld.x, toWorldY = uvToWorld.y;
        Vector3[] verts = vertices;
        Vector2[] uv = uvs;
        Color[] colours = vertexColors;
        Color[] chars = charColors;
        Color own = color;
        float[] pens = m_PenX;
        bool keepPens = single && pens != null && pens.Length >= line.Length;
        int first = keepPens ? KeptQuads(start, line, s, k) : 0;
        for (int j = 0; j < first; ++j)
        {
            Color c = j < chars.Length ? chars[j] : own;
            int v = 4 * j;
            colours[v] = c;
            colours[v + 1] = c;
            colours[v + 2] = c;
            colours[v + 3] = c;
        }
        float x = first > 0 ? pens[first - 1] : start.x;
        SpriteGlyph previous = first > 0 ? spriteFont.GetGlyph(line[first - 1]) : null;
        for (int j = first; j < line.Length; ++j)
        {
            int q = baseIndex + j, v = 4 * q;
            if (j > 0 && previous != null)
                x += previous.xAdvance * k;
            SpriteGlyph g = spriteFont.GetGlyph(line[j]);
            previous = g;
            if (g == null)
            {
                ZeroQuad(q);
                if (keepPens)
                    pens[j] = x;
                continue;
            }
            float px, pz;
            if (j == 0)
            {
                px = start.x + g.xOffset * s;
                pz = start.z + 0f;
            }
            else
            {
                x += g.GetKerning(line[j - 1]) * k;
                px = x + g.xOffset * s;
                pz = start.z;
            }
            float py = start.y + g.yOffset * s;
            float u = g.uvRect.x, vv = g.uvRect.y, uw = g.uvRect.width, uh = g.uvRect.height;
            float bottom = py - uh * toWorldY, right = px + uw * toWorldX;
            float top = vv + uh, uRight = u + uw;
            verts[v].x = px;
            verts[v].y = py;
            verts[v].z = pz;
            verts[v + 1].x = px;
            verts[v + 1].y = bottom;
            verts[v + 1].z = pz;
            verts[v + 2].x = right;
            verts[v + 2].y = bottom;
            verts[v + 2].z = pz;
            verts[v + 3].x = right;
            verts[v + 3].y = py;
            verts[v + 3].z = pz;
            uv[v].x = u;
            uv[v].y = top;
            uv[v + 1].x = u;
            uv[v + 1].y = vv;
            uv[v + 2].x = uRight;
            uv[v + 2].y = vv;
            uv[v + 3].x = uRight;
            uv[v + 3].y = top;
            Color c = q < chars.Length ? chars[q] : own;
            colours[v] = c;
            colours[v + 1] = c;
            colours[v + 2] = c;
            colours[v + 3] = c;
            if (keepPens)
                pens[j] = x;
        }
        if (!keepPens)
        {
            m_KeptLine = null;
            return;
        }
        m_KeptLine = line;
        m_KeptVertices = verts;
        m_KeptUvs = uv;
        m_KeptStart = start;
        m_KeptS = s;
        m_KeptK = k;
        m_KeptToWorldX = toWorldX;
        m_KeptToWorldY = toWorldY;
        m_KeptFont = spriteFont;
        m_KeptFontChanges = spriteFont.metricsChanges;
    }

    private void BuildCharQuad(int q, Vector3 p, SpriteGlyph g)
    {
        int v = 4 * q;
        float u = g.uvRect.x, vv = g.uvRect.y, uw = g.uvRect.width, uh = g.uvRect.height;
        float bottom = p.y - uh * uvToWorld.y, right = p.x + uw * uvToWorld.x;
        vertices[v] = p;
        vertices[v + 1] = new Vector3(p.x, bottom, p.z);
        vertices[v + 2] = new Vector3(right, bottom, p.z);
        vertices[v + 3] = new Vector3(right, p.y, p.z);
        uvs[v] = new Vector2(u, vv + uh);
        uvs[v + 1] = new Vector2(u, vv);
        uvs[v + 2] = new Vector2(u + uw, vv);
        uvs[v + 3] = new Vector2(u + uw, vv + uh);
        Color c = q < charColors.Length ? charColors[q] : color;
        vertexColors[v] = vertexColors[v + 1] = vertexColors[v + 2] = vertexColors[v + 3] = c;
        if (!clipped)
            return;
        Rect r = localClipRect;
        float xMin = r.x, xMax = r.x + r.width, yMin = r.y, yMax = r.y + r.height;
        float x0 = vertices[v].x, x2 = vertices[v + 2].x;
        if (x0 < xMin)
        {
            if (x2 < xMin)
            {
                vertices[v].x = vertices[v + 1].x = x2;
                return;
            }
            float t = (xMin - x0) / (x2 - x0);
            vertices[v].x = vertices[v + 1].x = xMin;
            float nu = Mathf.Lerp(uvs[v].x, uvs[v + 2].x, t);
            uvs[v].x = uvs[v + 1].x = nu;
        }
        else if (x2 > xMax)
        {
            if (x0 > xMax)
            {
                vertices[v + 2].x = vertices[v + 3].x = x0;
                return;
            }
            float t = (xMax - x0) / (x2 - x0);
            vertices[v + 2].x = vertices[v + 3].x = xMax;
            float nu = Mathf.Lerp(uvs[v].x, uvs[v + 2].x, t);
            uvs[v + 2].x = uvs[v + 3].x = nu;
        }
        float y0 = vertices[v].y, y1 = vertices[v + 1].y, y2 = vertices[v + 2].y;
        if (y0 > yMax)
        {
            if (y2 > yMax)
            {
                vertices[v].y = vertices[v + 3].y = y2;
                return;
            }
            float t = (y0 - yMax) / (y0 - y1);
            vertices[v].y = vertices[v + 3].y = yMax;
            float nv = Mathf.Lerp(uvs[v].y, uvs[v + 1].y, t);
            uvs[v].y = uvs[v + 3].y = nv;
        }
        else if (y2 < yMin)
        {
            if (y0 < yMin)
            {
                vertices[v + 1].y = vertices[v + 2].y = y0;
                return;
            }
            float t = (y0 - yMin) / (y0 - y1);
            vertices[v + 1].y = vertices[v + 2].y = yMin;
            float nv = Mathf.Lerp(uvs[v].y, uvs[v + 1].y, t);
            uvs[v + 1].y = uvs[v + 2].y = nv;
        }
    }

    private void ZeroQuad(int q)
    {
        if (vertices == null || 4 * q + 3 >= vertices.Length)
            return;
        vertices[4 * q] = vertices[4 * q + 1] = vertices[4 * q + 2] = vertices[4 * q + 3] = Vector3.zero;
    }

    private float GetLineBaseline(int count, int n)
    {
        float b = spriteFont.Baseline * worldUnitsPerTexel;
        float gap = lineStep - characterHeight;
        float H = characterHeight * count + gap * (count - 1);
        int row = AnchorRow;
        if (row < 0)
            return 0f;
        float y = (lineStep - b) - n * lineStep;
        return row == 1 ? y + H / 2f : row == 2 ? y + H : y;
    }

    // ---- clipping ----

    public void SetClippingRect(Rect3D r)
    {
        if (neverClip)
            return;
        clipRect = r;
        clipped = true;
        UpdateMesh();
    }

    public Rect3D GetClippingRect() { return clipRect; }

    public bool Clipped
    {
        get { return clipped; }
        set
        {
            if (neverClip || value == clipped)
                return;
            if (value)
            {
                clipped = true;
                UpdateMesh();
            }
            else
                ClearClipping();
        }
    }

    public void ClearClipping()
    {
        if (neverClip)
            return;
        clipped = false;
        UpdateMesh();
    }

    // ---- geometry ----

    public Vector3 TopLeft
    {
        get { return topLeft; }
    }

    public Vector3 BottomRight
    {
        get { return bottomRight; }
    }

    public Vector3 UnclippedTopLeft
    {
        get
        {
            if (!started)
                Start();
            return unclippedTopLeft;
        }
    }

    public Vector3 UnclippedBottomRight
    {
        get
        {
            if (!started)
                Start();
            return unclippedBottomRight;
        }
    }

    public Vector3 GetCenterPoint()
    {
        return new Vector3(topLeft.x + 0.5f * (bottomRight.x - topLeft.x),
                           topLeft.y - 0.5f * (topLeft.y - bottomRight.y), depthOffset);
    }

    public Vector3[] GetVertices() { return mesh != null ? mesh.vertices : null; }

    public float GetScreenWidth()
    {
        if (renderCamera == null || !MeasureCamera(renderCamera) || worldUnitsPerPixel == 0f)
            return 0f;
        return totalWidth / worldUnitsPerPixel;
    }

    public float GetScreenWidth(string s)
    {
        if (renderCamera == null || spriteFont == null || !MeasureCamera(renderCamera) ||
            worldUnitsPerPixel == 0f)
            return 0f;
        return GetWidth(s) / worldUnitsPerPixel;
    }

    public Vector2 GetScreenSize()
    {
        return new Vector2(bottomRight.x - topLeft.x, topLeft.y - bottomRight.y) / worldUnitsPerPixel;
    }

    public int GetLineInfo(int i, out int line, out int first, out int last)
    {
        int count = 1, lastFeed = -1;
        line = -1;
        first = 0;
        last = -1;
        int length = displayString.Length;
        for (int j = 0; j < length; ++j)
        {
            if (displayString[j] == '\n')
            {
                if (count == line)
                    last = Math.Max(0, j - 1);
                lastFeed = j;
                ++count;
            }
            if (j == i)
            {
                line = count;
                first = lastFeed + 1;
            }
        }
        if (last < 0)
            last = length - 1;
        if (line < 0)
        {
            line = count;
            first = Math.Min(length - 1, lastFeed + 1);
        }
        return count;
    }

    public Vector3 GetInsertionPointPos(int i)
    {
        if (spriteFont == null)
            return Vector3.zero;
        float s = worldUnitsPerTexel, k = s * spacingFactor;
        if (string.IsNullOrEmpty(lastDrawnText))
            return transform.TransformPoint(GetAnchorOffset(spriteFont.Baseline * s, 0f).x,
                                            GetLineBaseline(1, 1), depthOffset);
        int length = displayString.Length;
        int inside = i < length ? 1 : 0;
        int line, first, last;
        int count = GetLineInfo(i, out line, out first, out last);
        int at = Math.Min(i, length - 1);
        if (at < first)
            GetLineInfo(at - 1, out line, out first, out last);
        float x = spriteFont.MeasureRange(displayString, first, at - inside) * k;
        float T = totalWidth, Lw = spriteFont.MeasureRange(displayString, first, last) * k;
        int column = AnchorColumn;
        if (column == 0)
            x += alignment == LineAlignment.Center  ? T / 2f - Lw / 2f
                 : alignment == LineAlignment.Right ? T - Lw
                                                    : 0f;
        else if (column == 1)
            x += alignment == LineAlignment.Left     ? -T / 2f
                 : alignment == LineAlignment.Center ? -Lw / 2f
                                                     : T / 2f - Lw;
        else if (column == 2)
            x += alignment == LineAlignment.Left     ? -T
                 : alignment == LineAlignment.Center ? -T / 2f - Lw / 2f
                                                     : -Lw;
        return transform.TransformPoint(x, GetLineBaseline(count, line), depthOffset);
    }

    public int GetNearestInsertionPoint(Vector3 point)
    {
        Vector3 p = transform.InverseTransformPoint(point);
        int count = GetLineCount();
        int first = 0;
        if (count > 1)
        {
            int best = 1;
            float bestDistance = float.PositiveInfinity;
            for (int n = 1; n <= count; ++n)
            {
                float distance = Mathf.Abs(p.y - (GetLineBaseline(count, n) + 0.5f * GetFontHeight()));
                if (distance < bestDistance)
                {
                    bestDistance = distance;
                    best = n;
                }
            }
            for (int j = 0, feeds = 0; j < displayString.Length && feeds < best - 1; ++j)
                if (displayString[j] == '\n' && ++feeds == best - 1)
                    first = j + 1;
        }
        int result = first;
        for (int j = first; j < displayString.Length; ++j)
        {
            char c = displayString[j];
            if (c == '\n')
                return result;
            if (char.IsWhiteSpace(c))
                continue;
            result = j + 1;
            if (vertices != null && 4 * j + 2 < vertices.Length)
            {
                float x0 = vertices[4 * j].x;
                if (x0 + 0.5f * (vertices[4 * j + 2].x - x0) >= p.x)
                    return j;
            }
        }
        return result;
    }

    public Vector3 SnapToInsertionPoint(Vector3 point, out int index)
    {
        index = GetNearestInsertionPoint(point);
        return GetInsertionPointPos(index);
    }

    public int PlainToDisplayIndex(int plainIndex)
    {
        int r = plainIndex;
        foreach (NewlineInsertInfo record in newlineInserts)
        {
            if (record.index > plainIndex)
                break;
            r += record.inserted;
        }
        return r;
    }

    public int DisplayToPlainIndex(int displayIndex)
    {
        int r = displayIndex;
        foreach (NewlineInsertInfo record in newlineInserts)
        {
            if (record.index > displayIndex)
                break;
            r -= record.inserted;
        }
        return r;
    }

    public Vector2 PixelSizeToUV(float x, float y)
    {
        if (textureSize.x == 0f || textureSize.y == 0f)
            return Vector2.zero;
        return new Vector2(x / textureSize.x, y / textureSize.y);
    }

    public Vector2 PixelSizeToUV(int x, int y) { return PixelSizeToUV((float)x, (float)y); }

    public Vector2 PixelPointToUV(float x, float y)
    {
        if (textureSize.x == 0f || textureSize.y == 0f)
            return Vector2.zero;
        return new Vector2(x / (textureSize.x - 1f), 1f - y / (textureSize.y - 1f));
    }

    public Vector2 PixelPointToUV(int x, int y) { return PixelPointToUV((float)x, (float)y); }
}
