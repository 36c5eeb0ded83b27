#pragma once

#include <string>

// Request values join their fields with "|", and the server splits them there: a field holding
// a "|" would shift every field after it (and a saved password would come back cut at its bar),
// so such a text is refused before anything is sent.
class QRequestFieldText {
public:
    static bool isJoinable(const std::string& text) { return text.find('|') == std::string::npos; }
};
