// The words of a script line, without a game to run them on: selectors, member references and
// the numbers of wait, frames and tap-at. Every line either parses or is refused with a reason;
// nothing crashes, and a parsed selector or number is what the runner can use. Many times faster
// than the whole runner (FuzzScript.cpp), so it reaches far more lines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/ScriptNumbers.h"
#include "app/Selector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;

        std::string why;
        if (!app::Selector::Parse(line, &why) && why.empty()) std::abort();  // a refusal says why
        if (auto reference = app::SplitMemberReference(line)) {
            why.clear();
            if (!app::Selector::Parse(reference->selector, &why) && why.empty()) std::abort();
        }
        int whole = 0;
        app::ParseWholeNumber(line, whole);
        std::uint64_t count = 0;
        app::ParseUnsigned(line, count);
        double seconds = 0;
        if (app::ParseDecimal(line, seconds)) {
            if (!std::isfinite(seconds)) std::abort();  // a wait is always a finite number
            if (seconds >= 0 && app::FramesForSeconds(seconds, 60) < 0) std::abort();
        }
    }
    return 0;
}
