/*
 * Reads, writes and sets aside text files by name in one folder. Each call first checks the name
 * with the save store's identifier rule, then leaves the disk work to AtomicFile and passes its
 * result on.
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

// _folderText is built from the member, not the parameter, which has already been moved from; this
// relies on _folder being declared first.
TextFiles::TextFiles(std::filesystem::path folder) : _folder(std::move(folder)), _folderText(_folder.native()) {}

bool TextFiles::Write(std::string_view name, std::string_view text, std::string* error) {
    if (!CheckName(name, error)) return false;
    return AtomicFile::Write(_folderText, name, text, error);
}

TextFiles::ReadStatus TextFiles::Read(std::string_view name, std::string* text, std::string* error) const {
    if (!CheckName(name, error)) return ReadStatus::Failed;
    // With no folder set, nothing can have been stored, so this is Missing and not a failure.
    if (_folderText.empty()) return ReadStatus::Missing;
    switch (AtomicFile::Read(_folderText, name, text, error)) {
        case AtomicFile::ReadStatus::Ok: return ReadStatus::Ok;
        // Cleared so that the caller never takes old contents of its string for the file's text.
        case AtomicFile::ReadStatus::Missing: text->clear(); return ReadStatus::Missing;
        case AtomicFile::ReadStatus::Refused:
        case AtomicFile::ReadStatus::FolderUnusable: break;
    }
    return ReadStatus::Failed;
}

bool TextFiles::SetAside(std::string_view name, std::string* keptAs, std::string* error) const {
    if (!CheckName(name, error)) return false;
    return AtomicFile::SetAside(_folderText, name, keptAs, error);
}

}  // namespace platform
