/*
 * Turns Ogg Vorbis or WAV bytes into 16-bit clips and keeps one shared clip per resource path.
 * Loading by path checks the headers and notes the format and frame count; Decode reads the file
 * again for the samples when they are first needed. Clips built from bytes or from samples are
 * complete at once and do not enter the cache. The readers report a problem as the tail of a
 * sentence, with an empty string for success, and their callers add the name. One mutex guards the
 * cache, and each clip has its own for decoding.
 */
#include "platform/engine/AudioClip.h"

#include <cassert>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Upper limit in Hz for both formats; it also keeps the rate well inside the int that a clip
// stores.
constexpr uint32_t kMaxRate = 768000;

// Clips by resource path without extension. The mutex must be held for every access to the map;
// the shared pointers keep clips alive until ClearCache, even when nobody else uses them.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};

// Built on the first call, which C++ makes thread-safe, so it does not depend on the order in
// which other statics are set up.
Cache& TheCache() {
    static Cache c;
    return c;
}

// Little-endian reads from a byte range that has already been checked to hold them.
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24 would
// not fit a signed int. The bytes 44 AC 00 00 give 44100.
uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// What the readers learn from the headers. The Ogg readers fill in channels and rate and leave the
// other two at 0.
struct Format {
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

// Checks the "fmt " chunk: 16-bit PCM (plain or in the extensible form), one or two channels.
std::string ReadFormat(const unsigned char* p, uint32_t size, Format& f) {
    if (size < 16) return "its format chunk is only " + std::to_string(size) + " bytes long";
    uint16_t tag = U16(p);
    // The fields are stored before they are checked, so after an error `f` may hold refused
    // values; look at the returned text first.
    f.channels = U16(p + 2);
    f.rate = U32(p + 4);
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (tag == kFormatExtensible) {
        if (size < 40) return "its extensible format chunk is too short";
        tag = U16(p + 24);  // the first two bytes of the sub-format GUID
    }
    if (tag != kFormatPcm) return "it is not PCM (format " + std::to_string(tag) + "); save it as 16-bit PCM";
    if (f.bits != 16) return "it has " + std::to_string(f.bits) + "-bit samples; only 16-bit PCM is played";
    if (f.channels != 1 && f.channels != 2) return "it has " + std::to_string(f.channels) + " channels; only mono and stereo are played";
    if (f.rate == 0 || f.rate > kMaxRate) return "its sample rate " + std::to_string(f.rate) + " Hz is out of range";
    // A frame is one 2-byte sample per channel: 2 for mono, 4 for stereo. Past this check
    // blockAlign cannot be 0, which ReadWav relies on when it divides by it.
    if (f.blockAlign != f.channels * 2) return "its block size " + std::to_string(f.blockAlign) + " does not match its channels";
    return {};
}

// Reads WAV bytes into `samples`; returns what is wrong with them, or "" when they are usable.
// Every read is checked against the real size of the bytes, whatever the headers claim.
// With `samples` null only the headers are read; `frames` (when given) counts the frames.
std::string ReadWav(std::string_view bytes, Format& format, std::vector<int16_t>* samples, size_t* frames = nullptr) {
    const auto* base = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t total = bytes.size();
    // The length is tested first, so that neither comparison reads past the end of a short input.
    if (total < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0)
        return "it does not start with a RIFF/WAVE header";
    // The RIFF size field is often wrong in streamed files, so the chunks are walked up to the
    // real end instead.
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= total) {
        const unsigned char* header = base + pos;
        uint32_t size = U32(header + 4);
        size_t body = pos + 8;
        // The loop condition keeps body at or below total, so the subtraction cannot wrap.
        // Comparing with what is left also avoids adding an untrusted size to an offset.
        if (size > total - body) {
            std::string id(reinterpret_cast<const char*>(header), 4);
            // A damaged id can hold any bytes; those outside printable ASCII become '?' so that
            // the message stays readable.
            for (char& c : id)
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
            return "its \"" + id + "\" chunk claims " + std::to_string(size) + " bytes but only " +
                   std::to_string(total - body) + " follow (the file is cut short)";
        }
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (std::string why = ReadFormat(base + body, size, format); !why.empty()) return why;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // The format must be known by now: blockAlign is still 0 without it, and the next line
            // divides by it.
            if (!haveFormat) return "its sound data comes before its format chunk";
            if (size % format.blockAlign != 0) return "its sound data ends in the middle of a frame";
            // 400 bytes of stereo at 4 bytes a frame are 100 frames.
            if (frames) *frames = size / format.blockAlign;
            if (samples) {
                samples->resize(size / 2);
                // Going through int16_t restores the sign: the bytes FF FF become -1.
                for (size_t i = 0; i < samples->size(); ++i) (*samples)[i] = static_cast<int16_t>(U16(base + body + 2 * i));
            }
            return {};
        }
        // A 5-byte chunk with its body at 20 ends at 25, and the next header is at 26. If the last
        // chunk lacks its padding, pos lands one past the end and the loop stops.
        pos = body + size + (size & 1);  // chunks are padded to an even size
    }
    return haveFormat ? "it has no sound data chunk" : "it has no format chunk";
}

