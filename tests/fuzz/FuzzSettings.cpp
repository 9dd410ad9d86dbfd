// The settings file ("Settings.txt"): whatever it holds, reading it through the settings
// holder's file access gives the settings or a reason, never a crash, a hang or a deep recursion;
// settings it reads are written back as a file that reads as the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "fuzz/FuzzTargets.h"
#include "platform/TextFiles.h"
#include "shell/SaveSystem.h"
#include "shell/SettingsInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path& folder = fuzzing::ScratchFolder("settings");
    static platform::TextFiles files(folder);
    static shell::SaveSystem saveSystem(files);
    {
        std::ofstream out(folder / "Settings.txt", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string text, error, why;
    if (!saveSystem.Load("Settings.txt", &text, &error)) return 0;
    const std::optional<shell::SettingsData> read = shell::SettingsInfo::FromJson(text, &why);
    if (!read) {
        if (why.empty()) std::abort();  // a refused file always says why
        return 0;
    }
    if (!saveSystem.Save(shell::SettingsInfo::ToJson(*read), "Settings.txt", &error)) std::abort();
    std::string again;
    if (!saveSystem.Load("Settings.txt", &again, &error)) std::abort();
    const std::optional<shell::SettingsData> back = shell::SettingsInfo::FromJson(again, &why);
    if (!back || back->IsMusicEnabled != read->IsMusicEnabled || back->IsSoundsEnabled != read->IsSoundsEnabled ||
        back->IsVibrationEnabled != read->IsVibrationEnabled)
        std::abort();
    return 0;
}
