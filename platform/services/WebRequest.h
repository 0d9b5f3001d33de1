#pragma once
// One web request: what to send and what the answer is expected to be.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace veredicto {

struct WebRequest {
    enum class Method { Get, Put };
    // A picture answer is decoded (PNG, under the cap for outside pictures) before completion.
    enum class Expect { Bytes, Picture };

    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<uint8_t> body;  // sent with Put
    Expect expect = Expect::Bytes;
    // Seconds; zero takes the service's defaults.
    double connectTimeout = 0;
    double totalTimeout = 0;
};

}  // namespace veredicto
