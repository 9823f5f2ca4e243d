// The five car tiers; 0 is the entry tier.
public enum eCarTier
{
    Tier0 = 0,
    Tier1 = 1,
    Tier2 = 2,
    Tier3 = 3,
    Tier4 = 4,
}
