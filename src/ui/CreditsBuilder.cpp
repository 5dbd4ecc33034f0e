/*
 * Turns a credits text into one positioned text widget. The text is loaded and cut into lines,
 * then each line gets a font size from its first character, loses its markers, is translated if it
 * is a key, and is measured to find its top edge. The finished list goes to a CreditsText in a
 * single call. A failed load or an unset parent stops the build before the earlier text is
 * removed, so what was on show stays.
 */
#include "ui/CreditsBuilder.h"

#include <algorithm>
#include <cmath>

#include "board/Map.h"
#include "platform/engine/Log.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/Resources.h"
#include "ui/CreditsText.h"

ENGINE_REGISTER_COMPONENT(CreditsBuilder);

namespace {

constexpr const char* kMarkers = "+#-";

std::string Trimmed(const std::string& s) {
    const char* space = " \t\r\n\v\f";
    size_t first = s.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

}  // namespace

void CreditsBuilder::Start() {
    if (!built_) buildTextMeshes();
}

void CreditsBuilder::buildTextMeshes() {
    auto text = engine::Resources::Load(m_creditsFilePath, engine::Resources::Kind::Text);
    if (!text) {
        engine::Log::Error("CreditsBuilder: could not load the credits file \"" + m_creditsFilePath + "\" (" + text.error() +
                               "); put it in the resources folder as " + m_creditsFilePath + ".txt.",
                           this);
        return;
    }
    buildTextMeshes(CutLines(*text));
}

void CreditsBuilder::buildTextMeshes(const std::vector<std::string>& arrayStrData) {
    engine::SceneObject* parent = m_parent.get();
    if (!parent) {
        engine::Log::Error("CreditsBuilder: m_parent is not set, so the credits have nowhere to go.", this);
        return;
    }
    RemoveEarlierLines();
    Map* map = Map::instance();  // without one, keys show as they are
    std::vector<CreditsText::Line> lines;
    const auto lineWidth = static_cast<float>(m_maxLineWidth);
    float y = 0;
    float h = 0;  // the height of the previous line
    for (size_t i = 0; i < arrayStrData.size(); ++i) {
        // Only the first line is trimmed. A later line holding just spaces is not empty, so it is
        // laid out at the normal size instead of becoming a gap.
        std::string line = i == 0 ? Trimmed(arrayStrData[i]) : arrayStrData[i];
        if (line.empty()) {
            // h is left as it is, so the next text line still steps past the full height of the
            // last printed one.
            y -= h * 0.5f + m_padding * 0.5f;
            continue;
        }
        const float size = SizeOf(line);
        // The size is taken before the markers go: "+#Team" is sized by "+" and shows "Team". For
        // a line of markers alone the search finds nothing, and the min turns that into an empty
        // text.
        std::string shown = line.substr(std::min(line.find_first_not_of(kMarkers), line.size()));
        if (map && !shown.empty() && shown[0] == '$') shown = map->LocaThis(shown);
        y -= h;
        // Measured after translation, with the same rounded size, font and width that SetLines
        // gets, so the tops fit the heights it lays out.
        h = CreditsText::HeightOf(shown, std::round(size), m_UIFont, lineWidth);
        lines.push_back({std::move(shown), std::round(size), y - m_padding * static_cast<float>(i)});
    }
    engine::SceneObject* object = engine::SceneObject::Create("CreditsText", parent);
    object->layer(parent->layer());
    built_ = object;
    auto* text = object->AddComponent<CreditsText>();
    text->color(m_TextColor);
    text->pivot(toolkit::Pivot::Top);
    text->effect(m_TextEffect, m_EffectDistance, m_EffectColor);
    text->SetLines(std::move(lines), m_UIFont, lineWidth);
}

// "a\r\n\nb" gives "a", "" and "b". A text that ends in a line break gives a last empty line, and
// an empty text gives one empty line.
std::vector<std::string> CreditsBuilder::CutLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        size_t cut = end > start && text[end - 1] == '\r' ? end - 1 : end;
        lines.push_back(text.substr(start, cut - start));
        start = end + 1;
    }
}

// The line must not be empty, since front() needs a character; the build handles empty lines
// before it calls this.
float CreditsBuilder::SizeOf(const std::string& line) const {
    switch (line.front()) {
        case '#': return m_scaleBigHeadings;
        case '+': return m_scaleHeadings;
        case '-': return m_scaleSmall;
        default: return m_scaleNormal;
    }
}

void CreditsBuilder::RemoveEarlierLines() {
    if (engine::SceneObject* o = built_.get()) engine::DestroyImmediate(o);
    built_ = nullptr;
}

void CreditsBuilder::Reflect(engine::Reflector& r) {
    r("m_creditsFilePath", m_creditsFilePath);
    r("m_parent", m_parent);
    r("m_padding", m_padding);
    r("m_UIFont", m_UIFont);
    r("m_scaleBigHeadings", m_scaleBigHeadings);
    r("m_scaleHeadings", m_scaleHeadings);
    r("m_scaleSmall", m_scaleSmall);
    r("m_scaleNormal", m_scaleNormal);
    r("m_maxLineWidth", m_maxLineWidth);
    r("m_TextColor", m_TextColor);
    r("m_TextEffect", m_TextEffect);
    r("m_EffectDistance", m_EffectDistance);
    r("m_EffectColor", m_EffectColor);
}

const engine::MethodTable* CreditsBuilder::Methods() const {
    // The cast picks the overload without arguments, as the bare name would be ambiguous.
    static const engine::MethodTable table = engine::MethodTable::For<CreditsBuilder>().Add(
        "buildTextMeshes", static_cast<void (CreditsBuilder::*)()>(&CreditsBuilder::buildTextMeshes));
    return &table;
}
