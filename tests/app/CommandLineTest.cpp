/*
 * Passes argument lists straight to app::ParseCommandLine, without starting the program, and
 * checks the result: the options when it succeeds, the error text when it does not. The tests
 * cover accepted values, defaults, rejected input and the limits of the seed.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    auto r = app::ParseCommandLine({"--headless", "--script", "-", "--scene", "main", "--prefs", "/tmp/p.sqlite",
                                    "--resources", "res", "--seed", "42", "--lang", "German", "--debug", "--fps",
                                    "30", "--ar-init-error", "2", "--size", "1920x1080"});
    // An assertion rather than an expectation, so that the test ends here with the parser's
    // message instead of reading options from a failed result.
    ASSERT_TRUE(r.ok()) << r.error();
    const app::Options& o = r.value();
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.scene, "main");
    EXPECT_EQ(o.prefs, "/tmp/p.sqlite");
    EXPECT_EQ(o.resources, "res");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.language, "German");
    EXPECT_TRUE(o.debug);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.arInitError, 2);
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
}

TEST(CommandLine, ReadsTheCameraOptions) {
    // The paper size is given in lower case on purpose: "a3" must be read as A3.
    auto r = app::ParseCommandLine({"--camera", "/dev/video2", "--camera-fov", "72.5", "--camera-calibration", "lens.json",
                                    "--board-size", "a3"});
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value().camera, "/dev/video2");
    EXPECT_DOUBLE_EQ(r.value().cameraFov, 72.5);
    EXPECT_EQ(r.value().cameraCalibration, "lens.json");
    EXPECT_EQ(r.value().boardSize.paper, tracking::PrintedSize::Paper::A3);
    // An empty argument list is valid and shows the defaults: no camera, 60 degrees and A2 paper.
    auto plain = app::ParseCommandLine({});
    ASSERT_TRUE(plain.ok());
    EXPECT_FALSE(plain.value().camera) << "the simulated tracking unless a camera is named";
    EXPECT_DOUBLE_EQ(plain.value().cameraFov, 60);
    EXPECT_EQ(plain.value().boardSize.paper, tracking::PrintedSize::Paper::A2);
}

TEST(CommandLine, RejectsWrongOptionsWithAMessageNamingThem) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // `mentions` is only a part of the expected message: short entries check that the option is
    // named, longer ones fix the wording too. Several values sit just outside a limit, such as
    // seed 4294967296, one more than 32 unsigned bits hold. The signed seeds "-3" and "+1" are
    // refused although std::stoul would accept both.
    const Case cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--fps", "0"}, "--fps"},
        {{"--fps", "5000"}, "--fps"},
        {{"--size", "100x100"}, "--size needs WIDTHxHEIGHT from 320x200 to 8192x8192, such as 1920x1080, not \"100x100\"."},
        {{"--size", "wide"}, "--size"},
        {{"--headless"}, "--headless needs --script"},
        {{"--script", ""}, "--script needs a value"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not \"4294967296\""},
        {{"--seed", "+1"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--camera"}, "--camera needs a value"},
        {{"--camera-fov", "wide"}, "--camera-fov needs the horizontal field of view in degrees, from 10 to 170"},
        {{"--camera-fov", "180"}, "--camera-fov"},
        {{"--board-size", "A5"}, "--board-size needs A2, A3, A4 or the printed board's width in millimetres"},
        {{"--board-size", "12"}, "--board-size"},
    };
    for (const Case& c : cases) {
        auto r = app::ParseCommandLine(c.args);
        // Expectations let the loop go on, so one run reports each case that fails, identified by
        // its first argument.
        EXPECT_FALSE(r.ok()) << c.args.front();
        EXPECT_NE(r.error().find(c.mentions), std::string::npos) << r.error();
    }
}

// The seed is the generator's, so every value it holds is taken, not only those of an int.
TEST(CommandLine, TakesEverySeedTheGeneratorHolds) {
    // 2147483648 is one more than a 32-bit int holds, and 4294967295 is the largest 32-bit
    // unsigned value.
    for (const char* seed : {"0", "42", "2147483648", "4294967295"}) {
        auto r = app::ParseCommandLine({"--seed", seed});
        ASSERT_TRUE(r.ok()) << seed << ": " << r.error();
        // An unsigned long has at least 32 bits, so stoul can hold the largest seed listed.
        EXPECT_EQ(r.value().seed, std::stoul(seed)) << seed;
    }
}

}  // namespace