// Decodes Ogg Vorbis bytes whole into `samples` (stb_vorbis); what is wrong, or "".
std::string ReadOgg(std::string_view bytes, Format& format, std::vector<int16_t>& samples) {
    // stb_vorbis takes the length as an int, so a larger size would be mangled by the cast below.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return "it is too large";
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    // The decoder allocates the buffer with malloc and hands it over, so each way out has to free
    // it; freeing null does nothing.
    if (frames < 0 || !decoded) {
        std::free(decoded);
        return "it is not a readable Ogg Vorbis stream";
    }
    // Problems are collected here instead of returned at once, so that all of them reach the free
    // below.
    std::string why;
    if (channels != 1 && channels != 2) why = "it has " + std::to_string(channels) + " channels; only mono and stereo are played";
    else if (rate <= 0 || static_cast<uint32_t>(rate) > kMaxRate) why = "its sample rate " + std::to_string(rate) + " Hz is out of range";
    else if (frames == 0) why = "it holds no sound";
    if (why.empty()) {
        // The decoder counts frames, while the buffer holds interleaved samples: 100 stereo frames
        // are 200 values.
        samples.assign(decoded, decoded + static_cast<size_t>(frames) * static_cast<size_t>(channels));
        format.channels = static_cast<uint16_t>(channels);
        format.rate = static_cast<uint32_t>(rate);
    }
    std::free(decoded);
    return why;
}

// The headers of Ogg Vorbis bytes: the format and the number of frames, without decoding.
std::string ReadOggHeaders(std::string_view bytes, Format& format, size_t& frames) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return "it is too large";
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) return "it is not a readable Ogg Vorbis stream";
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    frames = stb_vorbis_stream_length_in_samples(v);
    // The info is a copy and the length is already read, so the stream can be closed before the
    // checks and none of the early returns leaks it.
    stb_vorbis_close(v);
    if (info.channels != 1 && info.channels != 2)
        return "it has " + std::to_string(info.channels) + " channels; only mono and stereo are played";
    if (info.sample_rate == 0 || info.sample_rate > kMaxRate)
        return "its sample rate " + std::to_string(info.sample_rate) + " Hz is out of range";
    if (frames == 0) return "it holds no sound";
    format.channels = static_cast<uint16_t>(info.channels);
    format.rate = info.sample_rate;
    return {};
}

// Looks at the content, not the file name: WAV bytes in a file called .ogg still go to the WAV
// reader.
bool IsOgg(std::string_view bytes) { return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0; }

// The one decoder of sound files: Ogg Vorbis (what the app ships) or 16-bit PCM WAV.
std::string ReadSound(std::string_view bytes, Format& format, std::vector<int16_t>& samples) {
    if (IsOgg(bytes)) return ReadOgg(bytes, format, samples);
    return ReadWav(bytes, format, &samples);
}

// What ReadSound would refuse, found from the headers alone, and the number of frames.
std::string CheckSound(std::string_view bytes, Format& format, size_t& frames) {
    if (IsOgg(bytes)) return ReadOggHeaders(bytes, format, frames);
    return ReadWav(bytes, format, nullptr, &frames);
}

}  // namespace

