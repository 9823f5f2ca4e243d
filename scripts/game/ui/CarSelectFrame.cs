using VantleEngine;

// The car select item's frame: stretches to a width around a fixed-width centre piece.
public class CarSelectFrame : MonoBehaviour
{
    public SpriteRoot leftFill;
    public SpriteRoot rightFill;
    public SpriteRoot centre;
    public Component leftCap;
    public Component rightCap;
    public SpriteRoot back;

    public void SetWidth(float w)
    {
        float inner = w - 0.14f;
        UIUtils.SetLocalX(leftCap.gameObject, -inner / 2f);
        UIUtils.SetLocalX(rightCap.gameObject, inner / 2f);
        back.SetSize(inner, back.height);
        float side = (inner - centre.width) / 2f;
        leftFill.SetSize(side, leftFill.height);
        rightFill.SetSize(side, rightFill.height);
    }
}
