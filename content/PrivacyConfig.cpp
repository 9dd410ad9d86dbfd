/*
 * Reads the privacy settings from JSON text and checks them before handing them out. Load fetches
 * the text and passes it to Read, which takes both addresses through one check and the device
 * identifier through another.
 */
#include "content/PrivacyConfig.h"

#include <algorithm>

#include "content/ContentEntry.h"
#include "content/ContentError.h"
#include "content/ContentJson.h"
#include "platform/LinkOpener.h"

namespace content {
namespace {

std::string Address(const ContentEntry& entry, std::string_view key) {
    std::string address = entry.Text(key);
    if (!platform::LinkOpener::IsWebAddress(address)) entry.Fail(key, "only http and https addresses are opened");
    return address;
}

}  // namespace

// The length is compared first, so an empty identifier fails too; lower-case digits are refused,
// so "33be..." does not pass where "33BE..." does.
bool PrivacyConfig::IsHashedDeviceId(std::string_view id) {
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

PrivacyConfig PrivacyConfig::Read(std::string_view text) {
    const std::string file(File);
    const Json root = ParseContent(file, text);
    ContentEntry top(file, "", root, {"policyAddresses", "consent"}, "the file");
    ContentEntry policies = top.Child("policyAddresses", {"settingsMenu", "privacyButton"}, "the policy addresses");
    ContentEntry consent = top.Child("consent", {"testDeviceHashedId"}, "the consent request");
    PrivacyConfig config;
    config.settingsMenuPolicyAddress = Address(policies, "settingsMenu");
    config.privacyButtonPolicyAddress = Address(policies, "privacyButton");
    config.testDeviceHashedId = consent.Text("testDeviceHashedId");
    if (!IsHashedDeviceId(config.testDeviceHashedId))
        consent.Fail("testDeviceHashedId", "must be 32 upper-case hexadecimal digits");
    return config;
}

PrivacyConfig PrivacyConfig::Load(const std::filesystem::path& folder) {
    // The file is opened in the given folder, while messages carry the fixed content path, the
    // same one Read uses.
    return Read(ReadContentText(folder / FileName, std::string(File)));
}

}  // namespace content
