#pragma once
// The identifiers of every value the save store holds: the regular files directly in its folder
// whose names are identifiers (SaveStore::IsValidIdentifier), in name order. Links, folders and
// other entries are passed over, and so are the names no identifier can have (kept-aside files,
// the journal, temporary files). Read the values through the store (SaveStore::LoadRaw).
#include <string>
#include <vector>

namespace platform {

class SaveStore;

std::vector<std::string> StoredIdentifiers(const SaveStore& store);

}  // namespace platform
