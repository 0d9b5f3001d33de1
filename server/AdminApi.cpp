/*
 * Serves the admin operations: Handle checks the key, parses the body, lets Run pick the operation
 * by name and turns the outcome or exception into a reply. Run does not check the key itself, so a
 * direct caller must do so first. Title data changes go through SetTitleData, which keeps the
 * database and the in-memory titles in step.
 */
#include "server/AdminApi.h"

#include "server/Accounts.h"
#include "server/ApiError.h"
#include "server/Input.h"
#include "server/NewsPublisher.h"
#include "server/PushQueue.h"
#include "server/Secrets.h"
#include "server/TournamentRollover.h"

namespace veredicto::server {

namespace {

constexpr size_t kMaxTitleValue = 100000;

}  // namespace

bool AdminApi::KeyAccepted(const ServiceConfig& config, const std::string& given) {
    // The empty test comes first because an empty given key would otherwise equal an unset one.
    return !config.adminKey.empty() && Secrets::ConstantTimeEquals(config.adminKey, given);
}

Task<void> AdminApi::SetTitleData(ServiceCore& core,
                                  std::map<std::string, std::optional<std::string>> values) {
    // The database goes first, so a failed write leaves the in-memory titles as they were, and the
    // rollover comes last to work from the new values. Capturing by reference holds because this
    // coroutine stays suspended until the write is done.
    co_await core.writes.Write([&](Database& db) { TitleStore::Write(db, values); });
    core.titles.Apply(values);
    co_await TournamentRollover::RunDue(core);
}

// The strings are taken by value so the coroutine frame owns them across suspensions; Run can then
// borrow them by reference.
Task<Reply> AdminApi::Handle(ServiceCore& core, std::string name, std::string bodyText, std::string key) {
    Reply reply;
    try {
        if (!KeyAccepted(core.config, key))
            throw ApiError(403, ApiError::kNotAuthorized, "NotAuthorized", "Admin key refused");
        const Json body = Envelope::ParseBody(bodyText);
        Json data = co_await Run(core, name, body);
        reply = Envelope::Ok(data);
    } catch (const ApiError& e) {
        reply = Envelope::Refusal(e);
    } catch (const std::exception& e) {
        reply = Envelope::Failure("admin " + name, e);
    }
    co_return reply;
}

Task<AdminApi::Json> AdminApi::Run(ServiceCore& core, const std::string& name, const Json& body) {
    if (name == "SetTitleData") {
        std::map<std::string, std::optional<std::string>> values;
        // Only collects, so one invalid entry refuses the whole request before anything is
        // written.
        auto add = [&](const std::string& key, const Json& value) {
            if (!Input::IsName(key)) throw ApiError::InvalidInput("Key", "invalid title data key");
            if (value.is_null()) {
                values[key] = std::nullopt;
            } else if (value.is_string()) {
                if (value.get<std::string>().size() > kMaxTitleValue)
                    throw ApiError::InvalidInput("Value", "too long");
                values[key] = value.get<std::string>();
            } else {
                throw ApiError::InvalidInput("Value", "values must be strings");
            }
        };
        // A missing Value reads as null, so {"Key": "a"} alone removes "a". Data is added
        // afterwards and wins when both name the same key.
        if (body.contains("Key")) add(Input::String(body, "Key", 64), body.value("Value", Json()));
        if (body.contains("Data")) {
            if (!body["Data"].is_object()) throw ApiError::InvalidInput("Data", "Data must be an object");
            for (auto& [key, value] : body["Data"].items()) add(key, value);
        }
        if (values.empty()) throw ApiError::InvalidInput("Data", "nothing to set");
        co_await SetTitleData(core, std::move(values));
        co_return Json::object();
    }
    if (name == "GetTitleData") {
        Json data = Json::object();
        for (const auto& [key, value] : core.titles.All()) data[key] = value;
        co_return {{"Data", data}};
    }
    if (name == "RunScheduledTasks") {
        co_await TournamentRollover::RunDue(core);
        co_return Json::object();
    }
    if (name == "SendPushNotification") {
        const std::string recipient = Input::String(body, "Recipient", 32);
        const Json data = body.value("Data", Json::object());
        if (!data.is_object()) throw ApiError::InvalidInput("Data", "Data must be an object");
        for (auto& [k, v] : data.items())
            if (!v.is_string()) throw ApiError::InvalidInput("Data", "data values must be strings");
        const Json notice = body.value("Notification", Json());
        std::optional<std::string> title, text;
        // Without a Notification object both texts stay empty and only the data is queued.
        if (notice.is_object()) {
            title = Input::OptionalString(notice, "Title", 256);
            text = Input::OptionalString(notice, "Body", 1024);
        }
        const int64_t now = core.Now();
        co_await core.writes.Write([&](Database& db) {
            // Checked in the same write as the enqueue, so nothing is queued for an unknown
            // player.
            if (!Accounts::Exists(db, recipient))
                throw ApiError(404, ApiError::kAccountNotFound, "AccountNotFound", "User not found");
            PushQueue::Enqueue(db, recipient, data, title, text, now);
        });
        co_return Json::object();
    }
    if (name == "PublishNews") co_return NewsPublisher::RunAdmin(core.config.newsFolder, body);
    // Each known name has returned by now, so only an unmatched one gets here; the comparison is
    // case-sensitive.
    throw ApiError(404, ApiError::kFunctionNotFound, "NotFound", "Unknown operation " + name);
}

}  // namespace veredicto::server
