#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/http/HttpRequest.h"

namespace testsupport {

// Splits a multipart/form-data body into its parts. A body that does not follow the boundary
// rules yields the parts read before the fault; tests then see what is missing.
class MultipartBody {
public:
    // The boundary parameter of a Content-Type value, or "" when it is not multipart/form-data.
    static std::string boundaryOf(std::string_view contentType);
    static std::vector<MultipartPart> parse(std::string_view body, std::string_view boundary);
};

}  // namespace testsupport
