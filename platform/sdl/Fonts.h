#pragma once
// The faces the renderer draws text with: DejaVu Sans (regular and bold) for text and Noto Color
// Emoji for emoji. The emoji face is a bitmap face with one size (109), so it is opened at that
// size and its glyphs are scaled. A face that cannot be opened draws nothing; the fonts write
// one error line naming every missing file when they are opened, and never fail later.
//
// The desktop maps the face files into memory and the faces read their glyphs from there: read
// from the file, every glyph the text library loads is a seek and a read of the file (a tenth
// of a busy frame's work when labels change size). Only the pages the glyphs touch are loaded.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

// The emoji face cut at build time to the game's emoji (the build's fonts/ folder) when it is
// there, else the system's whole face.
std::filesystem::path DefaultEmojiFace();

struct FontFiles {
    std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::filesystem::path emoji = DefaultEmojiFace();
};

class Fonts {
public:
    static constexpr int EmojiSize = 109;

    explicit Fonts(FontFiles files = {});
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The text face at `pixelSize`, or nullptr when it is missing.
    TTF_Font* Text(bool bold, int pixelSize);
    // The emoji face at its own size, or nullptr when it is missing.
    TTF_Font* Emoji() const { return _emoji.get(); }
    bool HasEmojiGlyph(char32_t codePoint) const;
    // Lets the text library forget the emoji it has decoded (each a 136 x 128 picture it keeps
    // beside the pictures the game keeps); the next use of one decodes it again.
    void ForgetEmojiGlyphs();

private:
    struct Face {
        FontPtr font;
        int size = 0;
    };

    // A face file mapped into memory (read-only), unmapped when the fonts go.
    class MappedFile {
    public:
        explicit MappedFile(const std::filesystem::path& file);
        ~MappedFile();
        MappedFile(const MappedFile&) = delete;
        MappedFile& operator=(const MappedFile&) = delete;
        const void* Data() const { return _data; }
        std::size_t Size() const { return _size; }

    private:
        void* _data = nullptr;
        std::size_t _size = 0;
    };

    // A face of `file` at `size`, read from its mapping when it maps; null when it cannot be opened.
    FontPtr Open(const std::filesystem::path& file, int size);

    bool _started = false;  // TTF_Init succeeded, so TTF_Quit is owed
    std::vector<std::unique_ptr<MappedFile>> _files;  // outlive the faces that read them
    Face _regular, _bold;
    FontPtr _emoji;
};

}  // namespace platform::sdl
