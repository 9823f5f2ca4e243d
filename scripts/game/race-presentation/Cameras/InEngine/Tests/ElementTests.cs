using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace RaceCameras.Tests
{
    // The shot elements, ticked through their shot at 30 frames a second.
    [TestFixture, Property("Label", "race-cameras")]
    public class ElementTests : CameraFixture
    {
        private static CameraState Ticked(Shot shot, int frames)
        {
            CameraState state = null;
            for (int i = 0; i < frames; i++)
                shot.Tick(out state);
            return state;
        }

        [Test]
        public void AnOffsetMovesAlongTheCameraAxesOnlyAfterThePlacingElements()
        {
            Shot after = MakeShot("After", typeof(DefaultPosition), typeof(DefaultRotation), typeof(PositionOffset));
            Shot before = MakeShot("Before", typeof(PositionOffset), typeof(DefaultPosition), typeof(DefaultRotation));
            foreach (Shot shot in new[] { after, before })
            {
                shot.transform.position = new Vector3(1f, 2f, 3f);
                shot.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
                shot.GetComponent<PositionOffset>().Offset = new Vector3(0f, 0f, -5f);
                shot.Begin();
            }
            Frames(1);
            AreNear(new Vector3(-4f, 2f, 3f), Ticked(after, 1).Position, 1e-4f, "5 units back along the view axis");
            AreNear(new Vector3(1f, 2f, 3f), Ticked(before, 1).Position, 1e-4f, "overwritten by the placing elements");
        }

        [Test]
        public void TheShakeKicksEveryTwelveFramesAtThirtyFramesASecond()
        {
            Shot shot = MakeShot("Shake", typeof(CameraShake));
            CameraShake shake = shot.GetComponent<CameraShake>();
            shot.Begin();
            Frames(1);
            var kicks = new List<int>();
            float timer = 0f;
            for (int frame = 1; frame <= 60; frame++)
            {
                Ticked(shot, 1);
                if (shake.Timer < timer)
                    kicks.Add(frame);
                timer = shake.Timer;
            }
            // The first once the timer has passed 0.4 s (12 frames, or 13 as the frame times add up), then
            // every 12 frames.
            Assert.That(kicks[0], Is.InRange(12, 13));
            for (int i = 1; i < kicks.Count; i++)
                Assert.AreEqual(12, kicks[i] - kicks[i - 1], "between kicks " + (i - 1) + " and " + i);
            Assert.That(kicks.Count, Is.GreaterThanOrEqualTo(4));
            Assert.AreEqual(0f, shake.Offset.z, "in the image plane");
            Quaternion rotation = shot.State.Rotation;
            Assert.AreEqual(0f, AngleBetween(Quaternion.identity, rotation), 1e-3f, "it never turns the camera");
        }

        [Test]
        public void FollowingASplineFromHalfWayReachesItsEndAfterTenSeconds()
        {
            Spline spline = MakeStraightSpline(0f, 50f, 101f);
            Shot shot = MakeShot("Follow", typeof(FollowSpline));
            FollowSpline follow = shot.GetComponent<FollowSpline>();
            follow.Spline = spline;
            follow.StartPercent = 50f;
            shot.Begin();
            BakedSpline baked = spline.GetBaked();
            Frames(1);
            CameraState state = Ticked(shot, 1);
            BakedSpline.Point half;
            baked.GetPointAt(0.5f, out half);
            AreNear(half.Position, state.Position, 1e-4f, "starts half-way");
            Assert.Greater((state.Rotation * Vector3.forward).x, 0.99f, "looking ahead along the path");
            Ticked(shot, 298);
            Assert.Less(baked.Points[baked.Points.Count - 1].Position.x - Ticked(shot, 1).Position.x, 0.2f,
                        "at the end after 10 s");
            Vector3 end = Ticked(shot, 30).Position;
            AreNear(baked.Points[baked.Points.Count - 1].Position, end, 1e-4f, "and stays there");
            Assert.Greater((shot.State.Rotation * Vector3.forward).x, 0.99f, "still facing its last direction");
        }

        [Test]
        public void FollowingWithoutASplineDoesNothing()
        {
            Shot shot = MakeShot("No Spline", typeof(FollowSpline));
            shot.Begin();
            Frames(1);
            AreNear(Vector3.zero, Ticked(shot, 5).Position, 0f, "the reset record");
        }

        [Test]
        public void TiltFieldOfViewAndLookElementsShapeTheRecord()
        {
            Shot tilt = MakeShot("Tilt", typeof(TiltOverTime), typeof(FOV));
            tilt.Begin();
            Frames(1);
            CameraState state = Ticked(tilt, 90);
            Assert.AreEqual(0f, AngleBetween(Quaternion.AngleAxis(30f, Vector3.right), state.Rotation), 0.1f,
                            "30 degrees about the world x axis after 3 s");
            Assert.AreEqual(60f, state.FieldOfView, "a curve of zero keeps the base");

            GameObject target = Make("Target", new Vector3(0f, 0f, 10f));
            Shot look = MakeShot("Look", typeof(LookAtTransform));
            look.GetComponent<LookAtTransform>().Target = target.transform;
            look.Begin();
            look.State.Position = new Vector3(10f, 0f, 10f);
            Ticked(look, 1);
            AreNear(new Vector3(-1f, 0f, 0f), look.State.Rotation * Vector3.forward, 1e-4f, "towards the target");
        }

        [Test]
        public void CarPresetsAndTheTrackCameraLeaveTheRecordOutsideARace()
        {
            Shot shot = MakeShot("Presets", typeof(CarFramingA), typeof(CarFramingB), typeof(LaunchFraming),
                                 typeof(FixedTrackCamera));
            shot.Begin();
            Frames(1);
            CameraState state = Ticked(shot, 3);
            AreNear(Vector3.zero, state.Position, 0f, "untouched");
            Assert.AreEqual(60f, state.FieldOfView);
            Assert.IsNull(shot.GetComponent<FixedTrackCamera>().CarObject);
        }
    }
}
