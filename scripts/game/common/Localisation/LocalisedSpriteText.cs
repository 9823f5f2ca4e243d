#if VANTLE_ENGINE_API
using System.Globalization;
using VantleEngine;

// Replaces its sprite text's authored text, the key, by the translation when it starts.
public class LocalisedSpriteText : MonoBehaviour
{
    public enum CaseMode
    {
        AsIs = 0,
        Upper = 1,
        Lower = 2,
    }

    public CaseMode caseMode;

    public void Start()
    {
        var text = GetComponent(typeof(SpriteText)) as SpriteText;
        if (text == null)
            return;
        string translated = LocalisationManager.GetString(text.Text);
        if (caseMode == CaseMode.Lower)
            translated = translated.ToLower(CultureInfo.CurrentCulture);
        else if (caseMode == CaseMode.Upper)
            translated = translated.ToUpper(CultureInfo.CurrentCulture);
        text.SetText(translated);
    }
}
#endif
