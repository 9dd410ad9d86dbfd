#include "platform/KeptFile.h"

#include <system_error>

#include "platform/AtomicFile.h"

namespace platform {

namespace fs = std::filesystem;

KeptFile::Kept KeptFile::Keep(std::string_view /*name*/, std::string_view text) {
    Kept kept;
    if (_path.empty()) {
        kept.error = "this game has no place to keep a file";
        return kept;
    }
    // The folder as it really is: a documents folder may well be a link, which the atomic write
    // (made for the stores' own folders) does not go through.
    std::error_code ec;
    fs::path target = fs::absolute(_path, ec);
    fs::path folder = fs::weakly_canonical(target.parent_path(), ec);
    if (ec) folder = target.parent_path();
    kept.where = _path.string();
    kept.ok = AtomicFile::Write(folder.string(), target.filename().string(), text, &kept.error,
                                AtomicFile::Sync::BeforeRename);
    return kept;
}

void KeptFile::Fetch(std::size_t maxBytes, FetchDone done) {
    if (_path.empty()) {
        Fetched fetched;
        fetched.status = FetchStatus::Unreadable;
        fetched.error = "this game has no place to keep a file";
        done(std::move(fetched));
        return;
    }
    done(ReadFile(_path, maxBytes));
}

KeptFile::Fetched KeptFile::ReadFile(const fs::path& path, std::size_t maxBytes) {
    Fetched fetched;
    std::error_code ec;
    fs::path target = fs::absolute(path, ec);
    fetched.from = path.string();
    // The player may keep the file behind a link: it is followed here, as they chose it.
    fs::path real = fs::canonical(target, ec);
    if (ec) {
        fetched.status = ec == std::errc::no_such_file_or_directory ? FetchStatus::Missing : FetchStatus::Unreadable;
        fetched.error = ec.message();
        return fetched;
    }
    const fs::file_status status = fs::status(real, ec);
    if (!ec && fs::is_regular_file(status)) {
        const std::uintmax_t size = fs::file_size(real, ec);
        if (!ec && size > maxBytes) {
            fetched.status = FetchStatus::TooLarge;
            fetched.error = "it holds " + std::to_string(size) + " bytes";
            return fetched;
        }
    }
    switch (AtomicFile::Read(real.parent_path().string(), real.filename().string(), &fetched.text, &fetched.error)) {
        case AtomicFile::ReadStatus::Ok:
            // It may have grown since it was measured.
            if (fetched.text.size() > maxBytes) {
                fetched.text.clear();
                fetched.status = FetchStatus::TooLarge;
                fetched.error = "it holds more than " + std::to_string(maxBytes) + " bytes";
            } else {
                fetched.status = FetchStatus::Ok;
            }
            return fetched;
        case AtomicFile::ReadStatus::Missing: fetched.status = FetchStatus::Missing; return fetched;
        case AtomicFile::ReadStatus::Refused:
        case AtomicFile::ReadStatus::Unreadable:
        case AtomicFile::ReadStatus::FolderUnusable: fetched.status = FetchStatus::Unreadable; return fetched;
    }
    return fetched;
}

}  // namespace platform
