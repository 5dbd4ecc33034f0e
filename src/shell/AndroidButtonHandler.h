// The phone's back and menu keys in the main scene. The back key on the main menu asks whether
// to quit; on a menu screen where no game runs (statistics, rules, credits, ...) whether to return
// to the main menu; on any other screen whether to return to the main menu, ending the game in
// progress. The menu key always asks whether to quit. The buttons that leave a running game ask
// the same question first (askForLeavingGame); yes sends "Quit" to the screen controller. The question is the native alert with yes and no; no, or cancelling it,
// leaves the app where it was. The handlers live from showing the alert until its one event.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class AndroidButtonHandler : public engine::Component {
    ENGINE_COMPONENT(AndroidButtonHandler)
public:
    // The main menu's panel, on which the back key asks to quit.
    static constexpr const char* kMainMenuPanel = "Main";
    // The scene that returning to the main menu opens.
    static constexpr const char* kMainScene = "Main";

    // Asks whether to quit the app.
    void askForQuit();
    // The screens on which no game runs: the back key only asks whether to go to the main menu.
    static constexpr const char* kMenuScreens[] = {"Statistics", "Credits", "RulesTutorial", "AppTutorial",
                                                   "TestScreen"};

    // Asks whether to return to the main menu (ending a game in progress, unless on a menu screen).
    void askForMainMenu();
    // Asks whether to end the running game; yes leaves it as the screen controller's Quit does.
    void askForLeavingGame();
    // The quit question was answered with the button of that text; the yes text quits.
    void quitYes(std::string positiveButton);
    // The quit question was cancelled.
    void quitNo();
    // The main-menu question was answered with the button of that text; the yes text reloads "Main".
    void mainmenuYes(std::string positiveButton);
    // The main-menu question was cancelled.
    void mainmenuNo();
    // The leave-game question was answered with the button of that text; yes sends "Quit".
    void leaveGameYes(std::string positiveButton);

    void Update() override;
    const engine::MethodTable* Methods() const override;

private:
    enum class Question { Quit, MainMenu, BackToMenu, LeaveGame };

    void Ask(Question question);
    void Unsubscribe();
    bool OnMainMenu() const;
    bool OnMenuScreen() const;
    static std::string Text(const std::string& key);

    int clickedListener_ = -1;
    int cancelledListener_ = -1;
};
