#pragma once
// A refusal sent back to the client: numeric code, message and field-keyed details. The message
// texts are the ones the game's error table recognises ("Name not available", ...), so they must
// stay as they are. Ordinary input errors use codes outside the game's connection-failure class
// (1, 2, 1000, 1004, 1039, 1071, 1074, 1089, 1123, 1347, 1558), so a typo never looks like an outage.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace veredicto::server {

class ApiError : public std::runtime_error {
  public:
    using Details = std::map<std::string, std::vector<std::string>>;

    // Codes the service answers with.
    static constexpr int kServerError = 1039;       // connection class: our own failure
    static constexpr int kNotAuthenticated = 1074;  // connection class: no valid session
    static constexpr int kNotAuthorized = 1089;     // connection class: admin key refused
    static constexpr int kAccountNotFound = 1001;   // the game signs up on this one
    static constexpr int kInvalidEmailOrPassword = 1142;
    static constexpr int kInvalidEmailAddress = 1005;  // recovery for an address with no account
    static constexpr int kEmailNotAvailable = 1006;
    static constexpr int kUsernameNotAvailable = 1009;
    static constexpr int kAccountAlreadyHasLogin = 1011;
    static constexpr int kDeviceAlreadyLinked = 1012;
    static constexpr int kDeviceNotLinked = 1013;
    static constexpr int kNameNotAvailable = 1058;
    static constexpr int kForbidden = 1093;  // another player's records
    static constexpr int kFunctionNotFound = 1105;
    static constexpr int kInvalidInput = 1160;
    static constexpr int kStatisticNotWritable = 1161;
    static constexpr int kTooManyRequests = 1199;
    static constexpr int kFileOperationPending = 1350;  // only while that file's upload is pending
    static constexpr int kGroupNotFound = 1366;
    static constexpr int kGroupNameNotAvailable = 1368;

    ApiError(int httpStatus, int code, std::string name, const std::string& message, Details details = {})
        : std::runtime_error(message),
          httpStatus_(httpStatus),
          code_(code),
          name_(std::move(name)),
          details_(std::move(details)) {}

    static ApiError InvalidInput(const std::string& field, const std::string& why) {
        return ApiError(400, kInvalidInput, "InvalidParams", "Invalid input parameters", {{field, {why}}});
    }
    static ApiError InvalidInput(Details details) {
        return ApiError(400, kInvalidInput, "InvalidParams", "Invalid input parameters", std::move(details));
    }

    int HttpStatus() const { return httpStatus_; }
    int Code() const { return code_; }
    const std::string& Name() const { return name_; }
    const Details& FieldDetails() const { return details_; }

  private:
    int httpStatus_;
    int code_;
    std::string name_;
    Details details_;
};

}  // namespace veredicto::server
