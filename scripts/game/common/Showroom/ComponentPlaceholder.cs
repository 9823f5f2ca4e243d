using VantleEngine;

// Stands in for another behaviour in a scene: when the scene starts it adds that behaviour to its object,
// hands it its two values as the behaviour's first two fields and removes itself. One subclass per type.
public abstract class ComponentPlaceholder : MonoBehaviour
{
    public void Start()
    {
        Replace();
        Destroy(this);
    }

    protected abstract void Replace();
}

// The thumbnail preview, given its quad and name label.
public class CarThumbnailPreviewPlaceholder : ComponentPlaceholder
{
    public GameObject firstValue;
    public SpriteText secondValue;

    protected override void Replace()
    {
        var preview = gameObject.AddComponent<CarThumbnailPreview>();
        preview.quad = firstValue;
        preview.nameLabel = secondValue;
    }
}
