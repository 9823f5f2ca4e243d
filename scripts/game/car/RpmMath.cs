// Engine and road speeds.
public static class RpmMath
{
    // Revolutions per minute of a wheel of the radius (m) at the road speed (m/s).
    public static float SpeedToRpm(float radius, float speed)
    {
        return speed * 60f / (radius * 2f * 3.14159f);
    }
}
