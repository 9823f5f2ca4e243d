using System.Globalization;
using VantleEngine;

namespace GameCommon
{
    public delegate void RaceRequestedHandler(RaceEventData raceEvent);

    // The race-event screen's detail card: a tier's introduction or one event with its pictures, texts,
    // banner, mode, reward line and requirements, and an info line that rotates while something keeps the
    // player from racing. A group offers its variants on three tabs. A change of content closes the card,
    // swaps it and opens it again on one curve. States: 0 closing, 1 opening, 2 shown.
    public class EventCard : MonoBehaviour
    {
        public const string PicturePrefix = "ui/events/";
        public const string LadderFinalPrefix = PicturePrefix + "card_ladder_final_";
        public const string LadderPrefix = PicturePrefix + "card_ladder_";
        public const string LadderSeparator = "_";
        public const string TierIntroPrefix = PicturePrefix + "card_tier_";
        public const string TierIntroSuffix = "_intro";
        public const string TierBadgePrefix = PicturePrefix + "card_badge_";
        public const string StatusOkPicture = PicturePrefix + "card_status_ok";
        public const string StatusShortPicture = PicturePrefix + "card_status_short";
        public const string LockPicture = PicturePrefix + "card_lock";
        public const string BannerPrefix = PicturePrefix + "banner_";
        public const string ModePrefix = PicturePrefix + "mode_";
        public const string TierTitlePrefix = "EVENT_TIER_";
        public const string TierTitleSuffix = "_TITLE";
        public const string TierTitleSeparator = " - ";
        public const string TierSubtitlePrefix = "EVENT_TIER_SUBTITLE_";
        public const string TierDescriptionPrefix = "EVENT_TIER_DESCRIPTION_";
        public const string CostWarningKey = "EVENT_CARD_COST_WARNING";
        public const string LockedKey = "EVENT_CARD_LOCKED";
        public const string BannerKeyOn = "EVENT_BANNER_FEATURED";
        public const string BannerKeyOff = "EVENT_BANNER_STANDARD";
        public const string ModeKeyPrefix = "EVENT_MODE_";
        public const string RaceLockName = "EventCard.Race";
        public const string ColourProperty = "_Color";
        public const string TextureProperty = "_MainTex";
        public const float PixelsPerUnit = 200f;
        public const float InfoSeconds = 1.5f;
        public const int VariantPromptOne = 17;
        public const int VariantPromptTwo = 18;

        public static readonly Color AffordableTint = new Color(16f / 255f, 104f / 255f, 168f / 255f, 1f);
        public static readonly Color ShortTint = new Color(146f / 255f, 0f, 0f, 1f);
        public static readonly Color Red = new Color(1f, 0f, 0f, 1f);

        // The tab chosen last, kept from card to card and group to group.
        public static int variantIndex;

        public AnimatedSprite pictureLeft;
        public AnimatedSprite pictureRight;
        public AnimatedSprite pictureWide;
        public AnimatedSprite tierBadge;
        public AnimatedSprite statusPicture;
        public SpriteText statusText;
        public SpriteText titleText;
        public SpriteText descriptionText;
        public SpriteText requirementTextOne;
        public SpriteText requirementTextTwo;
        public AnimatedSprite requirementPictureOne;
        public AnimatedSprite requirementPictureTwo;
        public SpriteText bannerText;
        public AnimatedSprite bannerPicture;
        public SpriteText modeText;
        public AnimatedSprite modePicture;
        public SpriteText rewardLeft;
        public SpriteText rewardRight;
        public LabelButton tabOne;
        public LabelButton tabTwo;
        public LabelButton tabThree;
        public LabelButton goButton;
        public SpriteText infoLine;
        public GameObject contentRoot;
        public SpriteRoot warningMarker;
        public SpriteRoot backgroundOne;
        public SpriteRoot backgroundTwo;
        public Material colourMaterial;
        public float cardWidth;
        public float cardHeight;
        public float contentTop = 0.12f;
        public float rowSpacing = 0.04f;
        public float bannerSpacing = 0.1f;
        public float rewardSpacing = 0.08f;
        public float tabTextSize = 0.07f;
        public RaceEventData currentEvent;
        public RaceEventGroup currentGroup;
        public int state = 2;
        public int infoIndex;
        public int infoCount;
        public float animTime;
        public float infoTimer;
        public Color pageColour = Color.white;
        public bool firstShow = true;
        public bool blocked;
        public bool fromGroup;
        public bool showingTier;
        public bool canAfford;
        public bool unlocked = true;
        public AnimationCurve animCurve;
        public Vector3 shownPosition;

