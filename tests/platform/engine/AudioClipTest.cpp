/*
 * Tests reading sounds from WAV and Ogg Vorbis data, both as bytes in memory and by resource path.
 * The parse tests build WAV bytes in code with one property changed at a time, then check either
 * the resulting clip or a phrase in the error. The load tests use shipped sounds or files written
 * to a temporary folder that is made the resource root, and check caching, late decoding and the
 * logged errors. Loaded clips are shared between callers, so the fixture empties the cache after
 * each test.
 */
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mixer.h"
#include "platform/engine/Resources.h"

using namespace engine;

namespace {

// A WAV file's bytes, built field by field so that each case can bend one of them.
struct Wav {
    // The defaults describe a valid file: mono 16-bit PCM with 100 frames of 2 bytes, so 200 bytes
    // of sound data. A case changes only what it is about.
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    uint32_t frames = 100;
    // It is 64 bits wide so that -1 stays distinct from every 32-bit size a case may claim, such
    // as 0xFFFFFFF0.
    int64_t claimedDataBytes = -1;  // -1: the true size
    bool extraChunkBeforeData = false;
    bool dataBeforeFormat = false;
    bool extensible = false;

    // WAV numbers are little-endian, so the low byte goes first: 0x1234 is written as 34 12. Put32
    // keeps to this by writing its low half first.
    static void Put16(std::string& s, uint16_t v) { s += char(v & 0xff), s += char(v >> 8); }
    static void Put32(std::string& s, uint32_t v) { Put16(s, uint16_t(v & 0xffff)), Put16(s, uint16_t(v >> 16)); }

