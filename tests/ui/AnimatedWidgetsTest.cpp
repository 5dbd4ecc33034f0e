/*
 * Drives time-based widgets frame by frame with chosen time steps and checks what they show after
 * them: typed text, flip-book pictures, falling stripes, delayed clips, a sign facing the camera,
 * pictures chosen by screen size, and the credits. The fixtures build their objects in SetUp
 * without running a frame, so a test can still change fields before a widget's first update.
 * Frames(n, seconds) then moves the engine on and the checks read the widgets' state. Random speed
 * ranges are closed by giving minimum and maximum the same value, which makes the expected numbers
 * predictable.
 */
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "audio/SoundPlaya.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/TextureWidget.h"
#include "platform/toolkit/UiRoot.h"
#include "ui/Billboard.h"
#include "ui/CreditsBuilder.h"
#include "ui/CreditsText.h"
#include "ui/DelayActivateAnimation.h"
#include "ui/ImgScaleLoad.h"
#include "ui/SimpleTextureAnimation.h"
#include "ui/UILabelTyper.h"

using engine::SceneObject;
using Strings = std::vector<std::string>;

namespace {

// The comparison covers at most prefix.size() bytes from the start, so an s shorter than the
// prefix compares unequal and gives false instead of throwing.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

// ---- the typing label ----

class TyperTest : public EngineFixture {
protected:
    // 20 characters per second at 1/40 s per frame: half a character per frame, exactly.
    static constexpr float kStep = 0.025f;
    static constexpr const char* kText = "ABCDEFGHIJKLMNOPQRSTU";  // 21 characters

    // The label and the typer share one object, while the accept button is a separate object with
    // a child, so that tests can see the typer switch the child along with its parent.
    void SetUp() override {
        EngineFixture::SetUp();
        SceneObject* object = SceneObject::Create("Console");
        label = object->AddComponent<toolkit::Label>();
        accept = SceneObject::Create("Accept");
        acceptChild = SceneObject::Create("Text", accept);
        typer = object->AddComponent<UILabelTyper>();
        typer->m_UILabel = label;
        typer->m_AcceptButton = accept;
        // Equal limits leave the random speed one possible value; with a real range the frame
        // counts in the tests would no longer decide how many characters are typed.
        typer->m_fMinWriteSpeed = 20;
        typer->m_fMaxWriteSpeed = 20;
    }
    std::string shown() const { return label->text(); }

    toolkit::Label* label = nullptr;
    SceneObject* accept = nullptr;
    SceneObject* acceptChild = nullptr;
    UILabelTyper* typer = nullptr;
    int calls = 0;
};

// The steps walk through the rounding of half characters to the nearest even number. The text
// counts as finished when the rounded count exceeds its length, not when it equals it: after 42
// frames the count is 21 and a random character still trails, after 43 frames 21.5 rounds to 22
// and the plain text stands.
TEST_F(TyperTest, ItTypesAtItsSpeedAndShowsTheWholeTextOncePastItsEnd) {
    struct Step {
        int frames;       // since TypeAndDo
        size_t typed;     // characters typed before the random one; 22 for the whole text
    } steps[] = {
        {1, 0},   // 0.5 rounds to the even 0
        {2, 1},   {3, 2},  // 1.5 rounds to 2
        {41, 20}, // 20.5 rounds to 20
        {42, 21}, // all 21 typed, still followed by a random character
        {43, 22}, // 21.5 rounds to 22: 1.075 s, the whole text
    };
    typer->TypeAndDo(kText, true, [this] { ++calls; });
    // TypeAndDo hides the button and its child at once, before any frame has run.
    EXPECT_FALSE(accept->activeSelf());
    EXPECT_FALSE(acceptChild->activeSelf());
    int frames = 0;
    for (const Step& s : steps) {
        // The table counts frames from the start of the typing, so the loop runs just the
        // difference to the step before, for example 41 - 3 = 38 frames.
        Frames(s.frames - frames, kStep);
        frames = s.frames;
        // A typed value above the 21 characters of kText marks the finished text; below that the
        // random tail has to be allowed for.
        if (s.typed > 21) {
            EXPECT_EQ(shown(), kText) << s.frames;
        } else {
            // The tail is random, so the check takes the typed characters as a prefix and asks for
            // something longer than them. At 42 frames that means all 21 letters plus at least one
            // more byte.
            EXPECT_TRUE(StartsWith(shown(), std::string(kText, s.typed))) << s.frames << ": " << shown();
            EXPECT_GT(shown().size(), s.typed) << s.frames;
            EXPECT_NE(shown(), kText) << s.frames;
            EXPECT_FALSE(accept->activeSelf());
            EXPECT_EQ(calls, 0);
        }
    }
    EXPECT_TRUE(accept->activeSelf());
    EXPECT_TRUE(acceptChild->activeSelf());
    // Ten more characters' worth of time passes after the end, which would expose a callback that
    // fires again on later frames.
    Frames(20, kStep);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shown(), kText);
}