        public event RaceRequestedHandler raceRequested;

        private System.Action m_ProfileHandler;
        private EnergyManager m_Energy;

        public float CardWidth
        {
            get { return cardWidth; }
            set { cardWidth = value; }
        }

        public void Awake()
        {
            FitBackground(backgroundOne);
            FitBackground(backgroundTwo);
            if (backgroundOne != null)
            {
                cardWidth = backgroundOne.width;
                cardHeight = backgroundOne.height;
            }
            if (warningMarker != null)
                warningMarker.SetColor(Red);
            foreach (LabelButton tab in Tabs())
            {
                if (tab == null)
                    continue;
                tab.SetState(UIWidget.Normal);
                if (tab.label != null)
                    tab.label.SetCharacterSize(tabTextSize);
            }
            m_ProfileHandler = OnProfileChanged;
            m_Energy = EnergyManager.Instance;
            if (!ReferenceEquals(m_Energy, null) && m_Energy != null)
            {
                m_Energy.OnEnergyAdded += m_ProfileHandler;
                m_Energy.OnEnergyStatusChanged += m_ProfileHandler;
            }
        }

        public void OnDestroy()
        {
            if (!ReferenceEquals(m_Energy, null) && m_ProfileHandler != null)
            {
                m_Energy.OnEnergyAdded -= m_ProfileHandler;
                m_Energy.OnEnergyStatusChanged -= m_ProfileHandler;
            }
            m_Energy = null;
        }

        // Screen high, less the overlay's bar, plus 0.04.
        private static void FitBackground(SpriteRoot sprite)
        {
            if (sprite == null)
                return;
            float bar = 0f;
            UIServiceRegistry services = UIServiceRegistry.Instance;
            UIOverlay overlay = !ReferenceEquals(services, null) && services != null ? services.GetOverlay() : null;
            if (overlay != null && overlay.barSprite != null)
                bar = overlay.barSprite.height;
            sprite.SetSize(sprite.width, UIScale.GetUnitsPerScreenHeight() - bar + 0.04f);
        }

        private LabelButton[] Tabs()
        {
            return new[] { tabOne, tabTwo, tabThree };
        }

        public void OnProfileChanged()
        {
            if (canAfford)
                return;
            canAfford = CanAfford(currentEvent);
            Refresh(currentEvent);
        }

        public void ShowGroup(RaceEventGroup group)
        {
            fromGroup = true;
            showingTier = false;
            currentGroup = group;
            if (!CanChooseVariant(variantIndex))
                variantIndex = 0;
            currentEvent = GroupEvent(group, variantIndex);
            canAfford = CanAfford(currentEvent);
            Change();
        }

        public void ShowEvent(RaceEventData raceEvent)
        {
            currentEvent = raceEvent;
            fromGroup = false;
            canAfford = CanAfford(raceEvent);
            showingTier = false;
            Change();
        }

        private static RaceEventData GroupEvent(RaceEventGroup group, int index)
        {
            if (group == null || group.Events == null || group.Events.Count == 0)
                return null;
            return index >= 0 && index < group.Events.Count ? group.Events[index] : group.Events[0];
        }

        private void Change()
        {
            if (firstShow)
            {
                if (contentRoot != null)
                    contentRoot.SetActiveRecursively(true);
                Refresh(currentEvent);
                firstShow = false;
                return;
            }
            animTime = 0f;
            state = 0;
            SetGoUsable(false);
        }

        // A card that cannot be raced now dims its RACE button, so that it looks as dead as it is; the info line
        // says why (the car the event needs, the energy it costs).
        private void ShowGoState(bool usable)
        {
            if (goButton != null)
                goButton.SetState(usable ? UIWidget.Normal : UIWidget.Disabled);
            SetGoUsable(usable);
        }

        private void SetGoUsable(bool usable)
        {
            UIPushButton control = goButton != null ? goButton.control : null;
            if (control != null)
                control.InputEnabled = usable;
        }

        public void ChooseVariant0() { ChooseVariant(0); }
        public void ChooseVariant1() { ChooseVariant(1); }
        public void ChooseVariant2() { ChooseVariant(2); }