    // Puts the file together from the fields as they stand, without checking them, so that
    // inconsistent headers can be made. The fmt and data chunks are built apart because their
    // order can be swapped.
    std::string Bytes() const {
        // Bytes in one frame, across all channels: stereo at 16 bits gives 2 * 16 / 8 = 4. The
        // data size and the byte rate in the header both follow from it.
        uint16_t block = uint16_t(channels * bits / 8);
        std::string fmt = "fmt ";
        // The chunk size must match what is written below: 16 bytes for the plain form. The
        // extensible form adds 2 + 2 + 4 + 2 + 14 = 24, which makes 40.
        Put32(fmt, extensible ? 40 : 16);
        Put16(fmt, extensible ? 0xFFFE : format);
        Put16(fmt, channels);
        Put32(fmt, rate);
        Put32(fmt, rate * block);
        Put16(fmt, block);
        Put16(fmt, bits);
        // In the extensible form the main tag is 0xFFFE, and the real format moves into the
        // sub-format, so a reader has to look there to find PCM. The 22 is the count of bytes that
        // follow it.
        if (extensible) {
            Put16(fmt, 22);
            Put16(fmt, bits);
            Put32(fmt, 0);
            Put16(fmt, format);  // the sub-format GUID starts with the format tag
            fmt += std::string(14, '\x01');
        }
        std::string data = "data";
        uint32_t bytes = frames * block;
        // Only the size field changes here; the samples written below stay the same. That is how a
        // header can promise more or less than the file holds.
        Put32(data, claimedDataBytes >= 0 ? uint32_t(claimedDataBytes) : bytes);
        // Each sample is its interleaved index times 100, so a test can tell from a value which
        // frame and channel it came from. Values wrap once the index passes 327.
        for (uint32_t i = 0; i < frames * channels; ++i) {
            if (bits == 16) Put16(data, uint16_t(int16_t(i * 100)));
            else data += char(i);
        }
        std::string body = "WAVE";
        if (dataBeforeFormat) body += data + fmt;
        else {
            body += fmt;
            // The chunk declares 3 bytes, but RIFF chunks start at even offsets, so a padding byte
            // follows "abc". A reader that skips only the declared 3 bytes lands one byte early
            // and misses the data chunk.
            if (extraChunkBeforeData) body += std::string("LIST") + std::string("\x03\0\0\0abc\0", 8);
            body += data;
        }
        std::string out = "RIFF";
        // The RIFF size counts everything after the size field itself, including the word WAVE.
        Put32(out, uint32_t(body.size()));
        return out + body;
    }
};

// A rejected file must give an error that holds the expected phrase and also the name passed to
// Parse. Channels and frames are compared only for accepted files.
TEST(AudioClipParse, AcceptsSixteenBitPcmAndRejectsTheRest) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;  // null: accepted
        int channels, frames;
    };
    // Applies one change to a fresh valid Wav, so no case inherits a change from another.
    auto with = [](auto change) {
        Wav w;
        change(w);
        return w.Bytes();
    };
    // This is longer than the good mono file, which has 12 + 24 + 208 = 244 bytes, so its
    // rejection can't be put down to its length.
    std::string garbage(300, '\x7f');
    // The sizes are chosen to reach one error each. Claiming 400 bytes where 200 exist is a cut.
    // Claiming 398 of the 400 stereo bytes stays inside the file but leaves 398 % 4 = 2 bytes of a
    // frame.
    const Case cases[] = {
        {"good mono", Wav{}.Bytes(), nullptr, 1, 100},
        {"good stereo", with([](Wav& w) { w.channels = 2; w.rate = 44100; }), nullptr, 2, 100},
        {"an odd chunk padded before the data", with([](Wav& w) { w.extraChunkBeforeData = true; }), nullptr, 1, 100},
        {"the extensible form of PCM", with([](Wav& w) { w.extensible = true; }), nullptr, 1, 100},
        {"no frames at all", with([](Wav& w) { w.frames = 0; }), nullptr, 1, 0},
        {"a data chunk cut short", with([](Wav& w) { w.claimedDataBytes = 400; }), "cut short", 0, 0},
        {"a data chunk claiming 4 GB", with([](Wav& w) { w.claimedDataBytes = 0xFFFFFFF0; }), "cut short", 0, 0},
        {"a data chunk ending mid-frame", with([](Wav& w) { w.channels = 2; w.claimedDataBytes = 398; }), "middle of a frame", 0, 0},
        {"8-bit samples", with([](Wav& w) { w.bits = 8; }), "8-bit", 0, 0},
        {"float samples", with([](Wav& w) { w.format = 3; w.bits = 32; }), "not PCM", 0, 0},
        {"six channels", with([](Wav& w) { w.channels = 6; }), "6 channels", 0, 0},
        {"a rate of zero", with([](Wav& w) { w.rate = 0; }), "sample rate", 0, 0},
        {"data before its format", with([](Wav& w) { w.dataBeforeFormat = true; }), "before its format", 0, 0},
        {"garbage", garbage, "RIFF/WAVE", 0, 0},
        {"nothing", "", "RIFF/WAVE", 0, 0},
        {"a header and nothing else", std::string("RIFF\x04\0\0\0WAVE", 12), "no format chunk", 0, 0},
    };
    for (const Case& c : cases) {
        auto r = AudioClip::Parse(c.bytes, "sounds/Test");
        EXPECT_EQ(r.ok(), c.error == nullptr) << c.what << ": " << r.error();
        if (c.error) {
            EXPECT_NE(r.error().find(c.error), std::string::npos) << c.what << ": " << r.error();
            EXPECT_NE(r.error().find("sounds/Test"), std::string::npos) << c.what;
        } else if (r.ok()) {
            EXPECT_EQ(r.value()->channels(), c.channels) << c.what;
            EXPECT_EQ(r.value()->samples(), c.frames) << c.what;
        }
    }
}

// The data chunk comes last, so each shorter prefix lacks at least one byte the headers promise
// and has to fail. The cuts also fall inside chunk headers, the odd chunk and its padding.
TEST(AudioClipParse, EveryCutOfAGoodFileIsReadSafely) {
    Wav w;
    w.channels = 2;
    w.extraChunkBeforeData = true;
    std::string full = w.Bytes();
    for (size_t n = 0; n < full.size(); ++n) {
        auto r = AudioClip::Parse(std::string_view(full).substr(0, n), "cut");
        EXPECT_FALSE(r.ok()) << "cut to " << n << " bytes";
    }
    EXPECT_TRUE(AudioClip::Parse(full, "whole").ok());
}