// Ten frames give 5 characters, well past the 2 of the text, so the typing has ended and the
// button stays hidden because of the flag. The empty callback must be tolerated at the end as
// well.
TEST_F(TyperTest, TheAcceptButtonStaysHiddenWhenNotAskedFor) {
    typer->TypeAndDo("Hi", false, {});
    Frames(10, kStep);
    EXPECT_EQ(shown(), "Hi");
    EXPECT_FALSE(accept->activeSelf());
    EXPECT_FALSE(acceptChild->activeSelf());
}

// In UTF-8 the ö and the ß take two bytes each, so the count has to be in characters. Three
// characters of this word are four bytes; a cut after three bytes would leave half of the ö.
TEST_F(TyperTest, ItNeverCutsACharacterInHalf) {
    typer->TypeAndDo("Größenwahn", false, {});
    Frames(6, kStep);  // 3.0: three characters
    EXPECT_TRUE(StartsWith(shown(), "Grö")) << shown();
    Frames(1, kStep);  // 3.5 rounds to 4
    EXPECT_TRUE(StartsWith(shown(), "Größ")) << shown();
}

TEST_F(TyperTest, ATapFinishesTheTextStopsTheSpecialSoundsAndCallsBackOnce) {
    auto* sound = SceneObject::Create("Sound")->AddComponent<SoundPlaya>();
    for (const char* name : {"Analyse", "OldWendle", "Button_Click"}) {
        Sounds entry;
        entry.m_sName = name;
        // Three seconds of sound at 8000 samples a second outlast the few short frames of this
        // test, so a source that is silent at the end was stopped and did not just run out.
        entry.m_Clip = {engine::AudioClip::FromSamples(name, 8000, 1, std::vector<int16_t>(8000 * 3, 1000))};
        sound->m_Sounds.push_back(entry);
        sound->PlayAudio(name, false, SoundPlaya::SoundType::Sfx);
    }
    // At one character per second, three frames type less than a tenth of a character. The whole
    // text after the tap can therefore come from the tap alone.
    typer->m_fMinWriteSpeed = 1;
    typer->m_fMaxWriteSpeed = 1;
    typer->TypeAndDo("A long result of the movement analysis.", true, [this] { ++calls; });
    Frames(2, kStep);
    engine::Input::PointerDown();
    Frames(1, kStep);
    EXPECT_EQ(shown(), "A long result of the movement analysis.");
    EXPECT_TRUE(accept->activeSelf());
    EXPECT_EQ(calls, 1);
    // Analyse and OldWendle must be silent after the tap while Button_Click plays on, which shows
    // that the typer stops sounds by name and not everything that plays.
    for (auto& ref : sound->m_AudioSources) {
        engine::AudioSource* source = ref.get();
        ASSERT_NE(source, nullptr);
        bool special = source->clip()->name() != "Button_Click";
        EXPECT_EQ(source->isPlaying(), !special) << source->clip()->name();
    }
    // The release and the frames after it must not finish the text a second time.
    engine::Input::PointerUp();
    Frames(5, kStep);
    EXPECT_EQ(calls, 1);
}

