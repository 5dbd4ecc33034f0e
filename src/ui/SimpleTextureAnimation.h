// A flip-book: a texture widget runs through its frames forward and back at a fixed rate, while
// stripes fall down over it at drifting random speeds and re-enter at the top.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/toolkit/TextureWidget.h"

class SimpleTextureAnimation : public engine::Component {
    ENGINE_COMPONENT(SimpleTextureAnimation)
public:
    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

    engine::Ref<toolkit::TextureWidget> m_Texture;             // shows the current frame
    std::vector<std::string> m_Textures;                       // the frames' pictures
    float m_fFPS = 10;                                         // frames per second
    float m_fMinStreifenSpeed = 10;                            // a stripe's speed bounds
    float m_fMaxStreifenSpeed = 100;
    float m_fMinY = 0;                                         // lowest local height of a stripe
    float m_fMaxY = 100;                                       // height at which stripes re-enter
    std::vector<engine::Ref<toolkit::TextureWidget>> m_Streifen;  // the stripes
    std::vector<float> m_StreifenSpeed;                        // local units per second, one per stripe
    bool m_bAnimate = true;
    bool m_bPing = true;                                       // true forward, false backward

private:
    void StepFrames(float dt);
    void StepStripes(float dt);
    void ShowFrame(size_t index);
    float RandomStripeSpeed() const;

    float m_fCurrentFrame = 0;
};
