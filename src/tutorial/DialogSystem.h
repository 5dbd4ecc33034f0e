// Plays the tutorial stories and holds the tutorial flag.
//
// While the tutorial is on (m_SkipTutorial clear) the dialog system watches the panel manager's
// current panel; when it changes, the first story for that panel that may start begins. Each
// take highlights controls, switches tap areas off and on, shows the guide's text on the side
// whose turn it is, and waits for what moves it on: a click on a named control, a tap on a named
// landmark, or a board object held in the middle of the camera image. Every tap area that a take
// changed is switched on again when the take is left. Finished and declined stories go into the
// seen list, which starts empty in every run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/TapArea.h"
#include "tutorial/Character.h"
#include "tutorial/Dialog.h"
#include "tutorial/GUI_NextTakeOnButton.h"
#include "tutorial/HighLight.h"
#include "tutorial/ShownStories.h"
#include "tutorial/Story.h"

class GUI_MainPanel;

class DialogSystem : public engine::Component {
    ENGINE_COMPONENT(DialogSystem)
public:
    // The stored setting that holds the seen list.
    static constexpr const char* kSeenStoriesKey = "ShownStories";

    // The one dialog system of the loaded scene, or null.
    static DialogSystem* instance();

    // ---- seen stories and the tutorial flag ----

    // Writes the seen list under "ShownStories" as "player,story," per entry.
    void SaveSeenStories();
    // Appends the entries stored under "ShownStories"; a damaged text keeps what was read before
    // the damage. No flow of the app calls it.
    void LoadSeenStories();
    // Empties the seen list and clears m_bTUTFIRSTPASSW_shown; the stored text stays.
    void ClearShownStorys();
    // True when player 0 has seen the story.
    bool CheckIfStoryWasShown(int32_t StoryID) const;
    // Ends tutorial mode now: the running take's highlights, handlers and switches are undone,
    // the dialog's buttons hidden, the story dropped, and m_SkipTutorial set.
    void SkipTutorial();
    // The authoring command "LoadStorys"; the stories live in the scene, so it does nothing.
    void LoadStorys() {}
    // The first character of that name, or null.
    const Character* GetCharacter(const std::string& Name) const;
    // The guide character of the running story, or null.
    const Character* currentCharacter() const { return m_CurrentCharacter ? &*m_CurrentCharacter : nullptr; }

    // ---- playback ----

    // Leaves the running take and enters the next; after the last one the story is recorded
    // as seen, the list stored, and another story for the current panel may start at once.
    void NextTake();
    // Declines the running story: it is recorded as seen (not stored) and dropped; its
    // highlights, handlers and switched tap areas stay until a later take or SkipTutorial, its
    // AR focus trigger goes.
    void No();
    // Shows or hides the dialog's okay buttons; their tap areas are switched on either way.
    void SetDialogOkayButtons(bool _Status);
    // Shows or hides the dialog's no buttons; their tap areas are switched on either way.
    void SetDialogNoButtons(bool _Status);
    // Starts the first story that may start on the current panel, once the panel changed (or
    // always, with `CheckAlsoSamePanel`); first switches the last panel's controls on again.
    void CheckStoryStart(bool CheckAlsoSamePanel);
    // Runs the entry steps of the running take on the panel named m_ActivePanel.
    void TakeEnterOperation();

    // Sets every control of the panel to `Status`, recording each one changed. Null: nothing.
    void SetStatusOfPanelCollider(GUI_MainPanel* GMP, bool Status);
    // Sets every control of the panel named `ElementName` to `Status`, unrecorded.
    void SetStatusOfElement(GUI_MainPanel* GMP, const std::string& ElementName, bool Status);
    // Switches every recorded tap area that still exists on again and empties the record.
    void ReactivateCollider();
    // Places a copy of the highlight's template on each control of the panel that it names.
    void SetHighLightOfElement(GUI_MainPanel* GMP, const HighLight& h);
    // Destroys the highlight copies of the running take.
    void DeleteHighLightObjects();
    // Removes, at once, the click handlers added for the running take.
    void RemoveNextTakeScripts();
    // Removes the AR focus trigger of the running take, if it has not fired.
    void RemoveARFocusTrigger();

    // ---- keeping a story able to go on (each frame while one runs) ----

