#pragma once
// The entry screen's link buttons, from content/data/links.json:
//   {"links": [{"caption": "🌐 Website", "address": "https://..."}, ...]}
// one or two links (the screen has room for two), each with a caption and a web address. Only
// http and https addresses are accepted: anything else stops the load with a ContentError naming
// the field, like every fault of the content. (The game refuses other addresses again when a
// button asks to open one.)
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace content {

struct EntryLink {
    std::string caption;
    std::string address;
};

struct EntryLinks {
    static constexpr std::string_view File = "content/data/links.json";
    static constexpr std::string_view FileName = "links.json";
    static constexpr std::size_t AtMost = 2;

    static std::vector<EntryLink> Load(const std::filesystem::path& folder);
    // The same from the file's text; messages name the file as above.
    static std::vector<EntryLink> Read(std::string_view text);
};

}  // namespace content