// The first callback starts a new text from inside the typer's own finishing step. If the typer
// cleared its stored callback after calling it, the second one would be lost and calls would stay
// at 1 instead of reaching 1 + 10 = 11. The flag must be the new one too: the button is shown
// although the first text did not ask for it.
TEST_F(TyperTest, ACallbackThatTypesAgainKeepsItsOwnCallback) {
    typer->TypeAndDo("One", false, [this] {
        ++calls;
        typer->TypeAndDo("Two", true, [this] { calls += 10; });
    });
    Frames(20, kStep);
    EXPECT_EQ(shown(), "Two");
    EXPECT_EQ(calls, 11);
    EXPECT_TRUE(accept->activeSelf());
}

// Setting the text through m_Text swaps the words in mid-typing without dropping what TypeAndDo
// stored, so the callback still comes once and the button still appears. The 20 frames are worth
// 10 characters, enough for the 6 of the new text even if it starts from zero.
TEST_F(TyperTest, ANewTextKeepsThePendingCallbackAndFlag) {
    typer->TypeAndDo("First", true, [this] { ++calls; });
    Frames(2, kStep);
    typer->m_Text("Second");
    EXPECT_EQ(typer->m_Text(), "Second");
    Frames(20, kStep);
    EXPECT_EQ(shown(), "Second");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(accept->activeSelf());
}

// ---- the flip-book ----

class FlipBookTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneObject* object = SceneObject::Create("Screen");
        texture = object->AddComponent<toolkit::TextureWidget>();
        book = object->AddComponent<SimpleTextureAnimation>();
        book->m_Texture = texture;
        book->m_Textures = {"a", "b", "c"};
    }
    // The frames shown over `frames` frames of `seconds`, repeats of one frame collapsed.
    Strings Run(int frames, float seconds, bool collapse) {
        // A picture is read after its frame has run, so the first entry is what the first update
        // shows, not the state before it. With collapse, a picture joins the list when it differs
        // from the last one, so b, c, c, c, b becomes b, c, b.
        Strings shown;
        for (int i = 0; i < frames; ++i) {
            Frames(1, seconds);
            if (!collapse || shown.empty() || shown.back() != texture->picture()) shown.push_back(texture->picture());
        }
        return shown;
    }
    toolkit::TextureWidget* texture = nullptr;
    SimpleTextureAnimation* book = nullptr;
};

// At 0.1 s per frame the end pictures c and a stay for three frames while the direction turns, and
// the middle one passes in a single frame each way.
TEST_F(FlipBookTest, ItRunsForwardAndBackShowingEachEndWhileItTurns) {
    EXPECT_EQ(Run(11, 0.1f, false), (Strings{"b", "c", "c", "c", "b", "a", "a", "a", "b", "c", "c"}));
}

TEST_F(FlipBookTest, TheSequenceIsTheSameAtAnyFrameRate) {
    const Strings expected = {"b", "c", "b", "a", "b", "c", "b", "a"};
    for (int fps : {60, 30, 24, 13}) {
        // A fresh fixture for each rate starts the book at its beginning again. The calls go in
        // the order TearDown, SetUp, so the test framework's own SetUp before the loop and
        // TearDown after it still pair up.
        TearDown();
        SetUp();
        // Three seconds of play at every rate, for example 180 frames at 60 and 39 at 13.
        // Collapsing the repeats takes out how long a picture stays and leaves the order, which
        // must not depend on the rate.
        Strings shown = Run(3 * fps, 1.0f / fps, true);
        // A fast frame rate shows the first frame before the position rounds to the second.
        if (!shown.empty() && shown.front() == "a") shown.erase(shown.begin());
        // The range built on the next line needs at least this many entries, so a shorter run has
        // to end the test here.
        ASSERT_GE(shown.size(), expected.size()) << fps;
        EXPECT_EQ(Strings(shown.begin(), shown.begin() + expected.size()), expected) << fps << " frames a second";
    }
}

