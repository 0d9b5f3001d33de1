#pragma once

#include <string>

namespace veredicto {

// Where one file of a started upload is PUT.
struct UploadDetail {
    std::string fileName;
    std::string uploadUrl;
};

}  // namespace veredicto
