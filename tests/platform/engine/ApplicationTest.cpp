/*
 * Checks the program's dealings with the system around it: opening addresses, finding the user's
 * language, describing the machine and asking to quit. Address tests either replace the opener
 * with a lambda or change PATH, so that the desktop's opener is a recording script or cannot be
 * found. Language tests set the locale variables for the length of a scope. Opener and language
 * are static settings of Application, so the fixture puts them back after each test.
 */
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "platform/engine/Application.h"

namespace fs = std::filesystem;

using namespace engine;

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable, which is not the same as setting it to an empty text. Only
    // the pointer to the name is kept, so the name must outlive the object, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the text getenv returns may change with the next setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that did not exist before is removed again and not left behind empty.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class ApplicationTest : public EngineFixture {
protected:
    void TearDown() override {
        // An opener set by a test may refer to that test's local variables, so it must not stay in
        // place.
        Application::SetUrlOpener({});
        Application::SetSystemLanguage("");
        EngineFixture::TearDown();
    }
};

TEST_F(ApplicationTest, OnlyWebAndMailAddressesReachTheOpener) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) -> Result<> {
        opened.push_back(url);
        return {};
    });
    struct Case {
        const char* url;
        bool accepted;
    };
    // The scheme is compared without regard to case, for accepted and refused ones alike. A scheme
    // with nothing after it is refused, and so is an address with a space or control character
    // anywhere in it.
    const Case cases[] = {
        {"https://example.org/rules?lang=de&page=2#top", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:team@example.org?subject=Nyxor", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(document.cookie)", false},
        {"JavaScript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"mailto:", false},
        {"", false},
        {" https://example.org", false},
        {"-https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm -rf /", false},
        {"https://example.org/\x7f", false},
        {"http:/example.org", false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a refused address can be shown not to have reached the
        // opener.
        opened.clear();
        Result<> r = Application::OpenURL(c.url);
        EXPECT_EQ(r.ok(), c.accepted) << c.url;
        if (c.accepted) {
            EXPECT_EQ(opened, std::vector<std::string>{c.url}) << "passed on whole, as one argument";
        } else {
            EXPECT_TRUE(opened.empty()) << c.url;
            EXPECT_NE(r.error().find("only http, https and mailto"), std::string::npos) << c.url;
        }
    }
}

TEST_F(ApplicationTest, OpenersFailureIsPassedOn) {
    Application::SetUrlOpener([](const std::string&) -> Result<> { return Failure{"no browser"}; });
    Result<> r = Application::OpenURL("https://example.org");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "no browser");
}

// The default opener runs the desktop's xdg-open; a stand-in on PATH records its arguments.
TEST_F(ApplicationTest, DesktopOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser opens links through window.open (WebFrontend); there is no desktop opener";
#endif
    TempFolder bin;
    fs::path record = bin / "args.txt";
    // The script writes to a temporary name and then renames it, so the record appears only when
    // complete. The wait below takes its mere existence as the sign that it can be read.
    fs::path script = bin.Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + record.string() + ".tmp'\nmv '" +
                                                record.string() + ".tmp' '" + record.string() + "'\n");
    chmod(script.c_str(), 0755);
    ScopedEnv path("PATH", (bin.path().string() + ":/usr/bin:/bin").c_str());

    // A shell would expand these characters and create the file "pwned". ${IFS} stands in for a
    // space, which OpenURL would refuse.
    const std::string url = "https://example.org/?q=$(touch${IFS}" + (bin / "pwned").string() + ")&x=`id`;echo|cat";
    Result<> r = Application::OpenURL(url);
    ASSERT_TRUE(r.ok()) << r.error();
    // The opener may still be running when OpenURL returns, so this waits for the record, for
    // about 5 s at most.
    for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The first line is the number of arguments, the second the address, unchanged.
    EXPECT_EQ(TempFolder::Read(record), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(bin / "pwned")) << "nothing in the address was run";
}

TEST_F(ApplicationTest, MissingDesktopOpenerIsAFailure) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser opens links through window.open (WebFrontend); there is no desktop opener";
#endif
    TempFolder empty;
    // The only folder on PATH is empty, so the program cannot be started, and the error has to
    // name it.
    ScopedEnv path("PATH", empty.path().c_str());
    Result<> r = Application::OpenURL("https://example.org");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("xdg-open"), std::string::npos) << r.error();
}

TEST_F(ApplicationTest, SystemLanguageComesFromTheLocale) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    };
    // LC_ALL goes before LC_MESSAGES and that before LANG, and an empty variable is passed over
    // like an unset one. Only the part before the underscore counts, so "it" alone is enough,
    // while "C" and "xx_YY" give "Unknown".
    const Case cases[] = {
        {"de_DE.UTF-8", nullptr, nullptr, "German"},
        {nullptr, "fr_FR", "de_DE.UTF-8", "French"},
        {nullptr, nullptr, "nl_NL.UTF-8", "Dutch"},
        {nullptr, nullptr, "it", "Italian"},
        {nullptr, nullptr, "en_GB.UTF-8@euro", "English"},
        {"", "", "es_ES", "Spanish"},
        {"it_IT", nullptr, "de_DE", "Italian"},
        {nullptr, nullptr, "C", "Unknown"},
        {nullptr, nullptr, "xx_YY", "Unknown"},
        {nullptr, nullptr, nullptr, "Unknown"},
    };
    for (const Case& c : cases) {
        // The three guards last for one round of the loop, so each case starts from the real
        // environment.
        ScopedEnv a("LC_ALL", c.lcAll), m("LC_MESSAGES", c.lcMessages), l("LANG", c.lang);
        EXPECT_EQ(Application::systemLanguage(), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

// A language set by hand wins over the locale, and clearing it lets the locale decide again.
TEST_F(ApplicationTest, LanguageOptionStandsForTheDevicesLanguage) {
    ScopedEnv l("LC_ALL", "de_DE.UTF-8");
    Application::SetSystemLanguage("Dutch");
    EXPECT_EQ(Application::systemLanguage(), "Dutch");
    Application::SetSystemLanguage("");
    EXPECT_EQ(Application::systemLanguage(), "German");
}

TEST_F(ApplicationTest, DescribesTheProgramAndTheMachine) {
    EXPECT_TRUE(std::regex_match(Application::version(), std::regex(R"(\d+\.\d+\.\d+)"))) << Application::version();
    EXPECT_FALSE(Application::deviceModel().empty());
#ifndef __EMSCRIPTEN__
    // rfind with position 0 looks only at the start, so this tests for a prefix.
    EXPECT_EQ(Application::operatingSystem().rfind("Linux ", 0), 0u) << Application::operatingSystem();
#endif
    for (char c : Application::operatingSystem() + Application::deviceModel())
        EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "no control characters reach the app";
    EXPECT_EQ(Application::platform(), "Linux");
    EXPECT_FALSE(Application::isMobilePlatform());
}

TEST_F(ApplicationTest, QuitAsksTheFrameLoopToEnd) {
    // Makes sure no request is left from an earlier test, which would make the last check pass by
    // itself.
    EXPECT_FALSE(FrameLoop::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(FrameLoop::QuitRequested());
}

}  // namespace