TEST_F(FlipBookTest, StripesFallAndReEnterAtTheTopWithAFreshSpeed) {
    SceneObject* stripeObject = SceneObject::Create("Stripe");
    auto* stripe = stripeObject->AddComponent<toolkit::TextureWidget>();
    stripeObject->transform().localPosition({7, 50, 3});
    book->m_Streifen = {stripe};
    book->m_fMinStreifenSpeed = 50;
    book->m_fMaxStreifenSpeed = 50;
    Frames(1, 0.1f);
    // The speeds are a list beside the stripes with one entry per stripe. It is filled during the
    // first frame, so it can't be checked or indexed earlier.
    ASSERT_EQ(book->m_StreifenSpeed.size(), 1u);
    bool reentered = false;
    float lastY = stripeObject->transform().localPosition().y;
    // The loop allows up to 100 frames and ends at the first re-entry; the check after it fails if
    // a stripe never comes back.
    for (int i = 0; i < 100 && !reentered; ++i) {
        Frames(1, 0.1f);
        engine::Vector3 p = stripeObject->transform().localPosition();
        EXPECT_EQ(p.x, 7);
        EXPECT_EQ(p.z, 3);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 100);
        // A falling stripe can gain height just by coming in again at the top, so a rise marks the
        // re-entry. It must land on exactly 100, and x and z must not change on the way.
        if (p.y > lastY) {
            reentered = true;
            EXPECT_EQ(p.y, 100);
            EXPECT_EQ(book->m_StreifenSpeed[0], 50);
        }
        lastY = p.y;
    }
    EXPECT_TRUE(reentered);
}

// Two separate reasons for showing nothing: an empty picture list, which must not be indexed, and
// a switched-off animation, which doesn't even put up the first picture.
TEST_F(FlipBookTest, WithoutFramesOrAnimationNothingIsShown) {
    book->m_Textures.clear();
    Frames(5);
    EXPECT_EQ(texture->picture(), "");
    book->m_Textures = {"a", "b"};
    book->m_bAnimate = false;
    Frames(5);
    EXPECT_EQ(texture->picture(), "");
}

// ---- delayed clips and billboards ----

class DelayedClipTest : public EngineFixture {};

TEST_F(DelayedClipTest, TheClipStartsHalfASecondAfterEachEnabling) {
    SceneObject* object = SceneObject::Create("Badge");
    auto* player = object->AddComponent<engine::Animation>();
    // Automatic play is off so that a running clip can have been started by the delay component
    // and nothing else.
    player->playAutomatically = false;
    auto* delayed = object->AddComponent<DelayActivateAnimation>();
    delayed->m_Animation = player;
    delayed->m_Clip = std::make_shared<engine::AnimationClip>();
    delayed->m_Clip->name = "Pop";
    delayed->m_Clip->length = 0.2f;
    delayed->m_Clip->alpha = {{0, 0}, {0.2f, 1}};
    for (int round = 0; round < 2; ++round) {
        // Steps of 0.125 s are exact in binary: three make 0.375 s, still short of the half
        // second, and the fourth reaches 0.5 exactly. Two more make 0.25 s, longer than the clip's
        // 0.2 s, so it has ended.
        Frames(3, 0.125f);
        EXPECT_FALSE(player->IsPlaying("Pop")) << round;
        Frames(1, 0.125f);
        EXPECT_TRUE(player->IsPlaying("Pop")) << round;
        Frames(2, 0.125f);
        EXPECT_FALSE(player->IsPlaying("Pop")) << round;
        // Switching the object off and on starts the wait afresh for the second round. The delay
        // field must still hold 0.5 afterwards; a component that counted it down would start the
        // clip at once.
        object->SetActive(false);
        object->SetActive(true);
        EXPECT_FLOAT_EQ(delayed->m_fDelay, 0.5f);
    }
}

class BillboardTest : public EngineFixture {};

