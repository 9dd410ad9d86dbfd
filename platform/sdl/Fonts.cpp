/*
 * Opens the text and emoji faces once at the start, from a memory mapping where there is one and
 * else from the file, and hands them out on request. The two text faces are shared and change size
 * in place as Text asks. The font library has to start before the first face opens and stop after
 * the last one closes.
 */
#include "platform/sdl/Fonts.h"

#include "platform/Log.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform::sdl {
namespace {

// Only a size to open with; Text sets the wanted one before handing a face out.
constexpr int kOpeningSize = 32;

}  // namespace

std::filesystem::path DefaultEmojiFace() {
#ifdef DECK_EMOJI_FACE
    std::error_code ignored;
    if (std::filesystem::is_regular_file(DECK_EMOJI_FACE, ignored)) return DECK_EMOJI_FACE;
#endif
    return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
}

Fonts::MappedFile::MappedFile(const std::filesystem::path& file) {
#ifndef __EMSCRIPTEN__
    // Any failure here leaves _data null, which Open takes as the sign to read the file the
    // ordinary way. An empty file is left out because a mapping of length 0 fails.
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return;
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && status.st_size > 0) {
        void* data = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (data != MAP_FAILED) {
            _data = data;
            _size = static_cast<std::size_t>(status.st_size);
        }
    }
    // The mapping stays valid after its descriptor is closed.
    close(descriptor);
#else
    (void)file;  // the page's files are in memory already
#endif
}

Fonts::MappedFile::~MappedFile() {
#ifndef __EMSCRIPTEN__
    if (_data) munmap(_data, _size);
#endif
}

FontPtr Fonts::Open(const std::filesystem::path& file, int size) {
    auto mapped = std::make_unique<MappedFile>(file);
    if (!mapped->Data()) return FontPtr(TTF_OpenFont(file.string().c_str(), size));
    SDL_RWops* stream = SDL_RWFromConstMem(mapped->Data(), static_cast<int>(mapped->Size()));
    // With freesrc the library closes the stream even when opening fails. The mapping is kept only
    // for a face that opened; otherwise it is unmapped on return.
    FontPtr font(stream ? TTF_OpenFontRW(stream, /*freesrc=*/1, size) : nullptr);
    if (font) _files.push_back(std::move(mapped));
    return font;
}

Fonts::Fonts(FontFiles files) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text cannot be drawn: the font library did not start (") + TTF_GetError() + ")");
        return;
    }
    _started = true;
    std::string missing;
    auto open = [&](const std::filesystem::path& file, int size) {
        FontPtr font = Open(file, size);
        if (!font) missing += (missing.empty() ? "'" : ", '") + file.string() + "'";
        return font;
    };
    _regular.font = open(files.regular, kOpeningSize);
    _regular.size = kOpeningSize;
    _bold.font = open(files.bold, kOpeningSize);
    _bold.size = kOpeningSize;
    _emoji = open(files.emoji, EmojiSize);
    if (!missing.empty()) Log::Error("Fonts missing, their text is not drawn: " + missing);
}

Fonts::~Fonts() {
    // The faces close here by hand, because members are destroyed only after this body, when
    // TTF_Quit has already run.
    _regular.font.reset();
    _bold.font.reset();
    _emoji.reset();
    if (_started) TTF_Quit();
}

TTF_Font* Fonts::Text(bool bold, int pixelSize) {
    // A missing bold face falls back to the regular one.
    Face& face = bold && _bold.font ? _bold : _regular;
    if (!face.font || pixelSize <= 0) return nullptr;
    // The pointer returned is the shared face, so a later call with another size changes it for
    // earlier callers too. If setting the size fails, the old size stays noted and the next call
    // tries again.
    if (face.size != pixelSize) {
        if (TTF_SetFontSize(face.font.get(), pixelSize) != 0) return nullptr;
        face.size = pixelSize;
    }
    return face.font.get();
}

void Fonts::ForgetEmojiGlyphs() {
    if (_emoji) TTF_SetFontSize(_emoji.get(), EmojiSize);  // setting the size empties its glyph cache
}

bool Fonts::HasEmojiGlyph(char32_t codePoint) const {
    return _emoji && TTF_GlyphIsProvided32(_emoji.get(), static_cast<Uint32>(codePoint)) != 0;
}

}  // namespace platform::sdl
