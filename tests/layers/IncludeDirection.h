#pragma once
// The direction of includes between the game's folders, as docs/architecture.md writes it (its
// fenced block "include-direction", one `folder -> allowed, allowed` line per layer), and the
// scan of a source tree against it.
//
// The lines run from the bottom layer up: a line may allow only folders of the lines above it, so
// the includes between folders run one way and never in a circle.
//
// A file belongs to the longest folder of the table that holds it (platform/sdl/X.cpp is in
// platform); so does an include's target. A file may
// include its own folder and the folders its line allows; anything else is a finding, and so is
// a file or an include outside every folder of the table.
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace include_direction {

struct Finding {
    std::string file;  // relative to the scanned root, with '/'
    int line = 0;
    std::string include;
    std::string reason;
};

class IncludeDirection {
public:
    // Reads the table from the document's "include-direction" block; an empty table when the
    // document has none. Throws std::runtime_error on a line of the block it cannot read.
    static IncludeDirection FromDocument(std::istream& document);

    bool Empty() const { return _allowed.empty(); }
    const std::map<std::string, std::set<std::string>>& Allowed() const { return _allowed; }
    // The folders in the order of their lines.
    const std::vector<std::string>& Layers() const { return _layers; }

    // Every allowed folder that is not on a line above the one allowing it ("mid -> high" where
    // high comes later, or a folder allowing itself), as "mid -> high", in line order.
    std::vector<std::string> ArrowsNotDown() const;

    // The folder of the table that holds `path` ("battle/PlayerCard.h" is in "battle").
    std::optional<std::string> FolderOf(const std::string& path) const;

    // Every `#include "..."` of every .h and .cpp under `root`'s folders `scanned` that runs
    // against the table, in file and line order.
    std::vector<Finding> Scan(const std::filesystem::path& root, const std::vector<std::string>& scanned) const;

private:
    std::map<std::string, std::set<std::string>> _allowed;
    std::vector<std::string> _layers;
};

}  // namespace include_direction
