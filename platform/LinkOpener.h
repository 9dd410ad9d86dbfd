#pragma once
// Opens a web address with the device's default handler. Only http and https addresses are
// opened; anything else is refused with an error line. This base class records the addresses;
// the window build hands them to the system.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // Returns whether the address was accepted.
    bool Open(std::string_view url);
    std::vector<std::string> TakeOpened() { return std::exchange(_opened, {}); }

    static bool IsWebAddress(std::string_view url);

protected:
    virtual void Launch(const std::string& /*url*/) {}

private:
    std::vector<std::string> _opened;
};

}  // namespace platform
