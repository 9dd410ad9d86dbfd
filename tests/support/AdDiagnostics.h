#pragma once
// The advertising controller's short diagnostics, logged at error level by design: the one list,
// tests/support/ad-diagnostics.txt, which the soak and the browser test read too.
#include <set>
#include <string>

namespace testing_support {

// The lines as the controller logs them ("Request_Banner1" ...), without the log's level.
const std::set<std::string>& AdDiagnostics();
// `out` without the lines that are "[error] " and a diagnostic.
std::string WithoutAdDiagnostics(const std::string& out);

}  // namespace testing_support
