using VantleEngine;

// One sticker of a car's livery, projected onto the car's paint texture by the base texture baker. The
// object's transform is the projector: its position and rotation the direction, local scale x and y the
// width and height (their signs flip the image), local scale z the depth of the box.
public class CarDecal : MonoBehaviour
{
    public Texture2D texture;
    public Color color = Color.white;
    public bool mirrored;

    public Vector2 GetFlipSigns()
    {
        Vector3 scale = transform.localScale;
        return new Vector2(Mathf.Sign(scale.x), Mathf.Sign(scale.y));
    }
}
