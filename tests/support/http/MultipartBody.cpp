/*
 * Finds the boundary in a Content-Type value and cuts a multipart body into parts, keeping for
 * each part its headers, the name and filename from its Content-Disposition, and its raw content.
 * Both steps read header parameters through one scanner. The result of boundaryOf is meant to be
 * passed to parse; the empty string it gives for other media types makes parse return no parts.
 */
#include "tests/support/http/MultipartBody.h"

#include <algorithm>
#include <cctype>

#include "tests/support/http/Trimmed.h"

namespace testsupport {

namespace {

std::string lowerCased(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// The value of `key` among the "; key=value" parameters of a header value, quotes removed.
std::string parameterOf(std::string_view headerValue, std::string_view key) {
    // In `form-data; name="f"` the first item has no '=' and is passed over, and the second yields
    // f. Only the item's own name is lowered, so key must be given in lower case.
    std::size_t start = 0;
    while (start <= headerValue.size()) {
        std::size_t end = headerValue.find(';', start);
        if (end == std::string_view::npos) {
            end = headerValue.size();
        }
        std::string_view item = trimmed(headerValue.substr(start, end - start));
        std::size_t equals = item.find('=');
        if (equals != std::string_view::npos && lowerCased(trimmed(item.substr(0, equals))) == key) {
            std::string_view value = trimmed(item.substr(equals + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return std::string(value);
        }
        // After the last item end is size(), so start becomes size() + 1 and the loop stops.
        start = end + 1;
    }
    return {};
}

}  // namespace

std::string MultipartBody::boundaryOf(std::string_view contentType) {
    if (lowerCased(trimmed(contentType.substr(0, contentType.find(';')))) != "multipart/form-data") {
        return {};
    }
    return parameterOf(contentType, "boundary");
}

std::vector<MultipartPart> MultipartBody::parse(std::string_view body, std::string_view boundary) {
    std::vector<MultipartPart> parts;
    if (boundary.empty()) {
        return parts;
    }
    const std::string delimiter = "--" + std::string(boundary);
    const std::string nextDelimiter = "\r\n" + delimiter;
    std::size_t position = body.find(delimiter);
    while (position != std::string_view::npos) {
        // Each pass begins with position on a delimiter, so after this step it is at most
        // body.size() and the substr below cannot throw.
        position += delimiter.size();
        if (body.substr(position, 2) != "\r\n") {
            break;  // "--" closes the body; anything else is malformed
        }
        position += 2;
        std::size_t headEnd = body.find("\r\n\r\n", position);
        if (headEnd == std::string_view::npos) {
            break;
        }
        MultipartPart part;
        std::string_view head = body.substr(position, headEnd - position);
        while (!head.empty()) {
            std::size_t lineEnd = head.find("\r\n");
            std::string_view line = head.substr(0, lineEnd);
            std::size_t colon = line.find(':');
            if (colon != std::string_view::npos) {
                std::string name(trimmed(line.substr(0, colon)));
                std::string value(trimmed(line.substr(colon + 1)));
                std::string lowerName = lowerCased(name);
                if (lowerName == "content-disposition") {
                    part.name = parameterOf(value, "name");
                    part.filename = parameterOf(value, "filename");
                } else if (lowerName == "content-type") {
                    part.contentType = value;
                }
                part.headers.emplace_back(std::move(name), std::move(value));
            }
            head = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
        }
        std::size_t contentStart = headEnd + 4;
        // The line break before a delimiter belongs to the delimiter, so searching for both
        // together keeps it out of the content. A part with no delimiter after it is dropped.
        std::size_t contentEnd = body.find(nextDelimiter, contentStart);
        if (contentEnd == std::string_view::npos) {
            break;
        }
        part.content = std::string(body.substr(contentStart, contentEnd - contentStart));
        parts.push_back(std::move(part));
        // Steps over the line break only, leaving position on the "--" of the delimiter that the
        // next pass skips.
        position = contentEnd + 2;
    }
    return parts;
}

}  // namespace testsupport