        private void ChooseVariant(int index)
        {
            if (variantIndex == index)
                return;
            variantIndex = index;
            currentEvent = GroupEvent(currentGroup, index);
            Refresh(currentEvent);
        }

        public static bool HasSeenPrompt(int prompt)
        {
            PlayerProfile profile = CompletedEvents.CurrentProfile();
            return profile != null && profile.GetCompletedPromptIds() != null && profile.GetCompletedPromptIds().Contains(prompt);
        }

        public bool CanChooseVariant(int index)
        {
            if (index == 1)
                return HasSeenPrompt(VariantPromptOne);
            if (index == 2)
                return HasSeenPrompt(VariantPromptTwo);
            return true;
        }

        public static bool CanAfford(RaceEventData raceEvent)
        {
            if (raceEvent == null)
                return false;
            return EnergyManager.CanPay(GameTuning.GetEventEntryCost(raceEvent));
        }

        public static bool IsUnlocked(RaceEventData raceEvent)
        {
            if (raceEvent == null)
                return false;
            if (raceEvent.IsRaceKindC() || raceEvent.IsRaceKindH())
                return true;
            return EventArt.GetEventTier(raceEvent) == CarDisplayProgress.GetTier();
        }

        public void OnRaceButton()
        {
            RaceRequestedHandler handler = raceRequested;
            if (handler == null || !InputLock.TryLock(RaceLockName))
                return;
            handler(GetCurrentEvent());
        }

        public virtual RaceEventData GetCurrentEvent()
        {
            return currentEvent;
        }

        public void AddRaceListener(RaceRequestedHandler listener)
        {
            raceRequested += listener;
        }

        public void RemoveRaceListener(RaceRequestedHandler listener)
        {
            raceRequested -= listener;
        }

        public void ShowImmediately()
        {
            if (contentRoot != null)
                contentRoot.SetActiveRecursively(true);
            Refresh(currentEvent);
            firstShow = false;
            animTime = LastKeyTime();
        }

        public void Hide()
        {
            if (contentRoot != null)
                contentRoot.SetActiveRecursively(false);
            firstShow = true;
        }

        private float LastKeyTime()
        {
            if (animCurve == null || animCurve.length == 0)
                return 0f;
            return animCurve[animCurve.length - 1].time;
        }

        private float Curve(float t)
        {
            return animCurve != null && animCurve.length > 0 ? animCurve.Evaluate(t) : 1f;
        }

        // Fill: the content for an event, then the open animation from its start.
        public void Refresh(RaceEventData raceEvent)
        {
            if (raceEvent == null)
                return;
            blocked = false;
            unlocked = IsUnlocked(raceEvent);
            int tier = Mathf.Max(0, EventArt.GetEventTier(raceEvent));
            int page = tier + 1;
            ApplyTabs();
            SetShown(goButton, true);
            ShowPictures(raceEvent, page);
            SetPicture(tierBadge, TierBadgePrefix + page, 1f);
            ShowStatus(raceEvent);
            pageColour = EventArt.TierColour(tier);
            if (colourMaterial != null)
                colourMaterial.SetColor(ColourProperty, pageColour);
            string title = raceEvent.IsRaceKindB() ? raceEvent.Name ?? "" : LocalisationManager.GetString(raceEvent.Name);
            Write(titleText, title.ToUpperInvariant());
            Write(descriptionText, raceEvent.Kind != null ? raceEvent.Kind.GetEventTitle(raceEvent) : "");
            infoCount = 0;
            infoIndex = 0;
            infoTimer = 0f;
            if (unlocked)
            {
                if (canAfford)
                    SetShown(warningMarker, false);
                else
                {
                    SetShown(warningMarker, true);
                    blocked = true;
                    infoCount++;
                }
                FillRequirement(raceEvent, 0, requirementTextOne, requirementPictureOne);
                FillRequirement(raceEvent, 1, requirementTextTwo, requirementPictureTwo);
            }
            else
            {
                blocked = true;
                ShowLockedMessage(tier);
            }
            // The rows' texts are only held for the info line, which shows them in turn.
            SetShown(requirementTextOne, false);
            SetShown(requirementTextTwo, false);
            ShowBannerAndMode(raceEvent);
            ShowRewardLine(raceEvent);
            Layout();
            ShowInfoLine(0);
            state = 1;
            ShowGoState(!blocked);
            animTime = 0f;
            Apply(Curve(0f));
        }

