#include "platform/loopback_http.h"

namespace compila {

// The Windows programs serve no viewer, so there is none to reach.
LoopbackReply post_to_loopback(int, const std::string&, std::chrono::milliseconds) {
  return {"not available on Windows", 0, ""};
}

}  // namespace compila
