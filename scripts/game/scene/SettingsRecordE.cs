// Six settings values; the fourth and fifth start at 3.
public class SettingsRecordE
{
    public int A;
    public int B;
    public int C;
    public int D;
    public int E;
    public int F;

    public SettingsRecordE()
    {
        D = 3;
        E = 3;
    }
}