// 4000 frames at 8000 a second last 0.5 s. Frame 1 of a stereo clip starts at interleaved index 2,
// which was written as 200, and 16-bit values are scaled by 1/32768.
TEST(AudioClipParse, SamplesAndLengthReadAsRecorded) {
    Wav w;
    w.channels = 2;
    w.rate = 8000;
    w.frames = 4000;
    auto r = AudioClip::Parse(w.Bytes(), "sounds/Stereo");
    ASSERT_TRUE(r.ok()) << r.error();
    const AudioClip& c = *r.value();
    EXPECT_EQ(c.name(), "sounds/Stereo");
    EXPECT_EQ(c.frequency(), 8000);
    EXPECT_FLOAT_EQ(c.length(), 0.5f);
    EXPECT_FLOAT_EQ(c.Sample(1, 0), 200 / 32768.0f);   // sample 2 of the interleaved data
    EXPECT_FLOAT_EQ(c.Sample(1, 1), 300 / 32768.0f);
    EXPECT_EQ(c.Sample(4000, 0), 0) << "outside the clip is silence";
    EXPECT_EQ(c.Sample(0, 2), 0);
}

class AudioClipLoad : public EngineFixture {
protected:
    void TearDown() override {
        // Tests use different resource roots with the same kind of paths, so a clip left in the
        // cache could answer for another test's file.
        AudioClip::ClearCache();
        EngineFixture::TearDown();
    }
};

TEST_F(AudioClipLoad, ShippedSoundsLoadOnceByPath) {
    auto click = AudioClip::Load("sounds/Button_Click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->channels(), 1);
    EXPECT_EQ(click->frequency(), 22050);
    EXPECT_GT(click->samples(), 0);
    EXPECT_EQ(AudioClip::Load("sounds/Button_Click"), click) << "a second load gives the same clip";
    // The extension in the path doesn't choose a different clip: with .wav, with .ogg or without
    // one, the same pointer comes back.
    EXPECT_EQ(AudioClip::Load("sounds/Button_Click.wav"), click);
    EXPECT_EQ(AudioClip::Load("sounds/Button_Click.ogg"), click);
}

// The shipped sounds are Ogg Vorbis: decoded, they hold the levels the generator gave them (an
// effect at 0.10 RMS, the music at 0.05), not silence or noise from a wrong decode.
TEST_F(AudioClipLoad, ShippedOggSoundsDecodeToTheirLevels) {
    struct Case {
        const char* path;
        float rms;
        float minSeconds, maxSeconds;
    };
    for (const Case& c : {Case{"sounds/Button_Click", 0.10f, 0.05f, 0.1f}, Case{"sounds/Background", 0.05f, 60, 70}}) {
        auto clip = AudioClip::Load(c.path);
        ASSERT_NE(clip, nullptr) << c.path;
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_GE(clip->length(), c.minSeconds) << c.path;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.path;
        // RMS is the root of the mean squared sample. The tolerance is a fifth of the expected
        // level, so 0.10 accepts 0.08 to 0.12. The sum is a double because the music adds up more
        // than a million squares.
        double sum = 0;
        for (int i = 0; i < clip->samples(); ++i) sum += double(clip->Sample(i, 0)) * clip->Sample(i, 0);
        EXPECT_NEAR(std::sqrt(sum / clip->samples()), c.rms, c.rms * 0.2) << c.path;
    }
}

// A loaded sound has its file checked and its format read; its samples are read when it is first
// played, and are then what the file holds. A file gone before that leaves the sound silent, at
// its length, with a message that names it.
TEST_F(AudioClipLoad, ALoadedSoundIsReadWhenFirstPlayedAndHoldsWhatItsFileHolds) {
    TempFolder root;
    const std::string ogg = TempFolder::Read(std::filesystem::path(NYXOR_RESOURCE_DIR) / "sounds/Paper.ogg");
    Wav tone;
    tone.frames = 300;
    root.Write("sounds/Paper.ogg", ogg);
    root.Write("sounds/Tone.wav", tone.Bytes());
    root.Write("sounds/Gone.ogg", ogg);
    Resources::SetRoot(root.path());
    for (const auto& [path, bytes] : {std::pair{"sounds/Paper", ogg}, std::pair{"sounds/Tone", tone.Bytes()}}) {
        auto clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr) << path;
        auto parsed = AudioClip::Parse(bytes, path);
        ASSERT_TRUE(parsed) << parsed.error();
        // The length is asked before the check below, which shows that samples() answers without
        // decoding the sound.
        EXPECT_EQ(clip->samples(), parsed.value()->samples()) << path;
        EXPECT_FALSE(clip->decoded()) << path << " was decoded at load";
        auto voice = Mixer::CreateVoice();
        voice->SetClip(clip);
        // Giving the clip to a voice must not decode it either; only Play does.
        EXPECT_FALSE(clip->decoded()) << path;
        voice->Play();
        EXPECT_TRUE(clip->decoded()) << path << " was not decoded when played";
        EXPECT_EQ(clip->data(), parsed.value()->data()) << path;
        Mixer::RemoveVoice(voice);
    }

    auto gone = AudioClip::Load("sounds/Gone");
    ASSERT_NE(gone, nullptr);
    const int frames = gone->samples();
    // The file goes after Load has accepted it but before any sample is read, so the Sample call
    // below is the first to need it. It asks for the middle frame, since a frame outside the clip
    // would be silent anyway.
    std::filesystem::remove(root / "sounds/Gone.ogg");
    EXPECT_EQ(gone->Sample(frames / 2, 0), 0);
    EXPECT_EQ(gone->samples(), frames);
    EXPECT_EQ(gone->data().size(), static_cast<size_t>(frames));
    EXPECT_TRUE(log.Contains(LogLevel::Error, (root / "sounds/Gone.ogg").string())) << "no message names the file";
}

