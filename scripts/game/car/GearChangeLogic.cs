using System;
using System.Threading;
using VantleEngine;

// Watches the engine each fixed step, places its rpm in a region for the race presentation, and rates
// the launch and every upshift against windows made from the car's launch rpm and shift speeds.
public class GearChangeLogic
{
    public struct OutputState
    {
        public float normalisedRpm;
        public float earlyLimit;
        public float goodLimit;
        public float overRevLimit;
        public float perfectLow;
        public float perfectHigh;
        public bool inNeutral;
    }

    private Action<GearChangeRating> ratingChanged;
    private Action<RPMRegion, bool> regionChanged;
    private Action shiftedDown;
    private CarPhysics car;
    private GearChangeRating rating = GearChangeRating.None;
    private RPMRegion region = RPMRegion.None;
    private RPMRegion previousRegion = RPMRegion.None;
    private OutputState output;
    private float launchWindowWidth;
    private float launchPerfectFraction;
    private float launchEarlyMargin;
    private float shiftTargetRpm;
    private float shiftEarlyMargin;
    private float shiftWindowWidth;
    private float shiftPerfectFraction;
    private bool atLimiter;
    private bool overRevved;
    private float rpmScale;
    private float limiterTime;
    private float maxLimiterTime = 0.5f;
    private int shiftCount;
    private bool goodLaunch;
    private int perfectShifts;
    private int earlyShifts;
    private int goodShifts;
    private int overRevShifts;

    public GearChangeLogic(CarPhysics car)
    {
        this.car = car;
        GearChangeWindows windows = GearChangeWindows.GetCurrent();
        launchEarlyMargin = windows.LaunchEarlyBand;
        launchWindowWidth = windows.LaunchWindowWidth;
        launchPerfectFraction = windows.LaunchPerfectFraction;
        shiftEarlyMargin = windows.ShiftEarlyBand;
        shiftWindowWidth = windows.ShiftWindowWidth;
        shiftPerfectFraction = windows.ShiftPerfectFraction;
    }

    public event Action<GearChangeRating> RatingChanged
    {
        add { Combine(ref ratingChanged, value); }
        remove { Remove(ref ratingChanged, value); }
    }

    public event Action<RPMRegion, bool> RegionChanged
    {
        add { Combine(ref regionChanged, value); }
        remove { Remove(ref regionChanged, value); }
    }

    public event Action ShiftedDown
    {
        add { Combine(ref shiftedDown, value); }
        remove { Remove(ref shiftedDown, value); }
    }

    private static void Combine<T>(ref T field, T value) where T : class
    {
        T seen = field;
        while (true)
        {
            T next = (T)(object)Delegate.Combine((Delegate)(object)seen, (Delegate)(object)value);
            T found = Interlocked.CompareExchange(ref field, next, seen);
            if (found == seen)
                return;
            seen = found;
        }
    }

    private static void Remove<T>(ref T field, T value) where T : class
    {
        T seen = field;
        while (true)
        {
            T next = (T)(object)Delegate.Remove((Delegate)(object)seen, (Delegate)(object)value);
            T found = Interlocked.CompareExchange(ref field, next, seen);
            if (found == seen)
                return;
            seen = found;
        }
    }

    public CarPhysics Car { get { return car; } set { car = value; } }
    public OutputState Output { get { return output; } }
    public GearChangeRating Rating { get { return rating; } }
    public RPMRegion Region { get { return region; } }
    public float ShiftTargetRpm { get { return shiftTargetRpm; } }
    public int ShiftCount { get { return shiftCount; } set { shiftCount = value; } }
    public bool GoodLaunch { get { return goodLaunch; } set { goodLaunch = value; } }
    public int PerfectShifts { get { return perfectShifts; } set { perfectShifts = value; } }
    public int EarlyShifts { get { return earlyShifts; } set { earlyShifts = value; } }
    public int GoodShifts { get { return goodShifts; } set { goodShifts = value; } }
    public int OverRevShifts { get { return overRevShifts; } set { overRevShifts = value; } }

    public void Reset()
    {
        rpmScale = 1f / (car.Engine.Redline - car.Engine.IdleRpm);
        Clear();
    }

    public void Clear()
    {
        atLimiter = overRevved = false;
        limiterTime = 0f;
        region = previousRegion = RPMRegion.None;
        rating = GearChangeRating.None;
        shiftCount = 0;
        goodLaunch = false;
        perfectShifts = earlyShifts = goodShifts = overRevShifts = 0;
    }

    public void Update()
    {
        Engine engine = car.Engine;
        GearBox box = car.GearBox;
        output.normalisedRpm = (engine.Rpm - engine.IdleRpm) * rpmScale;
        output.inNeutral = box.Gear == 0;
        rating = GearChangeRating.None;

        if (box.ShiftProgress < 1f && !box.IsInNeutralAtRest())
        {
            output.normalisedRpm = -1f;
            return;
        }
        if (box.Gear == 0)
        {
            SetWindows(car.LaunchRpm, launchWindowWidth, launchPerfectFraction, launchEarlyMargin);
            EvaluateRegion();
            RateLaunch();
            return;
        }
        if (box.IsInTopGear())
        {
            output.normalisedRpm = -1f;
            rating = GearChangeRating.None;
            return;
        }
        if (car.LaunchWheelspin)
        {
            // While the tyres spin the rating follows road speed, not rpm.
            output.normalisedRpm = Mathf.Clamp01(car.Speed * 2.236f / (car.RedlineSpeed * 2.236f));
            output.earlyLimit = 0.5f;
            output.goodLimit = 0.8f;
            output.perfectLow = 0.825f;
            output.perfectHigh = 0.875f;
            output.overRevLimit = 0.9f;
        }
        else
        {
            float excess = shiftTargetRpm + shiftWindowWidth * shiftPerfectFraction - (engine.Redline - 10f);
            if (excess > 0f)
                shiftTargetRpm -= excess;
            SetWindows(shiftTargetRpm, shiftWindowWidth, shiftPerfectFraction, shiftEarlyMargin);
        }
        EvaluateRegion();
        if (engine.Rpm >= engine.Redline)
            atLimiter = true;
        if (atLimiter)
        {
            output.normalisedRpm = 1.5f;
            limiterTime += car.FrameTime;
            if (limiterTime > maxLimiterTime)
                overRevved = true;
        }
    }

