// What a save and a load cost next to the plain file calls they are built on. The save is an
// atomic replace (temporary file, then rename); the floor is writing the same bytes straight
// into the file. Budgets: a save within 3x its floor, a load within 2x a plain read.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/SaveStore.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder per benchmark run, removed afterwards.
class BenchFolder {
public:
    BenchFolder()
        : _path(fs::temp_directory_path() / ("deck-store-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    ~BenchFolder() { fs::remove_all(_path); }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

constexpr const char* kId = "total_coins_";
constexpr std::string_view kText = "123456";  // what SaveInt writes for the value below
constexpr int kValue = 123456;

void SaveInt(benchmark::State& state) {
    BenchFolder folder;
    platform::SaveStore store(folder.Path());
    for (auto _ : state) store.SaveInt(kId, kValue);
}
BENCHMARK(SaveInt);

void PlainWriteFloor(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = (folder.Path() / kId).native();
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, kText.data(), kText.size()) != static_cast<ssize_t>(kText.size())) {
            state.SkipWithError("plain write failed");
            break;
        }
        ::close(fd);
    }
}
BENCHMARK(PlainWriteFloor);

void LoadInt(benchmark::State& state) {
    BenchFolder folder;
    platform::SaveStore store(folder.Path());
    store.SaveInt(kId, kValue);
    for (auto _ : state) benchmark::DoNotOptimize(store.LoadInt(kId, 0));
}
BENCHMARK(LoadInt);

void PlainReadFloor(benchmark::State& state) {
    BenchFolder folder;
    platform::SaveStore(folder.Path()).SaveInt(kId, kValue);
    const std::string path = (folder.Path() / kId).native();
    char buffer[64];
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ssize_t got = fd < 0 ? -1 : ::read(fd, buffer, sizeof buffer);
        if (got != static_cast<ssize_t>(kText.size())) {
            state.SkipWithError("plain read failed");
            break;
        }
        benchmark::DoNotOptimize(buffer);
        ::close(fd);
    }
}
BENCHMARK(PlainReadFloor);

// For information: the same atomic replace with the data forced to disk before the rename.
void AtomicWriteWithSync(benchmark::State& state) {
    BenchFolder folder;
    const std::string folderText = folder.Path().native();
    std::string error;
    for (auto _ : state) {
        if (!platform::AtomicFile::Write(folderText, kId, kText, &error, platform::AtomicFile::Sync::BeforeRename)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
}
BENCHMARK(AtomicWriteWithSync)->Unit(benchmark::kMicrosecond);

// A deck entry: a string with escapes, the heaviest value the game stores.
void SaveAndLoadString(benchmark::State& state) {
    BenchFolder folder;
    platform::SaveStore store(folder.Path());
    for (auto _ : state) {
        store.SaveString("deckCard_0", "Sir \"Bolt\" the Brave");
        benchmark::DoNotOptimize(store.LoadString("deckCard_0", ""));
    }
}
BENCHMARK(SaveAndLoadString);

}  // namespace
