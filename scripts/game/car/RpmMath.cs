// Engine and road speeds: computed in double from the float arguments, with the float value of 3.14159.
public static class RpmMath
{
    private const double Pi = 3.14159f;

    // Road speed (m/s) of a wheel of the radius (m) turning at the revolutions per minute.
    public static float RpmToSpeed(float radius, float rpm)
    {
        return (float)((double)radius * rpm * 2.0 * Pi / 60.0);
    }

    // Revolutions per minute of a wheel of the radius (m) at the road speed (m/s).
    public static float SpeedToRpm(float radius, float speed)
    {
        return (float)((double)speed * 60.0 / ((double)radius * 2.0 * Pi));
    }
}
