// What a save and a load cost next to the plain file calls they are built on. The save is an
// atomic replace (temporary file, then rename); the floor is writing the same bytes straight
// into the file. Budgets: a save within 3x its floor, a load within 2x a plain read.
//
// AgainstFloor/* times an operation and its floor in alternation, in a folder on disk (the
// system's temporary folder) and in RAM (/dev/shm), so that both see the same machine at the same
// moment, and reports each one's mean (op_us, floor_us) and their ratio (ratio = op / floor). On
// ext4 a rename over an existing file costs a flush, which a plain rewrite does not.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/SaveStore.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder per benchmark run, removed afterwards: under `root`, on disk by default.
class BenchFolder {
public:
    explicit BenchFolder(const fs::path& root = fs::temp_directory_path())
        : _path(root / ("deck-store-bench-" + std::to_string(::getpid()))) {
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

// --- Against the floor, on disk and in RAM --------------------------------------------------------

const fs::path kRam = "/dev/shm";

bool PlainWrite(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool written = ::write(fd, kText.data(), kText.size()) == static_cast<ssize_t>(kText.size());
    return ::close(fd) == 0 && written;
}

bool PlainRead(const std::string& path) {
    char buffer[64];
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    benchmark::DoNotOptimize(buffer);
    ::close(fd);
    return got == static_cast<ssize_t>(kText.size());
}

// Runs `operation` and then `floor` once per iteration, timing each, and reports both means and
// their ratio.
void AgainstFloor(benchmark::State& state, const std::function<bool()>& operation, const std::function<bool()>& floor) {
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{}, floorSpent{};
    for (auto _ : state) {
        auto start = Clock::now();
        bool done = operation();
        auto middle = Clock::now();
        done = floor() && done;
        auto end = Clock::now();
        if (!done) {
            state.SkipWithError("a file call failed");
            return;
        }
        spent += middle - start;
        floorSpent += end - middle;
    }
    const double count = static_cast<double>(state.iterations());
    const double op = std::chrono::duration<double, std::micro>(spent).count() / count;
    const double floorMean = std::chrono::duration<double, std::micro>(floorSpent).count() / count;
    state.counters["op_us"] = op;
    state.counters["floor_us"] = floorMean;
    state.counters["ratio"] = floorMean > 0 ? op / floorMean : 0;
}

void SaveAgainstFloor(benchmark::State& state, fs::path root) {
    if (!fs::is_directory(root)) {
        state.SkipWithError("no such folder");
        return;
    }
    BenchFolder folder(root);
    platform::SaveStore store(folder.Path());
    // The floor writes a file of its own beside the store's, so each replaces what it wrote before.
    const std::string floorPath = (folder.Path() / "plain_floor").native();
    store.SaveInt(kId, kValue);
    PlainWrite(floorPath);
    AgainstFloor(state, [&] { store.SaveInt(kId, kValue); return true; }, [&] { return PlainWrite(floorPath); });
}
BENCHMARK_CAPTURE(SaveAgainstFloor, disk, fs::temp_directory_path())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SaveAgainstFloor, ram, kRam)->Unit(benchmark::kMicrosecond);

void LoadAgainstFloor(benchmark::State& state, fs::path root) {
    if (!fs::is_directory(root)) {
        state.SkipWithError("no such folder");
        return;
    }
    BenchFolder folder(root);
    platform::SaveStore store(folder.Path());
    store.SaveInt(kId, kValue);
    const std::string path = (folder.Path() / kId).native();
    AgainstFloor(
        state, [&] { return store.LoadInt(kId, 0) == kValue; }, [&] { return PlainRead(path); });
}
BENCHMARK_CAPTURE(LoadAgainstFloor, disk, fs::temp_directory_path())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadAgainstFloor, ram, kRam)->Unit(benchmark::kMicrosecond);

}  // namespace