        private void ApplyTabs()
        {
            LabelButton[] tabs = Tabs();
            for (int i = 0; i < tabs.Length; i++)
            {
                if (tabs[i] == null)
                    continue;
                int value;
                if (!fromGroup)
                    value = UIWidget.Hidden;
                else if (i == variantIndex)
                    value = UIWidget.Chosen;
                else
                    value = CanChooseVariant(i) ? UIWidget.Normal : UIWidget.Disabled;
                tabs[i].SetState(value);
            }
        }

        private void ShowPictures(RaceEventData raceEvent, int page)
        {
            if (raceEvent.IsRaceKindA())
            {
                SetShown(pictureLeft, false);
                SetShown(pictureRight, false);
                SetShown(pictureWide, true);
                int count;
                int position = raceEvent.GetPositionInGroup(out count);
                string name = raceEvent.IsInLastThreeOfGroup()
                                  ? LadderFinalPrefix + page
                                  : LadderPrefix + page + LadderSeparator + (position + 1).ToString(CultureInfo.InvariantCulture);
                SetPicture(pictureWide, name, 1f);
                return;
            }
            SetShown(pictureWide, false);
            SetShown(pictureLeft, true);
            SetShown(pictureRight, true);
            string[] names = EventArt.GetCardPictures(raceEvent);
            SetPicture(pictureLeft, PicturePrefix + names[0], 2f);
            SetPicture(pictureRight, PicturePrefix + names[1], 1f);
            if (pictureLeft != null && pictureRight != null)
            {
                float lift = (pictureLeft.height - pictureRight.height) / 2f + 2f * EventArt.GetCardPictureOffset(raceEvent);
                pictureRight.transform.localPosition =
                    UIUtils.RoundVector3(pictureRight.transform.localPosition.x, -contentTop - pictureLeft.height / 2f + lift, -0.01f);
            }
        }

        // The whole texture as one frame at 200 pixels per unit, widened by the factor; a missing picture
        // keeps what was shown.
        public static bool SetPicture(AnimatedSprite sprite, string path, float widthFactor)
        {
            if (sprite == null)
                return false;
            var texture = Resources.Load(path) as Texture2D;
            if (texture == null)
            {
                Debug.LogWarning("EventCard: no picture '" + path + "'");
                return false;
            }
            sprite.SetTexture(texture);
            sprite.Setup(widthFactor * texture.width / PixelsPerUnit, texture.height / PixelsPerUnit,
                         new Vector2(0f, texture.height - 1), new Vector2(texture.width, texture.height));
            return true;
        }

        // A frame of a given pixel size, at 200 pixels per unit.
        private static void SetFrame(AnimatedSprite sprite, string path, int w, int h)
        {
            if (sprite == null)
                return;
            var texture = Resources.Load(path) as Texture2D;
            if (texture == null)
            {
                Debug.LogWarning("EventCard: no picture '" + path + "'");
                return;
            }
            sprite.SetTexture(texture);
            sprite.Setup(w / PixelsPerUnit, h / PixelsPerUnit, new Vector2(0f, h - 1), new Vector2(w, h));
        }

        private void ShowStatus(RaceEventData raceEvent)
        {
            SetShown(statusPicture, true);
            SetShown(statusText, true);
            Write(statusText, GameTuning.GetEventEntryCost(raceEvent).ToString(CultureInfo.InvariantCulture));
            Color tint = canAfford ? AffordableTint : ShortTint;
            if (statusText != null)
                statusText.SetColor(tint);
            SetPicture(statusPicture, canAfford ? StatusOkPicture : StatusShortPicture, 1f);
            if (statusPicture != null)
                statusPicture.SetColor(tint);
        }

        private void FillRequirement(RaceEventData raceEvent, int r, SpriteText text, AnimatedSprite picture)
        {
            Write(text, "");
            if (raceEvent.Restrictions == null || raceEvent.Restrictions.Count <= r || raceEvent.Restrictions[r] == null)
            {
                SetShown(picture, false);
                return;
            }
            RaceRestriction restriction = raceEvent.Restrictions[r];
            infoCount++;
            SetShown(picture, true);
            SetFrame(picture, PicturePrefix + restriction.GetIconName(), 48, 48);
            Write(text, restriction.GetDescription(""));
            PlayerProfile profile = CompletedEvents.CurrentProfile();
            ShowroomCar car = profile != null ? profile.ShowroomCar : null;
            string message;
            bool met = car != null && restriction.IsMetBy(car, out message);
            if (picture != null)
                picture.SetColor(met ? Color.white : Red);
            if (!met)
                blocked = true;
        }

