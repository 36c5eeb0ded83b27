/*
 * Builds a reply that sends the client to another address, with an empty body.
 */
#include "tests/support/http/HttpReply.h"

namespace testsupport {

HttpReply HttpReply::redirect(std::string location, int status) {
    HttpReply reply;
    reply.status = status;
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
}

}  // namespace testsupport
