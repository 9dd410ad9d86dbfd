#pragma once
// The window build's sound output: SDL's default audio device, fed by a mixer (AudioMixer) in
// the device's sound thread. Every play is also recorded, as the base class does, so `heard`
// answers the same with a window as headless. The device is asked for 44.1 kHz float samples in
// stereo and takes whatever rate and channel count it offers; changes from the game lock the
// sound thread out while they touch the mixer.
//
// The device is opened when the first sound is to be mixed (a one-shot, or a play whose clip is
// ready), not when the output is made: the way to the window's first frame does not wait for the
// sound server, and a game whose sound and music are switched off never opens a device. In a web
// page the device (the browser's audio context) is made at once.
//
// A Play of a clip that is not rendered yet (a music track the first time it is drawn) ends what
// the source played at once, as every Play does, but its clip joins the mixer only once rendered:
// the frame loop's spare time renders it a slice at a time (RenderWaiting, WaitingPlays). The
// track is then heard from its start a few frames late, while the source's clock (AudioSource)
// counts from the call; what the next track may cut of its end is its last, quietest moments
// (the shipped tracks' last 100 ms peak below -45 dB of full scale). A one-shot renders its clip
// in the call: effects are short (under 7 ms each).
//
// When no device opens (no sound server, no sound card), one information line says so, at that
// first sound, and the output goes on recording and plays nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/AudioOutput.h"
#include "platform/sdl/WaitingPlays.h"

namespace platform::sdl {

class AudioMixer;

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Whether the device is open (it opens with the first sound to mix).
    bool HasDevice() const { return _device != 0; }
    // The device's driver and format, as "pulseaudio 48000 Hz 2 ch"; empty while none is open.
    const std::string& DeviceDescription() const { return _description; }

    void PlayOneShot(int source, std::shared_ptr<const AudioClip> clip, float volume, float pitch) override;
    void Play(int source, std::shared_ptr<const AudioClip> clip, float volume, float pitch, double startTime,
              bool loop) override;
    void Stop(int source) override;
    void SetVolume(int source, float volume) override;
    void ReleaseSource(int source) override;
    void RenderWaiting(double seconds) override;
    // Pauses the device: its callback stops asking for samples, so the mix stays where it was.
    void SetHeld(bool held) override;

private:
    class Lock;

    // Opens the device the first time it is called; false when none opens (then and ever after).
    bool OpenDevice();
    // A device is open, or may still open.
    bool MayPlay() const { return !_openTried || _device != 0; }

    std::unique_ptr<AudioMixer> _mixer;  // outlives the device: the sound thread reads it
    std::uint32_t _device = 0;
    bool _subsystemStarted = false;
    bool _openTried = false;
    std::string _description;
    WaitingPlays _waiting;
};

}  // namespace platform::sdl
