// The account panels' address check: any text, never a throw or a crash; an address that
// passes still passes with blanks around it.
#include "fuzz/FuzzSupport.h"
#include "platform/services/MailAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    const std::string text(fuzz::Text(data, size));
    if (MailAddress::IsValid(text) && text.size() + 2 <= MailAddress::kMaxLength &&
        !MailAddress::IsValid(" " + text + " "))
        fuzz::Broken("blanks around a valid address refused it");
    return 0;
}
