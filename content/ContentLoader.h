#pragma once
// Reads the authored content files of a folder (characters.json, skills.json) into a GameContent,
// checking every field and every name one file gives to another as it goes. The first fault stops
// the load with a ContentError naming the file and the field; a content set with a fault is never
// used in part. The file formats are described at the top of ContentLoader.cpp.
#include <filesystem>
#include <memory>
#include <string_view>

#include "content/GameContent.h"

namespace content {

class ContentLoader {
public:
    static constexpr const char* CharactersFile = "characters.json";
    static constexpr const char* SkillsFile = "skills.json";

    // `folder` holds the content files; the project's own content/data folder by default.
    explicit ContentLoader(std::filesystem::path folder = DECK_CONTENT_DIR) : _folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return _folder; }

    // The whole content; throws ContentError at the first fault.
    std::unique_ptr<GameContent> Load() const;
    // The same from the two files' texts (tests, the fuzzing target); messages name the files by
    // their file names alone.
    static std::unique_ptr<GameContent> LoadTexts(std::string_view skillsText, std::string_view charactersText);

private:
    std::filesystem::path _folder;
};

}  // namespace content
