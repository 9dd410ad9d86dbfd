// The content loaders: whatever the files hold, loading gives a whole content set or one
// ContentError naming a file, never a crash, a hang or another exception.
//
// The first byte chooses the loader: characters and skills, field cards and levels, or one sound
// description. Two texts are split at the first zero byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/ContentEntry.h"
#include "content/ContentError.h"
#include "content/ContentJson.h"
#include "content/ContentLoader.h"
#include "content/FieldContentLoader.h"
#include "sound/SoundSynth.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = input.find('\0');
    const std::string_view first = input.substr(0, split);
    const std::string_view second = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    try {
        switch (data[0] % 3) {
            case 0: content::ContentLoader::LoadTexts(first, second); break;
            case 1: content::FieldContentLoader::LoadTexts(first, second); break;
            case 2: {
                // {"synth": {...}}: parsed and checked; rendering is the synthesizer's own matter.
                const content::Json root = content::ParseContent("sounds.json", input);
                const content::ContentEntry top("sounds.json", "", root, {"synth"}, "the file");
                sound::ParseSoundDescription(top, "synth");
                break;
            }
        }
    } catch (const content::ContentError& error) {
        if (error.File().empty()) std::abort();  // every fault names its file
    }
    return 0;
}
