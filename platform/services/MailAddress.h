#pragma once
// The address check of the account panels: accepts a mailbox as RFC 5322 writes it, either a
// bare addr-spec ("ana.lopez@ejemplo.mx") or a name-addr ("Ana <ana@ejemplo.mx>"). Local parts
// and domains are dot-atoms, quoted strings or domain literals; bytes above ASCII count as
// letters (RFC 6532), so "josé@correo.es" passes. Comments and folding white space are not
// accepted: nobody types them into a sign-up field. Never throws; anything unreadable is false.

#include <string_view>

namespace veredicto {

class MailAddress {
  public:
    static constexpr size_t kMaxLength = 998;  // one header line

    static bool IsValid(std::string_view text) noexcept;

  private:
    static bool IsAddrSpec(std::string_view text) noexcept;
    static bool IsLocalPart(std::string_view text) noexcept;
    static bool IsDomain(std::string_view text) noexcept;
    static bool IsDotAtom(std::string_view text) noexcept;
    static bool IsQuotedString(std::string_view text) noexcept;
    static bool IsPhrase(std::string_view text) noexcept;
};

}  // namespace veredicto