TEST_F(BillboardTest, ItFacesTheMainCamera) {
    SceneObject* camera = SceneObject::Create("Camera");
    camera->tag("MainCamera");
    // The sign stands at the origin, so a camera at z -10 must turn its forward axis to -z. After
    // the camera moves to x 10 the axis follows to +x while up stays upright.
    camera->transform().position({0, 0, -10});
    auto* sign = SceneObject::Create("Sign")->AddComponent<Billboard>();
    Frames(1);
    EXPECT_EQ(sign->m_Camera.get(), camera);
    engine::Vector3 f = sign->transform().forward();
    EXPECT_NEAR(f.z, -1, 1e-4f);
    camera->transform().position({10, 0, 0});
    Frames(1);
    EXPECT_NEAR(sign->transform().forward().x, 1, 1e-4f);
    EXPECT_NEAR(sign->transform().up().y, 1, 1e-4f);
}

// ---- pictures for the screen size ----

class PictureLoaderTest : public EngineFixture {
protected:
    // The screen size set by a test is shared state that outlives the loader, so it is put back
    // before the next test.
    void TearDown() override {
        engine::Screen::Reset();
        EngineFixture::TearDown();
    }
    ImgScaleLoad* MakeLoader(const Strings& names) {
        SceneObject* object = SceneObject::Create("Pictures");
        auto* loader = object->AddComponent<ImgScaleLoad>();
        for (const std::string& name : names) {
            ToScale entry;
            entry.m_sName = name;
            // The widget is named after the part behind the first slash, so pictures/maker_logo
            // gives maker_logo. A name without a slash is kept whole, since npos + 1 wraps to 0.
            entry.m_UITexture = SceneObject::Create(name.substr(name.find('/') + 1), object)
                                    ->AddComponent<toolkit::TextureWidget>();
            loader->m_ImagesToScale.push_back(entry);
        }
        return loader;
    }
    static std::string Shown(const ImgScaleLoad& loader, size_t i) { return loader.m_ImagesToScale[i].m_UITexture->picture(); }
};

// The full-size picture needs both a width above 1024 and a height above 768. 1280x768 and
// 1024x800 each miss one of the two and get the _SD name, while 1025x769 just passes.
TEST_F(PictureLoaderTest, SmallScreensGetTheHalfSizePictures) {
    struct Case {
        int width, height;
        std::string picture;
    } cases[] = {
        {1024, 600, "pictures/maker_logo_SD"}, {1280, 800, "pictures/maker_logo"},
        {1280, 768, "pictures/maker_logo_SD"}, {1024, 800, "pictures/maker_logo_SD"},
        {1025, 769, "pictures/maker_logo"},    {2560, 1600, "pictures/maker_logo"},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        // The choice of name is checked first on its own and then through a loader that really
        // puts the picture on its widget after one frame.
        EXPECT_EQ(ImgScaleLoad::PictureForScreen("pictures/maker_logo"), c.picture) << c.width << "x" << c.height;
        ImgScaleLoad* loader = MakeLoader({"pictures/maker_logo"});
        Frames(1);
        EXPECT_EQ(Shown(*loader, 0), c.picture) << c.width << "x" << c.height;
        engine::DestroyImmediate(loader->gameObject());
    }
}

// The third entry repeats the first name. It still waits for its own frame, but it reuses the
// loaded picture, so the list of loaded images ends with two entries and not three.
TEST_F(PictureLoaderTest, ItLoadsOnePicturePerFrameAndEachNameOnce) {
    engine::Screen::SetSize(1920, 1080);
    ImgScaleLoad* loader = MakeLoader({"pictures/maker_logo", "pictures/product_logo", "pictures/maker_logo"});
    Frames(1);
    EXPECT_EQ(Shown(*loader, 0), "pictures/maker_logo");
    EXPECT_EQ(Shown(*loader, 1), "");
    Frames(1);
    EXPECT_EQ(Shown(*loader, 1), "pictures/product_logo");
    EXPECT_EQ(Shown(*loader, 2), "");
    Frames(1);
    EXPECT_EQ(Shown(*loader, 2), "pictures/maker_logo");
    ASSERT_EQ(loader->m_LoadedImages.size(), 2u);
    EXPECT_EQ(loader->m_LoadedImages[0].m_sName, "pictures/maker_logo");
    EXPECT_EQ(loader->m_LoadedImages[1].m_sName, "pictures/product_logo");

    // The message finds its method by this exact string, so the spelling has to match the
    // registered name. All three widgets must let go of their pictures, including the two that
    // share one.
    loader->gameObject()->SendMessage("DereferenceImgages");
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Shown(*loader, i), "");
}

