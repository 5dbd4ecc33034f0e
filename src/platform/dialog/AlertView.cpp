/*
 * Builds, lays out and drives the boxes of one alert. Build creates the dimmer, card, labels and
 * buttons, then Layout measures the printed texts and places everything around the card's centre.
 * A tap on a button reaches ChooseButton through ButtonMessage and the method table, while
 * LateUpdate reads Escape; both hand over to Alert, which closes the box and tells the listeners.
 * Both act only while this view is the current alert, so a closed one awaiting destruction sends
 * nothing more.
 */
#include "platform/dialog/AlertView.h"

#include <algorithm>

#include "platform/dialog/Alert.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/MethodTable.h"
#include "platform/toolkit/ButtonMessage.h"
#include "platform/toolkit/ImageButton.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/TapArea.h"
#include "platform/toolkit/UiRoot.h"

namespace dialog {

ENGINE_REGISTER_COMPONENT(AlertView);

namespace {

constexpr engine::Color kDimmer{0.0431f, 0.0784f, 0.149f, 0.7f};      // #0B1426, deepest night
constexpr engine::Color kLamp{0.961f, 0.722f, 0.180f, 1};              // #F5B82E
constexpr engine::Color kTextOnDark{0.949f, 0.937f, 0.902f, 1};        // #F2EFE6
constexpr engine::Color kTextOnLamp{0.0784f, 0.129f, 0.239f, 1};       // #14213D
constexpr float kButtonTextMargin = 24;
constexpr int kMessageMaxLines = 12;  // keeps the card on a 720-high screen
constexpr float kTitleGap = 16;
constexpr float kMessageGap = 32;

engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name) {
    return engine::SceneObject::Create(name, &parent);
}

void Place(engine::SceneObject& o, float x, float y) { o.transform().localPosition({x, y, 0}); }

toolkit::Label* MakeLabel(engine::SceneObject& o, const std::string& text, int size, engine::Color color, int depth) {
    auto* label = o.AddComponent<toolkit::Label>();
    label->fontSize(size);
    label->color(color);
    label->alignment(toolkit::TextAlignment::Center);
    label->depth(depth);
    label->text(text);
    return label;
}

float TextHeight(const toolkit::Label* label) { return label ? label->printedSize().y : 0; }

}  // namespace

void AlertView::Build(const std::string& title, const std::string& message, const std::string& button1,
                      const std::string& button2) {
    title_ = title;
    message_ = message;
    button1_ = button1;
    button2_ = button2;

    engine::SceneObject* dimmer = Child(*gameObject(), "AlertDimmer");
    dimmer_ = dimmer->AddComponent<toolkit::Sprite>();
    dimmer_->spriteName("white");
    dimmer_->color(kDimmer);
    dimmer->AddComponent<toolkit::TapArea>();  // takes every tap; nothing answers it

    engine::SceneObject* card = Child(*gameObject(), "AlertCard");
    card_ = card->AddComponent<toolkit::SlicedSprite>();
    card_->spriteName("card");
    // Depths rise from the card at 1 through title, message and buttons at 2 to the button texts
    // at 3, so that each draws over what lies beneath it.
    card_->depth(1);

    if (!title.empty()) {
        titleLabel_ = MakeLabel(*Child(*card, "AlertTitle"), title, kTitleSize, kLamp, 2);
        titleLabel_->lineWidth(kTextWidth);
        titleLabel_->maxLines(2);
    }
    if (!message.empty()) {
        messageLabel_ = MakeLabel(*Child(*card, "AlertMessage"), message, kMessageSize, kTextOnDark, 2);
        messageLabel_->lineWidth(kTextWidth);
        messageLabel_->maxLines(kMessageMaxLines);
    }
    if (!button1.empty()) buttonObjects_[0] = MakeButton("AlertButton1", button1, true, 1);
    if (!button2.empty()) buttonObjects_[1] = MakeButton("AlertButton2", button2, false, 2);
    // Comes last because it measures the labels, whose line width and line limit affect their
    // printed size.
    Layout();
}

engine::SceneObject* AlertView::MakeButton(const std::string& name, const std::string& text, bool primary, int index) {
    engine::SceneObject* button = Child(*card_->gameObject(), name);
    const std::string base = primary ? "button_primary" : "button_secondary";
    auto* sprite = button->AddComponent<toolkit::SlicedSprite>();
    sprite->spriteName(base);
    sprite->depth(2);
    auto* image = button->AddComponent<toolkit::ImageButton>();
    image->normalSprite = base;
    image->hoverSprite = base + "_hover";
    image->pressedSprite = base + "_pressed";
    image->disabledSprite = base + "_disabled";
    button->AddComponent<toolkit::TapArea>();
    auto* message = button->AddComponent<toolkit::ButtonMessage>();
    message->target = gameObject();
    // Looked up by this name in the table from Methods(), so the two strings must stay equal. The
    // argument is set as text, "1" or "2", and ChooseButton takes it as an int.
    message->functionName = "ChooseButton";
    message->argument = std::to_string(index);
    // Layout finds the text again by the child name "Label", so the two must change together.
    MakeLabel(*Child(*button, "Label"), text, kButtonTextSize, primary ? kTextOnLamp : kTextOnDark, 3);
    return button;
}

