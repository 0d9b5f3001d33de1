// The account inputs' platform checks: the RFC 5322 address check and the bad-word filter.

#include <gtest/gtest.h>

#include <string>

#include "platform/services/FolderResources.h"
#include "platform/services/MailAddress.h"
#include "platform/services/ProfanityFilter.h"

namespace veredicto {
namespace {

// Feeds tables of accepted and refused text to MailAddress, then loads word lists into a
// ProfanityFilter and asks it about whole names and phrases. Each table entry is printed on
// failure, so a broken rule points at its own example. The filter must be given its lists before
// it is queried, from a string or through FolderResources.
TEST(MailAddress, AcceptsMailboxesAndRefusesWhatIsNone) {
    for (const char* good : {"ana@ejemplo.mx", "ana.lopez+news@correo.example.com", "\"ana lopez\"@ejemplo.mx",
                             "x@[192.168.0.1]", "josé@correo.es", "Ana López <ana@ejemplo.mx>",
                             "\"Ana, la de <ventas>\" <ana@ejemplo.mx>", "a!#$%&'*/=?^_`{|}~-@b", "  ana@b.c  "})
        EXPECT_TRUE(MailAddress::IsValid(good)) << good;
    for (const char* bad : {"", "ana", "ana@", "@ejemplo.mx", ".ana@b.c", "ana.@b.c", "an..a@b.c", "ana@b..c",
                            "ana@.b", "ana lopez@b.c", "ana@b c", "\"ana@b.c", "ana@[1.2", "Ana <ana@b.c",
                            "Ana ana@b.c>", "<>", "ana@b.c\n", "a\\@b.c", "a@b@", "\"a\\\"@b"})
        EXPECT_FALSE(MailAddress::IsValid(bad)) << bad;
    EXPECT_FALSE(MailAddress::IsValid(std::string(MailAddress::kMaxLength, 'a') + "@b.c"));
    // The explicit length 7 keeps the zero byte and what follows; a plain C string would end after
    // "a".
    EXPECT_FALSE(MailAddress::IsValid(std::string("a\0b@c.d", 7)));
}

TEST(MailAddress, NeverFailsOnHostileText) {
    // Long runs of the characters the parser treats specially: no throw, no quadratic blow-up.
    for (char c : {'"', '<', '\\', '@', '.', '['}) EXPECT_FALSE(MailAddress::IsValid(std::string(900, c)));
}

TEST(ProfanityFilter, WholeWordsWithoutCaseOrAccents) {
    ProfanityFilter filter;
    filter.AddList("# a comment\npendejo\n  cabrón  \r\nfuck\n\n");
    // The comment line and the blank line add no word, and the spaces and line ends around
    // "cabrón" are trimmed.
    EXPECT_EQ(filter.WordCount(), 3u);
    for (const char* hit : {"pendejo", "PENDEJO", "Péndejo", "eres un pendejo!", "CABRON", "cabrón", "Fück"})
        EXPECT_TRUE(filter.ContainsBadWord(hit)) << hit;
    // A listed word inside a longer one is no hit, nor is one split by a space.
    for (const char* miss : {"", "pendejos", "superpendejo", "cabra", "fuc k", "Ana"})
        EXPECT_FALSE(filter.ContainsBadWord(miss)) << miss;
}

TEST(ProfanityFilter, ShippedListsCoverBothLanguages) {
    FolderResources resources(std::string(VEREDICTO_SOURCE_DIR) + "/resources");
    ProfanityFilter filter;
    filter.LoadLists(resources);
    EXPECT_TRUE(filter.ContainsBadWord("Pinche"));
    EXPECT_TRUE(filter.ContainsBadWord("SHIT"));
    EXPECT_FALSE(filter.ContainsBadWord("Veredicto"));
}

}  // namespace
}  // namespace veredicto
