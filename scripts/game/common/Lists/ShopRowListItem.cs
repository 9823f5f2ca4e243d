using System.Collections.Generic;
using VantleEngine;

// A list row of up to three shop cells side by side; a click on a filled cell is the row's click, with the
// cell's product kept for the list's handler.
public class ShopRowListItem : ListItem
{
    public const int Slots = 3;

    public ShopListItem[] cells = new ShopListItem[0];
    public ProductData selectedProduct;
    private ShopListItem.ClickHandler m_CellClicked;

    public void Setup(List<ProductData> products, int priceMode, float rowWidth)
    {
        fireWithoutPress = true;
        float slot = rowWidth / Slots;
        float left = -rowWidth / 2f;
        if (m_CellClicked == null)
            m_CellClicked = OnCellClicked;
        int count = products != null ? products.Count : 0;
        for (int i = 0; i < Slots && i < count && i < cells.Length; ++i)
        {
            ShopListItem cell = cells[i];
            if (cell == null)
                continue;
            cell.Setup(products[i], priceMode);
            cell.RemoveClickHandler(m_CellClicked);
            cell.AddClickHandler(m_CellClicked);
            UIUtils.SetLocalX(cell.gameObject, UIUtils.Round2(left + slot / 2f + slot * i));
        }
    }

    public void OnCellClicked(ShopListItem cell)
    {
        selectedProduct = cell.GetProduct();
        FireSelected();
    }

    public override void Release()
    {
        if (m_CellClicked == null)
            return;
        foreach (ShopListItem cell in cells)
            if (cell != null)
                cell.RemoveClickHandler(m_CellClicked);
    }

    public override void Show()
    {
        selected = false;
        disabled = false;
    }

    public override void Hide()
    {
    }

    public override void SetEmphasis(float fraction)
    {
    }
}
