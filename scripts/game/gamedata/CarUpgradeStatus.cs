// How far one upgrade type of one car has been taken.
public class CarUpgradeStatus
{
    public int OwnedLevel;
    public int FittedLevel;
}