void AlertView::Layout() {
    // Half of the row between the side paddings: (680 - 2 * 40 - 16) / 2 = 292, so two of the
    // widest buttons and their gap exactly fill 600.
    float maxButtonWidth = (kCardWidth - 2 * kSidePadding - kButtonGap) / 2;
    float rowHeight = 0;
    float widths[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* b = buttonObjects_[i].get();
        if (!b) continue;
        auto* label = b->FindChild("Label")->GetComponent<toolkit::Label>();
        // A text wider than 292 - 2 * 24 = 244 wraps onto at most two lines. The label is measured
        // again below, since wrapping changes its width and height.
        if (label->printedSize().x > maxButtonWidth - 2 * kButtonTextMargin) {
            label->lineWidth(static_cast<int>(maxButtonWidth - 2 * kButtonTextMargin));
            label->maxLines(2);
        }
        // A text 100 wide asks for 148 and gets the minimum of 160; one 150 wide gets 198.
        widths[i] = std::clamp(label->printedSize().x + 2 * kButtonTextMargin, kButtonMinWidth, maxButtonWidth);
        float h = std::max(kButtonHeight, label->printedSize().y + kButtonTextMargin);
        b->GetComponent<toolkit::SlicedSprite>()->size({widths[i], h});
        rowHeight = std::max(rowHeight, h);
    }

    float titleBlock = titleLabel_ ? TextHeight(titleLabel_.get()) + kTitleGap : 0;
    float messageBlock = messageLabel_ ? TextHeight(messageLabel_.get()) + kMessageGap : 0;
    // With a title 40 high, a message 60 high and buttons 64 high this is 64 + 56 + 92 + 64 = 276.
    // Each gap is counted only with its text, so a missing part leaves no space.
    float height = 2 * kVerticalPadding + titleBlock + messageBlock + rowHeight;
    card_->size({kCardWidth, height});

    // Y grows upwards from the card's centre. In a card 276 high the content starts at 106; a
    // title 40 high is then centred at 86 and a message 60 high at 20.
    float top = height / 2 - kVerticalPadding;
    if (titleLabel_) {
        Place(*titleLabel_->gameObject(), 0, top - TextHeight(titleLabel_.get()) / 2);
        top -= titleBlock;
    }
    if (messageLabel_) Place(*messageLabel_->gameObject(), 0, top - TextHeight(messageLabel_.get()) / 2);

    // The primary button sits bottom right, the other to its left.
    float rowY = -height / 2 + kVerticalPadding + rowHeight / 2;
    float right = kCardWidth / 2 - kSidePadding;
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* b = buttonObjects_[i].get();
        if (!b) continue;
        // Starting from right = 300, a first button 160 wide is centred at 220 and a second of
        // that width at 44. When the first is left out, the second takes the right-hand place.
        Place(*b, right - widths[i] / 2, rowY);
        right -= widths[i] + kButtonGap;
    }
    FitDimmer();
}

void AlertView::FitDimmer() {
    auto* root = GetComponent<toolkit::UiRoot>();
    if (!dimmer_ || !root) return;
    engine::Rect visible = root->visibleRect();
    dimmer_->size({visible.width, visible.height});
    Place(*dimmer_->gameObject(), visible.x + visible.width / 2, visible.y + visible.height / 2);
}

void AlertView::ChooseButton(int index) {
    if (Alert::current() != this) return;
    // An index whose button was left out falls through to the warning, and the alert stays open.
    if (index == 1 && buttonObjects_[0]) Alert::Clicked(button1_);
    else if (index == 2 && buttonObjects_[1]) Alert::Clicked(button2_);
    else engine::Log::Warning("AlertView: there is no button " + std::to_string(index) + ".");
}

void AlertView::LateUpdate() {
    if (Alert::current() != this) return;
    // After every Update, so that code which reads the same key press sees the alert still open.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        Alert::Cancelled();
        return;
    }
    // Repeated each frame so that the dimmer still covers the screen after the visible area
    // changes.
    FitDimmer();
}

const engine::MethodTable* AlertView::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::For<AlertView>().Add("ChooseButton", &AlertView::ChooseButton);
    return &table;
}

void AlertView::Reflect(engine::Reflector& r) {
    // The empty setters discard what is written: the texts can be read by name but are set only
    // through Build, which also makes the labels.
    r.Property("title", [this] { return title_; }, [](const std::string&) {});
    r.Property("message", [this] { return message_; }, [](const std::string&) {});
    r.Property("button1", [this] { return button1_; }, [](const std::string&) {});
    r.Property("button2", [this] { return button2_; }, [](const std::string&) {});
}

}  // namespace dialog
