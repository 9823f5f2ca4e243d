using System.IO;
using VantleEngine;

// The device as the test rigs set it up before the game's start-up would: a signed-in sample account, and the
// test bundle's asset bundles where the game's downloads leave them.
public static class TestDevice
{
    // Signs the account in, on an account manager added to the host when the level has none.
    public static void SignIn(GameObject host, string accountId)
    {
        if (AccountManager.Instance == null)
            host.AddComponent<AccountManager>();
        AccountManager.Instance.SetCurrentAccount(new Account { AccountId = accountId, ServerNumber = 1 });
    }

    // Copies the bundle's asset bundles into the device's low-quality bundle folder under their downloaded
    // names and loads the asset database's built-in entries; the language's table can be asked for then.
    public static void PutBundlesOnDevice()
    {
        string folder = FileUtils.GetBaseDirectory("AssetBundles/Low");
        Directory.CreateDirectory(folder);
        foreach (string file in Directory.GetFiles(Path.Combine(Application.dataPath, "AssetBundles"), "CustomAssetBundle-*"))
            PlaceFile(file, folder + "/" + Path.GetFileName(file).Substring("CustomAssetBundle-".Length) + "-Low-1");
        AssetDatabaseClient.Instance.LoadBuiltIn();
    }

    // Copies the file beside the target and renames it over the target: the device folders are the test
    // bundle's, which other test processes read at the same time, and a copy made in place is read half
    // written.
    public static void PlaceFile(string source, string target)
    {
        string temp = target + "." + System.Guid.NewGuid().ToString("N") + ".tmp";
        File.Copy(source, temp, true);
        try
        {
            File.Move(temp, target);
        }
        catch (IOException)
        {
            File.Replace(temp, target, null);
        }
    }
}
