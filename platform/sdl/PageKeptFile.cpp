/*
 * Turns keeping a text into a browser download, and fetching one into a file the player picks.
 * Fetch stores its callback and returns at once; when a file is picked, the page's handler writes
 * its bytes and its name into the memory file system and calls DeckKeptFilePicked, which finds the
 * object through `running`. Picked then reads the file and posts the answer to the engine.
 */
#include "platform/sdl/PageKeptFile.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/Engine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::sdl {
namespace {

// The one kept file of the running page, for the page's call back.
PageKeptFile* running = nullptr;

}  // namespace

PageKeptFile::PageKeptFile(Engine& engine) : _engine(engine) { running = this; }

PageKeptFile::~PageKeptFile() {
    // A newer object may have taken over the page's calls; destroying this one must leave that one
    // registered.
    if (running == this) running = nullptr;
}

KeptFile::Kept PageKeptFile::Keep(std::string_view name, std::string_view text) {
    Kept kept;
    kept.where = "your downloads as \"" + std::string(name) + "\"";
#ifdef __EMSCRIPTEN__
    // UTF8ToString reads up to a zero byte, which a string_view does not promise, so the name is
    // copied into a string.
    const std::string nameText(name);
    kept.ok = EM_ASM_INT({
        try {
            var blob = new Blob([HEAPU8.slice($0, $0 + $1)], {type: "application/json"});
            var link = document.createElement("a");
            link.href = URL.createObjectURL(blob);
            link.download = UTF8ToString($2);
            document.body.appendChild(link);
            link.click();
            link.remove();
            // The browser may still be reading the link after the click returns, so it is released
            // a minute later; unreleased, the blob would stay in memory.
            setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
            return 1;
        } catch (e) {
            console.error("The copy cannot be downloaded: " + e);
            return 0;
        }
    }, text.data(), static_cast<int>(text.size()), nameText.c_str()) != 0;
    if (!kept.ok) kept.error = "the browser did not take the download";
#else
    (void)text;
    kept.error = "there is no browser to download it";
#endif
    return kept;
}

void PageKeptFile::Fetch(std::size_t maxBytes, FetchDone done) {
    _maxBytes = maxBytes;
    _waiting = std::move(done);
#ifdef __EMSCRIPTEN__
    EM_ASM({
        var input = document.createElement("input");
        input.type = "file";
        input.accept = ".json,application/json";
        input.style.display = "none";
        input.addEventListener("change", function () {
            var file = input.files && input.files[0];
            input.remove();
            if (!file) return;
            file.slice(0, $0 + 1).arrayBuffer().then(function (bytes) {
                // Both files are written before the call, because it reads them at once.
                FS.writeFile(UTF8ToString($1), new Uint8Array(bytes));
                FS.writeFile(UTF8ToString($1) + ".name", file.name);
                Module["_DeckKeptFilePicked"]();
            }, function (e) { console.error("The picked file cannot be read: " + e); });
        });
        document.body.appendChild(input);
        input.click();
    }, static_cast<int>(maxBytes), PickedPath);
#endif
}

void PageKeptFile::Picked(std::string name) {
    // The callback is moved out below, so a request is answered once and a further pick finds
    // nothing waiting.
    if (!_waiting) return;
    Fetched fetched = ReadFile(PickedPath, _maxBytes);
    fetched.from = name;
    // On the frame loop, as every service answers.
    _engine.Post(0, [done = std::exchange(_waiting, {}), fetched = std::move(fetched)]() mutable {
        done(std::move(fetched));
    });
}

}  // namespace platform::sdl

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE void DeckKeptFilePicked() {
    if (!platform::sdl::running) return;
    std::string name;
    if (FILE* file = std::fopen((std::string(platform::sdl::PageKeptFile::PickedPath) + ".name").c_str(), "rb")) {
        char buffer[512];
        std::size_t length = std::fread(buffer, 1, sizeof buffer, file);
        std::fclose(file);
        name.assign(buffer, length);
    }
    platform::sdl::running->Picked(std::move(name));
}
#endif
