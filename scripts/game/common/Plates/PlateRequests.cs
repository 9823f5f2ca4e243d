using System;
using System.Collections.Generic;
using System.Globalization;
using VantleEngine;

// Plate requests: rendered at the main camera's next render through the render-time dispatcher.
public partial class PlateRenderer
{
    // The plate the current car's texture shows, and the callers waiting for each pending render.
    private NumberPlate playerPlateShown;
    private readonly Dictionary<string, List<Action<NumberPlate, Texture>>> waiting =
        new Dictionary<string, List<Action<NumberPlate, Texture>>>();

    // The current car's plate: answered at once while the texture shows exactly this plate, else rendered at
    // the main camera's next render.
    public void RenderCurrentCarPlate(Action<NumberPlate, Texture> callback)
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        PlayerProfile profile = profiles != null ? profiles.Current : null;
        if (profile == null)
        {
            Debug.LogError("PlateRenderer: no player profile; the current car's plate is not rendered");
            return;
        }
        CarGarageInstance car = profile.GetOrCreateGarageCar();
        if (car.Plate == null)
            car.Plate = new NumberPlate();
        NumberPlate plate = car.Plate;
        if (playerPlateTexture != null && SamePlate(plate, playerPlateShown))
        {
            if (callback != null)
                callback(plate, playerPlateTexture);
            return;
        }
        lastPlayerPlateText = plate.text;
        NumberPlate shown = Copy(plate);
        Schedule(CurrentCarKeyPrefix + Key(shown), callback, () =>
        {
            if (playerPlateTexture != null)
                Destroy(playerPlateTexture);
            playerPlateTexture = Render(shown);
            playerPlateShown = shown;
            return playerPlateTexture;
        }, plate);
    }

    public void RenderPlate(NumberPlate plate, Action<NumberPlate, Texture> callback)
    {
        NumberPlate shown = Copy(plate);
        Schedule(PlateKeyPrefix + Key(shown), callback, () =>
        {
            ClearLastTexture();
            lastPlateTexture = Render(shown);
            return lastPlateTexture;
        }, plate);
    }

    // One render per key while it is pending; every caller's callback gets its answer.
    private void Schedule(string key, Action<NumberPlate, Texture> callback, Func<Texture> render, NumberPlate plate)
    {
        List<Action<NumberPlate, Texture>> callbacks;
        if (waiting.TryGetValue(key, out callbacks))
        {
            if (callback != null)
                callbacks.Add(callback);
            return;
        }
        callbacks = new List<Action<NumberPlate, Texture>>();
        if (callback != null)
            callbacks.Add(callback);
        waiting[key] = callbacks;
        RenderCallbackDispatcher dispatcher = RenderCallbackDispatcher.GetInstance();
        if (dispatcher == null)
        {
            waiting.Remove(key);
            Debug.LogError("PlateRenderer: no main camera to render the plate '" + plate.text + "' at");
            return;
        }
        dispatcher.Register(key, () =>
        {
            waiting.Remove(key);
            Texture texture = render();
            foreach (Action<NumberPlate, Texture> answer in callbacks)
            {
                try
                {
                    answer(plate, texture);
                }
                catch (Exception e)
                {
                    Debug.LogError("PlateRenderer: a plate callback failed: " + e);
                }
            }
        });
    }

    private static NumberPlate Copy(NumberPlate plate)
    {
        return new NumberPlate(plate.text, plate.backgroundColour, plate.textColour, plate.frameColour);
    }

    private static bool SamePlate(NumberPlate a, NumberPlate b)
    {
        return a != null && b != null && string.Equals(a.text ?? "", b.text ?? "", StringComparison.Ordinal) &&
               Same(a.backgroundColour, b.backgroundColour) && Same(a.textColour, b.textColour) &&
               Same(a.frameColour, b.frameColour);
    }

    private static bool Same(Color a, Color b)
    {
        return a.r.Equals(b.r) && a.g.Equals(b.g) && a.b.Equals(b.b) && a.a.Equals(b.a);
    }

    // The plate's text and colours: plates with one key draw the same pixels.
    private static string Key(NumberPlate plate)
    {
        return plate.text + "|" + ColourKey(plate.backgroundColour) + ColourKey(plate.textColour) + ColourKey(plate.frameColour);
    }

    private static string ColourKey(Color c)
    {
        return string.Format(CultureInfo.InvariantCulture, "{0:R},{1:R},{2:R},{3:R};", c.r, c.g, c.b, c.a);
    }
}
