/*
 * Compiles the byte vector's members once, to match the extern template declarations in the
 * header.
 */
#include "Runtime/Allocator/STLAllocator.h"

template class std::vector<unsigned char, STLAllocator<unsigned char>>;
// Range insert is a member template, which instantiating the class does not cover, so each
// iterator type is listed.
template LabeledBytes::iterator LabeledBytes::insert(const_iterator, const unsigned char*,
                                                     const unsigned char*);
template LabeledBytes::iterator LabeledBytes::insert(const_iterator, unsigned char*, unsigned char*);
template LabeledBytes::iterator LabeledBytes::insert(const_iterator, const_iterator, const_iterator);
template LabeledBytes::iterator LabeledBytes::insert(const_iterator, iterator, iterator);
