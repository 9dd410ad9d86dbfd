#pragma once
// The privacy configuration, from content/data/privacy.json:
//   {"policyAddresses": {"settingsMenu": "https://...", "privacyButton": "https://..."},
//    "consent": {"testDeviceHashedId": "33BE2250B43518CCDA7DE426D04EE231"}}
// the two privacy-policy addresses (the settings menu's button and the stand-alone privacy
// button) and the test-device identifier the consent request names in its debug settings: one
// device, 32 upper-case hexadecimal digits. An address that is not http or https, or an
// identifier of another form, stops the load with a ContentError naming the field.
#include <filesystem>
#include <string>
#include <string_view>

namespace content {

struct PrivacyConfig {
    static constexpr std::string_view File = "content/data/privacy.json";
    static constexpr std::string_view FileName = "privacy.json";

    std::string settingsMenuPolicyAddress;
    std::string privacyButtonPolicyAddress;
    std::string testDeviceHashedId;

    static PrivacyConfig Load(const std::filesystem::path& folder);
    // The same from the file's text; messages name the file as above.
    static PrivacyConfig Read(std::string_view text);
    static bool IsHashedDeviceId(std::string_view id);
};

}  // namespace content
