/*
 * Builds the shared instance on the first call to Main.
 */
#include "platform/services/DeepLinks.h"

namespace veredicto {

DeepLinks& DeepLinks::Main() {
    static DeepLinks links;
    return links;
}

}  // namespace veredicto
