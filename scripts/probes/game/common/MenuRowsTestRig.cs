using System.Collections.Generic;
using VantleEngine;

// The menu screen's item operations on their test level (Content/tests/menu-rows): once the language table is
// in, the screen's paged list gets a choice row (item prefab 0), a pooled value row and a pooled picture row
// with the rig's picture, the value row current in the middle, and the pooled car select item round it.
public class MenuRowsTestRig : MenuScreen
{
    public Texture2D picture;
    private bool m_Shown;

    public override ScreenID GetID()
    {
        return ScreenID.Screen05;
    }

    public void Awake()
    {
        TestDevice.SignIn(gameObject, "menu-rows-player");
        TestDevice.PutBundlesOnDevice();
    }

    public void Start()
    {
        if (!LocalisationManager.IsLoaded)
            LocalisationManager.LoadLanguage();
    }

    public override void Update()
    {
        base.Update();
        if (m_Shown || !LocalisationManager.IsLoaded)
            return;
        m_Shown = true;
        PagedList list = GetCarousel();
        list.gameObject.SetActiveRecursively(true);
        list.noWrap = true;
        var entries = new List<string> { LocalisationManager.GetString("TIER_NAME_0"),
                                         LocalisationManager.GetString("TIER_NAME_1") };
        AddChoiceItem(entries, 1, 0f);
        AddValueItem("1", "2", "3", "4", "5");
        AddAssetItemAlt(0, "TIER_NAME_2", picture, 2, true, true, true);
        list.Layout();
        list.SetCurrentIndex(1);
        AddCarSelectItem();
        Debug.Log("menu rows shown " + list.GetCount());
    }
}
