/*
 * Turns the text of the links file into caption and address pairs, checking the length of the list
 * and then each address, so the first entry that breaks a rule ends the read and no partial list
 * is returned.
 */
#include "content/EntryLinks.h"

#include "content/ContentEntry.h"
#include "content/ContentError.h"
#include "content/ContentJson.h"
#include "platform/LinkOpener.h"

namespace content {

std::vector<EntryLink> EntryLinks::Read(std::string_view text) {
    const std::string file(File);
    const Json root = ParseContent(file, text);
    ContentEntry top(file, "", root, {"links"}, "the file");
    const Json& links = top.NonEmptyList("links", "link");
    // Checked before the loop, so a third link is reported as a fault of the list, whatever the
    // entries hold.
    if (links.size() > AtMost) top.Fail("links", "the entry screen has room for two links");
    std::vector<EntryLink> read;
    for (std::size_t i = 0; i < links.size(); ++i) {
        ContentEntry link(file, Indexed("links", i), links[i], {"caption", "address"}, "a link");
        EntryLink entry{link.Text("caption"), link.Text("address")};
        if (!platform::LinkOpener::IsWebAddress(entry.address))
            link.Fail("address", "only http and https addresses are opened");
        read.push_back(std::move(entry));
    }
    return read;
}

std::vector<EntryLink> EntryLinks::Load(const std::filesystem::path& folder) {
    return Read(ReadContentText(folder / FileName, std::string(File)));
}

}  // namespace content
