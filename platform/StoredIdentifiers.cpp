/*
 * Lists the data folder from disk on each call, taking only its path from the store. An error
 * partway is logged, and the names gathered until then are still returned in order.
 */
#include "platform/StoredIdentifiers.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"
#include "platform/SaveStore.h"

namespace platform {

std::vector<std::string> StoredIdentifiers(const SaveStore& store) {
    namespace fs = std::filesystem;
    std::vector<std::string> identifiers;
    if (store.Folder().empty()) return identifiers;
    // A folder that does not exist fails the directory test too, giving an empty list without an
    // error line.
    std::error_code ec;
    // A data folder replaced by a link is not read through, as the store does not read it.
    if (!fs::is_directory(fs::symlink_status(store.Folder(), ec))) return identifiers;
    fs::directory_iterator it(store.Folder(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code statusError;
        // is_regular_file follows links, so without the is_symlink test a link to a file would be
        // listed.
        if (!SaveStore::IsValidIdentifier(name) || !it->is_regular_file(statusError) || it->is_symlink(statusError))
            continue;
        identifiers.push_back(name);
    }
    if (ec) Log::Error(fmt::format("Save store: cannot list {}: {}", store.Folder().string(), ec.message()));
    std::sort(identifiers.begin(), identifiers.end());
    return identifiers;
}

}  // namespace platform
