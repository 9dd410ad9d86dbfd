/*
 * Keeps the texts of files in memory in front of the AtomicFile calls, which share one folder
 * handle. Each operation checks the name before it touches memory or disk. For a name, no entry
 * means the disk must be asked, nullopt means the file is known to be absent, and a string is its
 * text.
 */
#include "platform/TextFiles.h"

#include "platform/AtomicFile.h"
#include "platform/SaveStore.h"

namespace platform {
namespace {

bool CheckName(std::string_view name, std::string* error) {
    if (SaveStore::IsValidIdentifier(name)) return true;
    *error = "'" + std::string(name) + "' is not a plain file name";
    return false;
}

}  // namespace

// Relies on the members' declaration order: the parameter is moved from, so the text comes from
// _folder and the handle from _folderText.
TextFiles::TextFiles(std::filesystem::path folder)
    : _folder(std::move(folder)), _folderText(_folder.native()), _handle(_folderText) {}

bool TextFiles::Write(std::string_view name, std::string_view text, std::string* error) {
    if (!CheckName(name, error)) return false;
    _known.erase(std::string(name));  // a failed write may have left anything: read again
    if (!AtomicFile::Write(_handle, name, text, error)) return false;
    _known[std::string(name)] = std::string(text);
    return true;
}

TextFiles::ReadStatus TextFiles::Read(std::string_view name, std::string* text, std::string* error) const {
    if (!CheckName(name, error)) return ReadStatus::Failed;
    if (_folderText.empty()) return ReadStatus::Missing;
    if (auto it = _known.find(name); it != _known.end()) {
        if (!it->second) {
            text->clear();
            return ReadStatus::Missing;
        }
        *text = *it->second;
        return ReadStatus::Ok;
    }
    switch (AtomicFile::Read(_handle, name, text, error)) {
        case AtomicFile::ReadStatus::Ok: _known[std::string(name)] = *text; return ReadStatus::Ok;
        case AtomicFile::ReadStatus::Missing:
            text->clear();
            _known[std::string(name)] = std::nullopt;
            return ReadStatus::Missing;
        // Failures leave no entry, so the next Read tries the disk again instead of repeating an
        // old failure.
        case AtomicFile::ReadStatus::Refused:
        case AtomicFile::ReadStatus::Unreadable:
        case AtomicFile::ReadStatus::FolderUnusable: break;
    }
    return ReadStatus::Failed;
}

bool TextFiles::SetAside(std::string_view name, std::string* keptAs, std::string* error) const {
    if (!CheckName(name, error)) return false;
    // Dropped before the move, so the next Read asks the disk whether or not the move succeeds.
    _known.erase(std::string(name));
    return AtomicFile::SetAside(_handle, name, keptAs, error);
}

}  // namespace platform
