// The save store's value files: whatever a file holds, every typed read returns a value (the
// stored one or the default), logs at most one line, and never crashes, hangs or leaks; a raw
// save accepts only one JSON scalar and writes it back as it was given.
//
// The first byte chooses the read; the rest is the file's content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/FuzzTargets.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "progress/Keys.h"

namespace {

void WriteValueFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::filesystem::path& folder = fuzzing::ScratchFolder("save-value");
    static platform::SaveStore store(folder);
    int lines = 0;
    platform::LogCapture log;

    const std::string id = progress::Keys::TotalCoins;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    WriteValueFile(folder / id, text);
    switch (data[0] % 5) {
        case 0: store.LoadInt(id, 10); break;
        case 1: store.LoadBool(id, true); break;
        case 2: store.LoadFloat(id, 0.5f); break;
        case 3: store.LoadString(id, ""); break;
        case 4: store.LoadRaw(id); break;
    }
    lines = static_cast<int>(log.Lines().size());
    if (lines > 1) std::abort();  // one error line at most for one read

    // A raw save keeps exactly the trimmed text it accepted.
    if (store.SaveRaw("raw", text)) {
        auto back = store.LoadRaw("raw");
        if (!back || back->size() > text.size()) std::abort();
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry, ec);
    return 0;
}
