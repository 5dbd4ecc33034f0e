/*
 * Types a text into a label bit by bit, then sets the accept button and runs a one-time callback.
 * m_Text or TypeAndDo sets the text and puts m_fCurrCharPos back to 0; Update moves that position
 * on at a random speed and calls ShowTyped, or ShowWhole once it has passed the end. Positions
 * count code points rather than bytes, so the helpers walk the text as UTF-8.
 */
#include "ui/UILabelTyper.h"

#include <cmath>

#include "audio/SoundPlaya.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

ENGINE_REGISTER_COMPONENT(UILabelTyper);

namespace {

// Each of the two easter eggs shows in one frame out of 338.
constexpr int kEggLow = 1000;
// One above kSignatureDraw, so that 1337 can still be drawn.
constexpr int kEggHighExclusive = 1338;
constexpr int kSignatureDraw = 1337;
constexpr int kGlitchDraw = 1012;
constexpr const char* kSignature = "<//created by Tolvy>";
constexpr const char* kGlitch = "<//[|]¡|¶ ERROR ]¡{¶>";
// The flickering character's code is drawn below this.
constexpr int kRandomCodeLimit = 1024;

// Sets the object and every object below it active or inactive.
void SetActiveTree(engine::SceneObject* object, bool active) {
    if (!object) return;
    object->SetActive(active);
    for (auto& child : object->children()) SetActiveTree(child.get(), active);
}

// In UTF-8 the bytes after a lead byte have the form 10xxxxxx. The sign ¶ is C2 B6, and only C2 is
// counted.
bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t CodePointCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuationByte(c)) ++n;
    return n;
}

// The first `count` code points of a UTF-8 text, never cutting one in half.
std::string FirstCodePoints(const std::string& s, size_t count) {
    size_t i = 0;
    for (size_t seen = 0; i < s.size(); ++i) {
        // Stops at the lead byte after the last wanted code point, so that one keeps its
        // continuation bytes. For "a¶b" and a count of 2 it stops at index 3 and returns three
        // bytes; a count beyond the text returns all of it.
        if (!IsContinuationByte(static_cast<unsigned char>(s[i])) && seen++ == count) break;
    }
    return s.substr(0, i);
}

// Takes codes from 0 to 0x7FF, the most that two bytes can hold, which covers kRandomCodeLimit.
// Code 0xB6 becomes C2 B6.
std::string Utf8(int code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

}  // namespace

// Leaves m_Action alone, so a callback still waiting from TypeAndDo runs at the end of the new
// text.
void UILabelTyper::m_Text(const std::string& text) {
    _Text = text;
    m_fCurrCharPos = 0;
}

void UILabelTyper::TypeAndDo(const std::string& _sText, bool _bShowAcceptButton, std::function<void()> _Action) {
    // Hidden until ShowWhole decides on it again. A callback still waiting is replaced below and
    // does not run.
    SetActiveTree(m_AcceptButton.get(), false);
    m_fCurrCharPos = 0;
    _Text = _sText;
    m_Action = std::move(_Action);
    m_bShowAcceptButton = _bShowAcceptButton;
}

void UILabelTyper::Update() {
    if (engine::Input::GetButtonDown("Fire1")) {
        // Set before the test below, so a tap takes effect in the same frame.
        m_fCurrCharPos = kTapPosition;
        if (SoundPlaya* sound = SoundPlaya::instance()) {
            sound->CancelAudio("Analyse");
            sound->CancelAudio("OldWendle");
        }
    }
    m_fCurrCharPos += engine::Random::Range(m_fMinWriteSpeed, m_fMaxWriteSpeed) * engine::Time::deltaTime();
    // Halves round to the even neighbour.
    long typed = std::lrint(m_fCurrCharPos);
    // With five characters, position 5.4 rounds to 5 and still counts as typing; 5.6 rounds to 6
    // and shows the whole text.
    if (typed > static_cast<long>(CodePointCount(_Text))) {
        ShowWhole();
    } else {
        ShowTyped(typed < 0 ? 0 : static_cast<size_t>(typed));
        engine::FrameLoop::WakeWithin(0);  // still typing
    }
}

// Runs on each update past the end, setting the label and button again, but the callback runs once
// because m_Action is emptied.
void UILabelTyper::ShowWhole() {
    if (m_UILabel) m_UILabel->text(_Text);
    SetActiveTree(m_AcceptButton.get(), m_bShowAcceptButton);
    if (m_Action) {
        // Forgotten before it runs, so that a callback that types anew keeps its own.
        auto action = std::move(m_Action);
        // A moved-from std::function has an unspecified value, so it is cleared explicitly.
        m_Action = nullptr;
        // Must come last: the callback may call TypeAndDo, and label or button changes made after
        // it would disturb the new text.
        action();
    }
}

void UILabelTyper::ShowTyped(size_t characters) {
    std::string shown = FirstCodePoints(_Text, characters) + Utf8(engine::Random::Range(0, kRandomCodeLimit));
    // The two draws are separate, so both additions can appear in the same frame.
    if (engine::Random::Range(kEggLow, kEggHighExclusive) == kSignatureDraw) shown += kSignature;
    if (engine::Random::Range(kEggLow, kEggHighExclusive) == kGlitchDraw) shown += kGlitch;
    if (m_UILabel) m_UILabel->text(shown);
}

// m_Action is not listed, so a waiting callback is not part of the reflected state.
void UILabelTyper::Reflect(engine::Reflector& r) {
    r("m_UILabel", m_UILabel);
    r("m_AcceptButton", m_AcceptButton);
    r("_Text", _Text);
    r("m_fMinWriteSpeed", m_fMinWriteSpeed);
    r("m_fMaxWriteSpeed", m_fMaxWriteSpeed);
    r("m_fCurrCharPos", m_fCurrCharPos);
    r("m_bShowAcceptButton", m_bShowAcceptButton);
}
