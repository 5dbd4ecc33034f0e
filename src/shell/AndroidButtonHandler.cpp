/*
 * Turns presses of the back and menu keys into yes/no questions on the native alert and carries
 * out the answer. Update picks the question; Ask words it through Map, registers a clicked and a
 * cancelled listener and shows the alert. Either event ends in one of the quit or mainmenu
 * handlers, which first drop both listeners. One pair of listener IDs is enough, because Update
 * asks nothing while an alert is showing and Ask releases the old pair before adding a new one.
 */
#include "shell/AndroidButtonHandler.h"

#include "board/Map.h"
#include "platform/dialog/Alert.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "ui/GUI_PanelManager.h"

ENGINE_REGISTER_COMPONENT(AndroidButtonHandler);

namespace {

constexpr const char* kYes = "$_Menu_Yes";
constexpr const char* kNo = "$_Menu_No";
constexpr const char* kQuestionQuit = "$_Menu_QuestionQuit";
constexpr const char* kQuestionMainMenu = "$_Menu_QuestionMainmenu";

}  // namespace

void AndroidButtonHandler::Update() {
    // While an alert is up it owns the back key: it closes itself as cancelled.
    if (dialog::Alert::IsShowing()) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (OnMainMenu()) askForQuit();
        else askForMainMenu();
    }
    // The back key may have opened a question in this same frame.
    if (engine::Input::GetKeyDown(engine::KeyCode::Menu) && !dialog::Alert::IsShowing()) askForQuit();
}

// Without a panel manager or a current panel this is false, so the back key then asks about the
// main menu instead of quitting.
bool AndroidButtonHandler::OnMainMenu() const {
    GUI_PanelManager* panels = GUI_PanelManager::instance();
    return panels && panels->m_CurrentPanel && panels->m_CurrentPanel->m_Name == kMainMenuPanel;
}

void AndroidButtonHandler::askForQuit() { Ask(Question::Quit); }

void AndroidButtonHandler::askForMainMenu() { Ask(Question::MainMenu); }

void AndroidButtonHandler::Ask(Question question) {
    if (!Map::instance()) {
        engine::Log::Error("AndroidButtonHandler: the scene has no Map to word the question", this);
        return;
    }
    const std::string message = Text(question == Question::Quit ? kQuestionQuit : kQuestionMainMenu);
    // The IDs of an earlier pair must be released before they are overwritten below; otherwise
    // those listeners could no longer be removed and would answer the next alert too.
    Unsubscribe();
    if (question == Question::Quit) {
        clickedListener_ = dialog::Alert::AddClickedListener([this](const std::string& b) { quitYes(b); }, this);
        cancelledListener_ = dialog::Alert::AddCancelledListener([this] { quitNo(); }, this);
    } else {
        clickedListener_ = dialog::Alert::AddClickedListener([this](const std::string& b) { mainmenuYes(b); }, this);
        cancelledListener_ = dialog::Alert::AddCancelledListener([this] { mainmenuNo(); }, this);
    }
    // A refused alert sends no event, so its handlers would never be removed.
    if (!dialog::Alert::Show(Text(""), message, Text(kYes), Text(kNo))) Unsubscribe();
}

// A click on either button arrives here, so the text decides: it is compared with the same
// translated yes text that Ask put on the button, and any other text only unsubscribes.
void AndroidButtonHandler::quitYes(std::string positiveButton) {
    Unsubscribe();
    if (positiveButton == Text(kYes)) engine::Application::Quit();
}

void AndroidButtonHandler::quitNo() { Unsubscribe(); }

// Any text but yes returns before the game or the scene is touched. After yes the game is
// abandoned first, while the scene with its screen controller is still the active one.
void AndroidButtonHandler::mainmenuYes(std::string positiveButton) {
    Unsubscribe();
    if (positiveButton != Text(kYes)) return;
    // A game left this way is broken off: the screen controller counts it and stops keeping it.
    if (engine::Component* screens = engine::Scene::Active().FindObjectOfType("GUIfunc", engine::Inactive::Include))
        screens->gameObject()->SendMessage("AbandonRunningGame", {}, engine::Receiver::Require);
    engine::SceneManager::LoadScene(kMainScene);
}

void AndroidButtonHandler::mainmenuNo() { Unsubscribe(); }

// Setting both IDs to -1 marks them as unused, so a later call does not pass on an ID that was
// already released.
void AndroidButtonHandler::Unsubscribe() {
    dialog::Alert::RemoveListener(clickedListener_);
    dialog::Alert::RemoveListener(cancelledListener_);
    clickedListener_ = -1;
    cancelledListener_ = -1;
}

std::string AndroidButtonHandler::Text(const std::string& key) {
    Map* map = Map::instance();
    return map ? map->GetText(key) : key;
}

const engine::MethodTable* AndroidButtonHandler::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::For<AndroidButtonHandler>()
                                                 .Add("askForQuit", &AndroidButtonHandler::askForQuit)
                                                 .Add("askForMainMenu", &AndroidButtonHandler::askForMainMenu)
                                                 .Add("quitYes", &AndroidButtonHandler::quitYes)
                                                 .Add("quitNo", &AndroidButtonHandler::quitNo)
                                                 .Add("mainmenuYes", &AndroidButtonHandler::mainmenuYes)
                                                 .Add("mainmenuNo", &AndroidButtonHandler::mainmenuNo);
    return &table;
}
