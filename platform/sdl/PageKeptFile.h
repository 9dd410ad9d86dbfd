#pragma once
// The web page's kept file (platform/KeptFile.h): keeping one hands it to the browser as a
// download under the name asked for; bringing one back opens the browser's file picker, and the
// file the player picks (its first bytes, one more than allowed: a larger file is TooLarge
// unread) reaches the game on the frame loop. A player who closes the picker gets no answer.
//
// The page's side is small and lives in the calls themselves: the download is a link to the bytes
// clicked at once, the picker a file input clicked at once (both within the few seconds a
// browser lets a page act on a tap); the picked bytes go into the page's memory file system,
// at PickedPath, and the page calls DeckKeptFilePicked.
#include <memory>

#include "platform/KeptFile.h"

namespace platform {
class Engine;
}

namespace platform::sdl {

class PageKeptFile : public KeptFile {
public:
    static constexpr const char* PickedPath = "/tmp/picked-kept-file";

    explicit PageKeptFile(Engine& engine);
    ~PageKeptFile() override;

    Kept Keep(std::string_view name, std::string_view text) override;
    void Fetch(std::size_t maxBytes, FetchDone done) override;

    // Called by the page once a picked file is at PickedPath (nameText: its name as the player
    // sees it): the waiting Fetch gets it on the next frame.
    void Picked(std::string name);

private:
    Engine& _engine;
    std::size_t _maxBytes = 0;
    FetchDone _waiting;
};

}  // namespace platform::sdl
