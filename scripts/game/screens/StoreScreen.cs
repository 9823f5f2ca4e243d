// The store screen (screen 29); until it is built only the product category it opens on is kept, set by the
// pop-ups that offer the store (0 the primary currency, 1 the secondary).
public static class StoreScreen
{
    public static int productCategory;
}