    // How long the control that a take waits for may be out of reach (gone, switched off, off
    // the screen, faded out or covered) before the take gives the screen's controls back, in
    // seconds of game time: longer than a drawer's slide or a panel's fade.
    static constexpr float kOutOfReachSeconds = 1.5f;
    // A highlight frame (type placed at the centre) is as big as its control's tap area plus
    // this margin on every side, in the control's parent's units.
    static constexpr float kFrameMargin = 8;
    // Ends the running story when its screen was left another way (recorded as seen, stored),
    // gives the screen's controls back while the awaited control is out of reach and takes them
    // again when it is back, and enters the take anew when its control was made again (a list
    // rebuilt) so that the new one moves the story on.
    void KeepStoryGoing();
    // True when a finger could press the control now: active, its tap area on, inside the
    // screen, not faded out and the top-most tap area at its centre. A control below no UI root
    // counts as reachable while it is active and switched on.
    static bool Reachable(const toolkit::TapArea& control);
    // True while the running take has given the screen's controls back (see KeepStoryGoing).
    bool takeReleased() const { return m_bTakeReleased; }

    // The controls of a panel: the tap areas below its sub-panels (inactive ones included), then
    // those below the first sub-panel of the overlay on show.
    static std::vector<toolkit::TapArea*> ControlsOf(GUI_MainPanel& GMP);

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;

    // ---- authored ----
    bool m_SkipTutorial = false;          // tutorial mode is off while set
    std::vector<Story> m_Storys;          // all stories; the first match wins
    std::vector<Character> m_Characters;  // the guide characters
    engine::Ref<Dialog> m_Dialog;         // the dialog box
    std::vector<engine::Ref<engine::SceneObject>> m_DialogButtonOkay;  // the dialog's okay buttons
    std::vector<engine::Ref<engine::SceneObject>> m_DialogButtonNo;    // the dialog's no buttons
    std::vector<engine::Template> m_HightlightsPrefabs;  // highlight graphics by m_HighlightType

    // ---- play state ----
    std::vector<ShownStories> m_ShownStories;  // the seen list
    bool m_bTUTFIRSTPASSW_shown = false;       // the first-code hint was shown in this game
    Story m_CurrentStory;                      // the running story; ID -1 when none runs
    int m_CurrentTake = -1;                    // index of the running take
    std::string m_ActivePanel;                 // panel for which stories were last looked up
    std::vector<engine::Ref<engine::SceneObject>> m_HighlightInstances;  // highlight copies on show
    // Tap areas and board colliders whose state the dialog system changed and will switch on again.
    std::vector<engine::Ref<engine::Component>> m_DeaktivatedCollider;
    std::vector<engine::Ref<GUI_NextTakeOnButton>> m_NextTakeOnButtonScripts;  // handlers of the take

private:
    // Whether a switched tap area is recorded for switching on again when the take is left.
    enum class Record { Yes, No };
    // Whether a tap on a switched-on landmark moves the story on.
    enum class MoveOn { No, OnTap };

    void EndStory();
    void DropStory();
    // Ends the running story because its screen was left: undone, recorded as seen and stored.
    void LeaveStory();
    // Undoes everything the running take did (highlights, handlers, trigger, switches, buttons).
    void UndoTake();
    // Leaves the running take's changes and enters it again from its first step.
    void ReenterTake();
    // The board's location points named `name` (the list's "WP107" and the board's point).
    void AddBoardPointHandlers(const std::string& name);
    // Switches off the board's location points (recorded), except those named in `keep`.
    void SwitchOffBoardPoints(const std::vector<std::string>& keep);
    // Where the guide's box goes: away from the running take's highlighted controls.
    void PlaceDialogBox(GUI_MainPanel* panel);
    void SwitchOffEveryLandmark();
    void SwitchOnLandmarks(const std::string& name, MoveOn moveOn);
    void AddNextTakeHandler(engine::SceneObject& object);
    void Switch(engine::Component& box, bool on, Record record);
    engine::SceneObject* PlaceHighlight(const engine::Template& prefab, const toolkit::TapArea& control,
                                        HighLight::Position position);
    const engine::Template* HighlightTemplate(int32_t type);

    std::optional<Character> m_CurrentCharacter;
    engine::Ref<engine::SceneObject> m_ARFocusTrigger;
    float m_fOutOfReach = 0;       // seconds the awaited control has been out of reach
    bool m_bTakeReleased = false;  // the take gave the screen's controls back
};
