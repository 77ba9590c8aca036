/*
 * Refuses each request alike, without reading it; `viewer_channel.h` declares another overload of
 * the same name.
 */
#include "driver/viewer_hook.h"

#include "base/messages.h"

namespace compila {

ViewerAnswer show_in_viewer(const ViewerRequest&) {
  return {false, tr("no viewer: this program serves no route viewer")};
}

}  // namespace compila
