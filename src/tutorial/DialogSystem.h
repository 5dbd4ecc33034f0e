// Plays the tutorial stories and holds the tutorial flag.
// Filled in by the tutorial work; for now it holds only what the game rules and specials call.
#pragma once

#include "platform/engine/Component.h"
#include "tutorial/Story.h"

class DialogSystem : public engine::Component {
    ENGINE_COMPONENT(DialogSystem)
public:
    // The one dialog system of the loaded scene, or null.
    static DialogSystem* instance();

    // Moves the running story on to its next take; after the last take no story runs.
    void NextTake();

    // Tutorial mode is off while set; the guided tutorial game runs while it is clear.
    bool m_SkipTutorial = false;
    // The running story; an empty story (ID -1, no takes) when none runs.
    Story m_CurrentStory;
    // Index of the running take in the story's takes.
    int m_CurrentTake = -1;

    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;
};
