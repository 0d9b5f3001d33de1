#pragma once
// How a web request ended. The numbers match the engine the game was first written for, so a
// value logged or stored keeps its meaning.

#include <cstdint>

namespace veredicto {

enum class WebResult : int32_t {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,      // no answer: refused, unresolvable, timed out, aborted, TLS failed
    ProtocolError = 3,        // the server answered with an HTTP status of 400 or more
    DataProcessingError = 4,  // an answer came, but it could not be used (bad picture, too large)
};

}  // namespace veredicto