        private void ShowLockedMessage(int tier)
        {
            infoCount = 1;
            SetShown(requirementPictureOne, true);
            SetFrame(requirementPictureOne, LockPicture, 48, 48);
            if (requirementPictureOne != null)
                requirementPictureOne.SetColor(Red);
            SetShown(requirementPictureTwo, false);
            SetShown(warningMarker, false);
            Write(requirementTextOne, "");
            Write(requirementTextTwo, "");
            Write(infoLine, LocalisationManager.Format(LockedKey, EventArt.GetTierName(tier)));
        }

        private void ShowBannerAndMode(RaceEventData raceEvent)
        {
            bool banner = EventInfoPanel.HasBanner(raceEvent);
            SetShown(bannerPicture, true);
            SetShown(modePicture, true);
            Write(bannerText, LocalisationManager.GetString(banner ? BannerKeyOn : BannerKeyOff));
            SetFrame(bannerPicture, BannerPrefix + (banner ? "featured" : "standard"), 232, 24);
            int mode = Mathf.Clamp(GameModeState.CurrentPendingMode(), 0, 3);
            Write(modeText, LocalisationManager.GetString(ModeKeyPrefix + mode));
            SetFrame(modePicture, ModePrefix + mode, 232, 24);
        }

        private void ShowRewardLine(RaceEventData raceEvent)
        {
            Write(rewardLeft, UIUtils.FormatCloseBrace(EventInfoPanel.PrizeAmount(raceEvent)));
            EventInfoPanel.PlaceRewardLine(rewardLeft, rewardRight, EventInfoPanel.FirstAmount(raceEvent));
        }

        private static float TextHeight(SpriteText text)
        {
            return text != null ? text.GetLineCount() * text.GetFontHeight() : 0f;
        }

        private static float Round(float v)
        {
            return UIUtils.Round2(v);
        }

        private static void Place(Component c, float x, float y, float z)
        {
            if (c != null)
                c.transform.localPosition = UIUtils.RoundVector3(x, y, z);
        }

        // One pass after every fill: the column down the card's middle, rows stacked from the top.
        public void Layout()
        {
            float x = cardWidth / 2f + 0.01f;
            float y = -contentTop;
            AnimatedSprite main = pictureWide != null && pictureWide.gameObject.active ? pictureWide : pictureLeft;
            Place(pictureWide, x, y, 0f);
            Place(pictureLeft, x, y, 0f);
            if (pictureRight != null && pictureLeft != null)
            {
                Vector3 r = pictureRight.transform.localPosition;
                Place(pictureRight, x + pictureLeft.width / 2f - pictureRight.width / 2f, r.y, -0.01f);
            }
            shownPosition = pictureLeft != null ? pictureLeft.transform.localPosition : new Vector3(x, y, 0f);
            shownPosition.y = Round(y);
            y -= (main != null ? main.height : 0f) + rowSpacing;
            float badge = tierBadge != null ? tierBadge.height : 0f;
            Place(tierBadge, x, y - badge / 2f, 0f);
            y -= badge + rowSpacing;
            Place(titleText, x, y, 0f);
            y -= TextHeight(titleText) + rowSpacing;
            Place(descriptionText, x, y, 0f);
            y -= TextHeight(descriptionText) + rowSpacing;
            if (fromGroup && tabTwo != null)
            {
                y -= 0.11f;
                float w = tabTwo.GetSize().x - 0.15f;
                Place(tabTwo, x, y, 0f);
                Place(tabOne, x - w, y, 0.01f);
                Place(tabThree, x + w, y, 0.02f);
                y -= tabTwo.GetSize().y / 2f + rowSpacing;
            }
            y -= bannerSpacing;
            Place(bannerText, x, y, 0f);
            y -= TextHeight(bannerText);
            float bh = bannerPicture != null ? bannerPicture.height : 0f;
            Place(bannerPicture, x, y - bh / 2f - 0.02f, 0.01f);
            y -= bh + 0.02f + rowSpacing;
            Place(modeText, x, y, 0f);
            y -= TextHeight(modeText);
            float mh = modePicture != null ? modePicture.height : 0f;
            Place(modePicture, x, y - mh / 2f - 0.02f, 0.01f);
            y -= mh + 0.02f + rewardSpacing;
            if (rewardLeft != null && rewardLeft.transform.parent != null && rewardLeft.transform.parent != transform)
                Place(rewardLeft.transform.parent, x, y, 0f);
            if (goButton == null)
                return;
            float gh = goButton.GetSize().y;
            float goY = gh / 2f - cardHeight + 0.02f;
            Place(goButton, x, goY, -0.05f);
            if (!unlocked)
            {
                // The lock's message 0.4 above the button, the lock beside it.
                float half = TextHeight(infoLine) / 2f;
                Place(infoLine, x, goY + 0.4f + half, -0.1f);
                if (infoLine != null)
                    Place(requirementPictureOne, x - infoLine.TotalWidth / 2f - 0.16f, goY + 0.4f + half, -0.1f);
                return;
            }
            float row = goY + gh / 2f + 0.3f;
            Place(warningMarker, x - 0.35f, row, -0.05f);
            Place(requirementPictureOne, x, row, -0.05f);
            Place(requirementPictureTwo, x + 0.35f, row, -0.05f);
            Place(infoLine, x, row - 0.17f, -0.05f);
        }

