using System;
using System.Collections.Generic;
using VantleEngine;

// A table of cell objects under the grid's transform, built once at start from one default prefab per row
// and per-cell overrides, laid out in rows and columns centred on the grid's origin.
public class Grid : MonoBehaviour
{
    public const string CellNameFormat = "Cell {0},{1}";
    public const string LineName = "Grid Line";
    public const string UILayerName = "UI";
    public const string MainTextureName = "_MainTex";
    public const float LineThickness = 0.01f;

    // A prefab that replaces the row's default at one cell.
    [Serializable]
    public class Shizzle
    {
        public GameObject prefab;
        public int column;
        public int row;
    }

    public List<Shizzle> overrides = new List<Shizzle>();
    public List<GameObject> rowPrefabs = new List<GameObject>();
    public Material lineMaterial;
    [NonSerialized] public GridCell[,] cells;
    public int columns;
    public float width = 4f;
    public Color lineColour = Color.white;
    public bool drawLines;
    private float totalWidth = -1f;
    private float totalHeight = -1f;
    private float cellWidth = -1f;

    // Cells are made once, also when an owner asked for them before the grid started.
    public void Start()
    {
        if (cells != null)
            return;
        if (columns < 2 || rowPrefabs == null || rowPrefabs.Count < 2)
            return;
        CreateCells();
        LayoutCells();
        if (drawLines)
            DrawLines();
    }

    private GameObject PrefabAt(int column, int row)
    {
        if (overrides != null)
            foreach (Shizzle o in overrides)
                if (o != null && o.column == column && o.row == row)
                    return o.prefab;
        return rowPrefabs[row];
    }

    public void CreateCells()
    {
        int rows = rowPrefabs.Count;
        cells = new GridCell[columns, rows];
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
            {
                GameObject prefab = PrefabAt(c, r);
                var cell = prefab != null ? (GameObject)Instantiate(prefab) : null;
                if (cell == null)
                {
                    Debug.LogError("Grid " + name + ": no prefab for the cell " + c + "," + r);
                    continue;
                }
                cell.transform.parent = transform;
                cell.name = string.Format(CellNameFormat, c, r);
                cells[c, r] = cell.GetComponent(typeof(GridCell)) as GridCell;
                if (cells[c, r] == null)
                    Debug.LogError("Grid " + name + ": the prefab " + prefab.name + " carries no grid cell");
            }
    }

    public float GetCellWidth()
    {
        if (cellWidth == -1f)
        {
            float x = width / columns;
            x -= x % 0.02f;
            cellWidth = Mathf.Round(x * 100f) / 100f;
        }
        return cellWidth;
    }

    public float GetTotalWidth()
    {
        if (totalWidth == -1f)
            totalWidth = GetCellWidth() * columns;
        return totalWidth;
    }

    public float GetTotalHeight()
    {
        if (totalHeight == -1f && cells != null)
        {
            float sum = 0f;
            for (int r = 0; r < cells.GetLength(1); ++r)
                sum += RowHeight(r);
            totalHeight = sum;
        }
        return totalHeight;
    }

    // Row heights come from column 0; a row without a cell there has no height.
    private float RowHeight(int row)
    {
        GridCell cell = cells[0, row];
        return cell != null ? cell.height : 0f;
    }

    public void LayoutCells()
    {
        float cw = GetTotalWidth() / columns;
        float left = -GetTotalWidth() / 2f;
        float y = GetTotalHeight() / 2f;
        for (int r = 0; r < cells.GetLength(1); ++r)
        {
            if (r > 0)
                y -= RowHeight(r - 1) / 2f;
            y -= RowHeight(r) / 2f;
            for (int c = 0; c < columns; ++c)
            {
                GridCell cell = cells[c, r];
                if (cell == null)
                    continue;
                cell.SetWidth(cw);
                UIUtils.SetLocalX(cell.gameObject, left + cw * (c + 0.5f));
                UIUtils.SetLocalY(cell.gameObject, y);
                UIUtils.SetLocalZ(cell.gameObject, 0f);
            }
        }
    }

    public void DrawLines()
    {
        for (int i = 0; i <= columns; ++i)
        {
            AnimatedSprite line = CreateLine();
            line.SetSize(LineThickness, GetTotalHeight());
            UIUtils.SetLocalX(line.gameObject, -GetTotalWidth() / 2f + i * GetCellWidth());
        }
        float y = GetTotalHeight() / 2f;
        HorizontalLine(y);
        for (int r = 0; r < cells.GetLength(1); ++r)
        {
            y -= RowHeight(r);
            HorizontalLine(y);
        }
    }

    private void HorizontalLine(float y)
    {
        AnimatedSprite line = CreateLine();
        line.SetSize(GetTotalWidth(), LineThickness);
        UIUtils.SetLocalY(line.gameObject, y);
    }

    public AnimatedSprite CreateLine()
    {
        var o = new GameObject(LineName);
        o.AddComponent(typeof(MeshFilter));
        o.AddComponent(typeof(MeshRenderer));
        var sprite = (AnimatedSprite)o.AddComponent(typeof(AnimatedSprite));
        o.transform.parent = transform;
        o.transform.localPosition = new Vector3(0f, 0f, -0.1f);
        int layer = LayerMask.NameToLayer(UILayerName);
        if (layer >= 0)
            o.layer = layer;
        o.renderer.material = lineMaterial;
        sprite.anchor = SpriteAnchor.MiddleCenter;
        sprite.SetColor(lineColour);
        Texture texture = lineMaterial != null ? lineMaterial.GetTexture(MainTextureName) : null;
        float tw = texture != null ? texture.width : 0f;
        float th = texture != null ? texture.height : 0f;
        sprite.Setup(LineThickness, LineThickness, new Vector2(0f, th), new Vector2(tw, th));
        return sprite;
    }

    public GridCell GetCell(int column, int row)
    {
        if (cells == null || column < 0 || row < 0 || column > cells.GetUpperBound(0) || row > cells.GetUpperBound(1))
            return null;
        return cells[column, row];
    }

    public void ClearCells()
    {
        cells = null;
    }
}
