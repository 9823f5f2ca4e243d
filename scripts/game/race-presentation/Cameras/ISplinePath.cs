using VantleEngine;

// A curve a baked spline can be sampled from: its parameter range and its values at a parameter.
public interface ISplinePath
{
    float MaxParam { get; }

    void Evaluate(float t, out Vector3 position, out Vector3 tangent, out float innerRadius, out float outerRadius,
                  out float speedScale);
}
