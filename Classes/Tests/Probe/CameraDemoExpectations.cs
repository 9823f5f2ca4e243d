using System;
using System.Globalization;
using VantleEngine;

// Where the camera demo's cube centre should appear, worked out from the demo level itself (run in the engine
// host on the camera bundle): for a follow-shot clock, a camera at the baked spline's point for that clock,
// looking at the point the shot's look-ahead gives; for "fixed", the fixed shot's transform. Arguments:
// width height, then name and clock pairs; prints "-> expect NAME X Y" in pixels from the top left.
public static class CameraDemoExpectations
{
    public static int Main(string[] args)
    {
        int width = int.Parse(args[0], CultureInfo.InvariantCulture);
        int height = int.Parse(args[1], CultureInfo.InvariantCulture);
        GameObject follow = GameObject.Find("Follow Shot");
        GameObject fixedShot = GameObject.Find("Fixed Shot");
        FollowSpline path = follow.GetComponent<FollowSpline>();
        BakedSpline baked = path.Spline.GetBaked();
        foreach (BakedSpline.Point sample in baked.Points)
            if (sample.SpeedScale < 0.9999f || sample.SpeedScale > 1.0001f)
            {
                Console.WriteLine("the demo path's speed scale is not 1: the clock alone does not place the camera");
                return 1;
            }
        // The crate's mesh stands on its origin: its centre is half a unit up.
        Vector3 centre = GameObject.Find("Lit Cube").transform.position + new Vector3(0f, 0.5f, 0f);
        for (int i = 2; i + 1 < args.Length; i += 2)
        {
            Vector3 position;
            Quaternion rotation;
            float fieldOfView;
            if (args[i + 1] == "fixed")
            {
                position = fixedShot.transform.position;
                rotation = fixedShot.transform.rotation;
                fieldOfView = fixedShot.GetComponent<ConstantFieldOfView>().FieldOfView;
            }
            else
            {
                float clock = float.Parse(args[i + 1], CultureInfo.InvariantCulture);
                float u = path.StartPercent / 100f + path.Speed / baked.Length * clock;
                BakedSpline.Point at, ahead;
                baked.GetPointAt(u, out at);
                baked.GetPointAt(u + path.LookAhead / baked.Length, out ahead);
                position = at.Position;
                rotation = Quaternion.LookRotation(Vector3.Normalize(ahead.Position - at.Position));
                fieldOfView = follow.GetComponent<ConstantFieldOfView>().FieldOfView;
            }
            Vector3 view = Quaternion.Inverse(rotation) * (centre - position);
            double focal = 1.0 / Math.Tan(fieldOfView * Math.PI / 360.0);
            double x = view.x / view.z * focal * height / width;
            double y = view.y / view.z * focal;
            Console.WriteLine("-> expect " + args[i] + " " +
                              ((x + 1.0) * 0.5 * width).ToString("R", CultureInfo.InvariantCulture) + " " +
                              ((1.0 - y) * 0.5 * height).ToString("R", CultureInfo.InvariantCulture));
        }
        return 0;
    }
}
