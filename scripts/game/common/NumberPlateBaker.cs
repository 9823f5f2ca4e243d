using VantleEngine;

// Bakes number-plate textures; until the plates are built it holds no player texture and has no work to
// release.
public class NumberPlateBaker : MonoBehaviour
{
    public static Texture PlayerMaterialTexture;

    public static void ReleaseWork()
    {
    }
}
