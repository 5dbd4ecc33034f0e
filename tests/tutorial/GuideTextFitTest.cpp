// Every text the guide speaks in the shipped stories fits its box in all five languages, laid out
// with the shipped fonts as the window draws it: no line cut off, no word broken between letters,
// the text inside its bubble and the box inside the screen, on both sides' screens.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "board/Map.h"
#include "localisation/Loka.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/Font.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/TextLayout.h"
#include "platform/toolkit/UiRoot.h"
#include "rules/GameData.h"
#include "tutorial/DialogSystem.h"

namespace {

// Edges that touch count as inside, with half a unit of slack on each side for rounding: against a
// screen from -640 to 640, a right edge at 640.5 still passes and one at 641 fails.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// Splits at spaces and newlines only, so a hyphen stays within its word. Runs of separators give
// no empty words: "a  b" comes out as "a" and "b".
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    // The added space ends the last word, which would otherwise never be pushed.
    for (char c : text + " ") {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return out;
}

}  // namespace

class GuideTextFit : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The test's screen rectangle is this size centred on zero, -640 to 640 by -360 to 360;
        // change the two together.
        engine::Screen::SetSize(1280, 720);
        engine::Result<> loaded = engine::SceneManager::LoadSceneNow("main");
        ASSERT_TRUE(loaded) << loaded.error();
        Frames(2);
        dialogs = DialogSystem::instance();
        ASSERT_NE(dialogs, nullptr);
        ASSERT_TRUE(dialogs->m_Dialog);
    }
    DialogSystem* dialogs = nullptr;
};

TEST_F(GuideTextFit, EveryGuideTextFitsItsBoxInEveryLanguage) {
    Map* map = Map::instance();
    GameData* game = GameData::instance();
    ASSERT_TRUE(map && game);
    Dialog& dialog = *dialogs->m_Dialog;
    const engine::Rect screen = {-640, -360, 1280, 720};
    int checked = 0;
    for (int lang = 0; lang < Loka::kLanguageCount; ++lang) {
        map->activeLanguage = static_cast<Loka::Language>(lang);
        for (int side = 0; side < 2; ++side) {
            game->m_iCurrentPlayer = side;
            // Must follow m_iCurrentPlayer, set just above: the text and layout checked below are
            // read back from this label.
            toolkit::Label* label = side ? dialog.m_UILabelDetective.get() : dialog.m_UILabelNyxor.get();
            ASSERT_NE(label, nullptr);
            for (const Story& story : dialogs->m_Storys)
                for (const Take& take : story.m_Takes) {
                    if (take.m_DialogText.empty()) continue;
                    dialog.ShowDialog(take.m_DialogText, true, false, "none");
                    // The box is placed before its rectangles are read further down.
                    dialog.PlaceBox({});
                    const std::string where = "language " + std::to_string(lang) + ", side " + std::to_string(side) +
                                              ", " + take.m_DialogText + ": \"" + label->text() + "\"";
                    // A label that shows the key itself found no text for it. Measuring a raw key
                    // would prove nothing, so this stops the test.
                    ASSERT_NE(label->text(), take.m_DialogText) << where << " has no row";
                    const toolkit::Font* font = toolkit::Font::Get(label->font());
                    ASSERT_NE(font, nullptr) << "the shipped font " << label->font() << " is missing";
                    // The same text laid out a second time with the same font, size and width, for
                    // its line count: four lines here against three on the label means that the
                    // label dropped one.
                    const auto all = toolkit::TextLayout::Layout(font, label->text(), static_cast<float>(label->fontSize()),
                                                                 static_cast<float>(label->lineWidth()), 0);
                    EXPECT_EQ(label->layout().lines.size(), all.lines.size()) << where << " is cut off";
                    // Each word is laid out alone, with no line width given. One wider than the
                    // line could only fit by being split inside.
                    for (const std::string& word : Words(label->text()))
                        EXPECT_LE(toolkit::TextLayout::Layout(font, word, static_cast<float>(label->fontSize())).size.x,
                                  static_cast<float>(label->lineWidth()))
                            << where << ": \"" << word << "\" is broken between letters";
                    // The bubble is the sprite on the label's direct parent, so an object put
                    // between them in the scene fails here.
                    auto* bubble = label->transform().parent()->gameObject()->GetComponent<toolkit::Sprite>();
                    ASSERT_NE(bubble, nullptr);
                    EXPECT_TRUE(Inside(label->virtualRect(), bubble->virtualRect())) << where << " runs out of its bubble";
                    EXPECT_TRUE(Inside(bubble->virtualRect(), screen)) << where << ": the bubble leaves the screen";
                    ++checked;
                }
        }
    }
    // Keeps the test from passing on empty data. Each speaking take counts ten times, so ten takes
    // give 100 and fail, while eleven give 110.
    EXPECT_GT(checked, 100);  // five languages, two sides, every take that speaks
}