TEST_F(AudioClipLoad, CutAndDamagedOggFilesAreReadSafely) {
    const std::string full = TempFolder::Read(std::filesystem::path(NYXOR_RESOURCE_DIR) / "sounds/Paper.ogg");
    ASSERT_GT(full.size(), 1000u);
    auto whole = AudioClip::Parse(full, "whole");
    ASSERT_TRUE(whole) << whole.error();
    const int frames = whole.value()->samples();
    for (size_t n = 0; n < full.size(); n += 97) {
        auto r = AudioClip::Parse(std::string_view(full).substr(0, n), "sounds/Cut");
        // A cut in the sound data keeps what came before it; a cut in the headers reads nothing.
        if (r) EXPECT_LE(r.value()->samples(), frames) << "cut to " << n;
        else EXPECT_NE(r.error().find("sounds/Cut"), std::string::npos) << r.error();
    }
    // Starts at 4 so that the leading "OggS" mark stays whole in each bent copy. A damaged stream
    // may still be read, even with more frames than the original, but the count must stay within
    // twice that.
    for (size_t at = 4; at < full.size(); at += 131) {
        std::string bent = full;
        bent[at] = static_cast<char>(bent[at] ^ 0x5a);
        auto r = AudioClip::Parse(bent, "sounds/Bent");
        if (r) EXPECT_LE(r.value()->samples(), 2 * frames) << "byte " << at;
    }
    auto garbage = AudioClip::Parse(std::string("OggS") + std::string(200, '\x17'), "sounds/Garbage");
    ASSERT_FALSE(garbage);
    EXPECT_NE(garbage.error().find("not a readable Ogg Vorbis stream"), std::string::npos) << garbage.error();
}

TEST_F(AudioClipLoad, BadFilesAndPathsGiveNullAndNameTheFile) {
    TempFolder root;
    Wav cut;
    cut.claimedDataBytes = 10000;
    root.Write("sounds/Cut.wav", cut.Bytes());
    root.Write("sounds/Text.wav", "hello");
    Resources::SetRoot(root.path());
    struct Case {
        const char* path;
        std::string mention;
    };
    // Files under the root are named by their full path, while paths leading outside it are named
    // as asked. /etc/hostname exists on many Linux systems, so null there means the path is
    // refused, not that the file is absent.
    const Case cases[] = {
        {"sounds/Cut", (root / "sounds/Cut.wav").string()},
        {"sounds/Text", (root / "sounds/Text.wav").string()},
        {"sounds/Missing", (root / "sounds/Missing.wav").string()},
        {"../outside", "../outside"},
        {"/etc/hostname", "/etc/hostname"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that an earlier case's message can't satisfy this one.
        log.Clear();
        EXPECT_EQ(AudioClip::Load(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.mention)) << c.path;
    }
}

}  // namespace
