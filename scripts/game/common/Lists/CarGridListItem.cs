using System.Collections.Generic;
using VantleEngine;

// A list row holding a page of up to eight car cells, four columns by two rows; a click on a cell is the
// row's click, with the cell's car and flags kept for the list's handler.
public class CarGridListItem : ListItem
{
    public const int Columns = 4;
    public const float Gap = 0.06f;

    public SingleCarSelectItem[] cells = new SingleCarSelectItem[0];
    public string selectedCar;
    public bool selectedFlagA;
    public bool selectedFlagB;
    public float pageWidth;
    public float pageHeight;
    private SingleCarSelectItem.SelectedHandler m_CellClicked;

    // The gap between cells, scaled on the large display class.
    public static float CellGap()
    {
        return UIScale.deviceClass == 2 ? Gap * (UIScale.GetPixelsPerUnit() / LabelPictureListItem.PixelsPerUnit) : Gap;
    }

    public void Setup(List<string> cars, float width, float height)
    {
        fireWithoutPress = true;
        pageWidth = width;
        pageHeight = height;
        float gap = CellGap();
        float cellWidth = width / Columns - 5f * gap;
        float cellHeight = height / 2f - 3f * gap;
        float spacingX = (width - Columns * cellWidth) / 5f;
        float spacingY = (height - 2f * cellHeight) / 3f;
        if (m_CellClicked == null)
            m_CellClicked = OnCellClicked;
        int count = cars != null ? cars.Count : 0;
        if (count > cells.Length)
        {
            Debug.LogWarning("CarGridListItem '" + name + "': " + count + " cars for " + cells.Length + " cells");
            count = cells.Length;
        }
        for (int i = 0; i < count; ++i)
        {
            SingleCarSelectItem cell = cells[i];
            if (cell == null)
                continue;
            if (!cell.gameObject.active)
                cell.gameObject.SetActiveRecursively(true);
            cell.Reset();
            cell.SetCar(cars[i]);
            cell.Selected -= m_CellClicked;
            cell.Selected += m_CellClicked;
            cell.FitInto(cellWidth, cellHeight);
            int column = i % Columns;
            int row = i < Columns ? 1 : 0;
            float x = column * (cellWidth + spacingX) - width / 2f + cellWidth / 2f + spacingX;
            float y = row * (cellHeight + spacingY) - height / 2f + cellHeight / 2f + spacingY;
            cell.transform.localPosition = UIUtils.RoundVector3(x, y, 0f);
        }
        // A last page's cells without a car are not drawn (they would stack at the page's centre).
        for (int i = count; i < cells.Length; ++i)
            if (cells[i] != null)
                cells[i].gameObject.SetActiveRecursively(false);
    }

    public SingleCarSelectItem GetCell(int index)
    {
        return index >= 0 && index < cells.Length ? cells[index] : null;
    }

    public void OnCellClicked(SingleCarSelectItem cell)
    {
        selectedFlagA = cell.IsEmpty();
        selectedFlagB = cell.HasNoThumbnail();
        if (System.Array.IndexOf(cells, cell) >= 0)
            selectedCar = cell.GetCarKey();
        FireSelected();
    }

    public override void Release()
    {
        if (m_CellClicked == null)
            return;
        foreach (SingleCarSelectItem cell in cells)
            if (cell != null)
                cell.Selected -= m_CellClicked;
    }

    public override void Hide()
    {
    }

    public override void Show()
    {
        selected = false;
        disabled = false;
    }

    public override void SetEmphasis(float fraction)
    {
    }
}
