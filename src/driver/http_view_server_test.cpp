// The tests run `view --serve` in the test process, with the server joined in as the viewer
// server program joins it; the tests of the hand-over to that program are in
// view_server_test.cpp and viewer_channel_test.cpp.
#ifdef COMPILA_HAVE_HTTPLIB

#include "driver/http_view_server.h"

#include "driver/view_server.h"

namespace compila {
namespace {

const bool joined = (join_view_server(&serve_view_here), true);

}  // namespace
}  // namespace compila

#endif
