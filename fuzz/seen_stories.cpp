// The seen-story text stored under "ShownStories": the input is the stored text. It is read into
// the seen list, written back and read again; the second reading must give the same list.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneObject.h"
#include "tutorial/DialogSystem.h"

namespace {

// The seen list of a dialog system that does not wake, read from `text`.
std::vector<std::pair<int32_t, int32_t>> ReadSeen(const std::string& text, std::string* written) {
    engine::Prefs::SetString(DialogSystem::kSeenStoriesKey, text);
    engine::SceneObject* holder = engine::SceneObject::Create("Dialogs");
    holder->SetActive(false);
    DialogSystem* dialogs = holder->AddComponent<DialogSystem>();
    dialogs->LoadSeenStories();
    std::vector<std::pair<int32_t, int32_t>> seen;
    for (const ShownStories& s : dialogs->m_ShownStories) seen.emplace_back(s.m_PlayerID, s.m_StoryID);
    if (written) {
        dialogs->SaveSeenStories();
        *written = engine::Prefs::GetString(DialogSystem::kSeenStoriesKey);
    }
    engine::DestroyImmediate(holder);
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string written;
    auto first = ReadSeen(std::string(fuzz::Text(data, size)), &written);
    auto second = ReadSeen(written, nullptr);
    fuzz::Check(first == second, "the seen list reads back as it was written");
    engine::Prefs::DeleteAll();
    engine::FrameLoop::Reset();
    return 0;
}
