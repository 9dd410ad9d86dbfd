#pragma once
// A fault in the authored content, found while loading it. what() is one line that says where and
// what: "content/data/characters.json: characters[3]._experienceStep: must be a positive whole
// number". The app prints it and stops at start; nothing of a faulty content set is used.
#include <stdexcept>
#include <string>

namespace content {

class ContentError : public std::runtime_error {
public:
    // `field` is the path inside the file (characters[3]._experienceStep), or empty when the
    // fault concerns the file as a whole (unreadable, not valid JSON at a line and column).
    ContentError(std::string file, std::string field, std::string problem)
        : std::runtime_error(Compose(file, field, problem)),
          _file(std::move(file)),
          _field(std::move(field)),
          _problem(std::move(problem)) {}

    const std::string& File() const { return _file; }
    const std::string& Field() const { return _field; }
    const std::string& Problem() const { return _problem; }

private:
    static std::string Compose(const std::string& file, const std::string& field, const std::string& problem) {
        std::string line = file + ": " + (field.empty() ? "" : field + ": ") + problem;
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        return line;
    }

    std::string _file;
    std::string _field;
    std::string _problem;
};

}  // namespace content
