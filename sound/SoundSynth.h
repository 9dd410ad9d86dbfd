#pragma once
// The game's sounds are not recordings: each effect and music track is written in
// content/data/sounds.json as a small synthesis description, and this file turns a description
// into an AudioClip (44.1 kHz mono float samples): its length when the content loads, its samples
// when a sound output first mixes it.
//
// A description is a JSON object:
//   "layers"     the layers mixed into the clip (required, at least one)
//   "tempo"      beats per minute for the layers' note sequences (default 120)
//   "loopBeats"  with "repeat": the length of one pass in beats; passes are laid one after the
//                other every loopBeats, and the tails of one pass ring into the next, so the
//                passes join without a seam (music: a few bars repeated)
//   "repeat"     how many passes (default 1)
//   "length"     seconds: the clip is cut (with a short fade) or padded to this length
//   "peak"       the mixed clip is scaled so its loudest sample has this size (default 0.9, 0..1]
// A layer is one oscillator voice with an envelope and filters, playing either one tone or a
// sequence of notes:
//   "wave"       "sine", "square", "triangle", "saw" or "noise" (required)
//   "gain"       its share of the mix (default 1)
//   "start"      seconds from the start of the pass (default 0)
//   "duty"       high share of a square wave's cycle, 0..1 exclusive (default 0.5)
//   "detune"     cents: adds a second oscillator this far above, for a wider tone (default 0)
//   "envelope"   {"attack", "decay", "sustain", "release"}: seconds, seconds to fall from the top
//                to the sustain level, the level 0..1, seconds to fade after the note is let go
//                (defaults 0.005, 0.1, 0.7, 0.05)
//   "lowpass"    cut-off in Hz of a gentle two-stage low-pass; "lowpassTo" sweeps it to another
//                cut-off over the layer; "highpass" cut-off in Hz of a one-stage high-pass
//   one tone:    "note" ("C4", "F#3", "Bb5") or "frequency" (Hz), "duration" (seconds held),
//                "slideTo" (a note or Hz: the pitch glides there over the duration)
//   a sequence:  "notes" is a line of tokens "PITCH[:BEATS][@LEVEL]" separated by spaces: PITCH is
//                a note, notes joined by "+" (a chord), "r" (a rest), or "x" (a hit, noise only);
//                BEATS defaults to 1, LEVEL (0..1) to 1. "gate" is the share of each note's beats
//                that it is held (default 1), "repeat" plays the line that many times, "transpose"
//                shifts it by semitones, "tempo" overrides the description's, and "arpeggio" (in
//                beats) breaks every chord into single notes of that length, in the order of
//                "pattern": "up", "down" or "updown" (default "up").
// Noise needs no pitch; a noise tone layer needs only "duration".
//
// Every number is finite, and none is negative but "detune" and "transpose"; "tempo" and
// "duration" are above 0, "gate" above 0 and at most 1, "sustain" at most 1, "length" at most 600
// seconds; "repeat" is a whole number, at most 100 for a description and 1000 for a note line.
// Unknown fields are refused. A mistake stops the load with a ContentError naming the file and
// the field's path ("effects[2].synth.layers[0].envelope.sustain").
//
// Synthesis is deterministic: the same name and description give the same samples. Noise comes
// from a small generator of its own, seeded from the clip's name and the layer's position, never
// from the game's random source, so loading sounds does not shift the game's random draws.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentEntry.h"
#include "platform/AudioOutput.h"

namespace sound {

// A description that reads well but cannot be rendered (it gives nothing but silence): `field` is
// the path inside the description ("layers"), empty for the description as a whole.
class SynthError : public std::runtime_error {
public:
    SynthError(std::string field, const std::string& problem)
        : std::runtime_error(field.empty() ? problem : field + ": " + problem),
          _field(std::move(field)),
          _problem(problem) {}
    const std::string& Field() const { return _field; }
    const std::string& Problem() const { return _problem; }

private:
    std::string _field;
    std::string _problem;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;
};

// One note of a layer, in seconds from the layer's start: one frequency, or several for a chord
// (a frequency of 0 is a pitchless noise hit).
struct SynthNote {
    std::vector<double> frequencies;
    double start = 0;
    double hold = 0;
    double level = 1;
    double slideRatio = 1;  // end frequency / start frequency, reached at the end of the hold
};

struct SynthLayer {
    Wave wave = Wave::Sine;
    double gain = 1;
    double start = 0;
    double duty = 0.5;
    double detuneCents = 0;
    Envelope envelope;
    double lowpass = 0;    // Hz; 0: no low-pass
    double lowpassTo = 0;  // Hz; 0: no sweep
    double highpass = 0;   // Hz; 0: no high-pass
    std::vector<SynthNote> notes;
};

struct SoundDescription {
    double tempo = 120;
    double loopBeats = 0;  // 0: a pass is as long as its sound
    int repeat = 1;
    double length = 0;  // 0: as long as the sound
    double peak = 0.9;
    std::vector<SynthLayer> layers;
};

// The frequency in Hz of a note name: a letter A to G, an optional "#" or "b", an octave
// (A4 = 440 Hz, C4 the middle C). Throws std::invalid_argument for anything else.
double NoteFrequency(std::string_view note);

// Reads the description under `key` of `owner` (see the top of this file); throws ContentError
// naming the file and the field.
SoundDescription ParseSoundDescription(const content::ContentEntry& owner, std::string_view key);

// Renders a parsed description. Throws SynthError when it renders nothing but silence.
platform::AudioClip Synthesize(std::string name, const SoundDescription& description);
// The same clip with its samples left for first use (platform::AudioClip), to be rendered at once
// or a slice at a time (sound/SynthRender.h): its length is worked out and its silence checked
// now, from the sound's first moments when it is heard there (else by rendering it whole, and then
// the clip is ready at once). Throws SynthError as Synthesize does.
platform::AudioClip SynthesizeOnFirstUse(std::string name, SoundDescription description);

}  // namespace sound
