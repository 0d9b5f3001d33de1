/*
 * Produces the text of a group's files and moves it in and out over HTTP. Content is the common
 * source: List uses it to learn what exists and how large it is, Download to send it. List signs
 * an expiring address for each file, and Download checks that signature before it acquires a
 * reader. Upload attaches a body to the pending upload found by its token's hash, and that text is
 * served only after Groups::FinishUpload has moved it to the stored files.
 */
#include "server/GroupFiles.h"

#include "server/Challenges.h"
#include "server/Input.h"
#include "server/Secrets.h"
#include "server/ServiceCore.h"

#include <algorithm>

namespace veredicto::server {

namespace {

using Json = GroupFiles::Json;

// Invalid UTF-8, for example in a player's name, is written as the replacement character; the
// default handler would throw and the file could not be made.
std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

GroupFiles::Reply Refusal(int status, const std::string& why) {
    return {status, Dump(Json{{"code", status}, {"status", "Error"}, {"errorMessage", why}})};
}

// Lets List skip stored files whose names it has already listed as made files.
bool IsMadeFile(const std::string& name) {
    return name == Challenges::kScoresFile || name == Challenges::kDurationsFile ||
           name == Challenges::kWinsFile || name == Challenges::kStatsFile;
}

// Signing and checking must build the same text, so both call this. Group and file are part of it,
// which ties a token to one file of one group.
std::string Signed(const std::string& groupId, const std::string& fileName, const std::string& expires,
                   const std::string& nonce) {
    return groupId + '/' + fileName + '/' + expires + '/' + nonce;
}

}  // namespace

bool GroupFiles::IsFileName(const std::string& name) {
    return Input::IsName(name);
}

std::optional<std::string> GroupFiles::Content(Database& db, const Groups::Group& group,
                                               const std::string& name) {
    if (auto stored = Groups::StoredFile(db, group.id, name)) return stored->content;
    if (name == Challenges::kScoresFile)
        return Dump(Challenges::ScoresFile(Groups::Scores(db, group.id, group.period)));
    if (name == Challenges::kDurationsFile)
        return Dump(Challenges::DurationsFile(Groups::Scores(db, group.id, group.period)));
    // With no wins this falls through to the final nullopt, and the statistics below do the same;
    // the two score files above are produced even from no rows.
    if (name == Challenges::kWinsFile) {
        auto wins = Groups::AllWins(db, group.id);
        if (!wins.empty()) return Dump(Challenges::WinsFile(wins));
    }
    if (name == Challenges::kStatsFile) {
        auto stats = Groups::AllStats(db, group.id);
        if (!stats.empty()) return Dump(Challenges::StatsFile(stats));
    }
    return std::nullopt;
}

std::string GroupFiles::DownloadToken(const ServiceCore& core, const std::string& groupId,
                                      const std::string& fileName, int64_t expires) {
    // The expiry is signed as the same decimal text that goes into the token, so the check can use
    // the received digits as they are.
    const std::string e = std::to_string(expires);
    const std::string nonce = Secrets::RandomHex(8);
    return e + '.' + nonce + '.' + Secrets::Mac(core.fileLinkKey, Signed(groupId, fileName, e, nonce));
}

bool GroupFiles::TokenValid(const ServiceCore& core, const std::string& groupId, const std::string& fileName,
                            const std::string& token, int64_t now) {
    if (token.size() > 200) return false;
    // Splits at the first two dots. For "1700.ab.ff", a is 4 and b is 7, giving expiry "1700",
    // nonce "ab" and signature "ff". With fewer than two dots b is npos and the token is refused.
    const auto a = token.find('.');
    const auto b = a == std::string::npos ? a : token.find('.', a + 1);
    if (b == std::string::npos) return false;
    const std::string e = token.substr(0, a);
    const std::string nonce = token.substr(a + 1, b - a - 1);
    // Eighteen digits stay below 10^18, which fits int64, so stoll cannot overflow; the digit test
    // keeps it from meeting a sign or other text.
    if (e.empty() || e.size() > 18 ||
        !std::all_of(e.begin(), e.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // The expiry second itself is too late: a token for 1600 works at 1599 but not at 1600.
    if (std::stoll(e) <= now) return false;
    return Secrets::ConstantTimeEquals(token.substr(b + 1),
                                       Secrets::Mac(core.fileLinkKey, Signed(groupId, fileName, e, nonce)));
}

std::string GroupFiles::UploadAddress(const ServiceCore& core, const std::string& token) {
    return core.config.publicAddress + "/files/upload/" + token;
}

Json GroupFiles::List(ServiceCore& core, Database& db, const Groups::Group& group, int64_t now) {
    std::vector<std::string> names = {Challenges::kScoresFile, Challenges::kDurationsFile,
                                      Challenges::kWinsFile, Challenges::kStatsFile};
    for (const auto& f : Groups::StoredFiles(db, group.id))
        if (!IsMadeFile(f.name)) names.push_back(f.name);
    Json metadata = Json::object();
    const int64_t expires = now + core.config.fileLinkSeconds;
    for (const auto& name : names) {
        // The whole text is built to learn whether the file exists and its size. Download builds
        // it again, so Size can be out of date once another score arrives.
        const auto content = Content(db, group, name);
        if (!content) continue;
        metadata[name] = {{"FileName", name},
                          {"DownloadUrl", core.config.publicAddress + "/files/" + group.id + "/" + name +
                                              "?token=" + DownloadToken(core, group.id, name, expires)},
                          {"Size", content->size()}};
    }
    return metadata;
}

GroupFiles::Reply GroupFiles::Download(ServiceCore& core, const std::string& groupId,
                                       const std::string& fileName, const std::string& token) {
    // Nothing from the address reaches a lookup before it has the form of an id and a name.
    if (!Challenges::IsId(groupId) || !IsFileName(fileName)) return Refusal(404, "No such file");
    const int64_t now = core.Now();
    if (!TokenValid(core, groupId, fileName, token, now))
        return Refusal(403, "The download address is not valid");
    auto db = core.readers.Acquire();
    const auto group = Groups::Find(*db, groupId);
    if (!group) return Refusal(404, "No such file");
    auto content = Content(*db, *group, fileName);
    if (!content) return Refusal(404, "No such file");
    return {200, std::move(*content)};
}

// Token and body are taken by value so that they live in the coroutine's frame while it waits for
// the write; the callback refers to body there.
Task<GroupFiles::Reply> GroupFiles::Upload(ServiceCore& core, std::string token, std::string body) {
    if (token.empty() || token.size() > 128) co_return Refusal(404, "No such upload");
    if (body.size() > kMaxUploadBytes) co_return Refusal(413, "Files are limited to 64 KB");
    if (!Challenges::NestingWithin(body, kMaxUploadNesting))
        co_return Refusal(400, "The file must be a JSON object");
    const Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        co_return Refusal(400, "The file must be a JSON object");
    const std::string hash = Secrets::TokenHash(token);
    const int64_t now = core.Now();
    // Lookup and store share one write, so the upload cannot end between them. A second PUT before
    // finalizing replaces the first. The text is kept as received, since parsing only served to
    // check it.
    const bool stored = co_await core.writes.Write([&](Database& db) {
        if (!Groups::FindUpload(db, hash, now)) return false;
        Groups::SetUploadContent(db, hash, body);
        return true;
    });
    if (!stored) co_return Refusal(404, "No such upload");
    co_return Reply{200, "{}"};
}

}  // namespace veredicto::server
