using System.Collections.Generic;
using VantleEngine;

namespace Sonority
{
    // Plays all its children; silences its subtree while muted.
    public class GroupComponent : SoundComponent
    {
        [System.NonSerialized] private PlaybackContext muted = new PlaybackContext();
        public bool unusedFlag;

        public bool GetUnusedFlag() { return unusedFlag; }
        public void SetUnusedFlag(bool value) { unusedFlag = value; }

        // A muted group works on its own copy of the context it receives, so the siblings updated after it
        // keep their volume.
        public override bool UpdateTree(PlaybackContext parent)
        {
            if (!mute)
                return base.UpdateTree(parent);
            muted.CopyFrom(parent);
            muted.volume = 0f;
            return base.UpdateTree(muted);
        }
    }

    // Plays one child: at random, from a shuffled order, or always the first.
    public class RandomComponent : SoundComponent
    {
        [System.NonSerialized] public System.Random generator = new System.Random();
        [System.NonSerialized] public SoundComponent selected;
        [System.NonSerialized] public int[] shuffle;
        [System.NonSerialized] public int shufflePosition = -1;
        public int mode;

        // With no children there is nothing to choose: nothing plays.
        public override bool Play(ComponentInstance instance)
        {
            int count = children.Count;
            if (count == 0)
                return false;
            int index;
            if (mode == 1)
            {
                if (shufflePosition == -1 || shufflePosition >= count)
                {
                    shuffle = BuildShuffle(count, new System.Random());
                    shufflePosition = 0;
                }
                index = shuffle[shufflePosition];
                shufflePosition++;
            }
            else if (mode == 0)
            {
                index = generator.Next(0, count);
            }
            else
            {
                index = 0;
            }
            selected = children[index];
            if (selected != null)
                selected.Play(instance);
            currentInstance = instance;
            return true;
        }

        // One first draw, then 10·n + 1 more, each kept when not drawn before; unfilled places hold 0.
        public static int[] BuildShuffle(int count, System.Random drawer)
        {
            var order = new List<int>();
            order.Add(drawer.Next(0, count));
            for (int i = 0; i < 10 * count + 1; i++)
            {
                int next = drawer.Next(0, count);
                if (!order.Contains(next))
                    order.Add(next);
            }
            var result = new int[count];
            for (int i = 0; i < count && i < order.Count; i++)
                result[i] = order[i];
            return result;
        }

        public override void Stop(bool includeClones)
        {
            if (selected != null)
            {
                selected.Stop(includeClones);
                selected = null;
            }
        }

        public override void Pause(bool pause)
        {
            if (selected != null)
                selected.Pause(pause);
        }

        public override void ApplySettings()
        {
        }
    }

    // Plays its items one after another, chaining them sample-exactly when it advances by itself.
    public class SequenceComponent : SoundComponent
    {
        // Start delays are counted at this rate.
        public const int OutputRate = 44100;

        [System.NonSerialized] public SoundComponent current;
        public SoundComponent[] items;
        [System.NonSerialized] public int position;
        public int advanceMode;
        public int loopMode;

        public override bool Play(ComponentInstance instance)
        {
            if (items != null && items.Length > 0)
            {
                if (position > items.Length - 1)
                {
                    if (loopMode == 1)
                    {
                        position = 0;
                    }
                    else
                    {
                        if (advanceMode == 0)
                            Stop(false);
                        return true;
                    }
                }
                current = items[position];
                position++;
            }
            if (current != null)
                current.Play(instance);
            currentInstance = instance;
            return true;
        }

        public override void Stop(bool includeClones)
        {
            if (current != null)
                current.Stop(includeClones);
            current = null;
            position = 0;
        }

        public override void Pause(bool pause)
        {
            if (current != null)
                current.Pause(pause);
        }

        public override void ApplySettings()
        {
            position = 0;
        }

        private void Update()
        {
            AdvanceIfEnding();
        }

        public void AdvanceIfEnding()
        {
            if (advanceMode != 0 || current == null || !current.IsPlaying())
                return;
            int remaining = current.RemainingSamples();
            if (remaining >= 1000 || currentInstance == null || currentInstance.component == null)
                return;
            currentInstance.component.delaySamples = OutputDelay(current, remaining);
            Play(currentInstance);
        }

        // Remaining clip frames in output samples: a clip's frames run at its frequency times its source's
        // pitch. An item that is not a clip takes the longest of its playing clips.
        public static int OutputDelay(SoundComponent item, int remaining)
        {
            var clipItem = item as ClipComponent;
            if (clipItem != null)
            {
                if (remaining <= 0 || clipItem.clip == null || clipItem.source == null)
                    return 0;
                double rate = clipItem.clip.frequency * (double)clipItem.source.pitch;
                if (rate <= 0.0)
                    return 0;
                return (int)System.Math.Round(remaining * (double)OutputRate / rate);
            }
            int largest = 0;
            for (int i = 0; i < item.children.Count; i++)
                if (item.children[i].IsPlaying())
                {
                    int delay = OutputDelay(item.children[i], item.children[i].RemainingSamples());
                    if (delay > largest)
                        largest = delay;
                }
            return largest;
        }
    }

    // Plays the child selected by name.
    public class SwitchComponent : SoundComponent
    {
        [System.NonSerialized] public SoundComponent selected;
        public bool playOnSwitch = true;

        public void SetSwitch(string switchName)
        {
            for (int i = 0; i < children.Count; i++)
            {
                SoundComponent child = children[i];
                if (child == null || child == selected || child.gameObject.name != switchName)
                    continue;
                if (selected != null)
                    selected.Stop(false);
                selected = child;
                if (playOnSwitch)
                    selected.Play(currentInstance);
            }
        }

        public void Unused()
        {
        }

        public override bool HandleEventExtension(EventRecord record, ComponentInstance instance)
        {
            if (record.action == EventAction.SetSwitch)
            {
                var owner = (SwitchComponent)instance.owner;
                owner.SetSwitch((string)record.parameter);
            }
            return false;
        }

        public override bool Play(ComponentInstance instance)
        {
            if (selected != null)
                selected.Play(instance);
            currentInstance = instance;
            return true;
        }

        public override void Stop(bool includeClones)
        {
            if (selected != null)
                selected.Stop(includeClones);
        }

        public override void Pause(bool pause)
        {
            if (selected != null)
                selected.Pause(pause);
        }

        public override void ApplySettings()
        {
        }
    }
}
