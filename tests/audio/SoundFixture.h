// A sound player with a small clip list of generated clips, woken in an empty scene with an empty
// settings store:
//   "Click"      a 0.05 s effect;
//   "Long"       a 1 s effect;
//   "Background" a 1 s clip for the looping music;
//   "Twice"      two variants of 0.05 s.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "audio/SoundPlaya.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Scene.h"

class SoundFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::DeleteAll();
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        EngineFixture::TearDown();
    }

    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
        const int rate = 1000;
        return engine::AudioClip::FromSamples("test/" + name, rate, 1,
                                              std::vector<int16_t>(static_cast<size_t>(seconds * rate), 1000));
    }

    // The sound player, woken once `before` has prepared it (stored settings, fields).
    template <class Before>
    SoundPlaya* MakePlayer(Before before) {
        engine::SceneObject* o = engine::SceneObject::Create("SoundPlaya");
        o->SetActive(false);
        SoundPlaya* player = o->AddComponent<SoundPlaya>();
        player->m_Sounds = {Entry("Click", {click}), Entry("Long", {longClip}), Entry("Background", {music}),
                            Entry("Twice", {variantA, variantB})};
        before(*player);
        o->SetActive(true);
        return player;
    }
    SoundPlaya* MakePlayer() {
        return MakePlayer([](SoundPlaya&) {});
    }

    static Sounds Entry(std::string name, std::vector<std::shared_ptr<engine::AudioClip>> clips) {
        Sounds s;
        s.m_sName = std::move(name);
        s.m_Clip = std::move(clips);
        return s;
    }

    // The pool's sources, in pool order.
    static std::vector<engine::AudioSource*> Pool(const SoundPlaya& player) {
        std::vector<engine::AudioSource*> out;
        for (auto& s : player.m_AudioSources) out.push_back(s.get());
        return out;
    }
    static const std::string& Tag(const engine::AudioSource* source) { return source->gameObject()->tag(); }

    std::shared_ptr<engine::AudioClip> click = Clip("Click", 0.05f);
    std::shared_ptr<engine::AudioClip> longClip = Clip("Long", 1.0f);
    std::shared_ptr<engine::AudioClip> music = Clip("Background", 1.0f);
    std::shared_ptr<engine::AudioClip> variantA = Clip("TwiceA", 0.05f);
    std::shared_ptr<engine::AudioClip> variantB = Clip("TwiceB", 0.05f);
};

using ST = SoundPlaya::SoundType;
