/*
 * Finds a kerning adjustment by binary search, which works only while the table from
 * GetKerningPairs is sorted by left and then by right.
 */
#include "Runtime/GUI/GUIFont.h"
#include <algorithm>

bool GUIFont::FindKerning(uint16_t left, uint16_t right, float& value) const
{
    size_t count = 0;
    const GUIKerningPair* pairs = GetKerningPairs(count);
    if (pairs == nullptr || count == 0)
        return false;
    const GUIKerningPair* end = pairs + count;
    const GUIKerningPair* it = std::lower_bound(pairs, end, left,
                                                [right](const GUIKerningPair& p, uint16_t l)
                                                { return p.left < l || (p.left == l && p.right < right); });
    // lower_bound may stop at a later pair, so both characters are compared; on a miss value stays
    // untouched.
    if (it == end || it->left != left || it->right != right)
        return false;
    value = it->value;
    return true;
}
