// Placeholder that exercises the managed build; replaced by the toolkit's own code.
using System;

namespace Vantle.BuildExample
{
    public static class IndexWrap
    {
        // The position of index in a ring of count slots (count > 0), also for negative indices.
        public static int Wrap(int index, int count)
        {
            if (count <= 0)
            {
                throw new ArgumentOutOfRangeException("count", count, "a ring needs at least one slot");
            }
            int r = index % count;
            return r < 0 ? r + count : r;
        }
    }
}
