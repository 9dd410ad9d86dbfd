#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <vector>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/Log.h"
#include "platform/sdl/Browser.h"
#include "platform/sdl/AudioMixer.h"

namespace platform::sdl {
namespace {

// 512 frames at 44.1 kHz: about 12 ms from a tap to the speaker.
constexpr Uint16 kBufferFrames = 512;

void FillFromMixer(void* mixer, Uint8* stream, int bytes) {
    auto& m = *static_cast<AudioMixer*>(mixer);
    int frames = bytes / static_cast<int>(sizeof(float)) / m.Channels();
    m.Mix(reinterpret_cast<float*>(stream), frames);
}

// While a device is looked for, the sound libraries under SDL (ALSA's above all) write their own
// complaints to standard error, a dozen lines on a machine without a sound card; the game says
// what they mean in one line of its own. So standard error points at nothing for that while.
class QuietStandardError {
public:
    QuietStandardError() {
#if !defined(__EMSCRIPTEN__)
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (_saved >= 0 && nothing >= 0) dup2(nothing, STDERR_FILENO);
        if (nothing >= 0) close(nothing);
#endif
    }
    ~QuietStandardError() {
#if !defined(__EMSCRIPTEN__)
        std::fflush(stderr);
        if (_saved >= 0) {
            dup2(_saved, STDERR_FILENO);
            close(_saved);
        }
#endif
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int _saved = -1;
};

void SayNoDevice() {
    Log::Info(std::string("No sound device, so the game plays silent (") + SDL_GetError() + ")");
}

}  // namespace

// Keeps the sound thread out of the mixer while it lives.
class SdlAudioOutput::Lock {
public:
    explicit Lock(SDL_AudioDeviceID device) : _device(device) { SDL_LockAudioDevice(_device); }
    ~Lock() { SDL_UnlockAudioDevice(_device); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID _device;
};

SdlAudioOutput::SdlAudioOutput() {
    // A page's sound is the browser's audio context, cheap to make and held by the browser until
    // the page is first touched: it is made at once, as the page expects it from the start.
    if (browser::InPage()) OpenDevice();
}

bool SdlAudioOutput::OpenDevice() {
    if (_openTried) return _device != 0;
    _openTried = true;
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SayNoDevice();
        return false;
    }
    _subsystemStarted = true;
    _mixer = std::make_unique<AudioMixer>();
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &FillFromMixer;
    wanted.userdata = _mixer.get();
    SDL_AudioSpec obtained{};
    // Float samples always (SDL converts for the device); the rate and channels as the device likes.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE |
                                      SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (_device == 0) {
        SayNoDevice();
        _mixer.reset();
        _waiting = WaitingPlays();  // nothing will ever play them
        return false;
    }
    // The callback cannot run yet: a new device starts paused.
    *_mixer = AudioMixer(obtained.freq, obtained.channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    _description = std::string(driver ? driver : "?") + " " + std::to_string(obtained.freq) + " Hz " +
                   std::to_string(obtained.channels) + " ch";
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (_device != 0) SDL_CloseAudioDevice(_device);  // waits for the sound thread to finish
    _mixer.reset();
    if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::PlayOneShot(int source, std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    AudioOutput::PlayOneShot(source, clip, volume, pitch);
    if (!MayPlay() || !clip || clip->SampleCount() == 0) return;
    clip->Samples();  // rendered before the lock, so the sound thread never waits for it
    if (!OpenDevice()) return;
    Lock lock(_device);
    _mixer->PlayOneShot(source, std::move(clip), volume, pitch);
}

void SdlAudioOutput::Play(int source, std::shared_ptr<const AudioClip> clip, float volume, float pitch,
                          double startTime, bool loop) {
    AudioOutput::Play(source, clip, volume, pitch, startTime, loop);
    if (!MayPlay()) return;
    _waiting.Drop(source);
    if (clip && !clip->IsRendered()) {
        if (_device != 0) {
            Lock lock(_device);
            _mixer->Play(source, nullptr, volume, pitch, startTime, loop);  // the source's earlier clip ends now
        }
        _waiting.Add({source, std::move(clip), volume, pitch, startTime, loop});
        return;
    }
    if (clip && clip->SampleCount() > 0) OpenDevice();
    if (_device == 0) return;  // nothing sounds yet: an empty clip has nothing to end
    Lock lock(_device);
    _mixer->Play(source, std::move(clip), volume, pitch, startTime, loop);
}

void SdlAudioOutput::RenderWaiting(double seconds) {
    if (_waiting.IsEmpty()) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::vector<WaitingPlay> ready = _waiting.Render([until] { return std::chrono::steady_clock::now() < until; });
    if (ready.empty() || !OpenDevice()) return;
    Lock lock(_device);
    for (WaitingPlay& play : ready)
        _mixer->Play(play.source, std::move(play.clip), play.volume, play.pitch, play.startTime, play.loop);
}

void SdlAudioOutput::Stop(int source) {
    AudioOutput::Stop(source);
    _waiting.Drop(source);
    if (_device == 0) return;
    Lock lock(_device);
    _mixer->Stop(source);
}

void SdlAudioOutput::SetVolume(int source, float volume) {
    AudioOutput::SetVolume(source, volume);
    _waiting.SetVolume(source, volume);
    if (_device == 0) return;
    Lock lock(_device);
    _mixer->SetVolume(source, volume);
}

void SdlAudioOutput::ReleaseSource(int source) {
    AudioOutput::ReleaseSource(source);
    _waiting.Drop(source);
    if (_device == 0) return;
    Lock lock(_device);
    _mixer->Stop(source);
    _mixer->Sweep();
}

}  // namespace platform::sdl
