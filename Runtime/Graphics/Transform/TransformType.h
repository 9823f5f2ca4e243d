#pragma once

// Scale classification of one transform or a chain of them. The device reads the same bits: bits 1 and 2
// are the normalization mode (uniform, non-uniform scale), bit 3 a mirroring transform.
enum TransformType
{
    kNoScaleTransform = 1,
    kUniformScaleTransform = 2,
    kNonUniformScaleTransform = 4,
    kOddNegativeScaleTransform = 8,
};