// The second name must be tried and reported although the first one failed; a loader that gave up
// on the first error would log just one of them.
TEST_F(PictureLoaderTest, AMissingPictureIsReportedAndShowsNothing) {
    ImgScaleLoad* loader = MakeLoader({"pictures/no_such_picture", "../outside"});
    Frames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "pictures/no_such_picture"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "../outside"));
    EXPECT_EQ(Shown(*loader, 0), "");
    EXPECT_EQ(Shown(*loader, 1), "");
}

// ---- the credits ----

class CreditsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        parent = SceneObject::Create("Credits");
        builder = SceneObject::Create("Builder")->AddComponent<CreditsBuilder>();
        builder->m_parent = parent;
        builder->m_creditsFilePath = "no_credits_here";  // tests build from their own lines
    }
    // The one text the build made under the parent.
    CreditsText* Text() const {
        // Anything but exactly one child gives null, so ASSERT_TRUE(Text()) also proves that a
        // build left a single object.
        if (parent->children().size() != 1) return nullptr;
        return parent->children()[0]->GetComponent<CreditsText>();
    }
    // Text() is not checked for null here, so a test has to assert it first. An index past the end
    // throws from at().
    const CreditsText::Line& Line(size_t i) const { return Text()->lines().at(i); }

    SceneObject* parent = nullptr;
    CreditsBuilder* builder = nullptr;
};

// The first character picks the size: # gives 60, + gives 40, - gives 10 and anything else 20.
// Then the whole run of leading markers is removed, so "-#+-x" is sized by its minus and shows as
// x.
TEST_F(CreditsTest, TheFirstCharacterSetsTheSizeAndTheMarkersAreNotShown) {
    struct Case {
        std::string line;
        std::string shown;
        float size;
    } cases[] = {
        {"  #Credits  ", "Credits", 60},  // the first line is trimmed
        {"+#Game design", "Game design", 40},
        {"--Small print", "Small print", 10},
        {"The Nyxor team", "The Nyxor team", 20},
        {"-#+-x", "x", 10},
    };
    Strings lines;
    for (const Case& c : cases) lines.push_back(c.line);
    builder->buildTextMeshes(lines);
    ASSERT_TRUE(Text());
    ASSERT_EQ(Text()->lines().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Line(i).text, cases[i].shown);
        EXPECT_EQ(Line(i).size, cases[i].size) << cases[i].line;
    }
}

// The empty line makes no entry, so four input lines give three and "Other" is entry 2 although
// its input index is 3.
TEST_F(CreditsTest, LinesGoDownByTheHeightAboveThemAndEmptyLinesAreGaps) {
    builder->m_padding = 4;
    builder->buildTextMeshes({"#Title", "Name", "", "Other"});
    ASSERT_TRUE(Text());
    ASSERT_EQ(Text()->lines().size(), 3u);
    float title = Text()->HeightOf(0);
    float name = Text()->HeightOf(1);
    EXPECT_GT(title, name);
    EXPECT_FLOAT_EQ(Line(0).top, 0);
    // Padding counts by input index, 4 * 1 here and 4 * 3 for "Other". If the title were 60 high
    // and the name 20, the tops would be 0, -64 and -60 - 20 - (10 + 2) - 12 = -104.
    EXPECT_FLOAT_EQ(Line(1).top, -title - 4 * 1);
    // The gap is half the line above it and half the padding; line 3 keeps its index's padding.
    EXPECT_NEAR(Line(2).top, -title - name - (name * 0.5f + 2) - 4 * 3, 1e-3f);
    EXPECT_EQ(Line(2).text, "Other");
}

