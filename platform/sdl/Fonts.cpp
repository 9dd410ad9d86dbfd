#include "platform/sdl/Fonts.h"

#include "platform/Log.h"

namespace platform::sdl {
namespace {

constexpr int kOpeningSize = 32;

}  // namespace

std::filesystem::path DefaultEmojiFace() {
#ifdef DECK_EMOJI_FACE
    std::error_code ignored;
    if (std::filesystem::is_regular_file(DECK_EMOJI_FACE, ignored)) return DECK_EMOJI_FACE;
#endif
    return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
}

Fonts::Fonts(FontFiles files) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text cannot be drawn: the font library did not start (") + TTF_GetError() + ")");
        return;
    }
    _started = true;
    std::string missing;
    auto open = [&](const std::filesystem::path& file, int size) {
        FontPtr font(TTF_OpenFont(file.string().c_str(), size));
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
    _regular.font.reset();
    _bold.font.reset();
    _emoji.reset();
    if (_started) TTF_Quit();
}

TTF_Font* Fonts::Text(bool bold, int pixelSize) {
    Face& face = bold && _bold.font ? _bold : _regular;
    if (!face.font || pixelSize <= 0) return nullptr;
    if (face.size != pixelSize) {
        if (TTF_SetFontSize(face.font.get(), pixelSize) != 0) return nullptr;
        face.size = pixelSize;
    }
    return face.font.get();
}

bool Fonts::HasEmojiGlyph(char32_t codePoint) const {
    return _emoji && TTF_GlyphIsProvided32(_emoji.get(), static_cast<Uint32>(codePoint)) != 0;
}

}  // namespace platform::sdl