        public void Update()
        {
            Step(Time.deltaTime);
        }

        public void Step(float dt)
        {
            if (currentEvent == null && !showingTier)
                return;
            float last = LastKeyTime();
            if (state == 0)
            {
                animTime += dt;
                Apply(1f - Curve(animTime));
                if (animTime >= last)
                    Refresh(currentEvent);
            }
            else if (state == 1)
            {
                animTime += dt;
                Apply(Curve(animTime));
                if (animTime >= last)
                    state = 2;
            }
            else if (state == 2 && blocked)
                RotateInfo(dt);
        }

        private void RotateInfo(float dt)
        {
            if (infoCount <= 1)
                return;
            infoTimer += dt;
            if (infoTimer < InfoSeconds)
                return;
            infoTimer = 0f;
            ShowInfoLine(NextInfo(infoIndex, infoCount, canAfford));
        }

        public static int NextInfo(int index, int count, bool affordable)
        {
            if (index == 0)
                return 1;
            if (index == 1)
                return count == 2 && !affordable ? 0 : 2;
            return count == 3 ? 0 : 1;
        }

        // Line 0 the cost warning, 1 and 2 the requirement rows, each at the x of its picture.
        public void ShowInfoLine(int index)
        {
            infoIndex = index;
            if (infoLine == null || !unlocked)
                return;
            string text;
            Component at;
            if (index == 0)
            {
                text = canAfford ? "" : LocalisationManager.GetString(CostWarningKey);
                at = warningMarker;
            }
            else if (index == 1)
            {
                text = requirementTextOne != null ? requirementTextOne.Text : "";
                at = requirementPictureOne;
            }
            else
            {
                text = requirementTextTwo != null ? requirementTextTwo.Text : "";
                at = requirementPictureTwo;
            }
            if (infoCount == 0)
                text = "";
            Write(infoLine, text);
            if (at != null)
            {
                Vector3 p = infoLine.transform.localPosition;
                infoLine.transform.localPosition = UIUtils.RoundVector3(at.transform.localPosition.x, p.y, p.z);
            }
        }

        // The fade and the slide of the open and close animation.
        public void Apply(float v)
        {
            foreach (AnimatedSprite s in new[] { pictureLeft, pictureRight, pictureWide })
                Tint(s, v);
            foreach (SpriteText t in new[] { statusText, titleText, descriptionText, requirementTextOne, requirementTextTwo,
                                              bannerText, modeText, rewardLeft, rewardRight, infoLine })
                Tint(t, v);
            foreach (SpriteRoot s in new SpriteRoot[] { tierBadge, statusPicture, requirementPictureOne, requirementPictureTwo,
                                                         bannerPicture, modePicture })
                TintMaterial(s, v);
            FadeWidget(goButton, v);
            if (pictureLeft != null)
            {
                float x = pictureLeft.transform.localPosition.x;
                float from = shownPosition.y - pictureLeft.height / 2f;
                float y = from + (shownPosition.y - from) * v;
                Vector3 p = UIUtils.RoundVector3(x, y, 0f);
                pictureLeft.transform.localPosition = p;
                if (pictureWide != null)
                    pictureWide.transform.localPosition = p;
            }
        }