TEST_F(CreditsTest, ABuildReplacesTheLinesOfTheBuildBefore) {
    builder->buildTextMeshes({"A", "B", "C"});
    builder->buildTextMeshes({"D"});
    ASSERT_TRUE(Text());
    ASSERT_EQ(Text()->lines().size(), 1u);
    EXPECT_EQ(Line(0).text, "D");
}

TEST_F(CreditsTest, AMissingCreditsFileIsReportedAndChangesNothing) {
    builder->buildTextMeshes({"Kept"});
    // The log is emptied so that the error found below must come from the call without lines, the
    // one that reads the file.
    log.Clear();
    builder->buildTextMeshes();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no_credits_here"));
    ASSERT_TRUE(Text());
    EXPECT_EQ(Line(0).text, "Kept");
}

TEST_F(CreditsTest, ALongFileIsOneObjectAndOnlyTheLinesOnTheScreenAreDrawn) {
    auto* root = SceneObject::Create("UI");
    root->AddComponent<toolkit::UiRoot>();
    // The parent goes under a UiRoot because the draw list is built from there; KeepWorld::No
    // keeps its local position instead of its world one.
    parent->transform().SetParent(&root->transform(), engine::KeepWorld::No);
    Strings lines(5000, "A line of the credits");
    lines[0] = "#Heading";
    builder->buildTextMeshes(lines);
    ASSERT_EQ(parent->children().size(), 1u);
    toolkit::DrawList list = root->GetComponent<toolkit::UiRoot>()->BuildDrawList();
    // A screen of 720 virtual pixels holds a few dozen lines of 20 pixels, never thousands.
    EXPECT_GT(list.items.size(), 10u);
    // 720 / 20 is 36 lines; the bounds of 10 and 60 leave room for padding and for lines cut by
    // the edges.
    EXPECT_LT(list.items.size(), 60u);
    EXPECT_EQ(list.items.front().lines.at(0).text, "Heading");
    // Scrolled down by the scroll of the credits screen, the lines further down come in.
    parent->transform().localPosition({0, 10000, 0});
    // The list has to be built again after the move. Tops count downwards as negative numbers, so
    // raising the parent by 10000 brings in lines from far below the heading, yet well before the
    // last of the 5000.
    list = root->GetComponent<toolkit::UiRoot>()->BuildDrawList();
    ASSERT_FALSE(list.items.empty());
    EXPECT_EQ(list.items.front().lines.at(0).text, "A line of the credits");
}

// Both \n and \r\n end a line, and a line end at the very end of the text leaves one more empty
// line. A lone \r stays inside its line, and an empty text is one empty line, not none.
TEST_F(CreditsTest, TheFileIsCutAtEveryLineEndKeepingEmptyLines) {
    struct Case {
        std::string text;
        Strings lines;
    } cases[] = {
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"a\n\n\nb", {"a", "", "", "b"}},
        {"a\rb", {"a\rb"}},
        {"", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(CreditsBuilder::CutLines(c.text), c.lines);
}

TEST_F(CreditsTest, TheShippedCreditsAreBuiltOnTheFirstFrame) {
    // The path must be changed before the first frame, since the builder reads its file then.
    builder->m_creditsFilePath = "credits";
    Frames(1);
    std::ifstream file(std::string(NYXOR_RESOURCE_DIR) + "/credits.txt");
    ASSERT_TRUE(file) << "resources/credits.txt is missing";
    size_t shownLines = 0;
    // The expected number comes from the file itself, so the credits can be edited without
    // touching the test. Empty lines are left out because the builder turns them into gaps.
    for (std::string line; std::getline(file, line);)
        if (!line.empty()) ++shownLines;
    ASSERT_TRUE(Text());
    EXPECT_EQ(Text()->lines().size(), shownLines);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "CreditsBuilder"));
}
