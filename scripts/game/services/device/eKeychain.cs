// The keychain slots the keychain declarations of iOS take: texts 0 to 6, booleans 7 and 8, times 9 and
// 10 (whole seconds since 1970).
public enum eKeychain
{
    ValueData = 0,
    AccessGroup = 1,
    Description = 2,
    Comment = 3,
    Label = 4,
    Account = 5,
    Service = 6,
    IsInvisible = 7,
    IsNegative = 8,
    CreationDate = 9,
    ModificationDate = 10,
}
