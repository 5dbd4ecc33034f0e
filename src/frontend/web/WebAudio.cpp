#include "frontend/web/WebAudio.h"

#include <emscripten.h>

#include "platform/engine/Log.h"
#include "platform/engine/Mixer.h"

extern "C" {
// The page's processor calls this for each block (exported in the link).
EMSCRIPTEN_KEEPALIVE void nyxor_web_audio_pull(float* out, int frames, int sampleRate) {
    frontend::WebAudio::Pull(out, frames, sampleRate);
}
// The page calls this once the context really runs.
EMSCRIPTEN_KEEPALIVE void nyxor_web_audio_running() { engine::Mixer::SetDeviceDriven(true); }
}

// A ScriptProcessor node pulls stereo blocks from the mixer into the context's output; it runs
// on the page's thread, where the mixer lives. Returns false without Web Audio.
EM_JS(int, nyxor_audio_open, (int blockFrames), {
    var Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return 0;
    try {
        var ctx = new Context({latencyHint: "interactive"});
        var node = ctx.createScriptProcessor(blockFrames, 0, 2);
        var bytes = blockFrames * 2 * 4;
        var buffer = _malloc(bytes);
        node.onaudioprocess = function(ev) {
            var out = ev.outputBuffer;
            var n = out.length;
            _nyxor_web_audio_pull(buffer, n, ctx.sampleRate);
            var mixed = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + n * 2);
            var left = out.getChannelData(0), right = out.getChannelData(1);
            for (var i = 0; i < n; ++i) {
                left[i] = mixed[2 * i];
                right[i] = mixed[2 * i + 1];
            }
        };
        node.connect(ctx.destination);
        Module.nyxorAudio = {ctx: ctx, node: node, buffer: buffer};
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, nyxor_audio_resume, (), {
    var a = Module.nyxorAudio;
    if (!a || a.ctx.state === "running") return;
    a.ctx.resume().then(function() { _nyxor_web_audio_running(); }).catch(function() {});
});

EM_JS(void, nyxor_audio_close, (), {
    var a = Module.nyxorAudio;
    if (!a) return;
    a.node.disconnect();
    a.ctx.close();
    _free(a.buffer);
    Module.nyxorAudio = null;
});

namespace frontend {

bool WebAudio::Open() {
    engine::Mixer::SetDeviceDriven(false);
    open_ = nyxor_audio_open(kBlockFrames) != 0;
    if (!open_) engine::Log::Warning("This browser offers no Web Audio: the app runs silent.");
    return open_;
}

void WebAudio::Resume() { nyxor_audio_resume(); }

void WebAudio::Close() {
    if (open_) nyxor_audio_close();
    open_ = false;
    engine::Mixer::SetDeviceDriven(false);
}

void WebAudio::Pull(float* out, int frames, int sampleRate) { engine::Mixer::Mix(out, frames, kChannels, sampleRate); }

}  // namespace frontend