// Decodes everything now, so the clip needs no file later and `bytes` may go away after the call.
Result<std::shared_ptr<AudioClip>> AudioClip::Parse(std::string_view bytes, std::string name) {
    Format format;
    std::vector<int16_t> samples;
    if (std::string why = ReadSound(bytes, format, samples); !why.empty())
        return Failure{name + " is not a usable sound file (Ogg Vorbis or 16-bit PCM WAV): " + why + "."};
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), static_cast<int>(format.rate), format.channels, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels, std::vector<int16_t> samples) {
    // The constructor divides by the channel count and length() by the rate, so neither may be 0;
    // samples must come in whole frames.
    assert(frequency > 0 && (channels == 1 || channels == 2) && samples.size() % static_cast<size_t>(channels) == 0);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frequency, channels, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    std::string path(resourcePath);
    // "sounds/Click.ogg" and "sounds/Click" must end up as the same cache key.
    for (const char* ext : {".wav", ".ogg"})
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ext) == 0) path.resize(path.size() - 4);
    Cache& cache = TheCache();
    {
        // The lock is released before the file is read, so a slow load does not hold up other
        // threads asking for cached clips.
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.clips.find(path); it != cache.clips.end()) return it->second;
    }
    // Checked before the path is joined to the root. Failures are not cached, so asking again
    // tries again and logs again.
    if (!Resources::IsSafeRelativePath(path + ".wav")) {
        Log::Error("The sound \"" + path + "\" cannot be loaded: a sound is named by a path inside the resource folder.");
        return nullptr;
    }
    // NAME.ogg, or NAME.wav where there is no Ogg file.
    std::filesystem::path file = Resources::Root() / (path + ".ogg");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) file = Resources::Root() / (path + ".wav");
    auto bytes = Resources::Read(file, Resources::Kind::Sound);
    if (!bytes) {
        Log::Error("The sound \"" + path + "\" cannot be loaded: " + bytes.error() + ".");
        return nullptr;
    }
    Format format;
    size_t frames = 0;
    if (std::string why = CheckSound(*bytes, format, frames); !why.empty()) {
        Log::Error("The sound file " + file.string() + " cannot be played: " + why + ".");
        return nullptr;
    }
    // Half the int range, so that even the stereo sample count, twice the frames, still fits an
    // int.
    if (frames > static_cast<size_t>(INT32_MAX) / 2) {
        Log::Error("The sound file " + file.string() + " cannot be played: it is too long.");
        return nullptr;
    }
    // Its samples are read when it is first played.
    std::shared_ptr<AudioClip> clip(
        new AudioClip(path, static_cast<int>(format.rate), format.channels, static_cast<int>(frames), file));
    std::lock_guard lock(cache.mutex);
    // Another thread may have loaded the same path meanwhile. emplace then keeps the earlier clip,
    // and both callers get that one.
    auto [it, added] = cache.clips.emplace(path, std::move(clip));
    return it->second;
}

// Double-checked: the first test is the cheap path without a lock, the second catches a thread
// that waited while another one decoded.
void AudioClip::Decode() const {
    if (decoded_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(decodeMutex_);
    if (decoded_.load(std::memory_order_relaxed)) return;
    std::vector<int16_t> samples;
    std::string why;
    if (auto bytes = Resources::Read(file_, Resources::Kind::Sound); !bytes) {
        why = bytes.error();
    } else {
        Format format;
        why = ReadSound(*bytes, format, samples);
        // Rate and channels were given out at load and are read without a lock, so they cannot
        // follow a changed file; the clip goes silent instead.
        if (why.empty() && (static_cast<int>(format.rate) != frequency_ || format.channels != channels_))
            why = "it changed since it was loaded";
    }
    // With 1000 stereo frames this is 2000 samples; if 1990 are decoded, ten zeros are added, and
    // a surplus is cut.
    const size_t wanted = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
    if (!why.empty()) {
        Log::Error("The sound file " + file_.string() + " cannot be played: " + why + "; the sound stays silent.");
        samples.clear();
    }
    // The length the clip has had since its load, whatever the decoder made of the stream's end.
    samples.resize(wanted, 0);
    data_ = std::move(samples);
    // Set last: a thread that sees true with acquire also sees the finished data_. It is set after
    // a failure too, so the file is not read and the error not logged again.
    decoded_.store(true, std::memory_order_release);
}

void AudioClip::ClearCache() {
    std::lock_guard lock(TheCache().mutex);
    TheCache().clips.clear();
}

// A position outside the clip returns before Decode, so it never causes a file read. Dividing by
// 32768 maps -32768 to exactly -1 and 32767 to just under 1.
float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= samples() || channel < 0 || channel >= channels_) return 0;
    Decode();
    return static_cast<float>(data_[static_cast<size_t>(frame) * channels_ + channel]) / 32768.0f;
}

}  // namespace engine
