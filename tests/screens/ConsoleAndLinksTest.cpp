// The typing console of the movement analysis and of the checkpoint distance, and the three links.
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "localisation/Loka.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "ui/UILabelTyper.h"

namespace {

// Both console texts start with these lines and are compared exactly, so the blank before each
// line break counts as well.
const char* const kFirstLines =
    "$:> ... Analyzing ... in Progress \n"
    "$:> ... Triangulation ... please wait \n"
    "$:> 100 % Done \n";

// Puts a typer on the Calculation panel, so that the text a confirmed special sends to the console
// can be read back from it.
class ConsoleTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The typer sits on the panel's first subpanel, and its label is a child of the same
        // object.
        engine::SceneObject* console = panels->GetPanelByName("Calculation")->m_SubPanels[0].gameObject();
        typer = console->AddComponent<UILabelTyper>();
        typer->m_UILabel = NewLabel("ConsoleText", console);
        Loka row;
        row.m_ID = "$_Sepcial_OLDHM_OUT";
        // One text per language, with $%0 standing for the value. The English and the third text
        // differ by only a blank before the colon, so the expected "Distance: 1000" also shows
        // that the active language was used.
        row.m_Languages = {"Abstand: $%0", "Distance: $%0", "Distance : $%0", "Afstand: $%0", "Distanza: $%0"};
        map->m_Loka.insert(map->m_Loka.begin(), row);  // ahead of the shipped table
        map->activeLanguage = Loka::Language::English;
        game->m_iCurrentPlayer = 1;
        game->m_fCurrClock = 4;
        Frames(1);
    }
    UILabelTyper* typer = nullptr;
};

TEST_F(ConsoleTest, TheCheckpointDistanceIsTypedOnTheFifthLine) {
    // A special takes two steps: this call picks it, and ChooseOption("true") confirms it and
    // starts the console.
    gui->Special_OldHM();
    gui->ChooseOption("true");
    EXPECT_TRUE(Shown("Calculation"));
    // Without a checkpoint the distance reads as the "none" value.
    EXPECT_EQ(typer->m_Text(), std::string(kFirstLines) + "$:>\n$:>Distance: 1000");
}

TEST_F(ConsoleTest, TheAnalysisOpensTheTimelineOnceTyped) {
    gui->Special_Analyse();
    gui->ChooseOption("true");
    EXPECT_EQ(typer->m_Text(), std::string(kFirstLines) + "$:>\n$:>... ... ...");
    EXPECT_TRUE(Shown("Calculation"));
    // The press and the release each get frames of their own, so that the typer can see the tap in
    // its update before the state changes again.
    engine::Input::PointerDown();  // a tap finishes the typing
    Frames(2);
    engine::Input::PointerUp();
    Frames(2);
    EXPECT_FALSE(Shown("Calculation"));
    EXPECT_FALSE(panels->GetSubpanelToggleState("Detective", "BackGround"));
}

// Replaces the opening of addresses by a list, so the tests can compare what would have been
// opened without leaving the app.
class LinksTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The empty result reports success to the caller.
        engine::Application::SetUrlOpener([this](const std::string& url) -> engine::Result<> {
            opened.push_back(url);
            return {};
        });
        gui->m_sStoreUrl = "https://store.example.org/maker";
        gui->m_sPrivacyUrlPrefix = "https://example.org/privacy_";
        gui->m_sRulesPdfUrl = "https://example.org/rules.pdf";
    }
    void TearDown() override {
        // The opener is static and its lambda holds this fixture's pointer, so it must be removed
        // before the fixture is destroyed. The system language is shared in the same way and would
        // otherwise carry over into later tests.
        engine::Application::SetUrlOpener({});
        engine::Application::SetSystemLanguage("");
        ScreensFixture::TearDown();
    }
    std::vector<std::string> opened;
};

TEST_F(LinksTest, ThePrivacyPageFollowsTheDevicesLanguage) {
    // The address is prefix, word and ".html", so French gives privacy_french.html. A language
    // without a page of its own, such as Dutch, or an unknown one falls back to english.
    const std::pair<const char*, const char*> cases[] = {
        {"French", "french"}, {"German", "german"}, {"Italian", "italian"},
        {"Spanish", "spanish"}, {"Dutch", "english"}, {"English", "english"}, {"Unknown", "english"}};
    for (auto [language, word] : cases) {
        engine::Application::SetSystemLanguage(language);
        opened.clear();
        gui->Impressum();
        EXPECT_EQ(opened, std::vector<std::string>{std::string("https://example.org/privacy_") + word + ".html"})
            << language;
    }
}

TEST_F(LinksTest, StorePageAndRules) {
    gui->MoreGames();
    gui->OpenDownloadUrl();
    // The list keeps the order of the calls, so this also shows that neither button opens the
    // other's address.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.org/maker", "https://example.org/rules.pdf"}));
}

TEST_F(LinksTest, AnAddressWithControlCharactersIsRefusedAndLoggedEscapedOnOneLine) {
    // Written out raw, the line break would make "[info] all fine" look like a log line of its
    // own, and the escape sequence would reach the terminal. The log must show both as visible
    // text.
    gui->m_sRulesPdfUrl = "https://example.org/r.pdf\n[info] all fine\r\x1b[2J";
    // Needed for the exact count of one error below.
    log.Clear();
    gui->OpenDownloadUrl();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "https://example.org/r.pdf\\n[info] all fine\\r\\x1b[2J"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "\n"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "\x1b"));
}

// An empty address opens nothing, and the error names the field so that it can be found in the
// settings.
TEST_F(LinksTest, AMissingAddressSaysWhichSettingToFill) {
    gui->m_sRulesPdfUrl.clear();
    gui->OpenDownloadUrl();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "m_sRulesPdfUrl"));
}

}  // namespace
