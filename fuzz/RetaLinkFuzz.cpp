// The readers of what opens a challenge from outside the game: an invitation link (as given on
// the command line or through the link socket) and the id of a rematch push. Any bytes, never a
// throw or a crash; an accepted link names exactly one id of the service's form, which the same
// link with a tail after a second "?" names too.
#include "challenges/RetaLink.h"
#include "fuzz/FuzzSupport.h"
#include "platform/services/LinkSocket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    fuzz::QuietLogs();
    const std::string text(fuzz::Text(data, size));
    const std::string base = RetaLink::kDefaultBase;
    std::optional<std::string> link = LinkSocket::ReadOne(text);
    const std::string line = link.value_or(text);
    const std::optional<std::string> id = RetaLink::GroupIdFromLink(line, base);
    if (id) {
        if (!RetaLink::IsGroupId(*id)) fuzz::Broken("an accepted link named an id of another form");
        if (line.rfind(base + "/reta?" + *id, 0) != 0) fuzz::Broken("the id is not the piece after the first ?");
        if (line.size() + 3 <= RetaLink::kMaxLinkLength && RetaLink::GroupIdFromLink(line + "?x", base) != id)
            fuzz::Broken("a tail after a second ? changed the id");
    }
    // The push road: the id as it stands.
    if (RetaLink::IsGroupId(text) && !RetaLink::GroupIdFromLink(base + "/reta?" + text, base))
        fuzz::Broken("a service id was refused inside a link");
    (void)RetaLink::ForLog(text);
    return 0;
}
