// The preferences file: whatever it holds, reads return a value, a write afterwards leaves a file
// that reads back what was written, and nothing crashes, hangs or recurses without end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "fuzz/FuzzTargets.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path& folder = fuzzing::ScratchFolder("preferences");
    static platform::PreferenceStore prefs(folder);
    platform::LogCapture log;
    {
        std::ofstream out(folder / platform::PreferenceStore::FileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    prefs.Find("CC");
    prefs.GetInt("character_need_lvlup_Knight", 0);
    prefs.SetInt("CC", 150);
    if (prefs.Find("CC") != 150) std::abort();  // after any file, a write must hold
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry, ec);
    return 0;
}