        private static void Tint(SpriteRoot s, float a)
        {
            if (s == null)
                return;
            Color c = s.Color;
            if (c.a != a)
            {
                c.a = a;
                s.SetColor(c);
            }
        }

        private static void Tint(SpriteText t, float a)
        {
            if (t == null)
                return;
            Color c = t.Color;
            if (c.a != a)
            {
                c.a = a;
                t.SetColor(c);
            }
        }

        private static void TintMaterial(SpriteRoot s, float a)
        {
            Renderer r = s != null ? s.renderer : null;
            if (r == null || !r.material.HasProperty(ColourProperty))
                return;
            Color c = r.material.GetColor(ColourProperty);
            c.a = a;
            r.material.SetColor(ColourProperty, c);
        }

        private static void FadeWidget(LabelButton w, float a)
        {
            if (w == null)
                return;
            foreach (SpriteRoot s in new[] { w.normalLeft, w.normalCentre, w.normalRight, w.pressedLeft, w.pressedCentre,
                                              w.pressedRight, w.disabledLeft, w.disabledCentre, w.disabledRight })
                Tint(s, a);
            Tint(w.label, a);
        }

        // The tier's introduction page: its wide picture, badge, title, description and colour.
        public void ShowTierIntro(int tier)
        {
            showingTier = true;
            fromGroup = false;
            currentEvent = null;
            currentGroup = null;
            int page = tier + 1;
            string number = page.ToString(CultureInfo.InvariantCulture);
            if (contentRoot != null && firstShow)
                contentRoot.SetActiveRecursively(true);
            firstShow = false;
            SetShown(pictureLeft, false);
            SetShown(pictureRight, false);
            SetShown(statusPicture, false);
            SetShown(statusText, false);
            SetShown(warningMarker, false);
            SetShown(requirementPictureOne, false);
            SetShown(requirementPictureTwo, false);
            SetShown(requirementTextOne, false);
            SetShown(requirementTextTwo, false);
            SetShown(bannerPicture, false);
            SetShown(modePicture, false);
            foreach (LabelButton tab in Tabs())
                if (tab != null)
                    tab.SetState(UIWidget.Hidden);
            SetShown(pictureWide, true);
            SetPicture(pictureWide, TierIntroPrefix + number + TierIntroSuffix, 1f);
            SetPicture(tierBadge, TierBadgePrefix + number, 1f);
            Write(titleText, LocalisationManager.GetString(TierTitlePrefix + number + TierTitleSuffix) + TierTitleSeparator +
                                 LocalisationManager.GetString(TierSubtitlePrefix + number));
            Write(descriptionText, LocalisationManager.GetString(TierDescriptionPrefix + number));
            foreach (SpriteText t in new[] { requirementTextOne, requirementTextTwo, bannerText, modeText, rewardLeft, rewardRight, infoLine })
                Write(t, "");
            pageColour = EventArt.TierColour(tier);
            if (colourMaterial != null)
                colourMaterial.SetColor(ColourProperty, pageColour);
            SetShown(goButton, false);
            Place(pictureWide, cardWidth / 2f, -contentTop, -0.01f);
            Place(pictureLeft, cardWidth / 2f, -contentTop, 0f);
            float y = -contentTop - (pictureWide != null ? pictureWide.height : 0f) - rowSpacing;
            float badge = tierBadge != null ? tierBadge.height : 0f;
            Place(tierBadge, cardWidth / 2f, y - badge / 2f, 0f);
            y -= badge + rowSpacing;
            Place(titleText, cardWidth / 2f, y, 0f);
            y -= TextHeight(titleText) + rowSpacing;
            Place(descriptionText, cardWidth / 2f, y, 0f);
            blocked = true;
            infoCount = 0;
            shownPosition = pictureWide != null ? pictureWide.transform.localPosition : Vector3.zero;
            animTime = 0f;
            state = 1;
        }

        private static void SetShown(Component c, bool shown)
        {
            if (c != null && c.gameObject.active != shown)
                c.gameObject.SetActiveRecursively(shown);
        }

        private static void Write(SpriteText text, string value)
        {
            if (text != null && text.Text != (value ?? ""))
                text.Text = value ?? "";
        }
    }
}
