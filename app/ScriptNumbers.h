#pragma once
// The number forms a script and the command line accept, parsed strictly: the whole text must be
// the number, in plain decimal ("12", "-3", "1.25", ".5"); no exponent, no hex, no "inf" or "nan",
// no blanks, no leading '+'. And the one rounding rule of virtual time.
#include <cstdint>
#include <string_view>

namespace app {

bool ParseWholeNumber(std::string_view text, int& out);
bool ParseUnsigned(std::string_view text, std::uint64_t& out);
bool ParseDecimal(std::string_view text, double& out);

// The whole frames that `seconds` of virtual time take at `fps`, rounded up. A product that lies
// within 1e-6 of a whole frame counts as that frame (1.3 s at 60 fps is 78 frames, not 79). A
// wait too long for long long (1e30 s) is held at about 9.2e18 frames.
long long FramesForSeconds(double seconds, int fps);

}  // namespace app
