// Something whose opacity an animation can drive. Components that implement it receive the
// alpha keys of the clips an Animation on their object plays.
#pragma once

namespace engine {

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    // Sets the opacity, 0 transparent to 1 opaque.
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

}  // namespace engine
