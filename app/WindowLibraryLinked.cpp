// The window library linked into the program: the web build, the tests and the benchmarks.
#include "app/WindowLibrary.h"

namespace app {

const WindowLibrary* GetWindowLibrary(std::string* /*why*/) { return &WindowLibraryFunctions(); }

}  // namespace app
