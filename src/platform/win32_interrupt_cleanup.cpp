#include "platform/interrupt_cleanup.h"

namespace compila {

// Windows has no SIGXFSZ, and a console's Ctrl+C ends the program while the temporary is
// still open, when it cannot be deleted; the next run that locks the folder removes it.
void install_interrupt_cleanup() {}

PendingTemporary::PendingTemporary(const std::string&) : slot_(-1) {}

PendingTemporary::~PendingTemporary() = default;

}  // namespace compila