    private void SetWindows(float centre, float width, float perfectFraction, float earlyMargin)
    {
        float idle = car.Engine.IdleRpm;
        output.earlyLimit = (centre - width / 2f - earlyMargin - idle) * rpmScale;
        output.goodLimit = (centre - width / 2f - idle) * rpmScale;
        output.overRevLimit = (centre + width / 2f - idle) * rpmScale;
        output.perfectLow = (centre - width * perfectFraction / 2f - idle) * rpmScale;
        output.perfectHigh = (centre + width * perfectFraction / 2f - idle) * rpmScale;
    }

    private void EvaluateRegion()
    {
        float n = output.normalisedRpm;
        previousRegion = region;
        if (output.overRevLimit < n || overRevved)
        {
            rating = GearChangeRating.OverRevvedShift;
            region = RPMRegion.OverRev;
        }
        else if (n <= output.goodLimit)
        {
            if (n <= output.earlyLimit)
            {
                region = RPMRegion.FarBelow;
                rating = GearChangeRating.VeryEarlyShift;
            }
            else
            {
                region = RPMRegion.LowerEarly;
                if ((output.goodLimit - output.earlyLimit) * 0.66f < n - output.earlyLimit)
                    region = RPMRegion.UpperEarly;
                rating = GearChangeRating.EarlyShift;
            }
        }
        else
        {
            rating = GearChangeRating.GoodShift;
            region = RPMRegion.InWindow;
            if (output.perfectLow <= n && n <= output.perfectHigh)
                rating = GearChangeRating.PerfectShift;
        }
        Action<RPMRegion, bool> handlers = regionChanged;
        if (handlers != null && region != previousRegion && region != RPMRegion.None)
            handlers(region, !car.GearBox.IsInNeutralAtRest());
        previousRegion = region;
    }

    private void RateLaunch()
    {
        float n = output.normalisedRpm;
        if (output.overRevLimit < n)
            rating = GearChangeRating.LaunchOverRevved;
        else if (n <= output.goodLimit)
            rating = GearChangeRating.LaunchTooLow;
        else if (output.perfectLow <= n && n <= output.perfectHigh)
            rating = GearChangeRating.PerfectLaunch;
        else
            rating = GearChangeRating.GoodLaunch;
    }

    private void ClearLimiter()
    {
        atLimiter = overRevved = false;
        limiterTime = 0f;
        region = previousRegion = RPMRegion.None;
    }

    public void OnShiftUp(bool isLaunch)
    {
        ClearLimiter();
        Action<GearChangeRating> handlers = ratingChanged;
        if (handlers != null)
            handlers(rating);
        if (!isLaunch)
            shiftCount += 1;
        switch (rating)
        {
        case GearChangeRating.LaunchTooLow:
        case GearChangeRating.GoodLaunch:
        case GearChangeRating.LaunchOverRevved:
            goodLaunch = false;
            break;
        case GearChangeRating.PerfectLaunch:
            goodLaunch = true;
            break;
        case GearChangeRating.EarlyShift:
            earlyShifts += 1;
            break;
        case GearChangeRating.GoodShift:
            goodShifts += 1;
            break;
        case GearChangeRating.PerfectShift:
            perfectShifts += 1;
            break;
        case GearChangeRating.OverRevvedShift:
            overRevShifts += 1;
            break;
        }
        PlayRatingSound();
        UpdateShiftTarget();
    }

    public void OnShiftDown()
    {
        ClearLimiter();
        Action handlers = shiftedDown;
        if (handlers != null)
            handlers();
        UpdateShiftTarget();
    }

    private void UpdateShiftTarget()
    {
        GearBox box = car.GearBox;
        int g = box.Gear;
        if (g <= 0)
            return;
        shiftTargetRpm = RpmMath.SpeedToRpm(car.TireData.radius, box.ShiftSpeedMph(g) * 0.4472271800041199f) *
                         box.GetOverallRatio();
    }

    private void PlayRatingSound()
    {
        if (car.Headless || !car.IsPlayerCar)
            return;
        switch (rating)
        {
        case GearChangeRating.PerfectLaunch:
        case GearChangeRating.PerfectShift:
            CarAudio.Post(CarAudio.PerfectRatingEvent, 0);
            break;
        case GearChangeRating.GoodLaunch:
        case GearChangeRating.GoodShift:
            CarAudio.Post(CarAudio.GoodRatingEvent, 0);
            break;
        case GearChangeRating.VeryEarlyShift:
        case GearChangeRating.EarlyShift:
        case GearChangeRating.OverRevvedShift:
            CarAudio.Post(CarAudio.BadRatingEvent, 0);
            break;
        }
    }
}
