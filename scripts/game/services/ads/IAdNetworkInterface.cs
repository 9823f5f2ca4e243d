// One advertising network behind the advertising facade.
public interface IAdNetworkInterface
{
    void Show();
    void Precache();
    bool HaveContent();
    void Reset();
}
