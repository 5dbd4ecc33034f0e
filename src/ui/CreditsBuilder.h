// Lays out the credits from a text file as one text widget (CreditsText) under a parent, one
// line of the file after the other. A line's first character sets its size: "#" big heading,
// "+" heading, "-" small print, anything else normal; the leading markers are not shown. An
// empty line is a gap. A line may be a text key, shown in the board's language.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/DrawList.h"

class CreditsBuilder : public engine::Component {
    ENGINE_COMPONENT(CreditsBuilder)
public:
    // Loads the credits file and lays it out; a missing file is logged and changes nothing.
    void buildTextMeshes();
    // Lays out the given lines, replacing the lines of an earlier build. The text is the child
    // "CreditsText" of the parent.
    void buildTextMeshes(const std::vector<std::string>& arrayStrData);

    // Builds the credits on the first frame when no build has made them yet.
    void Start() override;
    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;

    std::string m_creditsFilePath = "credits";       // the credits text resource
    engine::Ref<engine::SceneObject> m_parent;       // receives the lines
    float m_padding = 1;                             // extra space per line, parent units
    std::string m_UIFont = "DejaVuSans";             // font of every line
    // The sizes of the lines, in layout pixels: each line's font size.
    float m_scaleBigHeadings = 60;                   // lines that begin with "#"
    float m_scaleHeadings = 40;                      // lines that begin with "+"
    float m_scaleSmall = 10;                         // lines that begin with "-"
    float m_scaleNormal = 20;                        // every other line
    int32_t m_maxLineWidth = 0;                      // wrapping width; 0 never wraps
    engine::Color m_TextColor = engine::Color::black();
    toolkit::TextEffect m_TextEffect = toolkit::TextEffect::None;
    engine::Vector2 m_EffectDistance;
    engine::Color m_EffectColor = engine::Color::black();

    // The credits file cut into lines at "\r\n" or "\n", empty lines kept.
    static std::vector<std::string> CutLines(const std::string& text);

private:
    // The line's size by its first character.
    float SizeOf(const std::string& line) const;
    void RemoveEarlierLines();

    engine::Ref<engine::SceneObject> built_;  // the object of the CreditsText
};
