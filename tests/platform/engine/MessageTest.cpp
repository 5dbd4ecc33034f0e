/*
 * Sends messages by method name and text to components and checks which methods run, with what
 * argument, and what is logged. SendMessage looks for the name in the method tables of an object's
 * components, and the text is converted to the type the method takes. The methods write what they
 * got into one shared list, which the tests compare with the expected calls. Text that cannot be
 * converted, or a name that no component knows, leaves the list empty and shows up in the log.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/SceneObject.h"

using namespace engine;

namespace {

// Shared by all listeners in this file; SetUp empties it before each test.
std::vector<std::string> received;

class Listener : public Component {
    ENGINE_COMPONENT(Listener)
public:
    std::string label = "r";
    void Ping() { received.push_back(label + " Ping"); }
    void Say(const std::string& s) { received.push_back(label + " Say " + s); }
    void SetCount(int v) { received.push_back(label + " Count " + std::to_string(v)); }
    // std::to_string writes six decimals, so 0.25 is expected as "0.250000".
    void SetVolume(float v) { received.push_back(label + " Volume " + std::to_string(v)); }
    void SetOn(bool v) { received.push_back(label + " On " + (v ? "true" : "false")); }
    // The table is how a name finds its method, and the type of the registered method decides how
    // the text is read. A method not added here cannot be reached by a message.
    const MethodTable* Methods() const override {
        static const MethodTable table = MethodTable::For<Listener>()
                                             .Add("Ping", &Listener::Ping)
                                             .Add("Say", &Listener::Say)
                                             .Add("SetCount", &Listener::SetCount)
                                             .Add("SetVolume", &Listener::SetVolume)
                                             .Add("SetOn", &Listener::SetOn);
        return &table;
    }
};

// Inherits the receiver's methods through its table's parent and adds one.
class LoudListener : public Listener {
    ENGINE_COMPONENT(LoudListener)
public:
    void Shout() { received.push_back(label + " Shout"); }
    const MethodTable* Methods() const override {
        // Listener::Methods() is named with its class to get the parent's table. A plain Methods()
        // would call this override again and never get done. The parent's table is static too, so
        // linking to it stays valid.
        static const MethodTable table = MethodTable::For<LoudListener>(Listener::Methods()).Add("Shout", &LoudListener::Shout);
        return &table;
    }
};

class MessageTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        received.clear();
    }
};

TEST_F(MessageTest, TheArgumentIsReadAsTheMethodWantsIt) {
    struct Case {
        const char* method;
        const char* arg;
        const char* call;   // what the receiver records; null: not called
        const char* error;  // part of the logged error; null: none
    };
    // Whole numbers may have spaces around them and a plus sign, but "4.5", empty text and values
    // too big for an int are refused. Numbers take a comma for the point, so "0,5" gives 0.5,
    // while nan, infinities and overflowing values such as "1e999" are refused. Flags accept only
    // true and false, in any case. A method without an argument ignores the text, and empty text
    // is a valid string.
    const Case cases[] = {
        {"Ping", "", "r Ping", nullptr},
        {"Ping", "ignored", "r Ping", nullptr},
        {"Say", "hello world", "r Say hello world", nullptr},
        {"Say", "", "r Say ", nullptr},
        {"SetCount", "42", "r Count 42", nullptr},
        {"SetCount", " -7 ", "r Count -7", nullptr},
        {"SetCount", "+3", "r Count 3", nullptr},
        {"SetCount", "4.5", nullptr, "cannot read \"4.5\" as an integer"},
        {"SetCount", "twelve", nullptr, "cannot read \"twelve\" as an integer"},
        {"SetCount", "", nullptr, "as an integer"},
        {"SetCount", "99999999999", nullptr, "as an integer"},
        {"SetVolume", "0.25", "r Volume 0.250000", nullptr},
        {"SetVolume", "0,5", "r Volume 0.500000", nullptr},
        {"SetVolume", "loud", nullptr, "as a number"},
        {"SetVolume", "nan", nullptr, "as a number"},
        {"SetVolume", "-inf", nullptr, "as a number"},
        {"SetVolume", "1e999", nullptr, "as a number"},
        {"SetOn", "TRUE", "r On true", nullptr},
        {"SetOn", "false", "r On false", nullptr},
        {"SetOn", "False", "r On false", nullptr},
        {"SetOn", "yes", nullptr, "as a flag"},
        {"SetOn", "1", nullptr, "as a flag"},
    };
    auto* o = SceneObject::Create("target");
    o->AddComponent<Listener>();
    for (const Case& c : cases) {
        // One object serves all cases, so both the calls and the log have to be emptied, or an
        // earlier error would satisfy a later check.
        received.clear();
        log.Clear();
        o->SendMessage(c.method, c.arg);
        std::vector<std::string> expected;
        // With no call expected the list stays empty, which also proves that a refused argument
        // does not reach the method with some default value.
        if (c.call) expected.push_back(c.call);
        EXPECT_EQ(received, expected) << c.method << "(\"" << c.arg << "\")";
        if (c.error) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.method << "(\"" << c.arg << "\")";
            // The error also has to name the component's class and the method, as in
            // "Listener.SetCount", so that a wrong argument can be traced.
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Listener." + std::string(c.method)));
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.method << "(\"" << c.arg << "\")";
        }
    }
}

TEST_F(MessageTest, AMessageWithoutReceiverIsReported) {
    auto* o = SceneObject::Create("lonely");
    o->AddComponent<Listener>();
    // The object has a component, but none with this method. The result is false, and the error
    // names both the message and the object.
    EXPECT_FALSE(o->SendMessage("Dance"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Dance has no receiver!"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "lonely"));
    log.Clear();
    // DontRequire silences only the error; the result still says that nobody received the message.
    EXPECT_FALSE(o->SendMessage("Dance", "", engine::Receiver::DontRequire));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MessageTest, EveryComponentWithTheMethodReceivesIt) {
    auto* o = SceneObject::Create("both");
    o->AddComponent<Listener>()->label = "plain";
    o->AddComponent<LoudListener>()->label = "loud";
    EXPECT_TRUE(o->SendMessage("Ping"));
    // Both components get it, in the order they were added. The loud one finds Ping through its
    // parent's table.
    EXPECT_EQ(received, (std::vector<std::string>{"plain Ping", "loud Ping"}));
    received.clear();
    // One receiver is enough for true; the plain listener has no Shout and is passed over.
    EXPECT_TRUE(o->SendMessage("Shout"));
    EXPECT_EQ(received, (std::vector<std::string>{"loud Shout"}));
}

TEST_F(MessageTest, BroadcastReachesActiveDescendants) {
    auto* root = SceneObject::Create("root");
    root->AddComponent<Listener>()->label = "root";
    auto* shown = SceneObject::Create("shown", root);
    shown->AddComponent<Listener>()->label = "shown";
    auto* hidden = SceneObject::Create("hidden", root);
    hidden->AddComponent<Listener>()->label = "hidden";
    // Switched off after its listener was added, so the object has a receiver that the broadcast
    // has to skip.
    hidden->SetActive(false);
    EXPECT_TRUE(root->BroadcastMessage("Say", "hi"));
    // The object itself comes first, then what lies below it.
    EXPECT_EQ(received, (std::vector<std::string>{"root Say hi", "shown Say hi"}));
    // Starting from the inactive object reaches nobody, not even its own listener, and is reported
    // like a message without a receiver.
    EXPECT_FALSE(hidden->BroadcastMessage("Ping"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BroadcastMessage Ping has no receiver!"));
}

}  // namespace
